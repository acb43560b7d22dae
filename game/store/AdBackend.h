#pragma once
// What the advert layer needs of an advert service. The game has one backend
// at a time, owned by IronSrcAdController; the local one simulates adverts on
// screen (see LocalAdBackend).
//
// A backend reports through the AdListener it was started with. It may call
// it from any thread: the controller moves every notification onto the main
// thread. It never throws across this interface.
#include <string>
#include <vector>

namespace zivad {

// The seven notifications of an advert service.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void OnInterstitialAdReady() = 0;
    virtual void OnInterstitialAdLoadFailed(const std::string& error) = 0;
    virtual void OnInterstitialAdShowFailed(const std::string& error) = 0;
    virtual void OnInterstitialAdClosed() = 0;
    virtual void OnRewardedVideoAdClosed() = 0;
    virtual void OnRewardedVideoAdRewarded() = 0;
    virtual void OnRewardedVideoAdShowFailed(const std::string& error) = 0;
};

struct AdInit {
    // The application key of the advert service. A secret: never log it.
    std::string apiKey;
    // The advert units to serve ("rewardedvideo", "interstitial").
    std::vector<std::string> units;
};

class AdBackend {
public:
    virtual ~AdBackend() = default;

    // Starts the service; notifications go to listener from now on. The
    // listener outlives the backend.
    virtual void Init(const AdInit& init, AdListener& listener) = 0;
    // What is wrong with the set-up, one line each (never quoting the key);
    // empty when all is well.
    virtual std::vector<std::string> ValidateIntegration() const = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Ends in OnInterstitialAdReady or OnInterstitialAdLoadFailed.
    virtual void LoadInterstitial() = 0;
    // Ends in OnInterstitialAdClosed or OnInterstitialAdShowFailed.
    virtual void ShowInterstitial() = 0;
    // Ends in OnRewardedVideoAdClosed (after OnRewardedVideoAdRewarded when
    // the video earned its reward) or OnRewardedVideoAdShowFailed.
    virtual void ShowRewardedVideo() = 0;

    // The game went to the background (true) or came back (false).
    virtual void SetPaused(bool paused) = 0;
    // Once a frame on the main thread, whatever the time scale; a backend
    // driven by its own thread has nothing to do here.
    virtual void Update() {}
};

}  // namespace zivad
