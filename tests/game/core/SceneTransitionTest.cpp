// Getting from one scene to the next: the black fade (a rate, one fade at a
// time), the loading overlay that holds a fast load back for three seconds,
// and the wait overlay's countdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "support/TempDir.h"

#include "game/core/BootTestSupport.h"
#include "game/core/InstantLoading.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/popup/Popup.h"

namespace zivad::test {
namespace {

// Plays the three screens that cover the game between scenes and measures when they let go. The
// fade moves its alpha at a given rate and calls back at its target. The loading overlay starts
// the load of Loading::nextScene and holds the finished scene back until its minimum time is over,
// and the wait overlay counts whole seconds down. All three run on real time, so tests with the
// time scale at zero expect them to finish as usual.
class Fading : public GameTest {
protected:
    SceneFading& fading = SceneFading::Instance();
    std::vector<std::string> calls;
    SceneFading::Callback Note(std::string what) {
        return [this, what] { calls.push_back(what + "@" + std::to_string(fading.alpha())); };
    }
    // Frames until the fade is over (capped), counting the one that ends it.
    int FramesUntilDone(int cap = 600) {
        for (int n = 1; n <= cap; ++n) {
            engine.RunFrame();
            if (!fading.isFading()) return n;
        }
        // Still fading at the cap. No caller accepts -1, so a fade that hangs fails the test
        // instead of looping forever.
        return -1;
    }
};

// The second request is dropped, not queued: three seconds would be enough for both fades, yet the
// alpha stays at 1.
TEST_F(Fading, ASecondFadeInTheSameFrameIsDroppedAndItsCallbackNeverRuns) {
    fading.FadeAlphaTo(FadeAlpha::Black, 2.f, false, Note("first"));
    fading.FadeAlphaTo(FadeAlpha::Transparent, 10.f, false, Note("second"));
    Seconds(3.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1.000000"}));
    EXPECT_FLOAT_EQ(fading.alpha(), 1.f);
    fading.FadeAlphaTo(FadeAlpha::Transparent, 10.f, false, Note("after"));
    Seconds(1.0);
    EXPECT_EQ(calls.back(), "after@0.000000") << "once the first is over a new fade runs";
}

struct RateCase {
    float rate;
    double seconds;  // from clear to black
};

class FadeRates : public Fading, public ::testing::WithParamInterface<RateCase> {};

// The time from clear to black is one divided by the rate. At rate 2 that is 0.5 s, or 30 frames
// at 60 a second, and 30 to 32 frames are accepted.
TEST_P(FadeRates, FadingTimeIsARateInAlphaPerSecond) {
    fading.FadeAlphaTo(FadeAlpha::Black, GetParam().rate, false);
    const int frames = FramesUntilDone();
    const int expected = static_cast<int>(std::lround(GetParam().seconds * 60.0));
    EXPECT_GE(frames, expected) << "not sooner than the rate allows";
    EXPECT_LE(frames, expected + 2) << "a step a frame, starting next frame";
}

INSTANTIATE_TEST_SUITE_P(Rates, FadeRates,
                         ::testing::Values(RateCase{1.f, 1.0}, RateCase{2.f, 0.5}, RateCase{4.f, 0.25}));

// NaN compares false with everything, so a check for rate <= 0 would let it through, while
// requiring rate > 0 catches it. Fading to black and back gives each call the full distance to
// cover in one step.
TEST_F(Fading, ARateThatIsNotAboveZeroReachesTheTargetOnTheFirstStep) {
    for (float rate : {0.f, -3.f, std::nanf("")}) {
        fading.FadeAlphaTo(FadeAlpha::Black, rate, false);
        EXPECT_EQ(FramesUntilDone(), 1) << rate;
        fading.FadeAlphaTo(FadeAlpha::Transparent, rate, false);
        EXPECT_EQ(FramesUntilDone(), 1) << rate;
    }
}

TEST_F(Fading, PingPongCallsAtBlackThenAtTheEndAndResetClearsBeforeTheCallback) {
    // At rate 4 each way takes 0.25 s, so one second covers both halves and both callbacks.
    fading.FadePingPongBlackAlpha(4.f, Note("black"), Note("clear"));
    Seconds(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"black@1.000000", "clear@0.000000"}));
    calls.clear();
    // With the third argument true the alpha returns to 0 before the callback runs; without it the
    // callback would have recorded 1.
    fading.FadeAlphaTo(FadeAlpha::Black, 4.f, true, Note("reset"));
    Seconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"reset@0.000000"}));
}

