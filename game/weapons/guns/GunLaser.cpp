/*
 * Runs a held laser through the beam gun's hooks: CreateBeam makes the beam once, and SwitchBeam
 * drives it together with the muzzle glow.
 */
#include "game/weapons/guns/GunLaser.h"

#include "game/core/StaticValue.h"

namespace zivad {

GunLaser::GunLaser() {
    id = StaticValue::GUN_ID_LASER;
    bulletPrefab = laserPrefab;
}

void GunLaser::LoadScriptableObject() {
    LoadGunStats<SO_GunLaserStats>(StaticValue::GUN_ID_LASER);
}

float GunLaser::TimeApplyDamage() const {
    const auto* stats = StatsAs<SO_GunLaserStats>();
    return stats ? stats->timeApplyDamage : 0.f;
}

void GunLaser::CreateBeam() {
    // An existing beam is kept, so repeated calls never stack a second one.
    if (laser) return;
    Transform* at = laserPoint ? &laserPoint->transform() : FirePoint();
    GameObject* made = Prefabs::Instantiate(laserPrefab, at);
    LaserByGun* beam = made ? made->GetComponent<LaserByGun>() : nullptr;
    if (!beam) {
        if (made) GameObject::Destroy(made);
        return;
    }
    // Zeroed so the beam starts exactly at its parent point and along its direction.
    made->transform().SetLocalPosition({});
    made->transform().SetLocalRotation(0.f);
    made->SetActive(false);
    beam->SetGun(this);
    laser = beam;
}

void GunLaser::SwitchBeam(bool isOn) {
    if (LaserByGun* beam = laser.Get()) {
        // Off reaches only a beam whose object is active; on always goes through.
        if (isOn || beam->gameObject()->activeSelf()) beam->Active(isOn);
    }
    // The glow follows the switch even when there is no beam.
    if (isOn) {
        ActiveMuzzle();
    } else if (BaseMuzzle* glow = muzzle.Get()) {
        glow->Deactive();
    }
}

}  // namespace zivad
