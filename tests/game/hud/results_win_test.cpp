// The win screen: the stars of the played difficulty landing with their
// sounds and shakes, the difficulty's badge, the reward cells, the quests,
// the advert's chance and its doubled reward (once), and the ways on.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/StageCamera.h"
#include "game/core/popup/Popup.h"
#include "game/core/popup/RewardElement.h"
#include "game/hud/HudWin.h"
#include "game/hud/StarAnimationEvent.h"
#include "game/profile/MapUtils.h"
#include "game/profile/RewardUtils.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/stage/quests/QuestController.h"
#include "tests/game/hud/results_test_support.h"

namespace zivad::test {
namespace {

// Drives the win screen headlessly on the shared HUD canvas, with a recorder in the stage camera's
// place and the advert draw fed from a fixture field. A test opens the screen with a reward list,
// lets time pass, clicks buttons or plays the ad backend's answers, then reads back widgets,
// balances, heard events and the menus' static navigation. Opening the screen pays nothing, so
// tests that check balances grant the list first, through WinWith. Parameterised suites take the
// cases that differ only in data: difficulties, adverts that pay nothing, and ways out.
class ShakeRecorder : public StageCameraDriver {
public:
    void SetSlowMotion(float) override {}
    void SetGrayScaleEffect(bool) override {}
    void ResetCameraToPlayer() override {}
    bool AddShake(float amount, float duration) override {
        shakes.push_back({amount, duration});
        return true;
    }
    // Amount and duration in call order, so the star test can count the shakes as well as check
    // their strength.
    std::vector<std::pair<float, float>> shakes;
};

// Three kinds with different amounts keep the balances telling: one grant gives 1500, 20 and 3, a
// doubled one 3000, 40 and 6.
const std::vector<RewardData> FIRST_CLEAR{
    {RewardType::Coin, 1500}, {RewardType::Gem, 20}, {RewardType::Medal, 3}};

class WinTest : public ResultsTest {
protected:
    void SetUp() override {
        // The base must run first: it makes the canvas the screen is created on and the ear that
        // listens below.
        ResultsTest::SetUp();
        StageCamera::SetDriver(&camera);
        win = HudWin::Create(hud->transform());
        // The lambda reads the field at each call, so a test changes the outcome of the next Open
        // just by setting draw.
        win->drawAdvertChance = [this] { return draw; };
        // Only the payout's event is listened to, so the length of heard is the number of payouts.
        results->Listen({EventID::ViewAdsx2CoinEndGame});
    }
    void TearDown() override {
        // The driver is a pointer to a member of this fixture, so it is detached before the
        // fixture goes away.
        StageCamera::SetDriver(nullptr);
        ResultsTest::TearDown();
    }

    // The stage's own grant, then the screen, as the stage's end does it.
    void WinWith(const std::vector<RewardData>& rewards) {
        // A failed ASSERT leaves only this helper: the screen then stays unopened while the
        // calling test runs on with the failure recorded.
        ASSERT_TRUE(RewardUtils::Receive(rewards));
        win->Open(rewards);
    }
    bool AdvertShown() const { return win->btnWatchAds()->gameObject()->activeSelf(); }
    // True only when all four are active, so a false answer means at least one is hidden, not that
    // all are.
    bool ButtonsShown() const {
        return win->btnHome()->gameObject()->activeSelf() && win->btnRetry()->gameObject()->activeSelf() &&
               win->btnNextStage()->gameObject()->activeSelf() &&
               win->btnSelectStage()->gameObject()->activeSelf();
    }
    // The expected numbers are whole balances, not changes, so they count anything the profile
    // held at the start.
    void ExpectBalance(int coins, int gems, int medals) {
        EXPECT_EQ(GameData::playerResources->coin, coins);
        EXPECT_EQ(GameData::playerResources->gem, gems);
        EXPECT_EQ(GameData::playerResources->medal, medals);
    }

    ShakeRecorder camera;
    HudWin* win = nullptr;
    // 1 lies inside the range that offers the advert (1 to 40), so tests that don't care about
    // chance get the button.
    int draw = 1;
};

// ---------------------------------------------------------------- stars

struct StarCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
    // place of its raw bytes.
    friend void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }
    Difficulty played;
    int stars;
    // The sound of the final star, so it follows the number of stars: two stars end on the
    // two-star sound.
    const char* lastSound;
};

