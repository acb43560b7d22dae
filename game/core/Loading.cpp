/*
 * Covers a scene change with an overlay that loads nextScene in the background behind a closed
 * activation gate. Enabling the object picks a picture and a tip, then starts or resumes the load;
 * Update follows its progress and opens the gate once the load is ready and the minimum show time
 * has passed. The sceneLoaded handler then drops the load and hides the overlay.
 */
#include "game/core/Loading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiText.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"

namespace zivad {

// Activation runs OnEnable, which reads nextScene, so that must be set before this call.
void Loading::Show() {
    SoundManager::Instance().StopMusic();
    gameObject()->SetActive(true);
}

bool Loading::isShowing() const {
    return gameObject()->activeInHierarchy();
}

void Loading::Awake() {
    // Whatever scene arrives, the overlay's work is done.
    Engine::Current().scenes().sceneLoaded.Connect(this, [this](const Scene&) {
        // A scene that arrives while the overlay is hidden leaves a parked load and its gate state
        // untouched.
        if (!gameObject()->activeSelf()) return;
        async_.reset();
        isActivationAllowed_ = false;
        gameObject()->SetActive(false);
    });
}

void Loading::OnEnable() {
    RandomGuide();
    RandomTips();
    timerLoading_ = Time::unscaledTime();
    progress_ = 0.f;
    // A load left waiting behind the gate (the overlay was hidden early) is
    // taken up again: the engine cannot call one off.
    if (!async_ || asyncScene_ != nextScene) {
        async_ = Engine::Current().scenes().LoadSceneAsync(nextScene);
        asyncScene_ = nextScene;
        isActivationAllowed_ = false;
        if (async_) async_->allowSceneActivation = false;
    }
    if (!async_) DebugCustom::LogError("the loading screen has no scene named '" + nextScene + "' to load");
    UpdateProgress();
}

void Loading::OnDisable() {
    // A pending load keeps its gate closed; showing the overlay again for the
    // same scene continues it.
    if (async_ && async_->isDone()) {
        async_.reset();
        isActivationAllowed_ = false;
    }
}

void Loading::Update() {
    if (!async_) {
        // Nothing to wait for (an unknown scene): never trap the player here.
        gameObject()->SetActive(false);
        return;
    }
    UpdateProgress();
    if (isActivationAllowed_) return;  // the switch comes at the end of a frame
    const double shown = Time::unscaledTime() - timerLoading_;
    // Both must hold, so even a fast load keeps the overlay up for the minimum time.
    if (progress_ >= 0.99f && shown >= MIN_SHOW_SECONDS) {
        async_->allowSceneActivation = true;
        isActivationAllowed_ = true;
    }
}

void Loading::UpdateProgress() {
    // Raw progress of 0.9 counts as complete: 0.45 shows as 50%, and 0.9 or more as 100%.
    progress_ = async_ ? std::clamp(async_->progress() / 0.9f, 0.f, 1.f) : 0.f;
    if (UiLabel* label = loadingPercent.Get())
        label->SetText(std::to_string(static_cast<int>(std::lround(progress_ * 100.f))) + "%");
    if (UiImage* fill = progressFill.Get()) fill->SetFillAmount(progress_);
}

void Loading::RandomGuide() {
    UiImage* img = imgGuide.Get();
    if (!img) return;
    if (sprGuides.empty()) {
        img->gameObject()->SetActive(false);
        return;
    }
    // Both bounds are inclusive, hence the minus one; an empty list must return before this, as
    // its size minus one would wrap around.
    std::uniform_int_distribution<size_t> pick(0, sprGuides.size() - 1);
    img->picture = sprGuides[pick(random_)];
    img->gameObject()->SetActive(true);
    img->SetNativeSize();
}

// A single entry that is not a text rejects the whole list; the error gives its index, counted
// from 0.
Result<std::vector<std::string>> Loading::LoadTips(const std::string& resourcePath) {
    auto json = Resources::LoadJson(resourcePath);
    if (!json) return MakeError(json.error());
    if (!json->is_array()) return MakeError("'" + resourcePath + "': the tips must be a JSON array of texts");
    std::vector<std::string> tips;
    for (size_t i = 0; i < json->size(); ++i) {
        const auto& tip = (*json)[i];
        if (!tip.is_string())
            return MakeError("'" + resourcePath + "': tip [" + std::to_string(i) + "] is not a text");
        tips.push_back(tip.get<std::string>());
    }
    return tips;
}

void Loading::RandomTips() {
    if (!tipsLoaded_) {
        // Set before loading, so a failure is logged once and not retried; the tip label then
        // stays blank.
        tipsLoaded_ = true;
        auto loaded = LoadTips(StaticValue::PATH_JSON_TIPS);
        if (loaded)
            tips_ = std::move(loaded).value();
        else
            DebugCustom::LogError(loaded.error());
    }
    UiLabel* label = textTip.Get();
    if (!label) return;
    if (tips_.empty()) {
        label->SetText("");
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, tips_.size() - 1);
    std::string text = FORMAT_TIP;
    // FORMAT_TIP must contain "{0}", because replace throws when find has no match.
    text.replace(text.find("{0}"), 3, tips_[pick(random_)]);
    label->SetText(ToUpperUtf8(text));
}

}  // namespace zivad
