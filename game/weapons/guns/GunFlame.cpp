/*
 * Runs a held flame through the beam gun's hooks: CreateBeam makes sure a flame exists and knows
 * its gun, SwitchBeam turns it on and off, and TimeApplyDamage supplies the tick time.
 */
#include "game/weapons/guns/GunFlame.h"

#include "game/core/StaticValue.h"

namespace zivad {

GunFlame::GunFlame() {
    id = StaticValue::GUN_ID_FLAME;
    bulletPrefab = flamePrefab;
}

void GunFlame::LoadScriptableObject() {
    LoadGunStats<SO_GunFlameStats>(StaticValue::GUN_ID_FLAME);
}

void GunFlame::Init(int weaponLevel) {
    BaseBeamGun::Init(weaponLevel);
    // Handed over again after the base's Init, so the flame follows the level just loaded.
    if (Flame* fire = flame.Get()) fire->SetGun(this);
}

float GunFlame::TimeApplyDamage() const {
    const auto* stats = StatsAs<SO_GunFlameStats>();
    return stats ? stats->timeApplyDamage : 0.f;
}

void GunFlame::CreateBeam() {
    if (!flame) {
        Transform* at = flamePoint ? &flamePoint->transform() : FirePoint();
        GameObject* made = Prefabs::Instantiate(flamePrefab, at);
        Flame* fire = made ? made->GetComponent<Flame>() : nullptr;
        if (!fire) {
            // A template without a Flame is destroyed, or the stray object would stay in the
            // scene; SwitchBeam then does nothing.
            if (made) GameObject::Destroy(made);
            return;
        }
        made->transform().SetLocalPosition({});
        made->transform().SetLocalRotation(0.f);
        made->SetActive(false);
        flame = fire;
    }
    flame->SetGun(this);
}

void GunFlame::SwitchBeam(bool isOn) {
    Flame* fire = flame.Get();
    if (!fire) return;
    // Switching off is passed on only if the object or its flag is still active.
    if (isOn)
        fire->Active();
    else if (fire->gameObject()->activeSelf() || fire->isActive)
        fire->Deactive();
}

}  // namespace zivad
