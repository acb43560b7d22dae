// The rank in the main menu's header: the bar width rule at the first, a
// middle and the last rank (and a table with a gap), and the header's level
// line, name, icon and bar following experience as it comes in.
#include <gtest/gtest.h>

#include <string>

#include "game/core/BootTestSupport.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticRankData.h"
#include "game/data/StaticTables.h"
#include "game/menus/GameScenes.h"
#include "game/menus/MainMenu.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/progression/RankDisplay.h"

namespace zivad::test {
namespace {

// Builds a rank table from pairs of level and the total experience at which that level starts, in
// the order given. The two remaining fields of a row stay empty, so the width cases depend on
// thresholds alone.
_StaticRankData Ranks(std::initializer_list<std::pair<int32_t, int32_t>> levelAndExp) {
    _StaticRankData table;
    for (auto [level, exp] : levelAndExp) table.ranks.push_back({level, exp, {}, {}});
    return table;
}

// One row of the width table. The experience is a running total, not the part earned since the
// last rank. The name becomes the suffix of the test's name, so gtest needs it unique and made of
// letters, digits or underscores.
struct BarCase {
    const char* name;
    int32_t level;
    int32_t exp;
    float width;
};

class RankBar : public ::testing::TestWithParam<BarCase> {};

// The share is the total divided by the next level's threshold, times 147. At level 2 with 200
// that is 200 / 400 * 147 = 73.5. Measured inside the level it would be (200 - 100) / (400 - 100),
// a third, and the bar would be 49 wide.
TEST_P(RankBar, WidthComparesTheTotalWithTheNextLevelsStart) {
    const BarCase& c = GetParam();
    const _StaticRankData ranks = Ranks({{1, 0}, {2, 100}, {3, 400}, {4, 1000}});
    EXPECT_FLOAT_EQ(RankDisplay::BarWidth(c.exp, c.level, ranks), c.width);
}

// Both ends are held: level 3 with 50 gives 50 / 1000 * 147 = 7.35 and is raised to 15, while 5000
// gives 735 and is cut to 147. Level 4 has no next row, so it is full even at 0 experience.
INSTANTIATE_TEST_SUITE_P(
    Ranks, RankBar,
    ::testing::Values(BarCase{"FirstRankAtZero", 1, 0, 15.f},  // its minimum
                      BarCase{"FirstRankAlmostThere", 1, 99, 99.f / 100.f * 147.f},
                      BarCase{"MiddleRankTotalNotWithinLevel", 2, 200, 200.f / 400.f * 147.f},
                      BarCase{"MiddleRankSmallShare", 3, 50, 15.f},  // clamped up
                      BarCase{"BeyondTheNextStart", 3, 5000, 147.f}, BarCase{"LastRank", 4, 1000, 147.f},
                      BarCase{"LastRankAnyExp", 4, 0, 147.f}),
    [](const auto& info) { return std::string(info.param.name); });

// From level 1 the rule needs a row for level 2 with a threshold above zero. With 0 experience and
// a threshold of 0 the share would be 0 / 0, which is not a number, so a full bar is expected in
// its place.
TEST(RankBarTable, AGapOrAZeroThresholdFillsTheBarInsteadOfDividingByZero) {
    const _StaticRankData gap = Ranks({{1, 0}, {3, 400}, {4, 900}});
    EXPECT_FLOAT_EQ(RankDisplay::BarWidth(0, 1, gap), 147.f) << "level 2 is missing";
    const _StaticRankData zero = Ranks({{1, 0}, {2, 0}, {3, 10}});
    EXPECT_FLOAT_EQ(RankDisplay::BarWidth(0, 1, zero), 147.f);
    EXPECT_FLOAT_EQ(RankDisplay::BarWidth(0, 1, Ranks({})), 147.f) << "no table, nothing to reach";
}

class MenuRankTest : public GameTest {
protected:
    // The menu scene is loaded last, when the profile, the static tables and the player's records
    // are already there to be shown. Two frames pass before the menu is looked up.
    void SetUp() override {
        RegisterGameScenes(engine);
        OpenProfile();
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        engine.scenes().LoadScene(StaticValue::SCENE_MENU);
        Frames(2);
        MainMenu* menu = engine.world().FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        header = menu->header();
    }
    float BarFill() const { return GetRectTransform(*header->rankBarFill()->gameObject()).sizeDelta.x; }
    // Converts a width from the rule's scale to the header's own. BAR_MAX_WIDTH comes out as
    // RANK_BAR_WIDTH, so the full bar at the end of the test can be compared with that constant
    // directly.
    static float Scaled(float ruleWidth) {
        return ruleWidth * CurrencyHeader::RANK_BAR_WIDTH / RankDisplay::BAR_MAX_WIDTH;
    }