// WithParamInterface adds only GetParam; the test base itself already comes through WinTest, and
// TestWithParam would bring in a second one.
class WinStars : public WinTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(WinStars, ThePlayedDifficultysStarsLandOneByOneWhateverTheStageHadBefore) {
    const StarCase& c = GetParam();
    // The stage had two stars before (Normal and Crazy), none of them this win's.
    GameData::playerCampaignStageProgress = std::make_shared<_PlayerCampaignStageProgressData>();
    // The record holds two stars, so a screen that counted it would show two for every case and
    // fail for Normal (1) and Crazy (3).
    for (Difficulty before : {Difficulty::Normal, Difficulty::Crazy})
        ASSERT_TRUE(MapUtils::UnlockCampaignProgress({"1.3", before}));
    // Set before Open, because the screen takes both the stars and the badge from the current
    // stage.
    GameData::currentStage = {"1.3", c.played};
    win->Open({{RewardType::Coin, 10}});
    for (int i = 0; i < HudWin::STAR_COUNT; ++i) EXPECT_FALSE(win->star(i)->activeSelf()) << "not yet landed";
    // The enum's numeric value serves as the badge index, so reordering Difficulty would move the
    // badges. Exactly one of the three may be lit.
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(win->iconDifficulty(d)->activeSelf(), d == static_cast<int>(c.played)) << "badge " << d;

    // The first star's delay and landing time plus 0.2 s of slack. The slack must stay shorter
    // than the gap to the second star, or two would have landed.
    Seconds(0.2 + HudWin::STAR_FIRST_DELAY + HudWin::STAR_LAND_TIME);
    EXPECT_EQ(win->StarsLanded(), 1);
    EXPECT_EQ(LastSfx(), StarAnimationEvent::SFX_ONE_STAR);
    Seconds(3.0);
    EXPECT_EQ(win->StarsLanded(), c.stars);
    for (int i = 0; i < HudWin::STAR_COUNT; ++i) {
        EXPECT_EQ(win->star(i)->activeSelf(), i < c.stars) << "star " << i;
        // Checked for unearned stars too, so a hidden star must also rest at full scale.
        EXPECT_EQ(win->star(i)->transform().localScale().x, 1.f) << "landed in its place";
    }
    EXPECT_EQ(LastSfx(), c.lastSound);
    // The count comes first because an empty list would let the loop below pass without checking
    // anything.
    ASSERT_EQ(camera.shakes.size(), static_cast<size_t>(c.stars)) << "one shake per star";
    for (auto [amount, duration] : camera.shakes) {
        EXPECT_FLOAT_EQ(amount, 0.3f);
        EXPECT_FLOAT_EQ(duration, 0.15f);
    }
}

