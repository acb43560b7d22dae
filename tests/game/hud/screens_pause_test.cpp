// The stage's pause menu: its title and variants, the hold it puts on the
// game (and slow motion's rule), the key that opens and closes it, and the
// ways out: the campaign through an interstitial (or not, with adverts bought
// off), the survival quit question, and the restart that survival lacks.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "game/core/StaticValue.h"
#include "game/core/popup/Popup.h"
#include "game/hud/HudPause.h"
#include "game/profile/ProfileManager.h"
#include "game/stage/GameController.h"
#include "game/stage/StageRig.h"
#include "tests/game/hud/screens_test_support.h"

namespace zivad::test {
namespace {

using S = StaticValue;

// Adds a running GameController, the pause menu and two counted scenes to the shared screen
// fixture. Tests open the menu by key or directly, then read the global time scale, the
// controller's flags and the scenes built.
class PauseTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The builders only count, so loading a scene here costs no real menu or stage.
        for (const char* scene : {S::SCENE_MENU, S::SCENE_GAME_PLAY})
            engine.scenes().Register(scene, [this, scene](Scene&) { ++built[scene]; });
        game = GameObject::Create("GameController")->AddComponent<GameController>();
        // Started and not paused is the state in which the menu may open; tests of refusal change
        // these two flags.
        game->IsGameStarted = true;
        game->IsPaused = false;
        pause = HudPause::Create(hud->transform());
    }
    void TearDown() override {
        // Scripted buttons are static state, so they are let go here to keep a press from reaching
        // the next test.
        Input::SetScriptedButton("Pause", false);
        Input::SetScriptedButton("Cancel", false);
        ScreensTest::TearDown();
    }

    // One press of Escape (the Pause button, and the dialogs' cancel).
    void PressEscape() {
        // Both buttons go down in the same frame, as one key drives both. The second frame, with
        // them up, makes the next call count as a new press.
        Input::SetScriptedButton("Pause", true);
        Input::SetScriptedButton("Cancel", true);
        Frames(1);
        Input::SetScriptedButton("Pause", false);
        Input::SetScriptedButton("Cancel", false);
        Frames(1);
    }
    // The ASSERT leaves only this helper. Call it before leaving the stage, since that is when the
    // purchase decides about the advert.
    void SetRemoveAds(bool removed) { ASSERT_TRUE(ProfileManager::Profile().isRemoveAds.Set(removed)); }
    std::string Active() { return engine.scenes().GetActiveScene().name(); }

    GameController* game = nullptr;
    HudPause* pause = nullptr;
    // A scene appears here only once it has been built, so an empty map means that nothing was
    // loaded.
    std::map<std::string, int> built;
};

// ---------------------------------------------------------------- opening

struct TitleCase {
    const char* name;
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
    GameMode mode;
    StageData stage;
    const char* title;
};

class PauseTitle : public PauseTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(PauseTitle, ShowsTheModesVariantAndHoldsTheGame) {
    const TitleCase& c = GetParam();
    // Mode and stage go in before Open, which takes the title and the variant from them.
    GameData::mode = c.mode;
    GameData::currentStage = c.stage;
    pause->Open();
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_EQ(pause->stageNameId()->text(), c.title);
    const bool survival = c.mode == GameMode::Survival;
    EXPECT_EQ(pause->popupPauseSurvival()->activeSelf(), survival);
    EXPECT_EQ(pause->popupPauseCampaign()->activeSelf(), !survival);
    // No frame has run since Open, so the layout is done by hand before asking whether the button
    // was laid out.
    shell.ui->Layout();
    EXPECT_EQ(pause->retryButton()->laidOut(), !survival) << "survival has no restart";
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(game->IsPausedByMenu());
}

