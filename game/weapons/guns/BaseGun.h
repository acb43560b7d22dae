#pragma once
// The base of the soldier's guns. A gun adds its stat asset's numbers to the
// soldier's stats, counts cartridges (special and picked-up guns; normal
// guns never run out) and turns each hit record into projectiles. The
// members differ in their projectile and how they release it.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/PoolingController.h"
#include "game/data/GameResourcesUtils.h"
#include "game/weapons/BaseWeapon.h"
#include "game/weapons/WeaponHolder.h"
#include "game/weapons/guns/BaseMuzzle.h"
#include "game/weapons/guns/GunType.h"

namespace zivad {

class BaseGun : public BaseWeapon {
public:
    // Sideways spread of the scattering guns' bullets, along the fire point's up.
    static constexpr float SCATTER = 0.15f;
    // The case sound's level on trigger release.
    static constexpr float CARTOUCHE_DECIBEL = -15.f;
    static constexpr float CROSS_BURST_DEGREES = 90.f;

    Ref<AudioSource> audioSource;
    // The stat asset, read as the member's own kind (SO_GunKamePowerStats ...).
    std::shared_ptr<const SO_GunStats> baseStats;
    GunType gunType = GunType::Rifle;
    // Template names: the projectile (used when its pool is empty) and the
    // muzzle flash (empty: none).
    std::string bulletPrefab;
    std::string muzzlePrefab;
    // Where projectiles start (its direction is the shot's) and where the flash sits.
    Ref<GameObject> firePoint;
    Ref<GameObject> muzzlePoint;
    // Spent cases thrown out on each attack; may be absent.
    Ref<ParticleSystem> bulletTrash;
    float bulletSpeed = 0.f;
    int bulletPerShoot = 0;
    bool isInfinityAmmo = true;
    bool hasCartouche = true;
    int numberCrossBullet = 3;
    Ref<BaseMuzzle> muzzle;
    std::string soundCartouche;
    bool isInitialized = false;
    // Cartridges left. Never below 0: a burst larger than what is left
    // empties the gun.
    int ammo = 0;

    BaseGun();

    void Awake() override;

    // As the weapon's, then, the first time only, the ammunition from the
    // player's record; then the asset's numbers; infinite unless the gun
    // table marks the gun special (a gun the table lacks is infinite).
    void Init(int weaponLevel) override;
    // Spent cases, the projectiles, the attack sound.
    void Attack(const AttackData& attackData) override;
    // One of attackSounds on the gun's own audio source.
    void PlaySoundAttack() override;
    virtual void PlaySoundCartouche();
    virtual void ActiveMuzzle();
    // Nothing for infinite guns. Empty: 0 and OutOfAmmo, nothing else.
    // Otherwise the cartridges go (never below 0) and the screen shows
    // what is left.
    virtual void ConsumeAmmo(int amount);
    // One shot; the base only counts the cartridge.
    virtual void ReleaseBullet(const AttackData& attackData);
    // The upward fan of a fast gun. Guns without one use no cartridges on
    // it; the others release numberCrossBullet bullets from the cross point
    // (nullptr: the fire point), spread over a quarter turn.
    virtual void ReleaseCrossBullets(const AttackData& attackData, Transform* crossFirePoint,
                                     bool isFacingRight);

    // A counting gun with cartridges, or an infinite one.
    bool HasAmmo() const { return isInfinityAmmo || ammo > 0; }
    // Sets the cartridges (a pick-up's full magazine); below 0 counts as 0.
    void SetAmmo(int value) { ammo = value > 0 ? value : 0; }

    // Who holds the gun: the one given, else the holder on the gun's root.
    WeaponHolder* Holder() const;
    void SetHolder(WeaponHolder* holder);
    // The unit that fires (a vehicle's rider); nullptr without a holder.
    BaseUnit* Shooter() const;
    // The asset as the member's kind; nullptr when it did not load.
    template <typename T>
    const T* StatsAs() const {
        return dynamic_cast<const T*>(baseStats.get());
    }

protected:
    // The trigger: pressed true, released false. Guns hear it only while
    // their object is active and not being destroyed.
    virtual void OnClickButtonShoot(bool isPressed);
    // Counts the cartridges of one release; false when a counting gun had
    // none before it (the last cartridge is still fired).
    bool TakeAmmo(int amount);
    void PostOutOfAmmo();
    // The gun's own record kinds, through the holder. Without one, the
    // plain hit of the unit on the gun's root.
    AttackData GunAttackRecord() const;
    AttackData PlainAttackRecord() const;

    // A projectile of the class from its pool, else a copy of the template.
    template <typename T>
    T* TakeBullet(Transform* parent) const {
        if (PoolingController* pools = PoolingController::Current())
            return pools->Take<T>(bulletPrefab, parent);
        GameObject* made = Prefabs::Instantiate(bulletPrefab, parent);
        T* bullet = made ? made->GetComponent<T>() : nullptr;
        if (made && !bullet) GameObject::Destroy(made);
        return bullet;
    }
    // The ordinary release: one projectile from the fire point, scattered
    // sideways when asked, then the flash.
    template <typename T>
    void ReleasePlainBullet(const AttackData& attackData, bool isScatter) {
        if (!TakeAmmo(1)) return;
        Transform* from = FirePoint();
        T* bullet = TakeBullet<T>(nullptr);
        if (!bullet) return;
        bullet->Active(attackData, *from, bulletSpeed, nullptr);
        if (isScatter) bullet->transform().Translate(from->up() * Random::Game().Range(-SCATTER, SCATTER));
        ActiveMuzzle();
    }
    // The cross burst: from the cross point, under the bullet group, each
    // turned a further step away from the cross point's direction.
    template <typename T>
    void ReleaseCross(const AttackData& attackData, Transform* crossFirePoint) {
        if (!TakeAmmo(numberCrossBullet) || numberCrossBullet <= 0) return;
        Transform* from = crossFirePoint ? crossFirePoint : FirePoint();
        PoolingController* pools = PoolingController::Current();
        Transform* group = pools ? pools->groupBullet() : nullptr;
        const float step = CROSS_BURST_DEGREES / static_cast<float>(numberCrossBullet + 1);
        // A mirrored point (the soldier facing left) fans the other way on screen.
        const float turn = from->mirrored() ? -step : step;
        for (int i = 0; i < numberCrossBullet; ++i) {
            T* bullet = TakeBullet<T>(group);
            if (!bullet) return;
            bullet->Active(attackData, *from, bulletSpeed, group);
            bullet->transform().SetRotation(bullet->transform().rotation() + turn * static_cast<float>(i));
            ActiveMuzzle();
        }
    }
    // Reads the member's stat asset for its gun id as the kind T.
    template <typename T = SO_GunStats>
    void LoadGunStats(int gunId) {
        auto loaded = GameResourcesUtils::GetGunStats(gunId, level);
        if (!loaded) {
            baseStats.reset();
            ReportLoadError(loaded.error());
            return;
        }
        auto typed = std::dynamic_pointer_cast<const T>(*loaded);
        if (!typed) {
            baseStats.reset();
            ReportLoadError("the stat asset is not of the gun's kind");
            return;
        }
        baseStats = typed;
    }
    // The fire point, or the gun itself when the template has none.
    Transform* FirePoint() const;

private:
    std::vector<std::string> attackSoundPaths_;
    WeaponHolder* holder_ = nullptr;
    LifeGuard holderGuard_;
    bool hasHolder_ = false;
};

}  // namespace zivad
