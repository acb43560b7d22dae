#pragma once
// The combo count mid-right of the stage: each kill in a row shows the count
// with its sound and starts the combo window again; the count fades out over
// the window and, when it runs out, TimeOutComboKill resets the soldier's count.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

class HudComboKill : public Component {
public:
    // Seconds after the last kill that the combo lasts.
    static constexpr float TIME_OUT_RESET_COMBO = 3.f;
    static constexpr float DB_ODD = -15.f;
    static constexpr float DB_EVEN = 0.f;

    // Under parent (the HUD canvas), hidden until the first kill.
    static HudComboKill* Create(Transform& parent);

    // One clip per combo count from 1; comboKillMax beyond the list.
    std::vector<std::string> sfxComboKills{"sfx_combo_kill", "sfx_combo_double_kill", "sfx_combo_triple_kill",
                                           "sfx_combo_multi_kill", "sfx_combo_ultra_kill"};
    std::string comboKillMax = "sfx_combo_rampage";
    float timeOutResetCombo = TIME_OUT_RESET_COMBO;
    // Where the sounds go (clip name, level in dB); the sound service by default.
    std::function<void(std::string_view, float)> playSound;

    // Listens for GetComboKill.
    void Init();
    void ShowComboKill(int count);
    // The clip and level for a count.
    std::string SoundFor(int count) const;
    static float DecibelFor(int count) { return count % 2 != 0 ? DB_ODD : DB_EVEN; }

    void Update() override;

    bool isShowing() const;
    bool isFading() const { return isFading_; }
    float alpha() const { return alpha_; }
    GameObject* imageCombo() const { return image_.Get(); }
    UiLabel* textComboKill() const { return text_.Get(); }

private:
    void Build();
    void SetAlpha(float alpha);

    Ref<GameObject> image_;
    Ref<UiLabel> text_, caption_;
    float t_ = 0.f;
    float alpha_ = 0.f;
    bool isFading_ = false;
};

}  // namespace zivad