    CurrencyHeader* header = nullptr;
};

// The steps build on one profile, so their order matters. No frame runs between ReceiveExp and the
// checks after it: the header must be redrawn by the time the call returns.
TEST_F(MenuRankTest, TheHeaderShowsTheRankAndFollowsExperience) {
    const _StaticRankData& ranks = *GameData::staticRankData;
    _PlayerProfile& profile = *GameData::playerProfile;
    ASSERT_EQ(profile.level, 1);
    ASSERT_TRUE(header->rankBlock()->activeInHierarchy());
    EXPECT_EQ(header->rankLevelLabel()->text(), "RANK LEVEL: 1");
    EXPECT_EQ(header->rankNameLabel()->text(), ranks.GetRankName(1));
    EXPECT_EQ(header->rankIcon()->picture, "Sprites/Rank Icon/1");
    EXPECT_FLOAT_EQ(BarFill(), Scaled(RankDisplay::BAR_MIN_WIDTH));

    // Part of the way to rank 2: the bar grows, the rank stays.
    const int32_t next = ranks.GetExpOfLevel(2);
    // Multiplying before dividing keeps the integer arithmetic useful: with a threshold of 100
    // this is 75, while 3 / 4 alone would be 0. The expected width below takes this gain as the
    // whole total, so the profile must start with no experience.
    ASSERT_TRUE(profile.ReceiveExp(next * 3 / 4, ranks));
    EXPECT_EQ(header->rankLevelLabel()->text(), "RANK LEVEL: 1");
    EXPECT_NEAR(BarFill(), Scaled(static_cast<float>(next * 3 / 4) / static_cast<float>(next) * 147.f),
                1e-3f);

    // Over the threshold: LevelUp, then ReceiveExp, redraw it all.
    ASSERT_TRUE(profile.ReceiveExp(next, ranks));
    // The total is now about one and three quarters of rank 2's threshold, which must still lie
    // below the start of rank 3 for this to hold.
    ASSERT_EQ(profile.level, 2);
    EXPECT_EQ(header->rankLevelLabel()->text(), "RANK LEVEL: 2");
    EXPECT_EQ(header->rankNameLabel()->text(), ranks.GetRankName(2));
    EXPECT_EQ(header->rankIcon()->picture, "Sprites/Rank Icon/2");
    EXPECT_NEAR(BarFill(), Scaled(RankDisplay::BarWidth(profile, ranks)), 1e-3f);

    // The top rank: a full bar.
    const StaticRankData& last = ranks.ranks.back();
    // Adding the last threshold to a total that is already positive is sure to reach it, whatever
    // was earned before. One call may thus climb several ranks.
    ASSERT_TRUE(profile.ReceiveExp(last.exp, ranks));
    EXPECT_EQ(header->rankLevelLabel()->text(), "RANK LEVEL: " + std::to_string(last.level));
    EXPECT_FLOAT_EQ(BarFill(), CurrencyHeader::RANK_BAR_WIDTH);
}

TEST_F(MenuRankTest, WithoutARankRecordTheBlockIsHidden) {
    // Setting a source redraws the block at once, as no frame runs before the check. A source that
    // returns null is how a missing record is expressed.
    header->SetRankSource([]() -> const _PlayerProfile* { return nullptr; });
    EXPECT_FALSE(header->rankBlock()->activeSelf());
    // The label prints the level the record carries, so a record made by hand is enough here.
    _PlayerProfile shown{7, 0};
    header->SetRankSource([&shown]() -> const _PlayerProfile* { return &shown; });
    EXPECT_TRUE(header->rankBlock()->activeSelf());
    EXPECT_EQ(header->rankLevelLabel()->text(), "RANK LEVEL: 7");
}

}  // namespace
}  // namespace zivad::test
