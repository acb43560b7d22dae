#pragma once
// Keeps an object on a skeleton's bone: its position, its rotation and its
// mirroring, never its scale (a gun keeps its own size whatever the arm
// does). The AnimationSystem places followers after every skeleton has been
// posed; a disabled follower stays where it is.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zivad {

class SkeletonAnimation;
class AnimationSystem;

class BoneFollower : public Component {
public:
    BoneFollower() = default;
    ~BoneFollower() override;

    // Follows from now on, and moves there at once. False (and following
    // nothing) when the skeleton is missing or has no such bone.
    bool SetBone(SkeletonAnimation* skeleton, std::string_view boneName);
    void ClearBone();
    SkeletonAnimation* skeleton() const { return skeleton_.Get(); }
    int bone() const { return bone_; }

    bool followPosition = true;
    bool followRotation = true;
    bool followFlip = true;

    // Moves onto the bone now.
    void Follow();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    Ref<SkeletonAnimation> skeleton_;
    int bone_ = -1;
    AnimationSystem* system_ = nullptr;
};

}  // namespace zivad
