#pragma once
// The stage's one HUD, on the "GamePlay" scene: the health bar with the
// soldier's level and the map progress (top left), the play time and coins
// (top centre), the pause button (top right), the stick (bottom left), the
// action buttons in an arc round the fire button (bottom right), the boss
// bar, the combo count, and the screens it holds (pause menu, revive offer,
// boss information, the win and lose screens). The controls do not act on the
// soldier: each posts the event the keyboard and gamepad post. It is the
// IngameHud the soldier, his weapons and the mode controllers talk to while
// it lives.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiLabel.h"
#include "game/core/EventID.h"
#include "game/core/GameEnums.h"
#include "game/core/IngameHud.h"
#include "game/hud/ButtonActionIngame.h"

namespace zivad {

class HudBoss;
class HudComboKill;
class HudLose;
class HudPause;
class HudSaveMe;
class HudWin;

class UIController : public Component, public IngameHud {
public:
    static constexpr float MAP_PROGRESS_WIDTH = 184.f;
    // Units per second the progress marker moves toward its target.
    static constexpr float MAP_PROGRESS_SPEED = 200.f;
    static constexpr float ARROW_GO_DURATION = 3.f;
    // The damage bar waits this long, then falls to the health at this rate.
    static constexpr float HP_LAG_DELAY = 0.4f;
    static constexpr float HP_LAG_SPEED = 0.9f;
    static constexpr float DAMAGE_FLASH_DURATION = 0.35f;
    static constexpr float LOW_HP_PULSE_RATE = 1.6f;
    static constexpr float SCENE_FADE_RATE = 2.f;
    static constexpr int BOOSTER_COUNT = 6;
    static constexpr const char* INFINITY_MARK = "\u221e";

    // The live one, or nullptr.
    static UIController* Current();

    // "{0:00}:{1:00}"; a negative value shows as 0.
    static std::string FormatGameTime(int minutes, int seconds);
    // "x{0:n0}".
    static std::string FormatCount(int value);
    // A float the way the game writes one by default: no trailing zeros.
    static std::string FormatSeconds(float value);

    // Builds the HUD and its screens, registers as the IngameHud and the
    // screens' hooks, and listens for its events.
    void Awake() override;
    // Marker, arrows, health animation, alarm.
    void Update() override;
    void OnDestroy() override;

    // ---- controls → events
    void Jump();
    void Shoot(bool isHold);
    void ThrowGrenade();
    void ToggleSwitchGun();
    void ToggleAutoFire();
    void ActiveSkill();
    void UseBoosterHP();
    // A developer's way to end the stage; no button ships for it.
    void InstantEndGame(bool isWin);
    void BackToMainMenu();
    void Retry();
    // The pause button (the menu itself hears the Pause key).
    void OpenPause();

    // The icons of the boosters in use, and the HP booster button.
    void ActiveBoosters();

    // ---- IngameHud
    void UpdateCoinCollectedText(int value) override;
    void UpdateGunTypeText(bool isUsingNormalGun, int specialAmmo) override;
    void UpdateGrenadeText(int remaining) override;
    void SetCooldownButtonGrenade(bool isDone) override;
    void SetCooldownGrenadeFill(float fill) override;
    void ActiveButtonGrenade(bool isActive) override;
    void SetSwitchGunEnabled(bool isEnabled) override;
    void UpdateGameTime(int minutes, int seconds) override;
    void UpdatePlayerHpBar(float percent) override;
    void UpdateMapProgress(float percent) override;
    void ShowArrowGo(bool isRight) override;
    void SetSkillIcon(int skillId) override;
    void EnableSkill(bool isActive) override;
    void SetCooldownSkill(float percent) override;
    void SetTextCooldownSkill(float remaining) override;
    void ActiveIngameUI(bool isActive) override;
    void PlayTakeDamageEffect() override;
    void ShowLowHpAlarm(bool isOn) override;
    void ShowAutoFire(bool isOn) override;
    void ShowSurvivalBooster(int boosterType) override;
    void ShowSaveMe() override;
    void ShowPauseMenu() override;
    void ShowWarningBoss(bool isShow) override;
    void UpdateBossHpBar(float percent) override;
    // Opens the win screen (with the list) or the lose screen, once.
    void ShowStageResult(bool isWin, const std::vector<RewardData>& rewards) override;

    // The soldier's way along the map from his spawn point to its end, 0..1;
    // none without a map or soldier.
    static std::optional<float> PlayerMapProgress();

    // ---- state, for the screens and tests
    int totalBoosterHP = 0;
    bool isAutoFireShown() const { return isAutoFireOn_; }
    float hpFill() const;
    float hpLagFill() const;
    float mapProgressTarget() const { return progressTarget_; }
    float mapProgressMarkerX() const;
    float grenadeCooldownFill() const { return grenadeFill_; }
    float skillCooldownFill() const { return skillFill_; }
    bool isLowHpAlarmOn() const { return isLowHp_; }
    float damageFlashAlpha() const;

