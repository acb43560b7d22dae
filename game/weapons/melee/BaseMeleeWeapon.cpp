/*
 * Copies a melee weapon's numbers from its stat asset and handles its two visuals, the swing and
 * the WHAM text. LoadMeleeStats fills baseStats, from which Init copies into the weapon's own
 * fields. The swing is optional: ActiveEffect and InitEffect do nothing without it.
 */
#include "game/weapons/melee/BaseMeleeWeapon.h"

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/core/PoolingController.h"
#include "game/core/effects/EffectTextWHAM.h"
#include "game/data/GameResourcesUtils.h"

namespace zivad {

void BaseMeleeWeapon::Init(int weaponLevel) {
    BaseWeapon::Init(weaponLevel);
    // With no stats the fields keep the values they had.
    if (const SO_MeleeWeaponStats* stats = baseStats.get()) {
        damage = stats->damage;
        attackTimePerSecond = stats->attackTimePerSecond;
        criticalRate = stats->criticalRate;
        criticalDamageBonus = stats->criticalDamageBonus;
    }
}

void BaseMeleeWeapon::LoadMeleeStats(int weaponId) {
    auto loaded = GameResourcesUtils::GetMeleeWeaponStats(weaponId, level);
    if (!loaded) {
        // Old stats are dropped on failure, so Init cannot copy another level's numbers.
        baseStats.reset();
        ReportLoadError(loaded.error());
        return;
    }
    baseStats = *loaded;
}

void BaseMeleeWeapon::ActiveEffect(bool isActive) {
    WindBlade* swing = windEffect.Get();
    if (!swing) return;
    if (isActive)
        swing->Play();
    else
        swing->Hide();
}

void BaseMeleeWeapon::InitEffect(SkeletonAnimation* skeleton, const std::string& boneName) {
    WindBlade* swing = windEffect.Get();
    if (!swing || !skeleton) return;
    // Under the skeleton's object the swing is not hidden with the weapon
    // and is gone with the soldier.
    swing->transform().SetParent(&skeleton->transform(), true);
    BoneFollower* follower = swing->GetComponent<BoneFollower>();
    // An existing follower is reused, so calling InitEffect again retargets it instead of adding a
    // second one.
    if (!follower) follower = swing->gameObject()->AddComponent<BoneFollower>();
    follower->SetBone(skeleton, boneName);
}

void BaseMeleeWeapon::SpawnEffectText(Vec2 position, Transform* parent) {
    // Three sources are tried in turn: the pool, the registered template, then an object built by
    // hand. One of them has filled `wham` before Active is called.
    PoolingController* pools = PoolingController::Current();
    EffectTextWHAM* wham = pools ? pools->Pool<EffectTextWHAM>().New() : nullptr;
    if (!wham && Prefabs::Has(effectTextPrefab)) {
        if (GameObject* made = Prefabs::Instantiate(effectTextPrefab)) {
            wham = made->GetComponent<EffectTextWHAM>();
            if (!wham) GameObject::Destroy(made);
        }
    }
    if (!wham) {
        GameObject* made = GameObject::Create("EffectTextWHAM");
        made->AddComponent<TextMesh>();
        wham = made->AddComponent<EffectTextWHAM>();
        made->SetActive(false);
    }
    wham->Active(position, parent);
}

}  // namespace zivad
