// Starting the game: the entry scene's Root (profile, frame rate, services,
// the privacy prompt by region), then the whole way from "Entry" through
// "Login" and the loading screen to "Menu", the menu itself, and the way
// back out of "GamePlay".
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/BootTestSupport.h"
#include "game/menus/GameScenes.h"
#include "game/core/Root.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/menus/Login.h"
#include "game/menus/MainMenu.h"
#include "game/hud/HudPause.h"
#include "game/hud/UIController.h"
#include "game/menus/PauseMenu.h"
#include "game/stage/GameController.h"
#include "game/online/MasterInfo.h"

namespace zivad::test {
namespace {

// An entry scene whose Root reads this region; the next scene counts its starts.
class Boot : public GameTest {
protected:
    // Whatever is passed here is already in the settings when Root starts, so a derived fixture
    // can play someone who has answered the prompt before.
    explicit Boot(MemoryKeyValueStore::Values stored = {}) : GameTest(std::move(stored)) {}
    // unattended: a headless run with this answer (None: no --consent).
    void Start(const std::string& region, std::map<std::string, std::string> env = {},
               std::optional<Root::Consent> unattended = std::nullopt) {
        // The builder runs when the scene is loaded, after this statement has finished, so region,
        // env and unattended are captured by copy. Root's fields are set in the same builder that
        // adds it, before it goes on to pick the next scene.
        engine.scenes().Register("TestEntry", [this, region, env, unattended](Scene&) {
            root = GameObject::Create("Root")->AddComponent<Root>(FakeEnv(env));
            root->nextScene = "Next";
            root->regionOverride = region;
            if (unattended) {
                root->unattended = true;
                root->consentAnswer = *unattended;
            }
            // Takes the place of really stopping the process: the code and message are kept for
            // the test to read. A stopCode still at 0 means no stop with an error was asked for.
            root->onStop = [this](int code, const std::string& message) {
                stopCode = code;
                stopMessage = message;
            };
        });
        // Counts builds instead of noting one, so 0 shows Root is still holding the entry scene
        // and 2 would show it moved on twice.
        engine.scenes().Register("Next", [this](Scene&) { ++nextBuilt; });
        engine.scenes().LoadScene("TestEntry");
        // Three frames cover the load of the entry scene and Root's decision to go on, wait or
        // stop. The tests check their results straight after Start, without running more frames
        // for it.
        Frames(3);
    }
    // Empty until Start has loaded the entry scene, because the scene builder is what fills it.
    Ref<Root> root;
    int nextBuilt = 0;
    int stopCode = 0;
    std::string stopMessage;
};

// The region is handed to Root exactly as written here, with prompts telling whether that spelling
// must bring up the privacy prompt.
struct ConsentCase {
    const char* region;
    bool prompts;
};

class ConsentRegions : public Boot, public ::testing::WithParamInterface<ConsentCase> {};

// The prompting regions are answered with the disagree button here; the agreeing answer is taken
// through a whole restart in GameRestart.
TEST_P(ConsentRegions, OnlyListedRegionsAreAskedAndEitherAnswerGoesOn) {
    Start(GetParam().region);
    Popup& popup = Popup::Instance();
    // With no prompt there is no button to press, so this branch checks that the game went on and
    // leaves the test early.
    if (!GetParam().prompts) {
        EXPECT_FALSE(popup.IsShowingPrivacy());
        EXPECT_EQ(nextBuilt, 1);
        EXPECT_FALSE(settings->HasKey(Popup::KEY_USER_CONSENT)) << "never asked, nothing stored";
        return;
    }
    EXPECT_TRUE(popup.IsShowingPrivacy());
    EXPECT_EQ(nextBuilt, 0) << "waits for the answer";
    ASSERT_TRUE(Click(popup.btnDisagree()));
    // Root goes on in a frame after the click, not inside it, so one frame has to run before the
    // next scene is counted.
    Frames(1);
    EXPECT_EQ(nextBuilt, 1);
    EXPECT_EQ(settings->Get(Popup::KEY_USER_CONSENT, ""), "NON_PERSONALIZED");
}

// The match is on the exact code. EL and UK prompt while GR and GB do not, and DE prompts while
// lower-case de does not. An unknown region, given as the empty string, goes on without asking.
INSTANTIATE_TEST_SUITE_P(Table, ConsentRegions,
                         ::testing::Values(ConsentCase{"BE", true}, ConsentCase{"EL", true},
                                           ConsentCase{"UK", true}, ConsentCase{"DE", true},
                                           ConsentCase{"SE", true}, ConsentCase{"GR", false},
                                           ConsentCase{"GB", false}, ConsentCase{"US", false},
                                           ConsentCase{"de", false}, ConsentCase{"", false}),
                         [](const auto& info) {
                             // A test name may not be empty, so the row with the empty region
                             // needs a word of its own.
                             return std::string(*info.param.region ? info.param.region : "none");
                         });

class BootWithAnswer : public Boot {
protected:
    // The key is spelled out instead of taken from Popup, so changing the constant's value, which
    // would orphan answers already on players' disks, makes this test fail.
    BootWithAnswer() : Boot({{"user_consent", "PERSONALIZED"}}) {}
};

// EL prompts in the table above when nothing is stored, so the missing prompt here can come from
// the stored answer alone.
TEST_F(BootWithAnswer, AStoredAnswerIsNeverAskedAgain) {
    Start("EL");
    EXPECT_FALSE(Popup::Instance().IsShowingPrivacy());
    EXPECT_EQ(nextBuilt, 1);
}

// The territory is what stands between the underscore and a following dot or at sign: en_GB.UTF-8
// gives GB and de_DE@euro gives DE. A locale without an underscore, such as C, gives the empty
// string.
TEST(RegionCode, TheOptionElseTheTerritoryOfLcAllElseLang) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::string> option;
        const char* region;
    };
    // Rows hold the environment, the option and the expected code. The option keeps its case, so
    // de stays de, and by the ConsentRegions table such a region is not asked.
    const Case cases[] = {
        {{{"LANG", "en_GB.UTF-8"}}, std::nullopt, "GB"},
        {{{"LC_ALL", "de_DE@euro"}, {"LANG", "en_GB.UTF-8"}}, std::nullopt, "DE"},  // LC_ALL first
        {{{"LC_ALL", ""}, {"LANG", "el_GR"}}, std::nullopt, "GR"},                   // empty is unset
        {{{"LC_MESSAGES", "fr_FR"}}, std::nullopt, ""},  // not read any more
        {{{"ZIVAD_REGION", "DE"}}, std::nullopt, ""},    // nor this
        {{{"LANG", "C"}}, std::nullopt, ""},
        {{{"LANG", "POSIX"}}, std::nullopt, ""},
        {{{"LANG", "en_GB"}}, std::string("EL"), "EL"},  // the option wins, as written
        {{}, std::string("de"), "de"},
        {{}, std::nullopt, ""},
    };
    // ReadRegionCode is static and gets its environment through FakeEnv, so the table needs no
    // engine and the locale of the machine running it has no influence.
    for (const Case& c : cases) EXPECT_EQ(Root::ReadRegionCode(FakeEnv(c.env), c.option), c.region) << c.region;
}

