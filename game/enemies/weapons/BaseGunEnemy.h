#pragma once
// The base of the enemies' guns. A gun rides on a bone of its enemy's
// skeleton and, at the enemy's shoot event, fires one pooled projectile of
// its member's class with the shooter's plain hit, and flashes its muzzle.
#include <string>
#include <string_view>

#include "engine/anim/BoneFollower.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PoolingController.h"
#include "game/weapons/guns/BaseMuzzle.h"

namespace zivad {

class BaseUnit;
class SkeletonAnimation;

class BaseGunEnemy : public Component {
public:
    // Its sorting order is set by the owner.
    Ref<SpriteRenderer> spr;
    // Where projectiles start (its direction is the shot's) and where the flash sits.
    Ref<GameObject> firePoint;
    Ref<GameObject> muzzlePoint;
    // Template names: the projectile (used when its pool is empty) and the
    // muzzle flash (empty: none).
    std::string bulletPrefab;
    std::string muzzlePrefab;
    // Made on the first shot.
    Ref<BaseMuzzle> muzzle;
    Ref<BoneFollower> bone;

    void Awake() override;

    // Follows the bone of the shooter's skeleton (its rotation and mirroring,
    // never its scale) and shows the gun. False, the gun still shown, when
    // the shooter has no skeleton or no such bone.
    virtual bool Active(BaseUnit* shooter, std::string_view boneName);
    // One shot with the attacker's plain hit at its asset's bullet speed.
    void Attack(BaseUnit* attacker) { Attack(attacker, nullptr); }
    // The same; guns that home steer at the target's body centre.
    virtual void Attack(BaseUnit* attacker, BaseUnit* target);

    // The number of a weapon template to take from a list of count: the
    // wanted index, or 0 when it is out of range either way; -1 when the
    // list is empty (no weapon).
    static int ClampTemplateIndex(int index, int count);
    // The skeleton a weapon of this unit follows: on its object or below.
    static SkeletonAnimation* SkeletonOf(BaseUnit* unit);

protected:
    // The member's projectile, already flying; nullptr when none could be made.
    virtual Component* ReleaseBullet(BaseUnit* attacker, BaseUnit* target) = 0;
    void ActiveMuzzle();
    // The fire point, or the gun itself when the template has none.
    Transform& FirePoint() const;

    // A projectile of the class from its pool (or a copy of bulletPrefab)
    // fired from the fire point under the bullet group.
    template <typename T>
    T* FireBullet(BaseUnit* attacker);
};

}  // namespace zivad

#include "game/units/BaseUnit.h"

namespace zivad {

template <typename T>
T* BaseGunEnemy::FireBullet(BaseUnit* attacker) {
    if (!attacker) return nullptr;
    PoolingController* pools = PoolingController::Current();
    Transform* group = pools ? pools->groupBullet() : nullptr;
    T* bullet = nullptr;
    if (pools) {
        bullet = pools->Take<T>(bulletPrefab, group);
    } else if (GameObject* made = Prefabs::Instantiate(bulletPrefab, group)) {
        bullet = made->GetComponent<T>();
        if (!bullet) GameObject::Destroy(made);
    }
    if (!bullet) return nullptr;
    const float speed = attacker->baseStats ? attacker->baseStats->bulletSpeed : 0.f;
    bullet->Active(attacker->GetCurentAttackData(), FirePoint(), speed, group);
    return bullet;
}

}  // namespace zivad
