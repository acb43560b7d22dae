#pragma once
// The advert tests' fixture: a headless game engine, the advert controller
// and a recorder of the answers each request gets.
#include <memory>
#include <string>
#include <vector>

#include "game/core/BootTestSupport.h"
#include "game/store/AdBackend.h"
#include "game/store/IronSrcAdController.h"

namespace zivad::test {

// An advert service the test drives by hand: it says what is ready as told,
// counts what it was asked for and reports only what the test fires.
class FakeAdBackend final : public AdBackend {
public:
    void Init(const AdInit& init, AdListener& l) override {
        ++inits;
        units = init.units;
        key = init.apiKey;
        listener = &l;
    }
    std::vector<std::string> ValidateIntegration() const override { return {}; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void LoadInterstitial() override { ++loads; }
    void ShowInterstitial() override {
        ++interstitialShows;
        if (failShows) listener->OnInterstitialAdShowFailed("refused");
    }
    void ShowRewardedVideo() override {
        ++rewardedShows;
        if (failShows) listener->OnRewardedVideoAdShowFailed("refused");
    }
    void SetPaused(bool value) override { paused = value; }

    bool interstitialReady = false;
    bool rewardedReady = false;
    bool failShows = false;
    int inits = 0;
    int loads = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;
    bool paused = false;
    std::string key;
    std::vector<std::string> units;
    AdListener* listener = nullptr;
};

using Results = std::vector<ShowResult>;

class AdTest : public GameTest {
protected:
    // Answers outlive the test body: a request still waiting when the engine
    // goes is answered then.
    struct Recorder {
        std::shared_ptr<Results> results = std::make_shared<Results>();
        IronSrcAdController::Callback operator()() const {
            return [results = results](ShowResult r) { results->push_back(r); };
        }
        const Results& operator*() const { return *results; }
        const Results* operator->() const { return results.get(); }
    };

    IronSrcAdController& ads = IronSrcAdController::Instance();

    FakeAdBackend& UseFake() {
        auto fake = std::make_unique<FakeAdBackend>();
        FakeAdBackend& held = *fake;
        ads.SetBackend(std::move(fake));
        Frames(1);  // starts
        return held;
    }
};

}  // namespace zivad::test
