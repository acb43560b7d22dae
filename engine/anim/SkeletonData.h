#pragma once
// Skeleton content: bones, slots, skins with their attachments, named events
// and animations, read from JSON (the format is in engine/anim/README.md).
// Loading checks everything and names the file and the field of the first
// fault. One SkeletonData is shared, read-only, by every skeleton using it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/resources/Resources.h"

namespace zivad {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;       // always listed before its children
    Vec2 position;         // rest pose, in the parent's space
    float rotation = 0.f;  // degrees
    Vec2 scale{1.f, 1.f};
    float length = 0.f;  // along the bone's +x; for tools and tips
};

enum class AttachmentType { Rectangle, Circle, Polygon, Picture };

// Shapes are turned into convex polygons, counter-clockwise, in bone space.
struct AttachmentData {
    std::string name;
    AttachmentType type = AttachmentType::Rectangle;
    std::string picture;  // resource path, pictures only
    Color color;
    std::vector<Vec2> vertices;
    std::vector<Vec2> uvs;  // pictures only: u rightwards, v downwards from the top-left corner
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    int attachment = -1;  // attachment name id shown in the rest pose, -1: none
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

// One event key of an animation, its payload already merged with the defaults
// of the declared event.
struct AnimationEvent {
    std::string name;
    float time = 0.f;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

// Rotation keys are added to the rest rotation, translation keys to the rest
// position; scale keys multiply the rest scale.
struct BoneTimeline {
    int bone = 0;
    KeyTrack<1> rotate;
    KeyTrack<2> translate;
    KeyTrack<2> scale;
};

struct SlotTimeline {
    int slot = 0;
    KeyTrack<4> color;
    StepTrack attachment;  // attachment name ids, -1 hides the slot
};

struct Animation {
    std::string name;
    float duration = 0.f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // by time; equal times keep the file's order
};

class SkeletonData {
public:
    // source names the content in error messages.
    static Result<std::shared_ptr<const SkeletonData>> Parse(const Json& json, const std::string& source);
    static Result<std::shared_ptr<const SkeletonData>> Load(const std::string& resourcePath);
    // Read once per path and shared afterwards; failures are not kept.
    static Result<std::shared_ptr<const SkeletonData>> LoadCached(const std::string& resourcePath);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<AttachmentData>& attachments() const { return attachments_; }
    const std::vector<EventData>& events() const { return events_; }
    const std::vector<Animation>& animations() const { return animations_; }
    const std::vector<std::string>& skinNames() const { return skinNames_; }
    const std::vector<std::string>& attachmentNames() const { return attachmentNames_; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindSkin(std::string_view name) const;
    int FindAttachmentName(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    // "default" when there is one, else the first skin.
    int defaultSkin() const { return defaultSkin_; }
    // Index into attachments() of what a slot shows under a skin for a name
    // id, -1 for nothing. Skins fall back to the default skin.
    int Attachment(int skin, int slot, int nameId) const {
        if (skin < 0 || nameId < 0) return -1;
        return skinTables_[static_cast<size_t>(skin)]
                          [static_cast<size_t>(slot) * attachmentNames_.size() + static_cast<size_t>(nameId)];
    }
    // Most vertices any attachment of the slot has, over every skin.
    int slotMaxVertices(int slot) const { return slotMaxVertices_[static_cast<size_t>(slot)]; }
    int totalMaxVertices() const { return totalMaxVertices_; }

    // Keys nothing and lasts no time: what an empty track entry plays.
    static const Animation& EmptyAnimation();

private:
    friend class SkeletonLoader;
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<AttachmentData> attachments_;
    std::vector<EventData> events_;
    std::vector<Animation> animations_;
    std::vector<std::string> skinNames_;
    std::vector<std::vector<int>> skinTables_;
    std::vector<std::string> attachmentNames_;
    std::vector<int> slotMaxVertices_;
    int totalMaxVertices_ = 0;
    int defaultSkin_ = -1;
};

}  // namespace zivad