// A headless run: the answer from the command line, or a stop with a reason.
struct UnattendedCase {
    const char* name;
    const char* region;
    // None stands for a run started without the option, which differs from either real answer: a
    // region that has to ask then stops.
    Root::Consent answer;
    const char* stored;  // the consent afterwards; "" for none
    // False means the run must end with EXIT_CANNOT_START before the next scene is built.
    bool goesOn;
};

class UnattendedConsent : public Boot, public ::testing::WithParamInterface<UnattendedCase> {};

TEST_P(UnattendedConsent, AnswersLikeTheButtonsOrStopsWithAReason) {
    const UnattendedCase& c = GetParam();
    // Taken before Start so that the check is on growth; flushes made while the fixture was set up
    // do not count.
    const int flushesBefore = settings->FlushCount();
    Start(c.region, {}, c.answer);
    EXPECT_FALSE(Popup::Instance().IsShowingPrivacy()) << "nothing is left waiting";
    EXPECT_EQ(nextBuilt, c.goesOn ? 1 : 0);
    EXPECT_EQ(settings->Get(Popup::KEY_USER_CONSENT, ""), c.stored);
    // Tests the first character, so rows with an empty string skip the disk checks. The flushed
    // values are looked at as well as the live ones, because a value that was set but not flushed
    // would be lost with the process.
    if (*c.stored) {
        EXPECT_GT(settings->FlushCount(), flushesBefore) << "the answer is on disk at once";
        EXPECT_EQ(settings->FlushedValues().at(Popup::KEY_USER_CONSENT), c.stored);
    }
    if (c.goesOn) {
        EXPECT_EQ(stopCode, 0);
    } else {
        // The message must hold both the option's name and the region, so whoever reads the log of
        // a headless run knows what to pass and why it was needed.
        EXPECT_EQ(stopCode, Root::EXIT_CANNOT_START);
        EXPECT_NE(stopMessage.find("--consent"), std::string::npos) << stopMessage;
        EXPECT_NE(stopMessage.find(c.region), std::string::npos) << stopMessage;
    }
}

