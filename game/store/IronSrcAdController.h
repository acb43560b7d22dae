#pragma once
// The game's one advert layer: starts the advert service with the game's two
// advert kinds, shows an interstitial or a rewarded video on request and
// answers each request once, on the main thread, with a ShowResult. What an
// advert earns is the caller's business: grant nothing for anything but
// Finished.
//
// One request of each kind waits at a time. A request that gets an advert
// shown while another waits replaces it, and the replaced one is answered
// Failed (its advert, if it still ends, answers the newer request). A request
// with nothing to show is answered Failed and leaves the waiting one alone.
//
// Rewards that come late. Some services report the reward of a video just
// after its close. So a rewarded video that closes without its reward is not
// answered at once: the controller waits REWARD_REPORT_WINDOW_SECONDS of real
// time, and a reward inside that window still makes it Finished; at the end
// of the window it is Skipped. A video rewarded before its close is answered
// Finished at the close. A reward after the answer is dropped, and the reward
// flag is cleared whenever a show starts, so it never leaks into the next
// video. A request that arrives inside the window settles the closed video
// first (Skipped: it closed unrewarded), then goes on.
//
// The service is started on the controller's Start, or on the first request
// before it: apiKey may be set by whoever adds the component in between.
// Unset, apiKey and the local backend's switches come from the settings
// (AdSettings). Services load their first video only once started, so make
// the controller at boot, not on the first request.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"
#include "game/store/AdBackend.h"

namespace zivad {

class IronSrcAdController : public Component, public AdListener {
public:
    IronSrcAdController();

    using Callback = std::function<void(ShowResult)>;

    static constexpr const char* UNIT_REWARDED_VIDEO = "rewardedvideo";
    static constexpr const char* UNIT_INTERSTITIAL = "interstitial";
    static constexpr double REWARD_REPORT_WINDOW_SECONDS = 0.5;

    // Singleton<IronSrcAdController>: the live one, made when there is none.
    static IronSrcAdController& Instance();

    // The application key of the advert service; never logged.
    std::string apiKey;

    // The backend to use instead of the local one from the settings. Given
    // after the start, the waiting requests are answered Failed and the new
    // one is started at once.
    void SetBackend(std::unique_ptr<AdBackend> backend);
    // Null before the start.
    AdBackend* backend() const { return backend_.get(); }

    // The first one keeps itself through scene loads; a later one removes itself.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // Waiting requests are answered Failed: nobody is left to end them.
    void OnDestroy() override;

    // Requests; the callback (may be empty) is called once with the outcome,
    // on the main thread. Nothing ready: Failed at once, and an interstitial
    // request starts loading the next one unless one is loading already. From
    // another thread the request is made on the main thread's next frame.
    void ShowInterstitialAd(Callback callback);
    void ShowRewardedVideoAd(Callback callback);

    // The service's notifications; from any thread.
    void OnInterstitialAdReady() override;
    void OnInterstitialAdLoadFailed(const std::string& error) override;
    void OnInterstitialAdShowFailed(const std::string& error) override;
    void OnInterstitialAdClosed() override;
    void OnRewardedVideoAdClosed() override;
    void OnRewardedVideoAdRewarded() override;
    void OnRewardedVideoAdShowFailed(const std::string& error) override;

    bool isStarted() const { return started_; }
    bool isInterstitialLoading() const { return isInterstitialLoading_; }
    // The service reported the reward of the video being shown.
    bool isRewaded() const { return isRewaded_; }
    // A request of that kind waits for its answer.
    bool hasInterstitialAdCallback() const { return interstitialWaiting_; }
    bool hasRewardAdCallback() const { return rewardPhase_ != RewardPhase::None; }

private:
    // Showing: the video is on screen; Closed: it closed unrewarded and the
    // answer waits out the report window.
    enum class RewardPhase { None, Showing, Closed };

    void EnsureStarted();
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Off the main thread: posts the call there and returns true. If this
    // controller is gone by then, orphaned runs instead.
    bool Defer(std::function<void(IronSrcAdController&)> call, std::function<void()> orphaned = {});
    void AnswerInterstitial(ShowResult result);
    void AnswerReward(ShowResult result);
    static void Call(Callback& callback, ShowResult result);

    std::unique_ptr<AdBackend> backend_;
    bool started_ = false;
    bool paused_ = false;
    bool isDuplicate_ = false;
    Engine* engine_;
    std::thread::id mainThread_ = std::this_thread::get_id();

    bool isInterstitialLoading_ = false;
    Callback interstitialAdCallback_;
    // An empty callback still waits: it must not be replaced silently.
    bool interstitialWaiting_ = false;

    bool isRewaded_ = false;
    Callback rewardAdCallback_;
    RewardPhase rewardPhase_ = RewardPhase::None;
    double rewardClosedAt_ = 0.0;
};

}  // namespace zivad
