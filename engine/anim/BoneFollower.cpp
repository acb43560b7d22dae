/*
 * Copies a bone's world pose onto the object's own transform. SetBone turns the name into an index
 * once; from then on the system's turn runs Follow, which reads the pose afresh and writes yaw and
 * rotation in the parent's frame, then the position. When no pose can be had, the object is left
 * where it is.
 */
#include "engine/anim/BoneFollower.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"

namespace zivad {

BoneFollower::~BoneFollower() {
    if (system_) system_->Remove(this);
}

void BoneFollower::Awake() {
    system_ = AnimationSystem::Find();
    if (system_) system_->Add(this);
}

void BoneFollower::OnDestroy() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

bool BoneFollower::SetBone(SkeletonAnimation* skeleton, std::string_view boneName) {
    const int bone = skeleton ? skeleton->FindBone(boneName) : -1;
    if (bone < 0) {
        ClearBone();
        return false;
    }
    skeleton_ = Ref<SkeletonAnimation>(skeleton);
    bone_ = bone;
    Follow();
    return true;
}

void BoneFollower::ClearBone() {
    skeleton_.Reset();
    bone_ = -1;
}

void BoneFollower::Follow() {
    SkeletonAnimation* s = skeleton_.Get();
    BoneWorldPose pose;
    if (!s || !gameObject() || !s->GetBoneWorldPose(bone_, pose)) return;
    Transform& t = transform();
    if (followRotation || followFlip) {
        // The wanted world frame without scale, from (mirror, angle in the
        // own frame) as Transform composes them; then expressed in the
        // parent's frame through its matrix, so a mirrored or turned parent
        // needs no special case.
        const bool mirror = followFlip ? pose.mirrored : t.mirrored();
        const float angle = followRotation ? pose.rotation : t.rotation();
        const float rad = angle * DEG2RAD;
        const float m = mirror ? -1.f : 1.f;
        const Vec2 worldX{m * std::cos(rad), std::sin(rad)};
        Vec2 localX = worldX;
        bool localMirror = mirror;
        if (Transform* parent = t.parent()) {
            const Affine inv = parent->WorldMatrix().Inverse();
            localX = inv.ApplyVector(worldX);
            // Two mirrors cancel: a mirrored bone under a mirrored parent needs local yaw 0, under
            // a plain one 180.
            localMirror = mirror != (parent->WorldMatrix().Determinant() < 0.f);
        }
        const float lm = localMirror ? -1.f : 1.f;
        t.SetLocalYaw(localMirror ? 180.f : 0.f);
        // Multiplying by lm takes the mirror back out before the angle is read. With no parent,
        // mirrored at 30 degrees, worldX is (-0.87, 0.5) and atan2(0.5, 0.87) gives 30 again.
        t.SetLocalRotation(std::atan2(localX.y, localX.x * lm) * RAD2DEG);
    }
    if (followPosition) t.SetPosition(pose.position);
}

}  // namespace zivad
