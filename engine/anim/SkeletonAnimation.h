#pragma once
// A skeleton with its animation tracks on a game object. The AnimationSystem
// moves it on every frame by game (scaled) time. It keeps animating while the
// component is disabled; it stands still, and reports nothing, while its
// object is inactive or being destroyed.
//
// Reports (start, event, complete, end) come out during the skeleton's
// update in the AnimationSystem's turn: first those raised by calls since
// the last update (a replaced entry's end, the new entry's start), then those
// of the time that passed, after the pose of this frame is set. Calls made
// while the object is switched off raise none.
//
//   auto* anim = object->AddComponent<SkeletonAnimation>(data);
//   anim->onEvent.Connect(this, [this](TrackEntry, const AnimationEvent& e) { ... });
//   anim->SetAnimation(0, "idle", true);
//   anim->SetAnimation(1, "shoot", false).SetMixDuration(0);
//   anim->AddEmptyAnimation(1, 0.5f, 0.1f);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/ColorHolder.h"
#include "engine/anim/PosedAttachment.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

namespace zivad {

class AnimationSystem;

// A bone placed in the world.
struct BoneWorldPose {
    Vec2 position;
    // Degrees, read like Transform::rotation(): in the bone's own frame, which
    // is mirrored when `mirrored` is set.
    float rotation = 0.f;
    bool mirrored = false;
    Vec2 right{1.f, 0.f};  // on-screen direction of the bone's +x
};

// A SkeletonRenderer on the same object finds it as its PoseSource.
class SkeletonAnimation : public Component,
                          public ColorHolder,
                          public PoseSource,
                          private AnimationStateListener {
public:
    static constexpr int TRACK_COUNT = AnimationState::TRACK_COUNT;

    SkeletonAnimation() { state_->SetListener(this); }
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { SetSkeletonData(std::move(data)); }
    ~SkeletonAnimation() override;

    // A fresh rest pose; tracks start empty (nothing is reported for the old ones).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Loads (once per path) and sets; on failure keeps what it had.
    Status LoadSkeleton(const std::string& resourcePath);
    const SkeletonData* skeletonData() const { return skeleton_ ? &skeleton_->data() : nullptr; }
    const Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState& state() { return *state_; }

    // Unknown names and tracks outside 0..3 give an empty handle (and a
    // message on stderr, once per name).
    TrackEntry SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay = 0.f);
    TrackEntry SetEmptyAnimation(int track, float mixDuration);
    TrackEntry AddEmptyAnimation(int track, float mixDuration, float delay = 0.f);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry GetCurrent(int track) const;
    // "" when the track is clear or fading out with an empty animation.
    const std::string& CurrentAnimationName(int track) const;
    bool HasAnimation(std::string_view name) const;

    // Multiplies every track's time (besides the game's time scale).
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // Kept when the skeleton data changes; pair mixes (SetMix) are not.
    void SetDefaultMix(float seconds) {
        defaultMix_ = seconds > 0.f ? seconds : 0.f;
        state_->defaultMix = defaultMix_;
    }
    bool SetMix(std::string_view from, std::string_view to, float seconds);

    bool SetSkin(std::string_view name);
    const std::string& skinName() const;
    // What a slot shows when no animation keys it; "" shows nothing.
    bool SetAttachment(std::string_view slot, std::string_view attachment);

    // Mirrors the skeleton left to right about the object's origin.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color GetColor() const override { return tint_; }
    void SetColor(Color color) override { tint_ = color; }

    // Every entry's reports, after the entry's own callback.
    Signal<TrackEntry> onStart;
    Signal<TrackEntry, const AnimationEvent&> onEvent;
    Signal<TrackEntry> onComplete;  // a non-looping entry at its end, a looping one at each loop end
    Signal<TrackEntry> onEnd;       // replaced or cleared

    int FindBone(std::string_view name) const;
    // Composed with the object's transform, mirroring and flipX included.
    bool GetBoneWorldPose(int bone, BoneWorldPose& out) const;
    bool GetBoneWorldPose(std::string_view bone, BoneWorldPose& out) const {
        return GetBoneWorldPose(FindBone(bone), out);
    }
    Vec2 BoneWorldPosition(int bone) const;
    Affine SkeletonToWorld() const;

    // The aim bone is turned, after the animation, so that its +x (turned by
    // angleOffset degrees) points at the target; its children go with it.
    bool SetAimBone(std::string_view bone, float angleOffset = 0.f);
    void SetAimTarget(Vec2 worldPoint);
    void ClearAimTarget() { hasAimTarget_ = false; }
    bool hasAimTarget() const { return hasAimTarget_; }
    // 0: the animation's own angle, 1: fully on target.
    void SetAimWeight(float weight) { aimWeight_ = Mathf::Clamp01(weight); }
    int aimBone() const { return aimBone_; }

    // One entry per visible slot in draw order, vertices in world space. The
    // pointers stay good until the next call; nothing is allocated once out
    // has grown to the slot count.
    void GetPosedAttachments(std::vector<PosedAttachment>& out) override;

    // One frame: advance by delta game seconds (this component's time scale
    // is applied here), pose, aim, report. The AnimationSystem calls it.
    void Tick(float delta);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    const Animation* FindAnimationOrReport(int track, std::string_view name);
    void ApplyAim();
    bool CanDispatch() const override;
    void OnStart(TrackEntry e) override { onStart.Emit(e); }
    void OnEvent(TrackEntry e, const AnimationEvent& ev) override { onEvent.Emit(e, ev); }
    void OnComplete(TrackEntry e) override { onComplete.Emit(e); }
    void OnEnd(TrackEntry e) override { onEnd.Emit(e); }

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_ = std::make_unique<AnimationState>();
    std::vector<Vec2> vertexBuffer_;
    std::vector<std::string> reported_;
    float timeScale_ = 1.f;
    float defaultMix_ = 0.f;
    bool flipX_ = false;
    Color tint_;
    std::string aimBoneName_;
    int aimBone_ = -1;
    float aimOffset_ = 0.f;
    float aimWeight_ = 1.f;
    Vec2 aimTarget_;
    bool hasAimTarget_ = false;
    AnimationSystem* system_ = nullptr;
};

}  // namespace zivad