    Canvas* canvas() const { return canvas_.Get(); }
    GameObject* panelIngameUI() const { return panelIngameUI_.Get(); }
    GameObject* modeCampaignUI() const { return modeCampaignUI_.Get(); }
    GameObject* modeSurvivalUI() const { return modeSurvivalUI_.Get(); }
    UiJoystick* joystick() const { return joystick_.Get(); }
    UiButton* buttonJump() const { return jump_.Get(); }
    UiButton* buttonShoot() const { return shoot_.Get(); }
    UiButton* buttonAutoFire() const { return autoFire_.Get(); }
    UiButton* buttonSkill() const { return skill_.Get(); }
    UiButton* buttonPause() const { return pause_.Get(); }
    ButtonActionIngame* buttonThrowGrenade() const { return grenade_.Get(); }
    ButtonActionIngame* buttonSwitchGun() const { return switchGun_.Get(); }
    ButtonActionIngame* buttonUseBoosterHP() const { return boosterHp_.Get(); }
    UiLabel* textCoin() const { return textCoin_.Get(); }
    UiLabel* textTime() const { return textTime_.Get(); }
    UiLabel* textLevel() const { return textLevel_.Get(); }
    UiLabel* textAmmo() const { return textAmmo_.Get(); }
    UiLabel* textInfinity() const { return textInfinity_.Get(); }
    UiLabel* textGrenade() const { return textGrenade_.Get(); }
    UiLabel* textBoosterHP() const { return textBoosterHp_.Get(); }
    UiLabel* textCooldownSkill() const { return textSkillCooldown_.Get(); }
    UiImage* imageSkill() const { return skillIcon_.Get(); }
    UiImage* imageGun() const { return gunIcon_.Get(); }
    GameObject* arrowGoRight() const { return arrowRight_.Get(); }
    GameObject* arrowGoLeft() const { return arrowLeft_.Get(); }
    GameObject* activeBooster(BoosterType type) const;
    HudBoss* hudBoss() const { return hudBoss_.Get(); }
    HudComboKill* hudComboKill() const { return hudComboKill_.Get(); }
    HudPause* hudPause() const { return hudPause_.Get(); }
    HudSaveMe* hudSaveMe() const { return hudSaveMe_.Get(); }
    HudWin* hudWin() const { return hudWin_.Get(); }
    HudLose* hudLose() const { return hudLose_.Get(); }

private:
    void Build();
    void BuildTopLeft(Transform& hud);
    void BuildTopCentre(Transform& hud);
    void BuildControls(Transform& controls);
    void BuildOverlays(Transform& hud);
    void Listen();
    void OnGameStart();
    void RefreshHpFromPlayer();
    void SetHpFill(float percent);
    void ShowCooldown(GameObject* mask, float fill);
    void ResetVirtualControls();
    void LeaveTo(const char* scene, bool withClick);
    void Post(EventID id);
    template <typename T>
    void Post(EventID id, const T& payload);

    Ref<Canvas> canvas_;
    Ref<GameObject> panelIngameUI_, modeCampaignUI_, modeSurvivalUI_;
    Ref<UiJoystick> joystick_;
    Ref<UiButton> jump_, shoot_, autoFire_, skill_, pause_;
    Ref<ButtonActionIngame> grenade_, switchGun_, boosterHp_;
    Ref<UiLabel> textCoin_, textTime_, textLevel_, textAmmo_, textInfinity_, textGrenade_, textBoosterHp_;
    Ref<UiLabel> textSkillCooldown_, autoFireLabel_;
    Ref<UiImage> hpFill_, hpLag_, skillIcon_, gunIcon_;
    Ref<GameObject> grenadeMask_, skillMask_, progressMarker_, arrowRight_, arrowLeft_;
    Ref<GameObject> damageFlash_, lowHpAlarm_;
    std::array<Ref<GameObject>, BOOSTER_COUNT> activeBoosters_;
    Ref<HudBoss> hudBoss_;
    Ref<HudComboKill> hudComboKill_;
    Ref<HudPause> hudPause_;
    Ref<HudSaveMe> hudSaveMe_;
    Ref<HudWin> hudWin_;
    Ref<HudLose> hudLose_;

    float progressTarget_ = 0.f;
    float arrowTime_ = -1.f;
    float hpLagWait_ = 0.f;
    float flashTime_ = -1.f;
    float alarmTime_ = 0.f;
    float grenadeFill_ = 1.f;
    float skillFill_ = 1.f;
    bool isAutoFireOn_ = false;
    bool isLowHp_ = false;
    bool isShooting_ = false;
    bool isLeaving_ = false;
    bool isResultShown_ = false;
    static inline Ref<UIController> current_;
};

}  // namespace zivad
