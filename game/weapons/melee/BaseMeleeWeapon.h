#pragma once
// The melee weapon the soldier swings when enemies come close. While in
// hand its numbers are part of the soldier's stats; it shows the swing and
// the WHAM over each enemy it kills. The hits themselves are the soldier's.
#include <memory>
#include <string>

#include "game/data/stats/SO_WeaponStats.h"
#include "game/weapons/BaseWeapon.h"
#include "game/weapons/melee/MeleeWeaponType.h"
#include "game/weapons/melee/WindBlade.h"

namespace zivad {

class SkeletonAnimation;

class BaseMeleeWeapon : public BaseWeapon {
public:
    std::shared_ptr<const SO_MeleeWeaponStats> baseStats;
    // The swing; may be absent, and the weapon then swings without one.
    Ref<WindBlade> windEffect;
    MeleeWeaponType type = MeleeWeaponType::Knife;
    // The WHAM text's template; a plain text is made when it is not registered.
    std::string effectTextPrefab = "EffectTextWHAM";

    // As the weapon's, then the asset's damage, attacks per second, critical
    // rate and critical bonus become the weapon's.
    void Init(int weaponLevel) override;
    void Attack(const AttackData&) override {}

    // The swing shown and played once, or hidden.
    virtual void ActiveEffect(bool isActive);
    // The swing follows the skeleton's bone, no longer the weapon (it keeps
    // where it is in the world and goes with the skeleton's object).
    virtual void InitEffect(SkeletonAnimation* skeleton, const std::string& boneName);
    virtual void SpawnEffectText(Vec2 position, Transform* parent);

protected:
    void LoadMeleeStats(int weaponId);
};

}  // namespace zivad