// The two GB rows show that a region outside the list goes on with or without an answer, and that
// an answer given there is not stored. DE with None is the row that stops.
INSTANTIATE_TEST_SUITE_P(
    Table, UnattendedConsent,
    ::testing::Values(
        UnattendedCase{"DePersonalized", "DE", Root::Consent::Personalized, "PERSONALIZED", true},
        UnattendedCase{"ElNonPersonalized", "EL", Root::Consent::NonPersonalized, "NON_PERSONALIZED", true},
        UnattendedCase{"DeWithoutAnswerStops", "DE", Root::Consent::None, "", false},
        UnattendedCase{"GbNeverAsked", "GB", Root::Consent::None, "", true},
        UnattendedCase{"GbAnswerUnused", "GB", Root::Consent::Personalized, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

class UnattendedWithAnswer : public Boot {
protected:
    UnattendedWithAnswer() : Boot({{"user_consent", "NON_PERSONALIZED"}}) {}
};

// Same region and same missing answer as DeWithoutAnswerStops; the stored consent is the one
// difference, and it turns the stop into a normal start.
TEST_F(UnattendedWithAnswer, AStoredAnswerNeedsNoConsentOption) {
    Start("DE", {}, Root::Consent::None);
    EXPECT_EQ(nextBuilt, 1);
    EXPECT_EQ(stopCode, 0);
    EXPECT_EQ(settings->Get(Popup::KEY_USER_CONSENT, ""), "NON_PERSONALIZED") << "not replaced";
}

// US is not asked for consent, so the stop can come from the profile alone. With nobody there to
// press a button, a popup would hang the run, hence the exit code.
TEST_F(Boot, AnUnattendedRunWhoseProfileCannotOpenStopsInsteadOfWaiting) {
    Start("US", {{ProfileSecrets::SALT_VARIABLE, "short"}}, Root::Consent::None);
    EXPECT_EQ(nextBuilt, 0);
    EXPECT_EQ(stopCode, Root::EXIT_CANNOT_START);
    EXPECT_EQ(stopMessage.find("short"), std::string::npos) << "the secret is never shown";
}

TEST_F(Boot, RootOpensTheProfileSetsTheFrameRateAndStartsTheServices) {
    // Set to another rate first, so that the 60 read after Start must have been put there by Root.
    engine.SetTargetFrameRate(30);
    Start("US");
    EXPECT_TRUE(ProfileManager::IsLoaded());
    EXPECT_EQ(engine.targetFrameRate(), 60);
    EXPECT_NE(SoundManager::Current(), nullptr);
    EXPECT_NE(SceneFading::Current(), nullptr);
    EXPECT_NE(MasterInfo::Current(), nullptr);
    // An unnamed layer would not reach the first game layer, so this shows the names were
    // registered during the start.
    EXPECT_GE(Layers::NameToLayer("Ground"), StaticValue::FIRST_GAME_LAYER) << "layers are named first";
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Next");
    EXPECT_NE(SoundManager::Current(), nullptr) << "services outlive the entry scene";
}

// The attended counterpart of the test before: the same bad salt, but here the player gets a popup
// and the game quits when it is confirmed.
TEST_F(Boot, AProfileThatCannotOpenStopsWithAMessageInsteadOfPlaying) {
    Start("US", {{ProfileSecrets::SALT_VARIABLE, "short"}});
    EXPECT_FALSE(ProfileManager::IsLoaded());
    EXPECT_EQ(nextBuilt, 0);
    Popup& popup = Popup::Instance();
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.textTitle()->text(), Root::PROFILE_FAILED_TITLE);
    EXPECT_EQ(popup.textContent()->text().find("SHORT"), std::string::npos) << "the secret is never shown";
    // Confirming is the way out of this popup and leads to a quit request, not on to the next
    // scene.
    popup.Yes();
    EXPECT_TRUE(engine.quitRequested());
}

// Gives null when the world holds no such object. Callers check for that before use, and Play uses
// it to show that no plain pause menu exists.
template <typename T>
T* Find(Engine& engine) {
    return engine.world().FindObjectOfType<T>();
}

class GameBoot : public GameTest {
protected:
    // Registers the scenes without loading one, so each test picks where to begin. US keeps the
    // privacy prompt out of the way for tests that pass through the entry scene.
    void SetUp() override {
        BootOptions boot;
        boot.region = "US";
        RegisterGameScenes(engine, boot);
    }
    std::string Active() { return engine.scenes().GetActiveScene().name(); }
};

TEST_F(GameBoot, FromEntryThroughLoginAndTheLoadingScreenToTheMenu) {
    engine.scenes().LoadScene(ENTRY_SCENE);
    Frames(3);
    ASSERT_EQ(Active(), StaticValue::SCENE_LOGIN);
    Login* login = Find<Login>(engine);
    ASSERT_NE(login, nullptr);
    // MasterInfo was started by Root in the entry scene, so the label also shows that the service
    // is still there in Login.
    EXPECT_EQ(login->versionLabel()->text(), "v" + std::to_string(MasterInfo::Current()->Version()));

    ASSERT_TRUE(Click(login->playButton()));
    // Unscaled time is used so the measured wait does not depend on the game's time scale.
    const double pressedAt = Time::unscaledTime();
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_EXPLOSIVE);
    Popup& popup = Popup::Instance();
    EXPECT_TRUE(popup.loading().isShowing());
    EXPECT_EQ(Loading::nextScene, StaticValue::SCENE_MENU);
    Frames(1);
    // Click reports whether the button could be hit. A second press while loading must fail, or
    // the scene change could be started twice.
    EXPECT_FALSE(Click(login->playButton())) << "the loading screen covers the play button";

    // The moment is noted inside the loop, right after the frame that switched, so it is at most
    // one frame late. The limit of 10 seconds ends the loop if the menu does not come; the ASSERT
    // then fails before the -1 is used.
    double switchedAt = -1.0;
    while (Active() != StaticValue::SCENE_MENU && Time::unscaledTime() - pressedAt < 10.0) {
        engine.RunFrame();
        if (Active() == StaticValue::SCENE_MENU) switchedAt = Time::unscaledTime();
    }
    ASSERT_EQ(Active(), StaticValue::SCENE_MENU);
    // The loading screen must stay for its minimum time even when loading is quicker, and may
    // overrun it by less than 0.2 seconds.
    EXPECT_GE(switchedAt - pressedAt, Loading::MIN_SHOW_SECONDS);
    EXPECT_LT(switchedAt - pressedAt, Loading::MIN_SHOW_SECONDS + 0.2);
    EXPECT_FALSE(popup.loading().isShowing());
    Frames(2);
    ASSERT_NE(Find<MainMenu>(engine), nullptr);
    EXPECT_TRUE(SoundManager::Instance().IsPlayingMusic(StaticValue::SOUND_MUSIC_MENU));
    EXPECT_TRUE(GameData::flagLoadingEnd);
    EXPECT_TRUE(ProfileManager::IsLoaded());
}

// Uses no fixture because it needs two engines, one after the other, with nothing shared between
// them except the disk map.
TEST(GameRestart, AnAnsweredPromptIsNotAskedOnTheNextStart) {
    MemoryKeyValueStore::Values disk;
    for (int start = 0; start < 2; ++start) {
        Engine engine{EngineConfig{}};
        auto store = std::make_unique<MemoryKeyValueStore>(disk);
        // The engine takes ownership of the store two lines down. This plain pointer stays good
        // for as long as the engine of this round lives.
        MemoryKeyValueStore* settings = store.get();
        engine.SetSettings(std::move(store));
        [[maybe_unused]] AppShell shell = *InstallAppShell(engine);
        BootOptions boot;
        boot.region = "EL";
        RegisterGameScenes(engine, boot);
        engine.scenes().LoadScene(ENTRY_SCENE);
        for (int i = 0; i < 3; ++i) engine.RunFrame();
        Popup& popup = Popup::Instance();
        if (start == 0) {
            EXPECT_TRUE(popup.IsShowingPrivacy());
            EXPECT_EQ(engine.scenes().GetActiveScene().name(), ENTRY_SCENE);
            popup.PrivacyAgree();
            // The agreement is given in code, and one more frame lets Root take it and switch to
            // Login.
            engine.RunFrame();
        } else {
            EXPECT_FALSE(popup.IsShowingPrivacy()) << "asked once, on the first start";
        }
        EXPECT_EQ(engine.scenes().GetActiveScene().name(), StaticValue::SCENE_LOGIN) << start;
        // Only flushed values are carried over. Had PrivacyAgree set the consent without flushing
        // it, the second round would start with an empty answer and prompt again.
        disk = settings->FlushedValues();  // what survives the process
        // The profile is reached through static calls, so it is shut down here, while this round's
        // engine and store still exist, and the next round opens it afresh.
        ProfileManager::Shutdown();
    }
    EXPECT_EQ(disk.at(Popup::KEY_USER_CONSENT), Popup::CONSENT_PERSONALIZED);
}

class Menu : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // These tests skip the entry scene, whose Root would otherwise open the profile, so it is
        // opened by hand before the menu is loaded.
        OpenProfile();
        engine.scenes().LoadScene(StaticValue::SCENE_MENU);
        Frames(2);
        menu = Find<MainMenu>(engine);
        ASSERT_NE(menu, nullptr);
    }
    MainMenu* menu = nullptr;
};