TEST_F(Fading, FadesRunOnRealTimeSoAPausedGameStillGetsOut) {
    Time::SetTimeScale(0.f);
    fading.FadeAlphaTo(FadeAlpha::Black, 2.f, false, Note("black"));
    Seconds(0.6);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Fading, TheBlackScreenTakesTapsWhileItShows) {
    fading.FadeAlphaTo(FadeAlpha::Black, 4.f, false);
    // At rate 4 three frames bring the alpha to about 0.2 at most, so a screen that is only partly
    // black already takes the taps.
    Frames(3);
    EXPECT_TRUE(shell.ui->HitTest({640.f, 360.f}).any());
    Seconds(0.5);
    fading.FadeAlphaTo(FadeAlpha::Transparent, 100.f, false);
    Seconds(0.5);
    EXPECT_FALSE(shell.ui->HitTest({640.f, 360.f}).any()) << "a clear screen lets taps through";
}

TEST_F(Fading, FadeOutAndLoadSceneSwitchesAtBlackAndFadesBackIn) {
    int built = 0;
    engine.scenes().Register("Next", [&](Scene&) { ++built; });
    fading.FadeOutAndLoadScene("Next", false, 4.f);
    // Black is reached after 0.25 s, about 15 frames, so after five frames the old scene must
    // still be there.
    Frames(5);
    EXPECT_EQ(built, 0) << "still fading out";
    Seconds(0.5);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Next");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(fading.alpha(), 0.f);
    EXPECT_EQ(&SceneFading::Instance(), &fading) << "it lives through the load";
}

TEST_F(Fading, ALaterCopyRemovesItselfAndLeavesTheFirst) {
    Ref<GameObject> copy = GameObject::Create("copy");
    copy->AddComponent<SceneFading>();
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(SceneFading::Current(), &fading);
}

// Registers a scene whose builder notes how often and when it ran. The time is unscaled, so it can
// be compared with the overlay's real-time hold. Show takes no scene name, so nextScene has to be
// set before it is called.
class LoadingOverlay : public GameTest {
protected:
    void SetUp() override {
        engine.scenes().Register("Target", [this](Scene&) {
            ++built;
            builtAt = Time::unscaledTime();
        });
        Loading::nextScene = "Target";
    }
    Loading& loading = Popup::Instance().loading();
    int built = 0;
    double builtAt = -1.0;
};

TEST_F(LoadingOverlay, AFastLoadStillHoldsTheOverlayForThreeSecondsThenLetsGo) {
    SoundManager::Instance().PlayMusic("music_menu");
    const double shownAt = Time::unscaledTime();
    loading.Show();
    EXPECT_FALSE(shell.audio->music().isPlaying()) << "the music stops for the load";
    EXPECT_TRUE(loading.isShowing());
    Seconds(2.0);
    // The load is finished but the scene is not built yet: its builder runs only when the overlay
    // lets the new scene in.
    EXPECT_EQ(built, 0);
    EXPECT_FLOAT_EQ(loading.progress(), 1.f) << "the scene itself was ready at once";
    EXPECT_EQ(loading.loadingPercent->text(), "100%");
    Seconds(1.5);
    EXPECT_EQ(built, 1);
    EXPECT_GE(builtAt - shownAt, Loading::MIN_SHOW_SECONDS);
    EXPECT_LT(builtAt - shownAt, Loading::MIN_SHOW_SECONDS + 0.1);
    EXPECT_FALSE(loading.isShowing()) << "the new scene takes the overlay down";
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Target");
}

TEST_F(LoadingOverlay, ShowsATipFromTheTipsFile) {
    loading.Show();
    const std::string& tip = loading.textTip->text();
    // rfind with position 0 matches only at the start, so this is a prefix test. The prefix has
    // six characters, and a size above 12 leaves more than six for the tip itself.
    EXPECT_EQ(tip.rfind("TIPS: ", 0), 0u) << tip;
    EXPECT_GT(tip.size(), 12u);
}

TEST_F(LoadingOverlay, APausedGameStillLoads) {
    Time::SetTimeScale(0.f);
    loading.Show();
    Seconds(3.5);
    EXPECT_EQ(built, 1);
}

// A failed load must not wait out the three seconds either: the overlay is gone within three
// frames.
TEST_F(LoadingOverlay, AnUnknownSceneTakesTheOverlayDownInsteadOfTrappingThePlayer) {
    Loading::nextScene = "Nowhere";
    loading.Show();
    Frames(3);
    EXPECT_FALSE(loading.isShowing());
    EXPECT_EQ(built, 0);
}

