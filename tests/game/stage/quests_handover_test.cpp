// The end of a campaign stage hands its result to the screen: the win with
// the list it pays (the quests read first, after the boosters' events), the
// loss with nothing; the stage's own report still goes out.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/profile/MapUtils.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/StageReport.h"
#include "game/stage/StageRig.h"
#include "game/stage/quests/QuestController.h"

namespace zivad::test {
namespace {

// Plays a one-zone campaign stage to its end by posting GameEnd and checks what reaches the result
// screen. The fixture joins a real GameController and CampaignModeController to a map built in
// code and a reward table with one stage. The HUD notes each call together with the quest results
// at that moment, which makes it visible whether the quests were read before the screen opened.
// Stage reports are gathered apart from it through a listener.
constexpr const char* STAGE = "9.2";

// The screen as the stage sees it, noting what the quests said when it opened.
class ResultHud : public IngameHud {
public:
    struct Shown {
        bool isWin;
        std::vector<RewardData> rewards;
        std::array<bool, 3> quests;
    };
    void ShowStageResult(bool isWin, const std::vector<RewardData>& rewards) override {
        // Without a quest controller the entry holds three times false, the same as a set that was
        // not read.
        QuestController* quests = QuestController::Current();
        shown.push_back({isWin, rewards, quests ? quests->result : std::array<bool, 3>{}});
    }
    std::vector<Shown> shown;
};

// A single zone that is also the final one, walled at x = 0 and x = 10. The fixture hands it over
// through stageMapSource in place of a stored map.
StageMapData OneZone() {
    StageMapData map;
    map.stageNameId = STAGE;
    map.playerSpawnPoint = {1.f, 1.f};
    map.marginLeft = {0.f, 0.f};
    map.marginRight = {30.f, 0.f};
    map.marginTop = {0.f, 10.f};
    map.marginBottom = {0.f, -1.f};
    map.enemyPrefabs = {StaticValue::ID_ENEMY_RIFLE};
    StageZone zone;
    zone.id = 1;
    zone.isFinalZone = true;
    zone.wallStart = {{}, {{0.f, 2.f}, {0.5f, 4.f}}};
    zone.wallEnd = {{}, {{10.f, 2.f}, {0.5f, 4.f}}};
    map.mainZones = {zone};
    return map;
}

class HandOver : public GameTest {
protected:
    void SetUp() override {
        OpenProfile();
        StaticValue::RegisterLayers();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {STAGE, Difficulty::Normal};
        GameData::playerResources = std::make_shared<_PlayerResourcesData>();
        GameData::playerCampaignStageProgress = std::make_shared<_PlayerCampaignStageProgressData>();
        StageRig::ResetMargins();
        IngameHud::Set(&hud);
        // The listener holds a pointer to this fixture, so TearDown has to take it away again.
        StageReports::SetListener({[this](const StageReport& r) { reports.push_back(r); }, {}});

        StaticCampaignStageData record;
        record.stageNameId = STAGE;
        // No coins for completion itself, so the total in the win test comes from the reward lists
        // and the collected coins alone.
        record.coinCompleteStage = {0, 0, 0};
        // The single coin tells the two lists apart: if it were paid along with the first-time
        // list, the win test would see 141 coins instead of 140.
        record.rewards.Insert(Difficulty::Normal, {RewardData{RewardType::Coin, 1}});
        record.firstTimeRewards.Insert(Difficulty::Normal, {{RewardType::Gem, 3}, {RewardType::Coin, 100}});
        auto table = std::make_shared<_StaticCampaignStageData>();
        table->stages.push_back(record);
        GameData::staticCampaignStageData = table;

        GameObject* root = GameObject::Create("GameController");
        game = root->AddComponent<GameController>();
        campaign = GameObject::Create("Campaign", &root->transform())->AddComponent<CampaignModeController>();
        campaign->stageMapSource = [](const std::string&) -> Result<StageMapData> { return OneZone(); };
        game->modeControllerWrapper.campaignModeController = campaign;
        // Comes last, when the controller, its map source and the reward table are all in place.
        game->SelectMode(GameMode::Campaign);
    }
    void TearDown() override {
        // The HUD is a member of the fixture, so the global pointer must not outlive it.
        IngameHud::Set(nullptr);
        StageReports::SetListener({});
    }

    ResultHud hud;
    GameController* game = nullptr;
    CampaignModeController* campaign = nullptr;
    std::vector<StageReport> reports;
};

TEST_F(HandOver, AWinOpensTheWinScreenWithItsListAfterTheQuestsWereRead) {
    QuestController* quests =
        QuestController::Create({{"finish_stage"}, {"use_booster_damage"}, {"use_grenades", 1}});
    quests->Init();
    GameData::selectingBoosters = std::make_shared<_PlayerSelectingBooster>();
    // The test posts no UseBoosterDamage itself, so the second quest can only come out true
    // through what the stage does with this choice.
    GameData::selectingBoosters->push_back(BoosterType::Damage);
    campaign->coinCollected = 40;
    EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, true);

    ASSERT_EQ(hud.shown.size(), 1u);
    EXPECT_TRUE(hud.shown[0].isWin);
    // 100 coins of the first-time reward and the 40 collected make one entry of 140.
    EXPECT_EQ(hud.shown[0].rewards, (std::vector<RewardData>{{RewardType::Gem, 3}, {RewardType::Coin, 140}}));
    // The damage booster's event came before the quests were read; no grenade was thrown.
    EXPECT_EQ(hud.shown[0].quests, (std::array<bool, 3>{true, true, false}));
    // A second grant by the screen would show as 6.
    EXPECT_EQ(GameData::playerResources->gem, 3) << "granted once by the stage";
    // This is not the number of quests done, which is two here.
    EXPECT_EQ(MapUtils::GetNumberOfStar(STAGE), 1);
    ASSERT_EQ(reports.size(), 1u) << "the bot's result line still comes";
    EXPECT_TRUE(reports[0].won);
}

TEST_F(HandOver, ALossOpensTheLoseScreenWithNothingAndTheQuestsUnread) {
    QuestController::Create({{"finish_stage"}})->Init();
    EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, false);
    // A win posted after the loss must change nothing: no second screen, no reward and no second
    // report.
    EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, true);
    ASSERT_EQ(hud.shown.size(), 1u) << "the stage ends once";
    EXPECT_FALSE(hud.shown[0].isWin);
    EXPECT_TRUE(hud.shown[0].rewards.empty());
    EXPECT_EQ(hud.shown[0].quests, (std::array<bool, 3>{}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].won);
}

}  // namespace
}  // namespace zivad::test
