/*
 * Fades a full-screen image to black or back and switches scenes while it is black. FadeAlphaTo
 * admits one fade at a time and starts FadeRoutine, which steps the alpha frame by frame and then
 * runs the callback. The ping-pong starts its second fade from the first one's callback, and
 * FadeOutAndLoadScene either loads inside that black moment or leaves the work to the loading
 * overlay.
 */
#include "game/core/SceneFading.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/Loading.h"
#include "game/core/UiKit.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"

namespace zivad {

SceneFading* SceneFading::Current() {
    SceneFading* fading = current_.Get();
    // An instance waiting to be destroyed counts as none, so Instance makes a fresh one.
    return fading && !fading->isPendingDestroy() ? fading : nullptr;
}

SceneFading& SceneFading::Instance() {
    if (SceneFading* fading = Current()) return *fading;
    return *GameObject::Create("SceneFading")->AddComponent<SceneFading>();
}

void SceneFading::Awake() {
    if (SceneFading* other = Current(); other && other != this) {
        // The duplicate has no image, and this flag makes it refuse fades until it is gone.
        isDuplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    current_ = this;
    GameObject::DontDestroyOnLoad(gameObject());
    Canvas* canvas = UiKit::CreateCanvas("FadeCanvas", &transform(), UiLayer::Loading, SORT_ORDER);
    GameObject* image = CreateUiObject("FadeImage", &canvas->transform());
    GetRectTransform(*image).Stretch();
    auto* img = image->AddComponent<UiImage>();
    img->color = Color::Black().WithAlpha(0.f);
    img->raycastTarget = false;
    fadeImg_ = img;
}

void SceneFading::OnDestroy() {
    // A duplicate being destroyed must not empty the survivor's slot.
    if (current_.Get() == this) current_.Reset();
}

float SceneFading::alpha() const {
    UiImage* img = fadeImg_.Get();
    return img ? img->color.a : 0.f;
}

void SceneFading::SetAlpha(float alpha) {
    UiImage* img = fadeImg_.Get();
    if (!img) return;
    img->color.a = alpha;
    // While any black shows, taps must not reach the screen being left.
    img->raycastTarget = alpha > 0.f;
}

void SceneFading::FadeAlphaTo(FadeAlpha alpha, float fadingTime, bool resetAfterFinish, Callback callback) {
    if (isFading_ || isDuplicate_) return;
    // Raised before the routine starts, because its first step comes a frame later and a second
    // request in between must be refused.
    isFading_ = true;
    const float target = alpha == FadeAlpha::Black ? 1.f : 0.f;
    if (!StartRoutine(FadeRoutine(target, fadingTime, resetAfterFinish, std::move(callback))).Valid())
        isFading_ = false;  // an inactive object runs no routine; nothing will fade
}

Routine SceneFading::FadeRoutine(float target, float rate, bool resetAfterFinish, Callback callback) {
    // The negated test also catches NaN. Infinity is included because multiplying it by a zero
    // frame time would give NaN.
    const bool instant = !(rate > 0.f) || !std::isfinite(rate);
    while (true) {
        co_await NextFrame{};
        const float step =
            instant ? std::numeric_limits<float>::infinity() : rate * Time::unscaledDeltaTime();
        // At rate 2 and 0.1 s a frame the step is 0.2, so clear to black takes about five frames.
        const float next = Mathf::MoveTowards(alpha(), target, step);
        SetAlpha(next);
        if (next == target) break;
    }
    // Cleared before the callback so that the callback can start another fade; the ping-pong
    // depends on this.
    isFading_ = false;
    if (resetAfterFinish) SetAlpha(0.f);
    if (callback) callback();
}

void SceneFading::FadePingPongBlackAlpha(float fadingTime, Callback toBlackCallback,
                                         Callback finishCallback) {
    FadeAlphaTo(FadeAlpha::Black, fadingTime, false,
                [this, fadingTime, toBlack = std::move(toBlackCallback), finish = std::move(finishCallback)] {
                    // A fade started by toBlack would take the slot, and the return to clear would
                    // be refused.
                    if (toBlack) toBlack();
                    FadeAlphaTo(FadeAlpha::Transparent, fadingTime, false, finish);
                });
}

void SceneFading::FadeOutAndLoadScene(const std::string& nextSceneName, bool isShowLoading,
                                      float fadingTime) {
    if (isShowLoading) {
        // Set before Show, which starts the load of this scene.
        Loading::nextScene = nextSceneName;
        Popup::Instance().loading().Show();
        return;
    }
    FadePingPongBlackAlpha(fadingTime, [nextSceneName] {
        if (!Engine::Current().scenes().LoadScene(nextSceneName))
            DebugCustom::LogError("no scene named '" + nextSceneName + "' to load");
    });
}

}  // namespace zivad