// Three presses: the first opens the question, the second answers no and closes it, the third
// opens it again. Answering yes then quits, which also shows that the earlier no left nothing
// behind.
TEST_F(Menu, BackAsksBeforeLeavingTheGame) {
    shell.ui->Cancel();
    Popup& popup = Popup::Instance();
    ASSERT_TRUE(popup.IsShowing());
    shell.ui->Cancel();  // back again: no
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_FALSE(engine.quitRequested());
    shell.ui->Cancel();
    ASSERT_TRUE(Click(popup.btnYes()));
    EXPECT_TRUE(engine.quitRequested());
}

class Play : public GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        // The stage has to be chosen before the scene is loaded, as the play scene is built for
        // whatever is current. The pause menu's title later confirms stage 0.1 on Normal.
        GameData::currentStage = {"0.1", Difficulty::Normal};
        engine.scenes().LoadScene(StaticValue::SCENE_GAME_PLAY);
        // The practice stage's jet brings the soldier in; the stage can be
        // paused once he is on the ground.
        for (int i = 0; i < 60 * 12 && !Started(); ++i) Frames(1);
        // The wait above ends after 720 frames at the latest, so a stage that does not start fails
        // here and does not hang the run.
        ASSERT_TRUE(Started());
        hud = UIController::Current();
        ASSERT_NE(hud, nullptr);
        pause = hud->hudPause();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(Find<PauseMenu>(engine), nullptr) << "the stage's own pause menu replaces the plain one";
    }
    // There is no controller until the play scene is up, so null counts as not started. A paused
    // game does not count either, since the tests must begin with time running.
    static bool Started() {
        GameController* game = GameController::Current();
        return game && game->IsGameStarted && !game->IsPaused;
    }
    // Both pointers are looked up after the stage has started. The tests stop using them once they
    // have set off for the menu.
    UIController* hud = nullptr;
    HudPause* pause = nullptr;
};

