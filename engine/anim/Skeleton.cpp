/*
 * Holds one instance's pose over shared, read-only skeleton data and turns the bones' local values
 * into skeleton-space matrices. Local values changed through the accessors show in the matrices
 * only after UpdateWorld or UpdateWorldFrom. Skin and setup attachments belong to the instance, so
 * two skeletons on the same data can look different.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace zivad {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // data_ must not be null, and the order matters: ResetToSetup writes by index into the sized
    // arrays and reads setupAttachments_, and UpdateWorld needs the local values it sets.
    bones_.resize(data_->bones().size());
    matrices_.resize(data_->bones().size());
    slots_.resize(data_->slots().size());
    setupAttachments_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) setupAttachments_.push_back(s.attachment);
    skin_ = data_->defaultSkin();
    ResetToSetup();
    UpdateWorld();
}

void Skeleton::ResetToSetup() {
    const auto& bones = data_->bones();
    for (size_t i = 0; i < bones.size(); ++i)
        bones_[i] = BonePose{bones[i].position, bones[i].rotation, bones[i].scale};
    const auto& slots = data_->slots();
    for (size_t i = 0; i < slots.size(); ++i) slots_[i] = SlotPose{slots[i].color, setupAttachments_[i]};
}

Affine Skeleton::LocalMatrix(int bone) const {
    const BonePose& p = bones_[static_cast<size_t>(bone)];
    const float rad = p.rotation * DEG2RAD;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // Scale first, then rotation: 90 degrees with scale (2, 1) sends the bone's +x to (0, 2) and
    // its +y to (-1, 0).
    m.a = cs * p.scale.x;
    m.b = sn * p.scale.x;
    m.c = -sn * p.scale.y;
    m.d = cs * p.scale.y;
    m.tx = p.position.x;
    m.ty = p.position.y;
    return m;
}

void Skeleton::UpdateWorld() {
    UpdateWorldFrom(0);
}

void Skeleton::UpdateWorldFrom(int bone) {
    // Parents precede children, so one pass from the bone on covers its
    // subtree (and harmlessly recomputes later unrelated bones).
    const auto& bones = data_->bones();
    for (size_t i = static_cast<size_t>(bone); i < bones.size(); ++i) {
        const int parent = bones[i].parent;
        const Affine local = LocalMatrix(static_cast<int>(i));
        matrices_[i] = parent >= 0 ? matrices_[static_cast<size_t>(parent)] * local : local;
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const int skin = data_->FindSkin(name);
    if (skin < 0) return false;
    skin_ = skin;
    return true;
}

bool Skeleton::SetSetupAttachment(int slot, std::string_view attachmentName) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    int id = -1;
    if (!attachmentName.empty()) {
        id = data_->FindAttachmentName(attachmentName);
        if (id < 0) return false;
    }
    setupAttachments_[static_cast<size_t>(slot)] = id;
    // Also written to the current pose, so the change shows without waiting for the next
    // ResetToSetup.
    slots_[static_cast<size_t>(slot)].attachment = id;
    return true;
}

}  // namespace zivad
