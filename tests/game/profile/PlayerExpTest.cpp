// Experience and rank-up: one rank-up, one pop-up and one LevelUp for several
// levels at once, the events' payload is the experience received, and the
// record is saved.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventDispatcher.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticRankData.h"
#include "game/profile/records/PlayerProfile.h"
#include "tests/game/core/BootTestSupport.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

// Feeds experience to a player profile and watches the level, the events, the pop-up and the
// stored text. SetUp opens the profile store first, because ReceiveExp saves, then fills the rank
// names and a three-rank table. One listener records both event kinds in a single list, so their
// relative order is checked too.
class Exp : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProfileManager::Init(*settings, ProfileSecrets{}));
        GameData::rankNames = std::make_shared<std::map<int, std::string>>(
            std::map<int, std::string>{{1, "Recruit"}, {2, "Private"}, {3, "Corporal"}});
        // The thresholds are running totals: 340 experience passes 100 and 300 and gives level 3.
        ranks.ranks = {
            {1, 0, {}, {}}, {2, 100, {{RewardType::Coin, 50}}, {}}, {3, 300, {{RewardType::Gem, 5}}, {}}};
        for (EventID id : {EventID::LevelUp, EventID::ReceiveExp})
            RegisterListener<int32_t>(listener, id, [this, id](Component*, const int32_t& v) {
                events.push_back({id, v});
            });
    }

    _StaticRankData ranks;
    Component* listener = GameObject::Create("listener")->AddComponent<Component>();
    std::vector<std::pair<EventID, int32_t>> events;
};

TEST_F(Exp, SeveralLevelsAtOnceGiveOneRankUpForTheFinalLevel) {
    _PlayerProfile profile{1, 0};
    // Receiving zero succeeds but raises no event.
    ASSERT_TRUE(profile.ReceiveExp(0, ranks));
    EXPECT_TRUE(events.empty());

    // 40 is below the 100 of rank 2, so just ReceiveExp is raised and the pop-up stays hidden.
    ASSERT_TRUE(profile.ReceiveExp(40, ranks));  // no rank yet
    EXPECT_EQ(profile.level, 1);
    EXPECT_FALSE(Popup::Instance().rewardPopup()->activeSelf());

    ASSERT_TRUE(profile.ReceiveExp(300, ranks));  // past ranks 2 and 3
    EXPECT_EQ(profile.level, 3);
    EXPECT_EQ(profile.exp, 340);
    // LevelUp comes before the ReceiveExp of the same call, and both carry the 300 received, not
    // the new level 3 or the total 340.
    const std::vector<std::pair<EventID, int32_t>> expected{
        {EventID::ReceiveExp, 40}, {EventID::LevelUp, 300}, {EventID::ReceiveExp, 300}};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Popup::Instance().rewardPopup()->activeSelf());
    // The name table holds "Corporal"; the pop-up shows it in capitals.
    EXPECT_EQ(Popup::Instance().textRewardContent()->text(),
              "RANK UP TO LEVEL 3\n<color=yellow>CORPORAL</color>");
    EXPECT_EQ(StoredText(*settings, _PlayerProfile::KEY), R"({"level":3,"exp":340})");
}

}  // namespace
}  // namespace zivad::test
