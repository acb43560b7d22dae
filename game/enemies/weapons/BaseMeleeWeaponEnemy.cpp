/*
 * Attaches a melee weapon to a bone: Awake makes sure a follower exists, and Active looks up the
 * shooter's skeleton, remembers it and binds the follower to it. Nothing here deals damage.
 */
#include "game/enemies/weapons/BaseMeleeWeaponEnemy.h"

#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

void BaseMeleeWeaponEnemy::Awake() {
    if (!bone) {
        BoneFollower* follower = GetComponent<BoneFollower>();
        // Reuses a follower already on the object rather than adding a second.
        bone = follower ? follower : gameObject()->AddComponent<BoneFollower>();
    }
}

bool BaseMeleeWeaponEnemy::Active(BaseUnit* shooter, std::string_view boneName) {
    SkeletonAnimation* skeleton = BaseGunEnemy::SkeletonOf(shooter);
    skeletonAnimation = skeleton;
    bool bound = false;
    if (BoneFollower* follower = bone.Get()) {
        follower->followPosition = true;
        follower->followRotation = true;
        follower->followFlip = true;
        bound = follower->SetBone(skeleton, boneName);
    }
    gameObject()->SetActive(true);
    return bound;
}

}  // namespace zivad
