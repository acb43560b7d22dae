#pragma once
// A weapon's share of its wielder's stats and its attack sounds. Guns,
// grenades and melee weapons fill in how they load their stat asset and what
// an attack does.
#include <string>
#include <vector>

#include "game/core/AttackData.h"
#include "game/weapons/BaseEquipment.h"

namespace zivad {

class BaseUnit;

class BaseWeapon : public BaseEquipment {
public:
    // Sound names of the sound service ("sfx_gun_uzi"); one is picked per attack.
    std::vector<std::string> attackSounds;
    // What the weapon adds to the wielder's stats.
    float damage = 0.f;
    float attackTimePerSecond = 0.f;
    float criticalRate = 0.f;
    float criticalDamageBonus = 0.f;

    // Stores the level and loads that level's asset. The asset is read once
    // per level: calling again with the same level loads nothing.
    virtual void Init(int weaponLevel);
    // Init, then adds damage, attacks per second, critical rate and critical
    // bonus to the unit's stats, in that order.
    virtual void ApplyOptions(BaseUnit& unit);
    virtual void LoadScriptableObject() = 0;
    virtual void Attack(const AttackData& attackData) = 0;
    // One of attackSounds at random through the sound service.
    virtual void PlaySoundAttack();

protected:
    // The picked sound's index, or -1 without sounds.
    int PickAttackSound() const;
    // Logs a stat asset that could not be read; the weapon keeps zero numbers.
    void ReportLoadError(const std::string& error) const;
};

}  // namespace zivad
