#pragma once
// The black screen between scenes: a full-screen image whose alpha fades to
// black or back, and the scene changes that go through it. One lives for the
// whole run (the first made; later ones remove themselves).
//
// Fades run on real time, so they finish while the game is paused (a pause
// menu's "main menu" must still get there).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace zivad {

enum class FadeAlpha { Transparent = 0, Black = 1 };

class SceneFading : public Component {
public:
    using Callback = std::function<void()>;
    // Above every overlay, so nothing shows through the black.
    static constexpr int SORT_ORDER = 1000;

    static SceneFading& Instance();
    static SceneFading* Current();

    void Awake() override;
    void OnDestroy() override;

    // Moves the alpha toward the target by fadingTime per second (a rate:
    // 2 takes half a second from clear to black), one step a frame starting
    // next frame. At the target: isFading clears, the alpha goes back to 0
    // when resetAfterFinish, then the callback runs. Dropped, callback and
    // all, while another fade runs. A rate that is not above 0 (or not a
    // number) reaches the target on the first step.
    void FadeAlphaTo(FadeAlpha alpha, float fadingTime, bool resetAfterFinish, Callback callback = {});
    // To black, toBlackCallback, back to clear, finishCallback.
    void FadePingPongBlackAlpha(float fadingTime, Callback toBlackCallback = {},
                                Callback finishCallback = {});
    // With isShowLoading: the loading overlay loads the scene (fadingTime is
    // not used). Without: a black ping-pong that switches scenes at black.
    void FadeOutAndLoadScene(const std::string& nextSceneName, bool isShowLoading, float fadingTime);

    bool isFading() const { return isFading_; }
    float alpha() const;
    UiImage* fadeImg() const { return fadeImg_.Get(); }

private:
    Routine FadeRoutine(float target, float rate, bool resetAfterFinish, Callback callback);
    void SetAlpha(float alpha);

    Ref<UiImage> fadeImg_;
    bool isFading_ = false;
    bool isDuplicate_ = false;
    static inline Ref<SceneFading> current_;
};

}  // namespace zivad
