/*
 * Keeps a gun attached to its shooter's skeleton and turns each attack into a muzzle flash
 * followed by a projectile that the subclass releases. Awake fills in parts the template left
 * unset, Active binds the bone, and firing uses the fire and muzzle points, falling back to the
 * gun itself.
 */
#include "game/enemies/weapons/BaseGunEnemy.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/Resources.h"

namespace zivad {

void BaseGunEnemy::Awake() {
    if (!bone) {
        BoneFollower* follower = GetComponent<BoneFollower>();
        bone = follower ? follower : gameObject()->AddComponent<BoneFollower>();
    }
    if (!spr) spr = GetComponentInChildren<SpriteRenderer>(true);
}

SkeletonAnimation* BaseGunEnemy::SkeletonOf(BaseUnit* unit) {
    if (!unit) return nullptr;
    // The unit's own skeleton wins over one on a child; inactive children are searched too.
    if (SkeletonAnimation* own = unit->GetComponent<SkeletonAnimation>()) return own;
    return unit->GetComponentInChildren<SkeletonAnimation>(true);
}

bool BaseGunEnemy::Active(BaseUnit* shooter, std::string_view boneName) {
    bool bound = false;
    if (BoneFollower* follower = bone.Get()) {
        follower->followPosition = true;
        follower->followRotation = true;
        follower->followFlip = true;
        bound = follower->SetBone(SkeletonOf(shooter), boneName);
    }
    gameObject()->SetActive(true);
    return bound;
}

int BaseGunEnemy::ClampTemplateIndex(int index, int count) {
    // For a count of 3, index 1 stays 1, while 5 and -1 both become 0.
    if (count <= 0) return -1;
    return index < 0 || index >= count ? 0 : index;
}

Transform& BaseGunEnemy::FirePoint() const {
    GameObject* point = firePoint.Get();
    return point ? point->transform() : transform();
}

void BaseGunEnemy::ActiveMuzzle() {
    if (!muzzle && !muzzlePrefab.empty()) {
        GameObject* at = muzzlePoint.Get();
        Transform& from = at ? at->transform() : transform();
        if (GameObject* made = Prefabs::Instantiate(muzzlePrefab, from.parent())) {
            // Beside the muzzle point under the same parent: the same pose.
            made->transform().SetLocalPosition(from.localPosition());
            made->transform().SetLocalRotation(from.localRotation());
            muzzle = made->GetComponent<BaseMuzzle>();
            // A template without a BaseMuzzle would otherwise leave a stray object behind on every
            // shot.
            if (!muzzle) GameObject::Destroy(made);
        }
    }
    if (BaseMuzzle* flash = muzzle.Get()) flash->Active();
}

void BaseGunEnemy::Attack(BaseUnit* attacker, BaseUnit* target) {
    // Without an attacker there is neither a flash nor a bullet.
    if (!attacker) return;
    ActiveMuzzle();
    ReleaseBullet(attacker, target);
}

}  // namespace zivad