// The lambda turns each case's name into the test's suffix, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Difficulties, WinStars,
                         ::testing::Values(StarCase{"Normal", Difficulty::Normal, 1, "sfx_get_1_star"},
                                           StarCase{"Hard", Difficulty::Hard, 2, "sfx_get_2_star"},
                                           StarCase{"Crazy", Difficulty::Crazy, 3, "sfx_get_3_star"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- rewards and quests

TEST_F(WinTest, TheRewardCellsShowTheListInOrderAndNoMore) {
    // The lists hold 1, 3 and 7 rewards and are opened in turn on one screen, so each Open has to
    // replace what the previous one left in the cells.
    const std::vector<std::vector<RewardData>> lists{
        {{RewardType::Coin, 12345}},
        FIRST_CLEAR,
        {{RewardType::Coin, 1},
         {RewardType::Gem, 2},
         {RewardType::Exp, 3},
         {RewardType::Medal, 4},
         {RewardType::BoosterHp, 5},
         {RewardType::GunM4, 1},
         {RewardType::Stamina, 7}},
    };
    for (const auto& list : lists) {
        // The sizes differ, so the size alone tells in a failure which list was open.
        SCOPED_TRACE(list.size());
        win->Open(list);
        for (int i = 0; i < HudWin::REWARD_CELL_COUNT; ++i) {
            RewardElement* cell = win->rewardCell(i);
            const bool used = i < static_cast<int>(list.size());
            ASSERT_EQ(cell->gameObject()->activeSelf(), used) << "cell " << i;
            // An unused cell only has to be hidden; whatever text it still holds does not matter.
            if (!used) continue;
            const RewardData& reward = list[static_cast<size_t>(i)];
            EXPECT_EQ(cell->value->text(), FormatThousands(reward.value)) << "cell " << i;
            EXPECT_EQ(cell->iconCaption->text(), RewardElement::ShortName(reward.type)) << "cell " << i;
        }
    }
    // The seven-reward list was opened last, so the first cell must show its single coin and not
    // the 12345 or 1500 of the earlier lists.
    EXPECT_EQ(win->rewardCell(0)->value->text(), "1");
    // The cells of a row sit side by side, centred.
    shell.ui->Layout();
    // The rectangles are read after the explicit Layout because no frame has run since Open to
    // place the cells.
    const float left =
        win->rewardCell(0)->gameObject()->GetComponent<RectTransform>()->screenRect().Center().x;
    const float right =
        win->rewardCell(5)->gameObject()->GetComponent<RectTransform>()->screenRect().Center().x;
    EXPECT_LT(left, right);
}

TEST_F(WinTest, TheStagesQuestsShowTheirTextProgressAndTheWinsTicks) {
    // The {0} is filled with the quest's target, so a target of 3 gives "Kill 3 enemies with
    // grenades".
    GameData::questDescriptions = std::make_shared<std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"finish_stage", "Complete the stage"},
                                           {"kill_enemy_by_grenade", "Kill {0} enemies with grenades"}});
    win->Open({{RewardType::Coin, 1}});
    EXPECT_FALSE(win->questPanel()->activeSelf()) << "a stage without quests shows none";

    // The first quest carries no target and so shows an empty progress text; the second has a
    // target of 3.
    QuestController* quests = QuestController::Create({{"finish_stage"}, {"kill_enemy_by_grenade", 3}});
    quests->Init();
    // Posted after Init so that the quests hear them. Two kills of three give "2/3" and no tick.
    for (int i = 0; i < 2; ++i) EventDispatcher::Instance().PostEvent(EventID::KillEnemyByGrenade, nullptr);
    // The progress is read before the screen opens, in the order a win does it; this is what
    // completes finish_stage.
    quests->LoadQuestProgressWhenWin();
    // The first Open found no quests, so the screen has to be opened again to pick them up.
    win->Open({{RewardType::Coin, 1}});
    ASSERT_TRUE(win->questPanel()->activeSelf());
    EXPECT_EQ(win->questDescription(0)->text(), "Complete the stage");
    EXPECT_TRUE(win->questTick(0)->activeSelf());
    EXPECT_EQ(win->questProgress(0)->text(), "");
    EXPECT_EQ(win->questDescription(1)->text(), "Kill 3 enemies with grenades");
    EXPECT_EQ(win->questProgress(1)->text(), "2/3");
    EXPECT_FALSE(win->questTick(1)->activeSelf());
    EXPECT_FALSE(win->questLine(2)->activeSelf());
}

// ---------------------------------------------------------------- the advert's chance

TEST_F(WinTest, TheAdvertIsOfferedForFortyDrawsInAHundred) {
    int offered = 0;
    // The loop counts with the fixture's own field, so the screen draws 1 to 100 in turn, one
    // value for each Open.
    for (draw = 1; draw <= 100; ++draw) {
        win->Open(FIRST_CLEAR);
        offered += AdvertShown();
        // The total alone would not tell which draws win; 40 and 41 pin the edge to "up to and
        // including 40".
        if (draw == 40 || draw == 41) {
            EXPECT_EQ(AdvertShown(), draw == 40) << "the edge of the chance";
        }
    }
    EXPECT_EQ(offered, 40);
    // Without a hand-fed draw the game's own random numbers decide, in range.
    win->drawAdvertChance = nullptr;
    // With a random draw the advert may or may not show, so only what holds either way is checked.
    win->Open(FIRST_CLEAR);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(LastSfx(), HudWin::SFX_TEXT_TYPING);
}

