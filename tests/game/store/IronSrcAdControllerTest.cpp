// The advert layer against a service driven by hand: what each request is
// answered, that it is answered once and on the main thread, late rewards,
// replaced requests, and the controller's life.
#include <gtest/gtest.h>

#include <thread>

#include "AdTestSupport.h"
#include "game/core/Singleton.h"
#include "game/store/AdUtils.h"

namespace zivad::test {
namespace {

using R = ShowResult;

TEST_F(AdTest, StartsTheServiceWithBothUnitsAndPassesThePauseOn) {
    // The key has to be set before UseFake, because Init has already been called with it by the
    // time that returns.
    ads.apiKey = "app-key-1";
    FakeAdBackend& fake = UseFake();
    EXPECT_EQ(fake.inits, 1);
    EXPECT_EQ(fake.key, "app-key-1");
    EXPECT_EQ(fake.units, (std::vector<std::string>{IronSrcAdController::UNIT_REWARDED_VIDEO,
                                                    IronSrcAdController::UNIT_INTERSTITIAL}));
    engine.NotifyApplicationPause(true);
    EXPECT_TRUE(fake.paused);
    engine.NotifyApplicationPause(false);
    EXPECT_FALSE(fake.paused);
}

// The first request finds nothing ready, fails and starts a load. The next two fail as well but
// find that load running, so the count stays at 1. The request through AdUtils carries no
// recorder, which is why only two answers are listed.
TEST_F(AdTest, NothingReadyFailsAtOnceAndOnlyOneInterstitialLoadRuns) {
    FakeAdBackend& fake = UseFake();
    Recorder got;
    ads.ShowInterstitialAd(got());
    EXPECT_EQ(*got, (Results{R::Failed}));
    EXPECT_TRUE(ads.isInterstitialLoading());
    ads.ShowInterstitialAd(got());
    AdUtils::ShowInterstitialAds();
    EXPECT_EQ(*got, (Results{R::Failed, R::Failed}));
    EXPECT_EQ(fake.loads, 1);

    // A failed load lets the next request try again.
    fake.listener->OnInterstitialAdLoadFailed("no fill");
    EXPECT_FALSE(ads.isInterstitialLoading());
    ads.ShowInterstitialAd(got());
    EXPECT_EQ(fake.loads, 2);
    // This ends the loading state only. The fake's own interstitialReady is still false, and that
    // flag is what a request would go by.
    fake.listener->OnInterstitialAdReady();
    EXPECT_FALSE(ads.isInterstitialLoading());

    ads.ShowRewardedVideoAd(got());
    AdUtils::ShowRewardedAds(got());
    // Three interstitial requests and two rewarded ones, each failed before the service was asked
    // to show anything.
    EXPECT_EQ(*got, (Results{R::Failed, R::Failed, R::Failed, R::Failed, R::Failed}));
    EXPECT_EQ(fake.rewardedShows + fake.interstitialShows, 0);
    EXPECT_FALSE(ads.hasRewardAdCallback());
}

// What the service reports after a show, and the one answer that gives.
struct ReportCase {
    const char* name;
    bool rewarded;  // the request is for a rewarded video
    // r: rewarded, c: closed, f: show failed, w: the report window passes,
    // each once, in this order.
    const char* reports;
    Results expected;
};

class AdReports : public AdTest, public ::testing::WithParamInterface<ReportCase> {};

// Plays one row's reports against a single waiting request. No frame is run between them except by
// 'w', so a report is handled inside the listener call when it comes from the main thread.
TEST_P(AdReports, EachShowIsAnsweredOnceWithWhatItEarned) {
    const ReportCase& c = GetParam();
    FakeAdBackend& fake = UseFake();
    fake.interstitialReady = fake.rewardedReady = true;
    Recorder got;
    if (c.rewarded)
        ads.ShowRewardedVideoAd(got());
    else
        ads.ShowInterstitialAd(got());
    EXPECT_TRUE(c.rewarded ? ads.hasRewardAdCallback() : ads.hasInterstitialAdCallback());
    // A show that has started is not an answer; the request waits for the service's reports.
    EXPECT_TRUE(got->empty());
    for (const char* at = c.reports; *at; ++at) {
        switch (*at) {
            case 'r':
                fake.listener->OnRewardedVideoAdRewarded();
                break;
            case 'c':
                if (c.rewarded)
                    fake.listener->OnRewardedVideoAdClosed();
                else
                    fake.listener->OnInterstitialAdClosed();
                break;
            case 'f':
                if (c.rewarded)
                    fake.listener->OnRewardedVideoAdShowFailed("broken");
                else
                    fake.listener->OnInterstitialAdShowFailed("broken");
                break;
            case 'w':
                // The extra 0.05 seconds carries the clock past the end of the window, so rounding
                // in the frame steps cannot leave it open.
                Seconds(IronSrcAdController::REWARD_REPORT_WINDOW_SECONDS + 0.05);
                break;
        }
    }
    // Idle time before the comparison, so that a second or late answer would turn up in the list
    // and fail the row.
    Seconds(2.0);
    EXPECT_EQ(*got, c.expected);
    EXPECT_FALSE(ads.hasRewardAdCallback());
    EXPECT_FALSE(ads.hasInterstitialAdCallback());
    // The earned mark must be gone as well, or the next video would start with it.
    EXPECT_FALSE(ads.isRewaded());
}

// A video closed without a reward is held open for the report window. In "cr" the reward arrives
// inside it and turns the answer into Finished; in "cwr" the window has run out, Skipped is given
// and the reward finds nobody waiting. With the reward first, as in "rcc", the close answers and
// the second close is ignored. Interstitials earn nothing, so their close is simply Finished.
INSTANTIATE_TEST_SUITE_P(Shows, AdReports,
                         ::testing::Values(ReportCase{"WatchedVideo", true, "rc", {R::Finished}},
                                           ReportCase{"VideoClosedEarly", true, "cw", {R::Skipped}},
                                           ReportCase{"RewardJustAfterTheClose", true, "cr", {R::Finished}},
                                           ReportCase{
                                               "RewardAfterTheWindowEarnsNothing", true, "cwr", {R::Skipped}},
                                           ReportCase{"VideoClosedTwice", true, "rcc", {R::Finished}},
                                           ReportCase{"VideoShowFailed", true, "f", {R::Failed}},
                                           ReportCase{"VideoFailedThenClosed", true, "frc", {R::Failed}},
                                           ReportCase{"InterstitialClosed", false, "c", {R::Finished}},
                                           ReportCase{"InterstitialClosedTwice", false, "cc", {R::Finished}},
                                           ReportCase{"InterstitialShowFailed", false, "fc", {R::Failed}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With failShows the fake reports the failure from inside its show call, before the controller's
// own request has returned. The callback must therefore be in place before the service is called,
// or the failure would find nobody to answer.
TEST_F(AdTest, AShowTheServiceRefusesAtOnceIsFailed) {
    FakeAdBackend& fake = UseFake();
    fake.interstitialReady = fake.rewardedReady = fake.failShows = true;
    Recorder video, interstitial;
    ads.ShowRewardedVideoAd(video());
    ads.ShowInterstitialAd(interstitial());
    EXPECT_EQ(*video, (Results{R::Failed}));
    EXPECT_EQ(*interstitial, (Results{R::Failed}));
    EXPECT_FALSE(ads.hasRewardAdCallback());
    EXPECT_FALSE(ads.hasInterstitialAdCallback());
}

TEST_F(AdTest, AReplacedRequestIsFailedAndTheNewOneGetsTheShowsAnswer) {
    FakeAdBackend& fake = UseFake();
    fake.interstitialReady = fake.rewardedReady = true;
    Recorder firstVideo, secondVideo, firstInterstitial, secondInterstitial;

    ads.ShowRewardedVideoAd(firstVideo());
    // The first video has earned its reward but is not closed yet, so being replaced still makes
    // it Failed.
    fake.listener->OnRewardedVideoAdRewarded();
    ads.ShowRewardedVideoAd(secondVideo());
    EXPECT_EQ(*firstVideo, (Results{R::Failed}));
    // The first video's reward does not carry over to the second show.
    EXPECT_FALSE(ads.isRewaded());
    // This close goes to the second request. It has no reward of its own, so it waits out the
    // window and becomes Skipped.
    fake.listener->OnRewardedVideoAdClosed();
    Seconds(1.0);
    EXPECT_EQ(*secondVideo, (Results{R::Skipped}));

    // An empty callback waits too, and is replaced the same way.
    ads.ShowInterstitialAd({});
    ads.ShowInterstitialAd(firstInterstitial());
    ads.ShowInterstitialAd(secondInterstitial());
    // One close for three requests: it answers the last one, since the two before it were settled
    // when they were replaced.
    fake.listener->OnInterstitialAdClosed();
    EXPECT_EQ(*firstInterstitial, (Results{R::Failed}));
    EXPECT_EQ(*secondInterstitial, (Results{R::Finished}));
    EXPECT_EQ(*firstVideo, (Results{R::Failed}));
}

// A closed video is settled differently from one that is replaced on screen. The new request cuts
// the window short and the first gets Skipped, not Failed, because its show did run to a close.
TEST_F(AdTest, ARequestInsideTheReportWindowSettlesTheClosedVideoFirst) {
    FakeAdBackend& fake = UseFake();
    fake.rewardedReady = true;
    Recorder first, second;
    ads.ShowRewardedVideoAd(first());
    fake.listener->OnRewardedVideoAdClosed();
    ads.ShowRewardedVideoAd(second());
    EXPECT_EQ(*first, (Results{R::Skipped}));
    // The reward that comes now belongs to the video on screen.
    fake.listener->OnRewardedVideoAdRewarded();
    // The reward is already in, so this close answers without waiting, and no time needs to pass
    // before the checks.
    fake.listener->OnRewardedVideoAdClosed();
    EXPECT_EQ(*first, (Results{R::Skipped}));
    EXPECT_EQ(*second, (Results{R::Finished}));
}

TEST_F(AdTest, ARewardWithNoVideoGoingOnEarnsTheNextVideoNothing) {
    FakeAdBackend& fake = UseFake();
    fake.rewardedReady = true;
    // No request is waiting here. If the reward were remembered, the close further down would give
    // Finished for a video that earned nothing.
    fake.listener->OnRewardedVideoAdRewarded();
    EXPECT_FALSE(ads.isRewaded());
    Recorder got;
    ads.ShowRewardedVideoAd(got());
    fake.listener->OnRewardedVideoAdClosed();
    Seconds(1.0);
    EXPECT_EQ(*got, (Results{R::Skipped}));
}

// The second request is made while the first one's answer is still being delivered. The controller
// has to let go of the old callback and reward before it calls out; clearing them afterwards would
// wipe the request just made.
TEST_F(AdTest, ACallbackMayAskForTheNextAdvert) {
    FakeAdBackend& fake = UseFake();
    fake.rewardedReady = true;
    Recorder second;
    Results first;
    ads.ShowRewardedVideoAd([&](ShowResult r) {
        first.push_back(r);
        ads.ShowRewardedVideoAd(second());
    });
    fake.listener->OnRewardedVideoAdRewarded();
    fake.listener->OnRewardedVideoAdClosed();
    EXPECT_EQ(first, (Results{R::Finished}));
    EXPECT_TRUE(ads.hasRewardAdCallback());
    EXPECT_EQ(fake.rewardedShows, 2);
    // The second video is closed with no reward, and Skipped shows that the first one's did not
    // leak into it.
    fake.listener->OnRewardedVideoAdClosed();
    Seconds(1.0);
    EXPECT_EQ(*second, (Results{R::Skipped}));
}

TEST_F(AdTest, ACallbackThatThrowsLeavesTheLayerWorking) {
    FakeAdBackend& fake = UseFake();
    fake.interstitialReady = true;
    ads.ShowInterstitialAd([](ShowResult) { throw std::runtime_error("caller bug"); });
    // The listener is called by the service, so a caller's exception must stop inside the
    // controller. The request counts as answered even so, and the next one works as usual.
    EXPECT_NO_THROW(fake.listener->OnInterstitialAdClosed());
    EXPECT_FALSE(ads.hasInterstitialAdCallback());
    Recorder got;
    ads.ShowInterstitialAd(got());
    fake.listener->OnInterstitialAdClosed();
    EXPECT_EQ(*got, (Results{R::Finished}));
}

TEST_F(AdTest, NotificationsFromAnotherThreadAreAnsweredOnTheMainThread) {
    FakeAdBackend& fake = UseFake();
    fake.rewardedReady = fake.interstitialReady = true;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> answeredOn;
    // Records the thread in place of the result, which a Recorder could not do. The vector needs
    // no lock as long as the calls come on the main thread, and that is what is being tested.
    auto note = [&](ShowResult r) {
        EXPECT_EQ(r, R::Finished);
        answeredOn.push_back(std::this_thread::get_id());
    };
    ads.ShowRewardedVideoAd(note);
    ads.ShowInterstitialAd(note);
    std::thread service([&] {
        fake.listener->OnRewardedVideoAdRewarded();
        fake.listener->OnRewardedVideoAdClosed();
        fake.listener->OnInterstitialAdClosed();
    });
    // Joining first makes the next check mean something: all three reports have been sent, and
    // still no callback has run.
    service.join();
    EXPECT_TRUE(answeredOn.empty());
    // A single frame delivers everything queued, in the order sent: reward, then close, so the
    // video is Finished without waiting for the window.
    Frames(1);
    EXPECT_EQ(answeredOn, (std::vector<std::thread::id>{main, main}));
}

TEST_F(AdTest, ARequestFromAnotherThreadIsAnsweredOnTheMainThreadEvenWithTheControllerGone) {
    FakeAdBackend& fake = UseFake();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::pair<ShowResult, bool>> answers;  // the result, on the main thread
    auto note = [&](ShowResult r) { answers.push_back({r, std::this_thread::get_id() == main}); };
    std::thread([&] { ads.ShowInterstitialAd(note); }).join();
    // From another thread even the request itself is put off: the service hears of it only in the
    // next frame.
    EXPECT_EQ(fake.loads, 0);
    Frames(1);
    EXPECT_EQ(fake.loads, 1);
    std::thread([&] { ads.ShowRewardedVideoAd(note); }).join();
    // The video request is still queued when the controller is destroyed, so it must be answered
    // without one. It gets Failed, on the main thread like the other.
    GameObject::Destroy(ads.gameObject());
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::pair<ShowResult, bool>>{{R::Failed, true}, {R::Failed, true}}));
}

TEST_F(AdTest, ItOutlivesSceneLoadsAndAnswersWaitingRequestsWhenDestroyed) {
    engine.scenes().Register("Other", [](Scene&) { GameObject::Create("Stage"); });
    FakeAdBackend& fake = UseFake();
    fake.rewardedReady = fake.interstitialReady = true;
    Recorder video, interstitial;
    ads.ShowRewardedVideoAd(video());
    // Loading a scene replaces the objects of the old one, so a controller that was not kept would
    // be gone after these frames, along with the waiting video.
    engine.scenes().LoadScene("Other");
    Frames(2);
    ASSERT_TRUE(Singleton<IronSrcAdController>::HasInstance());
    EXPECT_EQ(&IronSrcAdController::Instance(), &ads);
    EXPECT_TRUE(ads.hasRewardAdCallback());

    // The two kinds of request wait side by side; this one does not replace the video.
    ads.ShowInterstitialAd(interstitial());
    GameObject::Destroy(ads.gameObject());
    Frames(1);
    EXPECT_EQ(*video, (Results{R::Failed}));
    EXPECT_EQ(*interstitial, (Results{R::Failed}));
}

TEST_F(AdTest, ASecondControllerRemovesItself) {
    UseFake();
    // The newcomer gives way and the first controller stays, so the reference held by the fixture
    // remains good.
    GameObject::Create("Another")->AddComponent<IronSrcAdController>();
    Frames(1);
    std::vector<IronSrcAdController*> live;
    engine.world().FindObjectsOfType(live);
    EXPECT_EQ(live, (std::vector<IronSrcAdController*>{&ads}));
    EXPECT_EQ(&IronSrcAdController::Instance(), &ads);
}

TEST_F(AdTest, ANewBackendFailsWhatTheOldOneWasShowing) {
    FakeAdBackend& old = UseFake();
    old.rewardedReady = true;
    Recorder got;
    ads.ShowRewardedVideoAd(got());
    auto replacement = std::make_unique<FakeAdBackend>();
    FakeAdBackend& fresh = *replacement;
    // The swap does its work inside the call: the waiting request is failed and, as the controller
    // has already started, the new service is initialised without another frame. The controller
    // owns the old backend, so the reference to it is not used from here on.
    ads.SetBackend(std::move(replacement));
    EXPECT_EQ(*got, (Results{R::Failed}));
    EXPECT_EQ(fresh.inits, 1);
    EXPECT_EQ(ads.backend(), &fresh);
}

}  // namespace
}  // namespace zivad::test
