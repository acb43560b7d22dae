#include "game/weapons/guns/GunKamePower.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BulletKamePower.h"

namespace zivad {

GunKamePower::GunKamePower() {
    id = StaticValue::GUN_ID_KAME_POWER;
    bulletPrefab = "BulletKamePower";
}

void GunKamePower::Awake() {
    BaseGun::Awake();
    if (GameObject* effect = chargeEffect.Get()) effect->SetActive(false);
}

void GunKamePower::LoadScriptableObject() {
    LoadGunStats<SO_GunKamePowerStats>(StaticValue::GUN_ID_KAME_POWER);
}

float GunKamePower::ChargeTime() const {
    const auto* stats = StatsAs<SO_GunKamePowerStats>();
    return stats ? stats->chargeTime : 0.f;
}

float GunKamePower::ChargeFor(float held, float chargeTime) {
    // Without a charge time every release is a full one (and nothing divides by 0).
    if (chargeTime <= 0.f) return MAX_CHARGE;
    return std::clamp(held / chargeTime, MIN_CHARGE, MAX_CHARGE);
}

void GunKamePower::Attack(const AttackData&) {
    isReadyShoot = true;
}

void GunKamePower::StartCharge() {
    isCharging = true;
    timerCharge = 0.f;
    if (GameObject* effect = chargeEffect.Get()) effect->SetActive(true);
    if (AudioSource* sound = audioSourceCharge.Get()) sound->Play();
}

bool GunKamePower::StopCharge() {
    const bool was = isCharging;
    isCharging = false;
    if (GameObject* effect = chargeEffect.Get()) effect->SetActive(false);
    if (AudioSource* sound = audioSourceCharge.Get()) sound->Stop();
    return was;
}

void GunKamePower::OnClickButtonShoot(bool isPressed) {
    BaseGun::OnClickButtonShoot(isPressed);
    if (isPressed) {
        StartCharge();
        return;
    }
    const float held = timerCharge;
    // A release that ends no charge (the gun came to hand after the press
    // and the soldier was not firing) fires nothing.
    if (StopCharge()) ReleaseBullet(PlainAttackRecord(), ChargeFor(held, ChargeTime()));
}

void GunKamePower::Update() {
    if (!isCharging) return;
    const float chargeTime = ChargeTime();
    timerCharge += Time::deltaTime();
    if (timerCharge < chargeTime) return;
    timerCharge = 0.f;
    ReleaseBullet(PlainAttackRecord(), MAX_CHARGE);
}

void GunKamePower::OnEnable() {
    // Brought to hand with the button already held: it charges at once.
    WeaponHolder* holder = Holder();
    if (awoken() && holder && holder->IsFireHeld() && !isCharging) StartCharge();
}

void GunKamePower::OnDisable() {
    // Put away mid-charge: the charge is lost, nothing fires.
    StopCharge();
    timerCharge = 0.f;
}

void GunKamePower::ReleaseBullet(const AttackData& attackData, float charge) {
    if (!isReadyShoot) return;
    isReadyShoot = false;
    if (!TakeAmmo(1)) return;
    BulletKamePower* shot = TakeBullet<BulletKamePower>(nullptr);
    if (!shot) return;
    AttackData record = attackData;
    record.damage *= charge;
    const auto* stats = StatsAs<SO_GunKamePowerStats>();
    const float speed = (stats ? stats->bulletSpeed : bulletSpeed) * charge;
    shot->Active(record, *FirePoint(), speed, charge, nullptr);
    ActiveMuzzle();
    PlaySoundAttack();
}

}  // namespace zivad