// ---------------------------------------------------------------- the doubled reward

TEST_F(WinTest, AFinishedAdvertPaysTheWholeListOnceMoreAndCountsOnce) {
    FakeAdBackend& ads = UseFakeAds();
    WinWith(FIRST_CLEAR);
    ExpectBalance(1500, 20, 3);
    Seconds(2.0);  // the stars have landed
    ASSERT_TRUE(Click(win->btnWatchAds()));
    EXPECT_EQ(ads.rewardedShows, 1);
    EXPECT_TRUE(win->IsWatchingAdvert());
    EXPECT_FALSE(ButtonsShown()) << "no way out while the advert plays";
    // These calls go straight to the operations, past the hidden buttons, to show that the
    // operations themselves refuse while an advert plays.
    win->WatchAdsX2Reward();
    win->NextStage();
    EXPECT_EQ(ads.rewardedShows, 1) << "a tap during the advert does nothing";
    EXPECT_FALSE(win->IsLeaving());

    // The advert stays open until the test speaks for the backend: first the reward, then the
    // close.
    ads.listener->OnRewardedVideoAdRewarded();
    ads.listener->OnRewardedVideoAdClosed();
    Seconds(1.0);  // the service may tell of the reward just after the close
    ExpectBalance(3000, 40, 6);
    ASSERT_EQ(results->heard.size(), 1u);
    EXPECT_EQ(results->heard[0], std::make_pair(EventID::ViewAdsx2CoinEndGame, true));
    EXPECT_FALSE(AdvertShown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(Popup::Instance().rewardPopup()->activeSelf());
    EXPECT_EQ(LastSfx(), "sfx_get_reward");

    // Nothing pays a second time: not the button's operation, not a reopening.
    win->WatchAdsX2Reward();
    // The draw is still 1, which would offer the advert, so the missing button comes from the
    // reward already paid.
    win->Open(FIRST_CLEAR);
    EXPECT_FALSE(AdvertShown());
    EXPECT_EQ(ads.rewardedShows, 1);
    ExpectBalance(3000, 40, 6);
    EXPECT_EQ(results->Count(EventID::ViewAdsx2CoinEndGame), 1);
}

TEST_F(WinTest, ASecondFinishedAnswerPaysNothingMore) {
    std::vector<std::function<void(ShowResult)>> answers;
    // Keeps the answer instead of giving one, so the test can call the same callback several
    // times.
    win->showRewardedAd = [&](std::function<void(ShowResult)> answer) {
        answers.push_back(std::move(answer));
    };
    WinWith(FIRST_CLEAR);
    win->WatchAdsX2Reward();
    ASSERT_EQ(answers.size(), 1u);
    answers[0](ShowResult::Finished);
    // The first Finished takes 1500 coins to 3000; a second payout would show as 4500.
    answers[0](ShowResult::Finished);
    answers[0](ShowResult::Skipped);
    ExpectBalance(3000, 40, 6);
    EXPECT_EQ(results->Count(EventID::ViewAdsx2CoinEndGame), 1);
    EXPECT_EQ(answers.size(), 1u);
}

struct MissCase {
    const char* name;
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
    bool available;
    // Read only when an advert is available: true makes the backend report a failed show, false a
    // close without a reward.
    bool rewarded;
};

class WinAdvertMissed : public WinTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(WinAdvertMissed, LeavesTheButtonUsableAndPaysNothing) {
    const MissCase& c = GetParam();
    FakeAdBackend& ads = UseFakeAds();
    // Set before the click, since a missing advert is answered with no word from the listener.
    ads.rewardedReady = c.available;
    WinWith(FIRST_CLEAR);
    ASSERT_TRUE(Click(win->btnWatchAds()));
    if (c.available) {
        if (c.rewarded)
            ads.listener->OnRewardedVideoAdShowFailed("no fill");
        else
            ads.listener->OnRewardedVideoAdClosed();  // closed before its reward: Skipped
    }
    // A close alone is not yet a miss, because the reward may still follow, so the test waits that
    // time out.
    Seconds(1.0);
    ExpectBalance(1500, 20, 3);
    EXPECT_TRUE(results->heard.empty());
    EXPECT_FALSE(win->IsWatchingAdvert());
    EXPECT_TRUE(AdvertShown());
    EXPECT_TRUE(win->btnWatchAds()->interactable());
    EXPECT_TRUE(ButtonsShown()) << "the ways on come back";

    // A later advert that finishes still pays.
    ads.rewardedReady = true;
    // A miss must not use up the one doubled payout, so the second try brings the balance to twice
    // the list.
    ASSERT_TRUE(Click(win->btnWatchAds()));
    ads.listener->OnRewardedVideoAdRewarded();
    ads.listener->OnRewardedVideoAdClosed();
    Seconds(1.0);  // the service may tell of the reward just after the close
    ExpectBalance(3000, 40, 6);
}

INSTANTIATE_TEST_SUITE_P(Answers, WinAdvertMissed,
                         ::testing::Values(MissCase{"NotAvailable", false, false},
                                           MissCase{"Skipped", true, false},
                                           MissCase{"ShowFailed", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the ways on

struct WayCase {
    const char* name;
    friend void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }
    // A pointer to the accessor, not to a button, because the table is built before any screen
    // exists.
    UiButton* (HudWin::*button)() const;
    MainMenuNavigation mainMenu;
    WorldMapNavigation worldMap;
    const char* scene;
};

class WinWays : public WinTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(WinWays, SetTheMenusNavigationAndLoadTheirSceneOnce) {
    const WayCase& c = GetParam();
    win->Open(FIRST_CLEAR);
    // The clock is stopped first, so that finding it at 1 later proves that leaving started it
    // again.
    Time::SetTimeScale(0.f);
    ASSERT_TRUE(Click((win->*c.button)()));
    EXPECT_TRUE(win->IsLeaving());
    // Another tap while the scene fades changes nothing.
    win->SelectStage();
    // NextStage would change both navigation values, so a second tap that got through would show
    // up in the Home and Retry cases, which expect None for both.
    win->NextStage();
    EXPECT_EQ(MainMenu::navigation, c.mainMenu);
    EXPECT_EQ(MapChooser::navigation, c.worldMap);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(unit->enabled()) << "nothing plays on behind the fade";
    EXPECT_EQ(SceneAfterLoading(), c.scene);
    // The size counts different scenes, so this shows that no second scene was loaded beside the
    // expected one.
    EXPECT_EQ(built.size(), 1u);
}

// NextStage and SelectStage both open the world map, and only the second value tells them apart.
// Home and Retry leave both at None.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WinWays,
    ::testing::Values(WayCase{"NextStage", &HudWin::btnNextStage, MainMenuNavigation::OpenWorldMap,
                              WorldMapNavigation::NextStageFromGame, StaticValue::SCENE_MENU},
                      WayCase{"SelectStage", &HudWin::btnSelectStage, MainMenuNavigation::OpenWorldMap,
                              WorldMapNavigation::None, StaticValue::SCENE_MENU},
                      WayCase{"Home", &HudWin::btnHome, MainMenuNavigation::None, WorldMapNavigation::None,
                              StaticValue::SCENE_MENU},
                      WayCase{"Retry", &HudWin::btnRetry, MainMenuNavigation::None, WorldMapNavigation::None,
                              StaticValue::SCENE_GAME_PLAY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinTest, TheHomeButtonsDotShowsWhenSomethingIsReadyToClaim) {
    // Either count alone is enough to show the dot, so each is tried with the other at zero.
    const struct {
        int quests, achievements;
        bool dot;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 2, true}};
    win->Open(FIRST_CLEAR);
    EXPECT_FALSE(win->notification()->activeSelf()) << "nothing built to claim yet";
    for (const auto& c : cases) {
        // The hooks capture the loop's case by reference and are good only within this pass; the
        // next pass replaces them, and TearDown clears the last pair.
        ResultHooks::numberReadyQuest = [&] { return c.quests; };
        ResultHooks::numberReadyAchievement = [&] { return c.achievements; };
        win->SetNotification();
        EXPECT_EQ(win->notification()->activeSelf(), c.dot) << c.quests << " " << c.achievements;
    }
}

}  // namespace
}  // namespace zivad::test