TEST_F(LoadingOverlay, ItCoversTheScreenWhileItShows) {
    loading.Show();
    Frames(1);
    UiHit hit = shell.ui->HitTest({100.f, 100.f});
    EXPECT_TRUE(hit.any());
    ASSERT_NE(hit.canvas, nullptr);
    EXPECT_EQ(hit.canvas->layer, UiLayer::Loading);
}

TEST(TipsContent, TheShippedTipsAreFifteenToTwentyFiveTexts) {
    Engine engine{EngineConfig{}};
    auto tips = Loading::LoadTips(StaticValue::PATH_JSON_TIPS);
    // A failed load carries a text that says why, and stopping here keeps the lines below from
    // reading a list that is not there.
    ASSERT_TRUE(tips) << tips.error();
    EXPECT_GE(tips->size(), 15u);
    EXPECT_LE(tips->size(), 25u);
    for (const auto& tip : *tips) EXPECT_FALSE(tip.empty());
}

TEST(TipsContent, ABadTipsFileIsAnErrorNamingIt) {
    Engine engine{EngineConfig{}};
    TempDir dir;
    const std::string previousRoot = Resources::AssetsRoot();
    Resources::SetAssetsRoot(dir.str());
    std::filesystem::create_directories(dir.path() / "Resources/JSON/Mix");
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // LoadTips reads it.
    std::ofstream(dir.path() / "Resources/JSON/Mix/object.json") << R"({"tip": "one"})";
    // A list is the right shape, but its second entry is a number, so the error has to name index
    // [1].
    std::ofstream(dir.path() / "Resources/JSON/Mix/number.json") << R"(["one", 2])";
    auto missing = Loading::LoadTips("JSON/Mix/none");
    auto object = Loading::LoadTips("JSON/Mix/object");
    auto number = Loading::LoadTips("JSON/Mix/number");
    // The root is shared by the whole process, so it is put back before the checks: an ASSERT that
    // fails returns at once and would leave later tests reading from the temporary folder.
    Resources::SetAssetsRoot(previousRoot);
    EXPECT_FALSE(missing);
    ASSERT_FALSE(object);
    EXPECT_NE(object.error().find("JSON/Mix/object"), std::string::npos) << object.error();
    ASSERT_FALSE(number);
    EXPECT_NE(number.error().find("[1]"), std::string::npos) << number.error();
}

class WaitOverlay : public GameTest {
protected:
    InstantLoading& instant = Popup::Instance().instantLoading();
};

TEST_F(WaitOverlay, CountsDownASecondAtATimeThenTakesItselfDown) {
    instant.Show(3);
    EXPECT_TRUE(instant.isShowing());
    EXPECT_EQ(instant.labelTimeout->text(), "3");
    // The extra 0.05 s carries this and the later checks just past each change of the label.
    Seconds(1.05);
    EXPECT_EQ(instant.labelTimeout->text(), "2");
    Seconds(1.0);
    EXPECT_EQ(instant.labelTimeout->text(), "1");
    EXPECT_TRUE(instant.isShowing());
    Seconds(1.0);
    EXPECT_FALSE(instant.isShowing());
    EXPECT_EQ(instant.timeout, 0);
}

TEST_F(WaitOverlay, ShowZeroHidesOnTheFirstStepAndShowAgainRestarts) {
    instant.Show(0);
    EXPECT_FALSE(instant.isShowing());
    instant.Show(2);
    Seconds(1.5);
    // The first countdown would have ended 0.5 s from now. Still showing 1 after another 1.5 s
    // means that only the new countdown is running.
    instant.Show(2);  // the countdown starts over
    Seconds(1.5);
    EXPECT_TRUE(instant.isShowing());
    EXPECT_EQ(instant.labelTimeout->text(), "1");
    instant.Hide();
    EXPECT_FALSE(instant.isShowing());
    // Longer than what was left of the countdown, so one that went on after Hide would have had
    // time to show itself.
    Seconds(2.0);
    EXPECT_FALSE(instant.isShowing());
}

TEST_F(WaitOverlay, APausedGameDoesNotFreezeTheCountdown) {
    Time::SetTimeScale(0.f);
    instant.Show(1);
    Seconds(1.1);
    EXPECT_FALSE(instant.isShowing());
}

}  // namespace
}  // namespace zivad::test
