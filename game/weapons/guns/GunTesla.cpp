/*
 * Keeps a single Tesla beam attached to the gun and switches it on and off. CreateBeam builds it
 * inactive and stores it in `tesla`, the reference SwitchBeam works on. Without loaded stats, the
 * damage time and the chain count read as zero.
 */
#include "game/weapons/guns/GunTesla.h"

#include "game/core/StaticValue.h"

namespace zivad {

GunTesla::GunTesla() {
    id = StaticValue::GUN_ID_TESLA;
    bulletPrefab = teslaPrefab;
}

void GunTesla::LoadScriptableObject() {
    LoadGunStats<SO_GunTeslaStats>(StaticValue::GUN_ID_TESLA);
}

float GunTesla::TimeApplyDamage() const {
    const auto* stats = StatsAs<SO_GunTeslaStats>();
    return stats ? stats->timeApplyDamage : 0.f;
}

int GunTesla::NumberEnemyChain() const {
    const auto* stats = StatsAs<SO_GunTeslaStats>();
    return stats ? stats->numberEnemyChain : 0;
}

void GunTesla::CreateBeam() {
    if (tesla) return;
    Transform* at = teslaPoint ? &teslaPoint->transform() : FirePoint();
    GameObject* made = Prefabs::Instantiate(teslaPrefab, at);
    Tesla* bolt = made ? made->GetComponent<Tesla>() : nullptr;
    if (!bolt) {
        // An instance lacking the Tesla component is destroyed, so a failed attempt leaves no
        // stray object behind.
        if (made) GameObject::Destroy(made);
        return;
    }
    made->transform().SetLocalPosition({});
    made->transform().SetLocalRotation(0.f);
    made->SetActive(false);
    bolt->SetGun(this);
    tesla = bolt;
}

void GunTesla::SwitchBeam(bool isOn) {
    Tesla* bolt = tesla.Get();
    // Switching off is skipped for a beam already inactive; switching on goes through either way.
    if (bolt && (isOn || bolt->gameObject()->activeSelf())) bolt->Active(isOn);
}

}  // namespace zivad
