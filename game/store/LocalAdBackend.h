#pragma once
// A simulated advert service, for a machine without one. Showing an advert
// puts a full-screen overlay over everything (the top UI layer, a dark
// backdrop, "ADVERTISEMENT" and a count-down) for ADVERT_SECONDS of real time,
// whatever the game's time scale; a close button appears after
// CLOSE_BUTTON_SECONDS. A rewarded video closed early reports only its close;
// one watched to the end reports its reward, then its close. An interstitial
// reports its close either way. At ADVERT_SECONDS the advert closes itself,
// with a window and without one, so unattended runs get their answers.
//
// Loads take `loadSeconds` of real time: a rewarded video loads after Init
// and again after each show; an interstitial only when asked. Without fill
// nothing is ever ready and every interstitial load fails. While paused (the
// game in the background) neither the adverts nor the loads advance.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/store/AdBackend.h"
#include "game/store/AdSettings.h"

namespace zivad {

class LocalAdBackend final : public AdBackend {
public:
    static constexpr double ADVERT_SECONDS = 5.0;
    static constexpr double CLOSE_BUTTON_SECONDS = 3.0;
    static constexpr int OVERLAY_SORT_ORDER = 1000;
    static constexpr const char* TITLE = "ADVERTISEMENT";
    static constexpr const char* NO_FILL_ERROR = "no fill";
    // The units it serves.
    static constexpr const char* UNIT_REWARDED_VIDEO = "rewardedvideo";
    static constexpr const char* UNIT_INTERSTITIAL = "interstitial";

    enum class Showing { None, Interstitial, RewardedVideo };

    // The overlay is built under overlayParent on the first show; without
    // one it is an object of its own kept through scene loads.
    explicit LocalAdBackend(bool fill = true, double loadSeconds = AdSettings::DEFAULT_LOAD_SECONDS,
                            GameObject* overlayParent = nullptr);
    ~LocalAdBackend() override;
    LocalAdBackend(const LocalAdBackend&) = delete;
    LocalAdBackend& operator=(const LocalAdBackend&) = delete;

    void Init(const AdInit& init, AdListener& listener) override;
    std::vector<std::string> ValidateIntegration() const override;
    bool IsInterstitialReady() const override;
    bool IsRewardedVideoAvailable() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void SetPaused(bool paused) override;
    void Update() override;

    // What the close button does: ends the advert early. False, changing
    // nothing, with no advert shown or before CLOSE_BUTTON_SECONDS.
    bool Close();

    bool fill() const { return fill_; }
    double loadSeconds() const { return loadSeconds_; }
    Showing showing() const { return showing_; }
    // Real seconds the advert has been on screen.
    double shownSeconds() const { return shownSeconds_; }
    // Interstitial loads started so far.
    int interstitialLoads() const { return interstitialLoads_; }

    // The overlay's parts; null before the first show.
    GameObject* overlay() const { return overlay_.Get(); }
    UiButton* closeButton() const { return closeButton_.Get(); }
    UiLabel* countdownLabel() const { return countdown_.Get(); }

private:
    void Show(Showing kind);
    void BuildOverlay();
    void RefreshOverlay();
    void End(bool watched);
    void StartRewardedLoad();

    bool fill_;
    double loadSeconds_;
    Ref<GameObject> overlayParent_;
    bool hasOverlayParent_;
    AdListener* listener_ = nullptr;
    std::vector<std::string> units_;
    bool paused_ = false;
    double lastNow_ = 0.0;
    // The close button's callback may run after this backend went.
    std::shared_ptr<LocalAdBackend*> self_;

    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    double interstitialLoadLeft_ = 0.0;
    int interstitialLoads_ = 0;
    bool rewardedLoading_ = false;
    bool rewardedReady_ = false;
    double rewardedLoadLeft_ = 0.0;

    Showing showing_ = Showing::None;
    double shownSeconds_ = 0.0;

    Ref<GameObject> overlay_;
    Ref<UiLabel> subtitle_;
    Ref<UiLabel> countdown_;
    Ref<UiButton> closeButton_;
};

}  // namespace zivad
