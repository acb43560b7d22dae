#pragma once
// An enemy's knife: it only follows the hand. The stab's damage comes from
// the owner's melee event.
#include <string>
#include <string_view>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace zivad {

class BaseUnit;

class BaseMeleeWeaponEnemy : public Component {
public:
    // The skeleton it follows, set by Active.
    Ref<SkeletonAnimation> skeletonAnimation;
    // Carried by the template; nothing reads it.
    std::string windBone;
    Ref<BoneFollower> bone;

    void Awake() override;

    // Follows the bone of the shooter's skeleton and shows the weapon. False,
    // still shown, when there is no skeleton or no such bone.
    virtual bool Active(BaseUnit* shooter, std::string_view boneName);
};

}  // namespace zivad
