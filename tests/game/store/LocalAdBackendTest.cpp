// The simulated advert service behind the controller: its overlay, its clock
// of real time (a paused game's time scale of 0 does not stop it), the close
// button, loads and no fill.
#include "game/store/LocalAdBackend.h"

#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/ui/Canvas.h"
#include "game/store/AdUtils.h"

namespace zivad::test {
namespace {

using R = ShowResult;

class LocalAds : public AdTest {
protected:
    // Handed to the backend as its load time. The tests wait a tenth of a second longer, so that a
    // load is surely over when they look.
    static constexpr double LOAD = 1.0;

    // Puts a simulated service under the controller, with the controller's object as parent of the
    // overlay. The frame comes before the time scale is set to 0, so the controller starts in
    // running time and all that follows is measured with the game stopped.
    LocalAdBackend& UseLocal(bool fill) {
        auto local = std::make_unique<LocalAdBackend>(fill, LOAD, ads.gameObject());
        LocalAdBackend& held = *local;
        ads.SetBackend(std::move(local));
        Frames(1);
        // The game is paused under every advert here.
        Time::SetTimeScale(0.f);
        return held;
    }
    // A null object counts as not shown, because the overlay does not exist until the first advert
    // needs it.
    bool Shown(const GameObject* object) const { return object && object->activeInHierarchy(); }
};

TEST_F(LocalAds, NoFillFailsAtOnceAndItsOneLoadFails) {
    LocalAdBackend& local = UseLocal(false);
    Recorder got;
    ads.ShowInterstitialAd(got());
    ads.ShowInterstitialAd(got());
    ads.ShowRewardedVideoAd(got());
    EXPECT_EQ(*got, (Results{R::Failed, R::Failed, R::Failed}));
    // Two interstitial requests share one load, and the rewarded request does not add to this
    // count.
    EXPECT_EQ(local.interstitialLoads(), 1);
    EXPECT_TRUE(ads.isInterstitialLoading());
    Seconds(LOAD + 0.1);
    EXPECT_FALSE(ads.isInterstitialLoading());
    // Never anything to show, however long one waits.
    Seconds(10.0);
    EXPECT_FALSE(local.IsInterstitialReady());
    EXPECT_FALSE(local.IsRewardedVideoAvailable());
    ads.ShowInterstitialAd(got());
    // The failed load is over, so this request starts the second one.
    EXPECT_EQ(local.interstitialLoads(), 2);
    EXPECT_EQ(got->size(), 4u);
    EXPECT_EQ(local.overlay(), nullptr);
}

TEST_F(LocalAds, AnInterstitialLoadsOnRequestThenShowsForFiveSecondsAndFinishes) {
    LocalAdBackend& local = UseLocal(true);
    Recorder got;
    // Nothing is loaded ahead for interstitials, so the first request is spent on starting the
    // load.
    ads.ShowInterstitialAd(got());
    EXPECT_EQ(*got, (Results{R::Failed}));
    Seconds(LOAD + 0.1);
    EXPECT_FALSE(ads.isInterstitialLoading());
    ASSERT_TRUE(local.IsInterstitialReady());

    ads.ShowInterstitialAd(got());
    ASSERT_TRUE(Shown(local.overlay()));
    EXPECT_FALSE(local.IsRewardedVideoAvailable());  // one advert on screen at a time
    // 4.9 seconds leave the advert up, and the 0.1 after them makes exactly the five at which it
    // finishes.
    Seconds(4.9);
    EXPECT_EQ(got->size(), 1u);
    Seconds(0.1);
    EXPECT_EQ(*got, (Results{R::Failed, R::Finished}));
    EXPECT_FALSE(Shown(local.overlay()));
    // Shown once: the next one loads again.
    EXPECT_FALSE(local.IsInterstitialReady());
}

TEST_F(LocalAds, TheOverlayCoversEverythingAndCountsDown) {
    LocalAdBackend& local = UseLocal(true);
    // No request is needed first: unlike interstitials, rewarded videos start loading on their
    // own.
    Seconds(LOAD + 0.1);
    ads.ShowRewardedVideoAd({});
    GameObject* overlay = local.overlay();
    ASSERT_TRUE(Shown(overlay));
    Canvas* canvas = overlay->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->layer, UiLayer::Loading);
    EXPECT_TRUE(canvas->modal);
    EXPECT_EQ(overlay->transform().Find("Title")->gameObject()->GetComponent<UiLabel>()->text(),
              LocalAdBackend::TITLE);
    std::vector<std::string> counts;
    // Each pass takes one second in all, a frame of 1/60 and then the remaining 59/60, so the
    // label is read just after each second begins. The time left is rounded up: 1/60 into the
    // video 4.98 seconds remain and it says 5, and at 4 + 1/60 the last 0.98 says 1.
    for (int second = 0; second < 5; ++second) {
        Frames(1);
        counts.push_back(local.countdownLabel()->text());
        Seconds(1.0 - 1.0 / 60.0);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

// When the player closes a rewarded video, and what that earns.
struct CloseCase {
    const char* name;
    double closeAt;  // seconds into the video; 0: never pressed
    Results expected;
};

class LocalAdCloses : public LocalAds, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LocalAdCloses, ClosingEarlySkipsAndWatchingToTheEndFinishes) {
    const CloseCase& c = GetParam();
    LocalAdBackend& local = UseLocal(true);
    Seconds(LOAD + 0.1);
    ASSERT_TRUE(local.IsRewardedVideoAvailable());
    Recorder got;
    AdUtils::ShowRewardedAds(got());
    if (c.closeAt > 0) {
        Seconds(c.closeAt);
        EXPECT_TRUE(Click(local.closeButton()));
        EXPECT_FALSE(Shown(local.overlay()));
    }
    // Long enough for both kinds of row: an untouched video runs to its end, and one closed early
    // gets past the report window that turns it into Skipped.
    Seconds(LocalAdBackend::ADVERT_SECONDS + 1.0);
    EXPECT_EQ(*got, c.expected);
    EXPECT_FALSE(Shown(local.overlay()));
    // The next video loads after the show.
    Seconds(LOAD);
    EXPECT_TRUE(local.IsRewardedVideoAvailable());
}

// Three seconds is the earliest the button takes a press. Closing at three or at four earns the
// same nothing, since the reward comes only with the full length.
INSTANTIATE_TEST_SUITE_P(Presses, LocalAdCloses,
                         ::testing::Values(CloseCase{"Watched", 0.0, {R::Finished}},
                                           CloseCase{"ClosedAtThreeSeconds", 3.0, {R::Skipped}},
                                           CloseCase{"ClosedAtFourSeconds", 4.0, {R::Skipped}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAds, TheCloseButtonRefusesBeforeThreeSeconds) {
    LocalAdBackend& local = UseLocal(true);
    Seconds(LOAD + 0.1);
    ads.ShowRewardedVideoAd({});
    // One frame short of the limit. Both the button and a direct call to Close must refuse here,
    // so the rule does not hang on the button being hidden.
    Seconds(LocalAdBackend::CLOSE_BUTTON_SECONDS - 1.0 / 60.0);
    EXPECT_FALSE(Click(local.closeButton()));
    EXPECT_FALSE(local.Close());
    EXPECT_TRUE(Shown(local.overlay()));
    // This frame brings the video to the limit, and the button appears.
    Frames(1);
    EXPECT_TRUE(Shown(local.closeButton()->gameObject()));
    EXPECT_TRUE(local.Close());
    EXPECT_FALSE(local.Close());  // nothing shown any more
}

TEST_F(LocalAds, AdvertsCountRealTimeAndStandStillInTheBackground) {
    LocalAdBackend& local = UseLocal(true);
    Seconds(LOAD + 0.1);
    Recorder got;
    ads.ShowRewardedVideoAd(got());
    // Long frames of real time with the game's clock stopped.
    engine.Step(0.25);
    engine.Step(1.75);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_NEAR(local.shownSeconds(), 2.0, 1e-9);

    engine.NotifyApplicationPause(true);
    // Thirty seconds in the background would end the advert six times over if they were counted.
    engine.Step(30.0);
    Frames(10);
    EXPECT_NEAR(local.shownSeconds(), 2.0, 1e-9);
    EXPECT_TRUE(got->empty());
    engine.NotifyApplicationPause(false);
    // 2.0 and 2.9 make 4.9, still short of five; the 0.2 that follows takes it to 5.1 and the
    // video finishes.
    Seconds(2.9);
    EXPECT_TRUE(got->empty());
    Seconds(0.2);
    EXPECT_EQ(*got, (Results{R::Finished}));
}

TEST_F(LocalAds, ASecondShowWhileOneIsOnScreenFails) {
    LocalAdBackend& local = UseLocal(true);
    Seconds(LOAD + 0.1);
    // Only starts the load. By the end of the next wait both an interstitial and a video are
    // ready.
    ads.ShowInterstitialAd({});
    Seconds(LOAD + 0.1);
    Recorder video, interstitial;
    ads.ShowRewardedVideoAd(video());
    local.ShowInterstitial();  // straight at the service, past the controller's checks
    // Both video requests write to the same recorder, so the single Failed means one was turned
    // away while the other still waits for the show's end.
    ads.ShowRewardedVideoAd(video());
    EXPECT_EQ(*video, (Results{R::Failed}));
    Seconds(LocalAdBackend::ADVERT_SECONDS);
    EXPECT_EQ(*video, (Results{R::Failed, R::Finished}));
    // The interstitial refused during the video was not used up: it is still ready and shows now
    // without a new load being asked for.
    ads.ShowInterstitialAd(interstitial());
    Seconds(LocalAdBackend::ADVERT_SECONDS);
    EXPECT_EQ(*interstitial, (Results{R::Finished}));
}

TEST_F(LocalAds, TheOverlayIsBuiltOnItsOwnKeptObjectWithoutAParent) {
    // No parent is given, so the overlay has to be a root object and be kept across scene loads by
    // its own mark. A load time of 0 makes the video ready within the two frames.
    auto local = std::make_unique<LocalAdBackend>(true, 0.0);
    LocalAdBackend& held = *local;
    ads.SetBackend(std::move(local));
    Frames(2);
    Recorder got;
    ads.ShowRewardedVideoAd(got());
    ASSERT_NE(held.overlay(), nullptr);
    EXPECT_EQ(held.overlay()->transform().parent(), nullptr);
    EXPECT_TRUE(held.overlay()->dontDestroyOnLoad());
    Seconds(LocalAdBackend::ADVERT_SECONDS);
    EXPECT_EQ(*got, (Results{R::Finished}));
    // It goes with its backend.
    Ref<GameObject> overlay = held.overlay();
    ads.SetBackend(std::make_unique<FakeAdBackend>());
    Frames(1);
    EXPECT_FALSE(overlay);
}

// Init needs a listener, but these checks read only what ValidateIntegration returns, so the
// reports can be dropped.
struct SilentListener final : AdListener {
    void OnInterstitialAdReady() override {}
    void OnInterstitialAdLoadFailed(const std::string&) override {}
    void OnInterstitialAdShowFailed(const std::string&) override {}
    void OnInterstitialAdClosed() override {}
    void OnRewardedVideoAdClosed() override {}
    void OnRewardedVideoAdRewarded() override {}
    void OnRewardedVideoAdShowFailed(const std::string&) override {}
};

TEST(LocalAdIntegration, ReportsAMissingStartOrUnitWithoutQuotingTheKey) {
    LocalAdBackend local;
    // Before Init there is one problem, the missing start; the units are not complained about one
    // by one.
    EXPECT_EQ(local.ValidateIntegration().size(), 1u);
    SilentListener listener;
    local.Init(AdInit{"sekrit", {LocalAdBackend::UNIT_INTERSTITIAL}}, listener);
    const std::vector<std::string> problems = local.ValidateIntegration();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(LocalAdBackend::UNIT_REWARDED_VIDEO), std::string::npos);
    EXPECT_EQ(problems[0].find("sekrit"), std::string::npos);
    // A second Init replaces the list of units from the first, and with both present nothing is
    // left to report.
    local.Init(AdInit{"sekrit", {LocalAdBackend::UNIT_REWARDED_VIDEO, LocalAdBackend::UNIT_INTERSTITIAL}},
               listener);
    EXPECT_TRUE(local.ValidateIntegration().empty());
}

}  // namespace
}  // namespace zivad::test
