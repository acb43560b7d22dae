#pragma once
// The boss's part of the stage HUD: the warning banner as a boss comes in,
// its health bar with its icon across the top while it fights, and the
// information panel shown before the first fight with Megatron.
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

namespace zivad {

class HudBoss : public Component {
public:
    static constexpr const char* SFX_WARNING = "sfx_warning";
    static constexpr const char* WARNING_TEXT = "BOSS INCOMING";
    // Blinks of the banner per second.
    static constexpr float WARNING_BLINK_RATE = 2.5f;

    // The bar and banner under hud; the information panel on a modal canvas
    // of its own under screens (may be null).
    static HudBoss* Create(Transform& hud, Transform* screens);

    // The boss sprites, each named after its boss id.
    std::map<int, std::string> icons;

    // Listens for ShowInfoBossMegatron.
    void Init();
    // The information panel's button: away with it, and the fight goes on.
    void StartFightingBoss();
    // The banner and its sound.
    void WarningBoss();
    // The banner alone (the stage's own warning already sounds).
    void ShowWarning(bool isShow);
    // Shows the bar at this fill (clamped to 0..1).
    void UpdateHP(float percent);
    // The icon of that boss; a boss without a sprite keeps the drawn badge.
    void SetIconBoss(int bossId);
    void HideUI();

    void Update() override;

    GameObject* warning() const { return warning_.Get(); }
    GameObject* hpBar() const { return bar_.Get(); }
    UiImage* hpBoss() const { return hpBoss_.Get(); }
    UiImage* iconBoss() const { return iconBoss_.Get(); }
    GameObject* infoBossMegatron() const { return info_.Get(); }
    UiButton* fightButton() const { return fight_.Get(); }

private:
    void Build(Transform& hud, Transform* screens);

    Ref<GameObject> warning_, bar_, info_;
    Ref<UiImage> hpBoss_, iconBoss_;
    Ref<UiButton> fight_;
    float warningTime_ = 0.f;
};

}  // namespace zivad
