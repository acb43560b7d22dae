#pragma once
// The pose of one skeleton instance: each bone's local values and its matrix
// in skeleton space, each slot's colour and attachment, the skin. Knows
// nothing of game objects; SkeletonAnimation places it in the world.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"

namespace zivad {

using Affine = Transform::Matrix;

struct BonePose {
    Vec2 position;
    float rotation = 0.f;
    Vec2 scale{1.f, 1.f};
};

struct SlotPose {
    Color color;
    int attachment = -1;  // attachment name id, -1: nothing shown
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Back to the rest pose, with the instance's own attachment choices.
    void ResetToSetup();
    // Skeleton-space matrices from the local values, parents first.
    void UpdateWorld();
    // The same for one bone and everything below it.
    void UpdateWorldFrom(int bone);

    std::vector<BonePose>& bones() { return bones_; }
    const std::vector<BonePose>& bones() const { return bones_; }
    const std::vector<Affine>& boneMatrices() const { return matrices_; }
    std::vector<SlotPose>& slots() { return slots_; }
    const std::vector<SlotPose>& slots() const { return slots_; }

    int skin() const { return skin_; }
    bool SetSkin(std::string_view name);
    // What the slot shows when no animation keys it; an empty name shows nothing.
    bool SetSetupAttachment(int slot, std::string_view attachmentName);
    // Index into data().attachments() of what the slot shows now, or -1.
    int CurrentAttachment(int slot) const {
        return data_->Attachment(skin_, slot, slots_[static_cast<size_t>(slot)].attachment);
    }

private:
    Affine LocalMatrix(int bone) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<Affine> matrices_;
    std::vector<SlotPose> slots_;
    std::vector<int> setupAttachments_;
    int skin_ = -1;
};

}  // namespace zivad