TEST_F(Play, ThePauseKeyStopsTimeAndOpensTheWayBackToTheMenu) {
    // The key must be seen as let go before it is pressed again, or the second press would be
    // taken for the first one still held; hence two frames after each press.
    Input::Script().Press(HudPause::PAUSE_BUTTON);
    Frames(2);  // pressed, then let go
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    Input::Script().Press(HudPause::PAUSE_BUTTON);
    Frames(2);
    EXPECT_FALSE(pause->IsOpen()) << "the key closes it again";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    // Opened by the button on screen this time, so both ways into the menu are covered.
    ASSERT_TRUE(Click(hud->buttonPause()));
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_EQ(pause->stageNameId()->text(), "STAGE 0.1 - NORMAL");
    ASSERT_TRUE(Click(pause->leaveButton()));
    // The interstitial on the way out (the local advert runs real seconds) or
    // none; the menu comes either way.
    for (int i = 0; i < 60 * 8 && Active() != StaticValue::SCENE_MENU; ++i) Frames(1);
    // The scene is already active while the fade is still running, so a little more time is given
    // before the alpha is checked.
    Seconds(1.2);
    EXPECT_EQ(Active(), StaticValue::SCENE_MENU);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(SceneFading::Instance().alpha(), 0.f) << "faded back in";
}

// Time scale is global and outlives a scene. Here the menu is left open and the scene is changed
// without pressing resume or leave, so the reset has to come from the scene being left.
TEST_F(Play, ResumeGivesTimeBackAndLeavingTheSceneNeverLeavesItFrozen) {
    ASSERT_TRUE(Click(hud->buttonPause()));
    ASSERT_TRUE(Click(pause->resumeButton()));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    pause->Open();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    engine.scenes().LoadScene(StaticValue::SCENE_MENU);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace zivad::test
