/*
 * Holds what guns share: the trigger, ammunition, sounds, muzzle flash and the link to whoever
 * holds the gun. Init loads the stats, takes over the stored ammunition once and settles whether
 * cartridges run out. Attack then throws out a case, releases a bullet, which by default just uses
 * a cartridge, and plays a sound. Attack records come from the holder, or from the unit on the
 * root object when there is no holder.
 */
#include "game/weapons/guns/BaseGun.h"

#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticGunData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/units/BaseUnit.h"

namespace zivad {

BaseGun::BaseGun() {
    soundCartouche = StaticValue::SOUND_SFX_CARTOUCHE;
}

void BaseGun::Awake() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    // Paths made once: a shot plays one without building a string.
    attackSoundPaths_.clear();
    // Paths keep the order of attackSounds, so one picked index serves both lists. The sounds must
    // be set before Awake, as a name added later gets no path.
    for (const std::string& name : attackSounds)
        attackSoundPaths_.push_back(std::string(SoundManager::SFX_FOLDER) + "/" + name);
    RegisterListener<bool>(this, EventID::ClickButtonShoot, [this](Component*, const bool& isPressed) {
        // A gun being destroyed (a replaced pick-up) hears nothing more, and
        // a gun not in hand has no trigger.
        if (isPendingDestroy() || gameObject()->isPendingDestroy() || !gameObject()->activeInHierarchy())
            return;
        OnClickButtonShoot(isPressed);
    });
}

void BaseGun::Init(int weaponLevel) {
    BaseWeapon::Init(weaponLevel);
    // Only the first Init reads the stored count, so a later level change leaves the cartridges in
    // the gun as they are.
    if (!isInitialized) {
        isInitialized = true;
        SetAmmo(GameData::playerGuns ? GameData::playerGuns->GetGunAmmo(id) : 0);
    }
    // Copied into the weapon's own fields because ApplyOptions reads those after calling Init.
    // Without stats the fields keep what they held.
    if (const SO_GunStats* stats = baseStats.get()) {
        damage = stats->damage;
        attackTimePerSecond = stats->attackTimePerSecond;
        criticalRate = stats->criticalRate;
        criticalDamageBonus = stats->criticalDamageBonus;
        hasCartouche = stats->hasCartouche;
        bulletSpeed = stats->bulletSpeed;
        bulletPerShoot = stats->bulletPerShoot;
    }
    const StaticGunData* row = GameData::staticGunData ? GameData::staticGunData->GetData(id) : nullptr;
    // A gun with no row in the table counts as an ordinary one and does not run out.
    isInfinityAmmo = !row || !row->isSpecialGun;
}

void BaseGun::Attack(const AttackData& attackData) {
    if (ParticleSystem* cases = bulletTrash.Get()) cases->Play();
    ReleaseBullet(attackData);
    PlaySoundAttack();
}

void BaseGun::PlaySoundAttack() {
    const int picked = PickAttackSound();
    AudioSource* source = audioSource.Get();
    // The size check covers sounds added after the paths were made: they are skipped rather than
    // read past the end.
    if (picked < 0 || !source || static_cast<size_t>(picked) >= attackSoundPaths_.size()) return;
    source->PlayOneShot(attackSoundPaths_[static_cast<size_t>(picked)]);
}

void BaseGun::PlaySoundCartouche() {
    if (hasCartouche) SoundManager::Instance().PlaySfx(soundCartouche, CARTOUCHE_DECIBEL);
}

void BaseGun::ActiveMuzzle() {
    if (muzzlePrefab.empty()) return;
    if (!muzzle) {
        const Transform* at = muzzlePoint ? &muzzlePoint->transform() : &transform();
        // The flash is made on first use as a sibling of the muzzle point, moved onto it, and then
        // reused for later shots.
        GameObject* made = Prefabs::Instantiate(muzzlePrefab, at->parent());
        BaseMuzzle* flash = made ? made->GetComponent<BaseMuzzle>() : nullptr;
        if (!flash) {
            // A template that is missing or is no flash: skipped, and not tried again.
            if (made) GameObject::Destroy(made);
            muzzlePrefab.clear();
            return;
        }
        made->transform().SetPosition(at->position());
        made->transform().SetRotation(at->rotation());
        muzzle = flash;
    }
    muzzle->Active();
}

void BaseGun::PostOutOfAmmo() {
    PostEvent(this, EventID::OutOfAmmo);
}

void BaseGun::ConsumeAmmo(int amount) {
    if (isInfinityAmmo) return;
    // Checked before subtracting, so the last cartridge fires without the event: going from 1 to 0
    // only updates the display, and the next call posts OutOfAmmo.
    if (ammo < 1) {
        ammo = 0;
        PostOutOfAmmo();
        return;
    }
    SetAmmo(ammo - amount);
    IngameHud::Current().UpdateGunTypeText(false, ammo);
}

bool BaseGun::TakeAmmo(int amount) {
    // Asked before the cartridge is spent, so the shot that uses the last one still returns true.
    const bool hadAmmo = HasAmmo();
    ConsumeAmmo(amount);
    return hadAmmo;
}

void BaseGun::ReleaseBullet(const AttackData&) {
    TakeAmmo(1);
}

// Only the guns with a fan override this: the others have none to fire and
// use no cartridges for it.
void BaseGun::ReleaseCrossBullets(const AttackData&, Transform*, bool) {}

void BaseGun::OnClickButtonShoot(bool isPressed) {
    if (!isPressed) PlaySoundCartouche();
}

WeaponHolder* BaseGun::Holder() const {
    // A given holder that has been destroyed yields nullptr; the root is not searched in its
    // place. SetHolder with nullptr brings the root search back.
    if (hasHolder_) return holderGuard_.Alive() ? holder_ : nullptr;
    return WeaponHolder::OnRootOf(*gameObject());
}

void BaseGun::SetHolder(WeaponHolder* holder) {
    holder_ = holder;
    hasHolder_ = holder != nullptr;
    // WeaponHolder is not itself an Object, so the cast reaches across to the Object side of the
    // same component to watch its lifetime.
    holderGuard_ = LifeGuard(dynamic_cast<const Object*>(holder));
}

BaseUnit* BaseGun::Shooter() const {
    WeaponHolder* holder = Holder();
    return holder ? holder->ShootingUnit() : nullptr;
}

namespace {
BaseUnit* UnitOnRoot(const GameObject& object) {
    const Transform* top = &object.transform();
    while (top->parent()) top = top->parent();
    return top->gameObject()->GetComponent<BaseUnit>();
}
}  // namespace

AttackData BaseGun::GunAttackRecord() const {
    if (WeaponHolder* holder = Holder()) return holder->MakeGunAttackRecord();
    BaseUnit* unit = UnitOnRoot(*gameObject());
    return unit ? unit->GetCurentAttackData() : AttackData();
}

AttackData BaseGun::PlainAttackRecord() const {
    if (WeaponHolder* holder = Holder()) return holder->MakePlainAttackRecord();
    // With no holder there is no separate plain hit: this is the same record GunAttackRecord falls
    // back to, and an empty one if the root has no unit.
    BaseUnit* unit = UnitOnRoot(*gameObject());
    return unit ? unit->GetCurentAttackData() : AttackData();
}

Transform* BaseGun::FirePoint() const {
    // Without a fire point, shots start from the gun's own transform.
    return firePoint ? &firePoint->transform() : &gameObject()->transform();
}

}  // namespace zivad
