#pragma once
// The playable soldier: the soldier with his skill tree. Passive skills
// reach the hit records, the stats and the healing; the timed skills
// (regeneration, reflect shield, bomb rain, rage) run here with their
// cool-downs shown on the stage's skill button.
#include <string>

#include "game/soldier/Zivad.h"
#include "game/units/skills/SkillTreeZivad_0.h"

namespace zivad {

class Zivad_0 : public Zivad {
public:
    Ref<GameObject> effectRage;
    std::string rage = "rage";
    std::string skinDefault = "default", skinRage = "rage";
    bool isReadyRegen = true, isReadyReflect = true, isReadyBomb = true, isReadyRage = true;
    int cooldownRegen = 60, cooldownReflect = 60, cooldownBomb = 60, cooldownRage = 60;
    bool isReflect = false, isRage = false;
    std::string bombPrefab = "BombSupportSkill";
    float bombInterval = 0.05f;

    Ref<SkillTreeZivad_0> skillTree;

    void Awake() override;
    void OnActiveSkill() override;
    float GetReviveImmortalDuration() const override;
    float GrenadeCooldown(float assetCooldown) const override;
    void Renew() override;

    void ActiveReflectShield();
    void ActiveBomb();
    void ActiveRage();

protected:
    void RegisterLifeListeners() override;
    const SkillTreeZivad_0* Skills() const override { return skillTree.Get(); }
    float ItemHealthFactor() const override;
    void AfterHitTaken() override;
    bool IsReflectShieldUp() const override { return isReflect; }
    void OnVictoryStarted() override;

private:
    // The skill button's cool-down: disabled, filled second by second, then
    // enabled and `ready` set again.
    void StartCooldown(int seconds, bool Zivad_0::*ready);
    void DropBomb();
};

}  // namespace zivad
