/*
 * Stands between the game's advert requests and the backend, and turns the backend's notifications
 * into one result for the waiting callback. Requests and notifications that arrive off the main
 * thread are posted to it first, so the state here changes on that thread. Interstitials and
 * rewarded videos each have one waiting slot, and a newer request that gets shown pushes out the
 * older one as Failed. A rewarded video runs through rewardPhase_: None, Showing, and Closed while
 * a late reward may still come.
 */
#include "game/store/IronSrcAdController.h"

#include <exception>

#include "engine/core/Time.h"
#include "game/core/Singleton.h"
#include "game/core/Utility.h"
#include "game/store/AdSettings.h"
#include "game/store/LocalAdBackend.h"

namespace zivad {

// Defer reaches the main thread's queue through this pointer, so an engine must be current when
// the controller is made.
IronSrcAdController::IronSrcAdController() : engine_(&Engine::Current()) {}

IronSrcAdController& IronSrcAdController::Instance() {
    return Singleton<IronSrcAdController>::Instance();
}

void IronSrcAdController::Awake() {
    if (Singleton<IronSrcAdController>::HasInstance() &&
        &Singleton<IronSrcAdController>::Instance() != this) {
        // Destroying the object does not stop its other methods from being called; this flag keeps
        // the extra controller from starting a backend or answering requests.
        isDuplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    Singleton<IronSrcAdController>::Hold(this);
    GameObject::DontDestroyOnLoad(gameObject());
}

void IronSrcAdController::Start() {
    if (!isDuplicate_) EnsureStarted();
}

void IronSrcAdController::EnsureStarted() {
    if (started_ || isDuplicate_) return;
    // Set before Init, so a notification that leads back here does not start the backend twice.
    started_ = true;
    if (!backend_) {
        std::vector<std::string> problems;
        const AdSettings settings = AdSettings::LoadForGame(&problems);
        for (const std::string& problem : problems) DebugCustom::LogWarning(problem);
        // A key already set on the controller wins over the one from the settings.
        if (apiKey.empty()) apiKey = settings.apiKey;
        backend_ = std::make_unique<LocalAdBackend>(settings.fill, settings.loadSeconds, gameObject());
    }
    backend_->Init(AdInit{apiKey, {UNIT_REWARDED_VIDEO, UNIT_INTERSTITIAL}}, *this);
    for (const std::string& problem : backend_->ValidateIntegration())
        DebugCustom::LogWarning("adverts: " + problem);
    // A pause that came before the start was only remembered; the new backend hears of it now.
    if (paused_) backend_->SetPaused(true);
}

void IronSrcAdController::SetBackend(std::unique_ptr<AdBackend> backend) {
    // The old service cannot end what it was asked for any more; a video
    // that already closed unrewarded stays what it was.
    AnswerInterstitial(ShowResult::Failed);
    AnswerReward(rewardPhase_ == RewardPhase::Closed ? ShowResult::Skipped : ShowResult::Failed);
    isInterstitialLoading_ = false;
    // Read after the answers above, as a callback may ask for an advert and so start the old
    // backend.
    const bool wasStarted = started_;
    backend_ = std::move(backend);
    started_ = false;
    // A running controller starts the new backend at once, a fresh one at its next use. If the new
    // backend is null, that start builds the local one.
    if (wasStarted) EnsureStarted();
}

void IronSrcAdController::Update() {
    if (isDuplicate_) return;
    EnsureStarted();
    backend_->Update();
    // A video closed without a reward is held open for the window, and only when that runs out is
    // it reported as Skipped.
    if (rewardPhase_ == RewardPhase::Closed &&
        Time::realtimeSinceStartup() - rewardClosedAt_ >= REWARD_REPORT_WINDOW_SECONDS)
        AnswerReward(ShowResult::Skipped);
}

void IronSrcAdController::OnApplicationPause(bool paused) {
    if (isDuplicate_) return;
    paused_ = paused;
    if (started_) backend_->SetPaused(paused);
}

void IronSrcAdController::OnDestroy() {
    if (isDuplicate_) return;
    AnswerInterstitial(ShowResult::Failed);
    AnswerReward(ShowResult::Failed);
    // No notification may come after this.
    backend_.reset();
}

// False means the caller is on the main thread and should carry on; true means the call was queued
// and the caller must return. The queued call enters the same method again, this time on the main
// thread. orphaned runs instead if the controller is gone by then, so that a request still gets
// its answer.
bool IronSrcAdController::Defer(std::function<void(IronSrcAdController&)> call,
                                std::function<void()> orphaned) {
    if (OnMainThread()) return false;
    LifeGuard alive(this);
    engine_->mainThread().Post([this, alive, call = std::move(call), orphaned = std::move(orphaned)] {
        // Alive comes first: isPendingDestroy may be asked only of an object that still exists.
        if (alive.Alive() && !isPendingDestroy())
            call(*this);
        else if (orphaned)
            orphaned();
    });
    return true;
}

void IronSrcAdController::Call(Callback& callback, ShowResult result) {
    if (!callback) return;
    // A caller's fault must not leave the advert layer half-way through.
    try {
        callback(result);
    } catch (const std::exception& e) {
        DebugCustom::LogException(e);
    } catch (...) {
        DebugCustom::LogError("an advert callback threw");
    }
}

void IronSrcAdController::AnswerInterstitial(ShowResult result) {
    if (!interstitialWaiting_) return;
    // Taken out first: the callback may ask for the next advert.
    Callback callback = std::move(interstitialAdCallback_);
    // Cleared by hand, as a move need not leave the source empty.
    interstitialAdCallback_ = nullptr;
    interstitialWaiting_ = false;
    Call(callback, result);
}

void IronSrcAdController::AnswerReward(ShowResult result) {
    // With the phase at None nobody is waiting, so only the first answer to a video counts. The
    // phase is reset before the callback runs, which lets the callback ask for another video.
    if (rewardPhase_ == RewardPhase::None) return;
    Callback callback = std::move(rewardAdCallback_);
    rewardAdCallback_ = nullptr;
    rewardPhase_ = RewardPhase::None;
    isRewaded_ = false;
    Call(callback, result);
}

// ---------------------------------------------------------------- requests

void IronSrcAdController::ShowInterstitialAd(Callback callback) {
    // Both functions hold a copy of the callback because only one of them will run.
    if (Defer([callback](IronSrcAdController& self) mutable { self.ShowInterstitialAd(std::move(callback)); },
              [callback]() mutable { Call(callback, ShowResult::Failed); }))
        return;
    EnsureStarted();
    if (!backend_ || isDuplicate_) return Call(callback, ShowResult::Failed);
    if (backend_->IsInterstitialReady()) {
        Callback replaced = std::move(interstitialAdCallback_);
        const bool hadWaiting = interstitialWaiting_;
        // The slot is filled before the show, since the backend may report the end before
        // ShowInterstitial returns. The replaced caller is answered last, when the new request is
        // already in place.
        interstitialAdCallback_ = std::move(callback);
        interstitialWaiting_ = true;
        backend_->ShowInterstitial();
        if (hadWaiting) Call(replaced, ShowResult::Failed);
        return;
    }
    // With nothing ready the request fails at once and is not kept; the load only serves a later
    // request. While one load is under way no second is started.
    if (!isInterstitialLoading_) {
        // Set first: a load may fail before LoadInterstitial returns.
        isInterstitialLoading_ = true;
        backend_->LoadInterstitial();
    }
    Call(callback, ShowResult::Failed);
}

void IronSrcAdController::ShowRewardedVideoAd(Callback callback) {
    if (Defer(
            [callback](IronSrcAdController& self) mutable { self.ShowRewardedVideoAd(std::move(callback)); },
            [callback]() mutable { Call(callback, ShowResult::Failed); }))
        return;
    EnsureStarted();
    if (!backend_ || isDuplicate_) return Call(callback, ShowResult::Failed);
    // A video that closed unrewarded is settled before anything else is shown.
    if (rewardPhase_ == RewardPhase::Closed) AnswerReward(ShowResult::Skipped);
    if (!backend_->IsRewardedVideoAvailable()) return Call(callback, ShowResult::Failed);
    Callback replaced = std::move(rewardAdCallback_);
    const bool hadWaiting = rewardPhase_ != RewardPhase::None;
    rewardAdCallback_ = std::move(callback);
    // Phase and reward flag are set before the show, or an early notification would find None and
    // be dropped.
    rewardPhase_ = RewardPhase::Showing;
    isRewaded_ = false;
    backend_->ShowRewardedVideo();
    if (hadWaiting) Call(replaced, ShowResult::Failed);
}

// ------------------------------------------------------------ notifications

void IronSrcAdController::OnInterstitialAdReady() {
    if (Defer([](IronSrcAdController& self) { self.OnInterstitialAdReady(); })) return;
    isInterstitialLoading_ = false;
}

void IronSrcAdController::OnInterstitialAdLoadFailed(const std::string& error) {
    if (Defer([error](IronSrcAdController& self) { self.OnInterstitialAdLoadFailed(error); })) return;
    isInterstitialLoading_ = false;
}

void IronSrcAdController::OnInterstitialAdShowFailed(const std::string& error) {
    if (Defer([error](IronSrcAdController& self) { self.OnInterstitialAdShowFailed(error); })) return;
    // A failure that nobody waits for is not logged.
    if (interstitialWaiting_) DebugCustom::LogWarning("interstitial advert not shown: " + error);
    AnswerInterstitial(ShowResult::Failed);
}

void IronSrcAdController::OnInterstitialAdClosed() {
    if (Defer([](IronSrcAdController& self) { self.OnInterstitialAdClosed(); })) return;
    AnswerInterstitial(ShowResult::Finished);
}

void IronSrcAdController::OnRewardedVideoAdClosed() {
    if (Defer([](IronSrcAdController& self) { self.OnRewardedVideoAdClosed(); })) return;
    // A repeated close, or one after the answer, changes nothing and does not restart the window.
    if (rewardPhase_ != RewardPhase::Showing) return;
    // Reward and close may come in either order. Reward first: the close answers Finished here.
    // Close first: the window opens, and a reward within it answers Finished from
    // OnRewardedVideoAdRewarded.
    if (isRewaded_) return AnswerReward(ShowResult::Finished);
    rewardPhase_ = RewardPhase::Closed;
    rewardClosedAt_ = Time::realtimeSinceStartup();
}

void IronSrcAdController::OnRewardedVideoAdRewarded() {
    if (Defer([](IronSrcAdController& self) { self.OnRewardedVideoAdRewarded(); })) return;
    // A reward with no video going on (or after its answer) earns nothing.
    if (rewardPhase_ == RewardPhase::None) return;
    isRewaded_ = true;
    if (rewardPhase_ == RewardPhase::Closed) AnswerReward(ShowResult::Finished);
}

void IronSrcAdController::OnRewardedVideoAdShowFailed(const std::string& error) {
    if (Defer([error](IronSrcAdController& self) { self.OnRewardedVideoAdShowFailed(error); })) return;
    // Once the video has closed, a late failure is ignored and the reward window decides the
    // result.
    if (rewardPhase_ != RewardPhase::Showing) return;
    DebugCustom::LogWarning("rewarded video not shown: " + error);
    AnswerReward(ShowResult::Failed);
}

}  // namespace zivad
