#pragma once
// What the stage's fighters tell the player's screen: the soldier, his
// weapons and the mode controllers call these; the stage's UIController is
// the real screen behind it. With no screen (tests, a stage built without
// one) the calls go to a screen that shows nothing, so callers never check.
#include <vector>

#include "game/core/RewardData.h"

namespace zivad {

class IngameHud {
public:
    virtual ~IngameHud() = default;

    // The screen in use: the registered one, else the one that shows nothing.
    static IngameHud& Current();
    // The screen registers itself while it is up (nullptr when it goes).
    static void Set(IngameHud* hud);

    virtual void UpdateCoinCollectedText(int /*value*/) {}
    // The normal gun shows the infinity mark; the others their ammunition "x{0:n0}".
    virtual void UpdateGunTypeText(bool /*isUsingNormalGun*/, int /*specialAmmo*/) {}
    virtual void UpdateGrenadeText(int /*remaining*/) {}
    virtual void SetCooldownButtonGrenade(bool /*isDone*/) {}
    // Fill 0..1 of the grenade button's cool-down.
    virtual void SetCooldownGrenadeFill(float /*fill*/) {}
    virtual void ActiveButtonGrenade(bool /*isActive*/) {}
    // The switch-gun button: usable only with a second gun.
    virtual void SetSwitchGunEnabled(bool /*isEnabled*/) {}
    virtual void UpdateGameTime(int /*minutes*/, int /*seconds*/) {}
    virtual void UpdatePlayerHpBar(float /*percent*/) {}
    virtual void UpdateMapProgress(float /*percent*/) {}
    virtual void ShowArrowGo(bool /*isRight*/) {}
    virtual void SetSkillIcon(int /*skillId*/) {}
    virtual void EnableSkill(bool /*isActive*/) {}
    virtual void SetCooldownSkill(float /*percent*/) {}
    virtual void SetTextCooldownSkill(float /*remaining*/) {}
    virtual void ActiveIngameUI(bool /*isActive*/) {}
    // The red flash of a hit on the soldier.
    virtual void PlayTakeDamageEffect() {}
    // The low-health alarm overlay.
    virtual void ShowLowHpAlarm(bool /*isOn*/) {}
    // Applies the automatic-fire setting to its toggle.
    virtual void ShowAutoFire(bool /*isOn*/) {}
    // The survival booster in use (BoosterType as its number; -1 none).
    virtual void ShowSurvivalBooster(int /*boosterType*/) {}
    // The revive offer after the soldier's death; the screen answers
    // through the ReviveByGem / ReviveByAds events or ends the stage.
    virtual void ShowSaveMe() {}
    // The pause menu, opened when the application loses focus mid-stage.
    virtual void ShowPauseMenu() {}
    // The boss warning banner is up (true) or gone (false).
    virtual void ShowWarningBoss(bool /*isShow*/) {}
    // The boss health bar, 0..1 (1: just arrived).
    virtual void UpdateBossHpBar(float /*percent*/) {}
    // The stage's result screen: the win screen with the list the win pays
    // (in the order shown), or the lose screen (an empty list).
    virtual void ShowStageResult(bool /*isWin*/, const std::vector<RewardData>& /*rewards*/) {}
};

}  // namespace zivad
