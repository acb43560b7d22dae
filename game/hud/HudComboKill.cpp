/*
 * Shows the number of kills in a row and fades it out over a time window. GetComboKill events
 * reach ShowComboKill, which sets the number, plays its clip and rewinds t_; Update then turns the
 * elapsed time into opacity and, once the window has passed, hides the count and posts
 * TimeOutComboKill. Create only builds the widgets, so Init has to be called as well before kills
 * are heard.
 */
#include "game/hud/HudComboKill.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudWidgets.h"

namespace zivad {

namespace W = HudWidgets;

HudComboKill* HudComboKill::Create(Transform& parent) {
    auto* combo = GameObject::Create("HudComboKill", &parent)->AddComponent<HudComboKill>();
    GetRectTransform(*combo->gameObject()).Stretch();
    combo->Build();
    return combo;
}

void HudComboKill::Build() {
    // Right of the middle, below the boss banner and clear of the buttons.
    GameObject* image = CreateUiObject("Combo", &transform());
    W::Place(*image, {0.5f, 0.f}, {180.f, 230.f}, {200.f, 120.f});
    image->AddComponent<CanvasGroup>();
    UiLabel* caption = W::CreateHudLabel(image->transform(), "Caption", "COMBO", 30.f, UiAlign::Center,
                                         Color(1.f, 0.85f, 0.3f, 1.f));
    W::Place(caption, {0.5f, 0.f}, {0.f, 0.f}, {200.f, 36.f});
    UiLabel* count = W::CreateHudLabel(image->transform(), "Count", "", 64.f, UiAlign::Center,
                                       Color(1.f, 0.96f, 0.9f, 1.f));
    W::Place(count, {0.5f, 1.f}, {0.f, 0.f}, {200.f, 80.f});
    image->SetActive(false);
    image_ = image;
    text_ = count;
    caption_ = caption;
}

void HudComboKill::Init() {
    RegisterListener<int>(this, EventID::GetComboKill,
                          [this](Component*, const int& count) { ShowComboKill(count); });
}

// With the five default clips, count 5 gives sfx_combo_ultra_kill and 6 gives comboKillMax. A
// count below 1 or an emptied list also falls through to comboKillMax.
std::string HudComboKill::SoundFor(int count) const {
    if (count >= 1 && static_cast<size_t>(count) <= sfxComboKills.size())
        return sfxComboKills[static_cast<size_t>(count) - 1];
    return comboKillMax;
}

void HudComboKill::ShowComboKill(int count) {
    // A count of zero or less leaves a running window and its number untouched.
    if (count <= 0) return;
    if (GameObject* image = image_.Get()) image->SetActive(true);
    if (UiLabel* text = text_.Get()) W::SetHudText(*text, std::to_string(count));
    const std::string clip = SoundFor(count);
    if (playSound)
        playSound(clip, DecibelFor(count));
    else
        SoundManager::Instance().PlaySfx(clip, DecibelFor(count));
    // A new kill restarts the window from full.
    t_ = 0.f;
    isFading_ = true;
    SetAlpha(1.f);
}

void HudComboKill::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (GameObject* image = image_.Get())
        if (auto* group = image->GetComponent<CanvasGroup>()) group->alpha = alpha;
}

void HudComboKill::Update() {
    if (!isFading_) return;
    t_ += Time::deltaTime();
    // The floor avoids a division by zero when timeOutResetCombo is set to 0. With a window of 3
    // seconds, t_ = 0.75 gives an alpha of 0.75.
    const float window = std::max(timeOutResetCombo, 1e-3f);
    SetAlpha(std::clamp((window - t_) / window, 0.f, 1.f));
    if (t_ <= window) return;
    // Cleared before the post, so the event goes out once per window and nothing here overwrites
    // what a listener may set.
    isFading_ = false;
    if (GameObject* image = image_.Get()) image->SetActive(false);
    PostEvent(this, EventID::TimeOutComboKill);
}

bool HudComboKill::isShowing() const {
    const GameObject* image = image_.Get();
    return image && image->activeSelf();
}

}  // namespace zivad
