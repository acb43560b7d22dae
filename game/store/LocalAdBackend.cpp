/*
 * Simulates adverts with timers run on real time. Update turns the time since its last call into
 * progress for the loads and for the advert on screen, and reports the results to the listener
 * given to Init. A show spends the ready flag its load had set and runs until Update or Close
 * finishes it through End, which tells the listener. Both kinds share one overlay and one
 * shown-time counter, so a second show is refused while an advert is up. Init must come first:
 * without a listener, loads, shows and Update advance nothing.
 */
#include "game/store/LocalAdBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiKit.h"

namespace zivad {

namespace {

constexpr Color BACKDROP{0.02f, 0.02f, 0.03f, 0.94f};
constexpr Vec2 CLOSE_SIZE{160.f, 64.f};
// Frame times add up to a whole second only roughly.
constexpr double SLACK = 1e-6;

bool Reached(double seconds, double mark) {
    return seconds + SLACK >= mark;
}

}  // namespace

// An infinite or NaN load time falls back to the default and a negative one becomes 0.
// hasOverlayParent_ records that a parent was given, so BuildOverlay can tell a parent destroyed
// since from none at all.
LocalAdBackend::LocalAdBackend(bool fill, double loadSeconds, GameObject* overlayParent)
    : fill_(fill),
      loadSeconds_(std::isfinite(loadSeconds) ? std::max(0.0, loadSeconds)
                                              : AdSettings::DEFAULT_LOAD_SECONDS),
      overlayParent_(overlayParent),
      hasOverlayParent_(overlayParent != nullptr),
      self_(std::make_shared<LocalAdBackend*>(this)) {}

// Clearing the shared pointer first turns button and cancel callbacks that outlive this object
// into no-ops. The overlay is destroyed only while an engine exists.
LocalAdBackend::~LocalAdBackend() {
    *self_ = nullptr;
    if (Engine::HasCurrent())
        if (GameObject* overlay = overlay_.Get()) GameObject::Destroy(overlay);
}

void LocalAdBackend::Init(const AdInit& init, AdListener& listener) {
    // The key only matters to a real service; it is not kept.
    listener_ = &listener;
    units_ = init.units;
    // Time before the start must not count towards the first load.
    lastNow_ = Time::realtimeSinceStartup();
    if (!rewardedReady_ && !rewardedLoading_) StartRewardedLoad();
}

std::vector<std::string> LocalAdBackend::ValidateIntegration() const {
    std::vector<std::string> problems;
    if (!listener_) problems.push_back("the advert service was not started");
    for (const char* unit : {UNIT_REWARDED_VIDEO, UNIT_INTERSTITIAL})
        if (listener_ && std::find(units_.begin(), units_.end(), unit) == units_.end())
            problems.push_back(std::string("the advert unit \"") + unit + "\" was not asked for");
    return problems;
}

bool LocalAdBackend::IsInterstitialReady() const {
    // An interstitial that finishes loading behind a running video keeps its flag and becomes
    // available once that video ends.
    return interstitialReady_ && showing_ == Showing::None;
}

bool LocalAdBackend::IsRewardedVideoAvailable() const {
    return rewardedReady_ && showing_ == Showing::None;
}

void LocalAdBackend::LoadInterstitial() {
    // A repeated request neither restarts the running timer nor adds to the load count, and a
    // loaded interstitial is kept until it is shown.
    if (!listener_ || interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    interstitialLoadLeft_ = loadSeconds_;
    ++interstitialLoads_;
}

void LocalAdBackend::StartRewardedLoad() {
    // Without fill there is never a video to load.
    if (!fill_) return;
    rewardedLoading_ = true;
    rewardedLoadLeft_ = loadSeconds_;
}

void LocalAdBackend::ShowInterstitial() {
    if (!listener_) return;
    if (showing_ != Showing::None)
        return listener_->OnInterstitialAdShowFailed("an advert is on screen already");
    if (!interstitialReady_) return listener_->OnInterstitialAdShowFailed("no interstitial is loaded");
    // Spent before the show, so the next interstitial needs a new LoadInterstitial; a rewarded
    // video is reloaded by End.
    interstitialReady_ = false;
    Show(Showing::Interstitial);
}

void LocalAdBackend::ShowRewardedVideo() {
    if (!listener_) return;
    if (showing_ != Showing::None)
        return listener_->OnRewardedVideoAdShowFailed("an advert is on screen already");
    if (!rewardedReady_) return listener_->OnRewardedVideoAdShowFailed("no rewarded video is loaded");
    rewardedReady_ = false;
    Show(Showing::RewardedVideo);
}

void LocalAdBackend::Show(Showing kind) {
    showing_ = kind;
    shownSeconds_ = 0.0;
    // Restarts the measuring, so the time between the last Update and this show is not charged to
    // the advert.
    lastNow_ = Time::realtimeSinceStartup();
    // Also true again if the overlay was destroyed, for example with its parent; the parts are
    // then built anew.
    if (!overlay_) BuildOverlay();
    if (subtitle_)
        subtitle_->SetText(kind == Showing::RewardedVideo ? "Watch to the end for your reward" : "");
    // Runs before the overlay is switched on, so the count and close button left by the previous
    // advert are not seen.
    RefreshOverlay();
    if (GameObject* overlay = overlay_.Get()) overlay->SetActive(true);
}

void LocalAdBackend::SetPaused(bool paused) {
    // The time up to now counts; the time in the background does not.
    Update();
    // Changed only after Update. On resume that Update still sees the paused state, so it just
    // moves lastNow_ forward and drops the time spent in the background.
    paused_ = paused;
}

void LocalAdBackend::Update() {
    const double now = Time::realtimeSinceStartup();
    const double delta = std::max(0.0, now - lastNow_);
    // Moved on even when the next line returns, or the skipped time would arrive in one lump
    // later.
    lastNow_ = now;
    if (paused_ || !listener_ || delta <= 0.0) return;

    if (rewardedLoading_ && (rewardedLoadLeft_ -= delta) <= SLACK) {
        rewardedLoading_ = false;
        rewardedReady_ = true;
    }
    if (interstitialLoading_ && (interstitialLoadLeft_ -= delta) <= SLACK) {
        // The flags are settled before the listener is called, so it may ask for another load or
        // show from inside the callback. Without fill the load still takes its full time, then
        // fails.
        interstitialLoading_ = false;
        interstitialReady_ = fill_;
        if (fill_)
            listener_->OnInterstitialAdReady();
        else
            listener_->OnInterstitialAdLoadFailed(NO_FILL_ERROR);
    }
    if (showing_ != Showing::None) {
        shownSeconds_ += delta;
        if (Reached(shownSeconds_, ADVERT_SECONDS))
            End(true);
        else
            RefreshOverlay();
    }
}

bool LocalAdBackend::Close() {
    // With the button due at 3 seconds, a call at 2.5 changes nothing and returns false; one at 3
    // ends the advert as not watched.
    if (showing_ == Showing::None || !Reached(shownSeconds_, CLOSE_BUTTON_SECONDS)) return false;
    End(false);
    return true;
}

void LocalAdBackend::End(bool watched) {
    const Showing kind = showing_;
    // Cleared before any listener call, so the listener finds no advert on screen and can show
    // another at once. The kind was saved first because the reports below depend on it.
    showing_ = Showing::None;
    if (GameObject* overlay = overlay_.Get()) overlay->SetActive(false);
    if (kind == Showing::RewardedVideo) {
        StartRewardedLoad();
        // The reward always comes before the close, so the close is answered at once.
        if (watched) listener_->OnRewardedVideoAdRewarded();
        listener_->OnRewardedVideoAdClosed();
    } else {
        listener_->OnInterstitialAdClosed();
    }
}

void LocalAdBackend::BuildOverlay() {
    Transform* parent = nullptr;
    if (hasOverlayParent_) {
        // The parent went: nothing to put the overlay on, the advert runs unseen.
        GameObject* owner = overlayParent_.Get();
        // The overlay stays null, and each later use of its parts checks for that; the timers and
        // reports go on without it.
        if (!owner) return;
        parent = &owner->transform();
    }
    Canvas* canvas = UiKit::CreateCanvas("LocalAdvert", parent, UiLayer::Loading, OVERLAY_SORT_ORDER, true);
    GameObject* root = canvas->gameObject();
    if (!parent) GameObject::DontDestroyOnLoad(root);
    overlay_ = root;
    // The backdrop takes every press, so nothing under the advert is touched.
    UiKit::CreateDimmer(root->transform(), BACKDROP);
    UiLabel* title =
        UiKit::CreateLabel(root->transform(), "Title", TITLE, 72.f, UiAlign::Center, UiKit::TITLE);
    GetRectTransform(*title->gameObject()).Place({0.5f, 0.5f}, {0.f, -90.f}, {900.f, 100.f});
    UiLabel* subtitle =
        UiKit::CreateLabel(root->transform(), "Subtitle", "", 30.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*subtitle->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, {900.f, 50.f});
    subtitle_ = subtitle;
    UiLabel* countdown =
        UiKit::CreateLabel(root->transform(), "Countdown", "", 56.f, UiAlign::Center, UiKit::TEXT);
    GetRectTransform(*countdown->gameObject()).Place({0.5f, 0.5f}, {0.f, 90.f}, {300.f, 80.f});
    countdown_ = countdown;
    UiButton* close = UiKit::CreateButton(root->transform(), "BtnClose", "CLOSE", UiKit::NEUTRAL);
    GetRectTransform(*close->gameObject()).Place({1.f, 0.f}, {-30.f, 30.f}, CLOSE_SIZE);
    // The callbacks hold a weak pointer to the shared slot, not this object. They act only if the
    // slot still exists and has not been nulled by the destructor.
    std::weak_ptr<LocalAdBackend*> self = self_;
    close->onClick.Connect(close, [self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->Close();
    });
    canvas->onCancel.Connect(canvas, [self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->Close();
    });
    closeButton_ = close;
    // Built hidden; Show switches it on once the texts are set.
    root->SetActive(false);
}

void LocalAdBackend::RefreshOverlay() {
    if (UiLabel* countdown = countdown_.Get()) {
        // Rounds up, so the count starts at 5 and shows 1 during the last second. Taking off SLACK
        // keeps a frame sum just under 2 seconds from showing 4 instead of 3.
        const int left = static_cast<int>(std::ceil(ADVERT_SECONDS - shownSeconds_ - SLACK));
        countdown->SetText(std::to_string(std::max(left, 0)));
    }
    if (UiButton* close = closeButton_.Get()) {
        const bool shown = Reached(shownSeconds_, CLOSE_BUTTON_SECONDS);
        // Switched only on a change, as this runs on every Update of a show. A new show starts at
        // 0 seconds and hides the button again.
        if (close->gameObject()->activeSelf() != shown) close->gameObject()->SetActive(shown);
    }
}

}  // namespace zivad
