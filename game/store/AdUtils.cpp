/*
 * Passes each shortcut on to the shared IronSrcAdController, with an empty callback where no
 * answer is wanted.
 */
#include "game/store/AdUtils.h"

namespace zivad {

void AdUtils::ShowRewardedAds(IronSrcAdController::Callback callback) {
    IronSrcAdController::Instance().ShowRewardedVideoAd(std::move(callback));
}

void AdUtils::ShowVideoAds() {
    IronSrcAdController::Instance().ShowRewardedVideoAd({});
}

void AdUtils::ShowInterstitialAds() {
    IronSrcAdController::Instance().ShowInterstitialAd({});
}

}  // namespace zivad
