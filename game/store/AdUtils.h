#pragma once
// Shortcuts for the callers of the advert layer.
#include "game/store/IronSrcAdController.h"

namespace zivad {

class AdUtils {
public:
    AdUtils() = delete;
    static void ShowRewardedAds(IronSrcAdController::Callback callback);
    // A rewarded video nobody waits on.
    static void ShowVideoAds();
    // An interstitial nobody waits on.
    static void ShowInterstitialAds();
};

}  // namespace zivad