// The survival case carries a stage as well, "1.1", and its title must still be plain "SURVIVAL".
INSTANTIATE_TEST_SUITE_P(
    Modes, PauseTitle,
    ::testing::Values(
        TitleCase{"Normal", GameMode::Campaign, {"2.1", Difficulty::Normal}, "STAGE 2.1 - NORMAL"},
        TitleCase{"Hard", GameMode::Campaign, {"1.4", Difficulty::Hard}, "STAGE 1.4 - HARD"},
        TitleCase{"Crazy", GameMode::Campaign, {"3.8", Difficulty::Crazy}, "STAGE 3.8 - CRAZY"},
        TitleCase{"Survival", GameMode::Survival, {"1.1", Difficulty::Normal}, "SURVIVAL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, ThePauseKeyOpensAndClosesItAndResumeLetsTheGameGo) {
    PressEscape();
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(game->IsPaused);
    PressEscape();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(pause->popupPause()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(game->IsPaused);

    // Opened directly this time, so the resume button is tested apart from the key.
    pause->Open();
    ASSERT_TRUE(Click(pause->resumeButton()));
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(PauseTest, APauseDuringSlowMotionHoldsAtZeroAndResumesToTheSlowScale) {
    StageRig::ShowSlowMotion(5.f, {});
    ASSERT_EQ(Time::timeScale(), 0.2f);
    pause->Open();
    // Two seconds pass under the menu, so slow motion gets the chance to write its own scale over
    // the zero.
    Seconds(2.0);
    EXPECT_EQ(Time::timeScale(), 0.f) << "held, whatever slow motion wants";
    pause->Resume();
    EXPECT_EQ(Time::timeScale(), 0.2f);
    // Slow motion was asked for 5 s, so 6 s outlast it whether or not the time under the menu
    // counted.
    Seconds(6.0);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(PauseTest, ItIsNotOpenedWhileTheStageHoldsItself) {
    struct Case {
        const char* name;
        bool started, paused;
    };
    // In both cases the game is already paused by something other than the menu, before the start
    // and after it.
    for (Case c : {Case{"booster choice", false, true}, Case{"a death or the end", true, true}}) {
        SCOPED_TRACE(c.name);
        game->IsGameStarted = c.started;
        game->IsPaused = c.paused;
        // A scale that neither opening (0) nor resuming (1) would leave, so finding 0.2 afterwards
        // proves the clock was not touched.
        Time::SetTimeScale(0.2f);
        PressEscape();
        // Asked directly after the key, so the refusal must lie in Open itself and not only in the
        // key's handling.
        pause->Open();
        EXPECT_FALSE(pause->IsOpen());
        EXPECT_EQ(Time::timeScale(), 0.2f);
    }
    // The trip to the background holds the game first, then opens the menu.
    game->IsGameStarted = true;
    game->IsPaused = false;
    // A hold taken through PauseGame does not block Open, unlike the bare IsPaused flag set in the
    // loop above. One Resume then lifts both the hold and the menu.
    game->PauseGame();
    pause->Open();
    EXPECT_TRUE(pause->IsOpen());
    pause->Resume();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(game->IsPaused);
}

// ---------------------------------------------------------------- leaving

enum class Way { Leave, Retry };

struct LeaveCase {
    const char* name;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    Way way;
    bool removeAds;
    bool advertReady;
    // The number of shows expected right after the click; above zero, the test also has to close
    // the advert itself.
    int interstitials;
    const char* scene;
};

class CampaignExit : public PauseTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CampaignExit, GoesThroughTheAdvertUnlessBoughtOffAndLoadsTheSceneWhateverItSays) {
    const LeaveCase& c = GetParam();
    SetRemoveAds(c.removeAds);
    FakeAdBackend& ads = UseFakeAds();
    // Set before the click, since the choice between showing and leaving at once is made there.
    ads.interstitialReady = c.advertReady;
    pause->Open();
    ASSERT_TRUE(Click(c.way == Way::Leave ? pause->leaveButton() : pause->retryButton()));
    EXPECT_EQ(ads.interstitialShows, c.interstitials);
    // Nothing plays on behind the advert, and no frozen clock is carried over.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(unit->enabled());
    // The menu gives up its own hold while the general pause flag stays set; the two are separate,
    // and leaving needs exactly this mix.
    EXPECT_FALSE(game->IsPausedByMenu());
    EXPECT_TRUE(game->IsPaused) << "the round timer stays stopped";
    PressEscape();
    EXPECT_TRUE(pause->IsOpen()) << "a player on his way out cannot resume";

    // Four seconds are enough to load a scene, as the wait below shows, so an empty map here means
    // the exit really waits for the close.
    if (c.interstitials > 0) {
        Seconds(4.0);
        EXPECT_TRUE(built.empty()) << "waits for the advert";
        ads.listener->OnInterstitialAdClosed();
    }
    Seconds(4.0);
    EXPECT_EQ(Active(), c.scene);
    // Looking up a missing scene would add it with a count of zero, so this line catches a scene
    // never loaded, and the size check after it catches a second one.
    EXPECT_EQ(built[c.scene], 1);
    EXPECT_EQ(built.size(), 1u);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// The bought-off cases keep an advert ready, so their zero shows come from the purchase and not
// from an empty backend.
INSTANTIATE_TEST_SUITE_P(
    Exits, CampaignExit,
    ::testing::Values(LeaveCase{"LeaveAfterTheAdvert", Way::Leave, false, true, 1, S::SCENE_MENU},
                      LeaveCase{"LeaveWhenNoAdvertCame", Way::Leave, false, false, 0, S::SCENE_MENU},
                      LeaveCase{"LeaveWithAdvertsBoughtOff", Way::Leave, true, true, 0, S::SCENE_MENU},
                      LeaveCase{"RetryAfterTheAdvert", Way::Retry, false, true, 1, S::SCENE_GAME_PLAY},
                      LeaveCase{"RetryWithAdvertsBoughtOff", Way::Retry, true, true, 0, S::SCENE_GAME_PLAY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseTest, TheHudsOwnWaysOutAreUsedWhenItGivesThem) {
    // With adverts off nothing stands between the choice and the hooks.
    SetRemoveAds(true);
    int menus = 0, retries = 0;
    HudHooks::backToMainMenu = [&] { ++menus; };
    HudHooks::retry = [&] { ++retries; };
    pause->Open();
    // Retry is chosen first, so the Leave after it must not reach the menu's hook. The hooks also
    // replace the scene loading, hence the empty map at the end.
    pause->Retry();
    pause->Leave();  // already on the way out
    Seconds(4.0);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(built.empty());
}

TEST_F(PauseTest, RetryInSurvivalDoesNothing) {
    GameData::mode = GameMode::Survival;
    int retries = 0;
    HudHooks::retry = [&] { ++retries; };
    pause->Open();
    // Called directly, because in survival the restart button is not laid out and cannot be
    // clicked.
    pause->Retry();
    Seconds(4.0);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_FALSE(pause->IsLeaving());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(retries, 0);
    EXPECT_TRUE(built.empty());
}

TEST_F(PauseTest, ALoggedInSurvivorIsAskedAndNoKeepsTheGameHeld) {
    GameData::mode = GameMode::Survival;
    // Being logged in is what brings up the question; without this hook the player counts as a
    // guest and leaves unasked.
    HudHooks::isSocialLoggedIn = [] { return true; };
    Popup& popup = Popup::Instance();
    pause->Open();

    ASSERT_TRUE(Click(pause->leaveButton()));
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), "NOTICE");
    EXPECT_EQ(popup.textContent()->text(), "DO YOU REALLY WANT TO QUIT?\nYOUR SCORE WILL BE SAVED.");
    EXPECT_EQ(Time::timeScale(), 0.f) << "nothing moves while he reads";
    Frames(1);
    ASSERT_TRUE(Click(popup.btnNo()));
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(game->IsPausedByMenu());

    // Escape answers the question "no"; it does not also close the menu.
    ASSERT_TRUE(Click(pause->leaveButton()));
    Frames(1);
    // This press reaches both the popup and the menu. Had the menu taken it too, it would be
    // closed and the clock would run.
    PressEscape();
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Two refusals so far, and neither may have posted the end of the session.
    EXPECT_TRUE(ear->Events().empty());

    ASSERT_TRUE(Click(pause->leaveButton()));
    Frames(1);
    ASSERT_TRUE(Click(popup.btnYes()));
    // The ear has heard nothing before, so this also shows that Yes posts the quit just once.
    EXPECT_EQ(ear->Events(), std::vector<std::string>{"QuitSurvivalSession"});
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(unit->enabled());
}

TEST_F(PauseTest, AGuestLeavesSurvivalForTheMenuWithoutBeingAsked) {
    GameData::mode = GameMode::Survival;
    pause->Open();
    // No login hook is set here, which makes the player a guest.
    ASSERT_TRUE(Click(pause->leaveButton()));
    EXPECT_FALSE(Popup::Instance().IsShowing());
    Seconds(4.0);
    EXPECT_EQ(Active(), S::SCENE_MENU);
    EXPECT_TRUE(ear->Events().empty());
}

TEST_F(PauseTest, TheClockRunsAgainWhenTheSceneGoesWhilePaused) {
    pause->Open();
    ASSERT_EQ(Time::timeScale(), 0.f);
    // Destroyed without Resume. The time scale is global and outlives the menu, so the menu must
    // give it back as it goes, or the next scene would start frozen.
    GameObject::Destroy(pause->gameObject());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace zivad::test
