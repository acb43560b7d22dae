/*
 * Drives a skeleton from animation tracks and hands the result on as world-space polygons and bone
 * poses. Awake registers with the AnimationSystem; each Tick then advances the track state, writes
 * it into the skeleton, rebuilds the matrices, turns the aim bone and lets the reports out. Bone
 * queries and GetPosedAttachments read the matrices left by the last update and place them through
 * SkeletonToWorld, so a moved or flipped object shows at once, even between ticks. The track state
 * exists even without a skeleton, while calls that look up a name fail until one is set.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"

namespace zivad {

namespace {
// Returned by reference where there is no name to give, so it has to outlive the call; a local
// string would leave the caller with a dangling reference.
const std::string EMPTY;
}

SkeletonAnimation::~SkeletonAnimation() {
    // Covers a component destroyed without OnDestroy; after OnDestroy system_ is null and nothing
    // is removed twice.
    if (system_) system_->Remove(this);
}

void SkeletonAnimation::Awake() {
    system_ = AnimationSystem::Find();
    if (system_)
        system_->Add(this);
    else
        std::fprintf(stderr,
                     "SkeletonAnimation on '%s': the engine has no AnimationSystem; it will not animate\n",
                     name().c_str());
}

void SkeletonAnimation::OnDestroy() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    state_ = std::make_unique<AnimationState>();  // old handles read as empty
    state_->SetListener(this);
    // The fresh state knows nothing of the component's settings, so the listener and the default
    // mix have to be handed over again.
    state_->defaultMix = defaultMix_;
    // Names missing from the old skeleton may exist in the new one, and those still missing
    // deserve a new message.
    reported_.clear();
    if (!data) {
        skeleton_.reset();
        vertexBuffer_.clear();
        aimBone_ = -1;
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    // Sized once with room for every slot's largest attachment. GetPosedAttachments hands out
    // pointers into this buffer, so it must not grow while they are in use.
    vertexBuffer_.assign(static_cast<size_t>(skeleton_->data().totalMaxVertices()), Vec2{});
    // Bone indices belong to one skeleton, so the aim bone is looked up again by name. The name
    // survives a skeleton that lacks the bone, and aiming resumes with a later one that has it.
    aimBone_ = aimBoneName_.empty() ? -1 : skeleton_->data().FindBone(aimBoneName_);
}

Status SkeletonAnimation::LoadSkeleton(const std::string& resourcePath) {
    auto loaded = SkeletonData::LoadCached(resourcePath);
    if (!loaded) return Error{loaded.error()};
    SetSkeletonData(*loaded);
    return Ok{};
}

const Animation* SkeletonAnimation::FindAnimationOrReport(int track, std::string_view animName) {
    const Animation* anim = skeleton_ ? skeleton_->data().FindAnimation(animName) : nullptr;
    if (anim && track >= 0 && track < TRACK_COUNT) return anim;
    // Once per name: game code often asks for the same animation every frame.
    std::string key = std::to_string(track) + ":" + std::string(animName);
    for (const auto& r : reported_)
        if (r == key) return nullptr;
    reported_.push_back(key);
    // A component that is not on an object yet has no object name to print.
    const char* objectName = gameObject() ? name().c_str() : "?";
    // A string_view need not end in a zero byte, so the length goes along for the %.*s below.
    const int n = static_cast<int>(animName.size());
    if (!skeleton_)
        std::fprintf(stderr, "SkeletonAnimation on '%s': no skeleton set, cannot play '%.*s'\n", objectName,
                     n, animName.data());
    else if (!anim)
        std::fprintf(stderr, "SkeletonAnimation on '%s': skeleton '%s' has no animation '%.*s'\n", objectName,
                     skeleton_->data().name().c_str(), n, animName.data());
    else
        std::fprintf(stderr, "SkeletonAnimation on '%s': there is no track %d (0 to %d)\n", objectName, track,
                     TRACK_COUNT - 1);
    return nullptr;
}

TrackEntry SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* anim = FindAnimationOrReport(track, name);
    return anim ? state_->SetAnimation(track, *anim, loop) : TrackEntry{};
}

TrackEntry SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* anim = FindAnimationOrReport(track, name);
    return anim ? state_->AddAnimation(track, *anim, loop, delay) : TrackEntry{};
}

TrackEntry SkeletonAnimation::SetEmptyAnimation(int track, float mixDuration) {
    return state_->SetEmptyAnimation(track, mixDuration);
}

TrackEntry SkeletonAnimation::AddEmptyAnimation(int track, float mixDuration, float delay) {
    return state_->AddEmptyAnimation(track, mixDuration, delay);
}

void SkeletonAnimation::ClearTrack(int track) {
    state_->ClearTrack(track);
}
void SkeletonAnimation::ClearTracks() {
    state_->ClearTracks();
}
TrackEntry SkeletonAnimation::GetCurrent(int track) const {
    return state_->GetCurrent(track);
}

const std::string& SkeletonAnimation::CurrentAnimationName(int track) const {
    TrackEntry e = state_->GetCurrent(track);
    return e ? e.animationName() : EMPTY;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return skeleton_ && skeleton_->data().FindAnimation(name) != nullptr;
}

void SkeletonAnimation::SetTimeScale(float scale) {
    // NaN and infinity become 0, which holds the tracks still, and a negative scale is raised to
    // 0, so this factor cannot run time backwards.
    timeScale_ = std::isfinite(scale) ? std::max(0.f, scale) : 0.f;
}

bool SkeletonAnimation::SetMix(std::string_view from, std::string_view to, float seconds) {
    if (!skeleton_) return false;
    const Animation* a = skeleton_->data().FindAnimation(from);
    const Animation* b = skeleton_->data().FindAnimation(to);
    if (!a || !b) return false;
    state_->SetMix(*a, *b, seconds);
    return true;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    return skeleton_ && skeleton_->SetSkin(name);
}

const std::string& SkeletonAnimation::skinName() const {
    if (!skeleton_ || skeleton_->skin() < 0) return EMPTY;
    return skeleton_->data().skinNames()[static_cast<size_t>(skeleton_->skin())];
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    // The index from FindSlot is range-checked in SetSetupAttachment, which returns false for one
    // outside the slots.
    return skeleton_ && skeleton_->SetSetupAttachment(skeleton_->data().FindSlot(slot), attachment);
}

int SkeletonAnimation::FindBone(std::string_view name) const {
    return skeleton_ ? skeleton_->data().FindBone(name) : -1;
}

Affine SkeletonAnimation::SkeletonToWorld() const {
    Affine m = gameObject() ? transform().WorldMatrix() : Affine{};
    // Multiplied on the right, so the mirroring happens in skeleton space before the object's own
    // transform: a point at (3, 1) becomes (-3, 1) and is then rotated and moved with the object.
    if (flipX_) m = m * Affine{-1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
    return m;
}

bool SkeletonAnimation::GetBoneWorldPose(int bone, BoneWorldPose& out) const {
    if (!skeleton_ || bone < 0 || bone >= static_cast<int>(skeleton_->boneMatrices().size())) return false;
    const Affine w = SkeletonToWorld() * skeleton_->boneMatrices()[static_cast<size_t>(bone)];
    out.position = {w.tx, w.ty};
    out.mirrored = w.Determinant() < 0.f;
    out.right = Vec2{w.a, w.b}.Normalized();
    // In a mirrored frame the x part is negated to get the bone's own angle back. A 30 degree bone
    // flipped on an unrotated object points to 150 degrees on screen, which is what right holds,
    // while rotation still reads 30.
    out.rotation = (out.mirrored ? std::atan2(w.b, -w.a) : std::atan2(w.b, w.a)) * RAD2DEG;
    return true;
}

Vec2 SkeletonAnimation::BoneWorldPosition(int bone) const {
    BoneWorldPose p;
    // Without such a bone the object's position stands in, or the origin when there is no object.
    return GetBoneWorldPose(bone, p) ? p.position : (gameObject() ? transform().position() : Vec2{});
}

bool SkeletonAnimation::SetAimBone(std::string_view bone, float angleOffset) {
    aimOffset_ = angleOffset;
    if (bone.empty()) {
        aimBoneName_.clear();
        aimBone_ = -1;
        return true;
    }
    const int index = FindBone(bone);
    if (index < 0) return false;
    // The name is stored only once the bone is found, so the skeleton has to be set before a bone
    // can be chosen; a failed search keeps the former aim bone.
    aimBoneName_ = std::string(bone);
    aimBone_ = index;
    return true;
}

void SkeletonAnimation::SetAimTarget(Vec2 worldPoint) {
    aimTarget_ = worldPoint;
    hasAimTarget_ = true;
}

void SkeletonAnimation::ApplyAim() {
    if (aimBone_ < 0 || !hasAimTarget_ || aimWeight_ <= 0.f || !skeleton_) return;
    // The target is brought into skeleton space, where the bone matrices live, so the object's
    // rotation, scale and flip are already undone when angles are compared.
    const Affine toSkeleton = SkeletonToWorld().Inverse();
    const Vec2 target = toSkeleton.Apply(aimTarget_);
    const Affine& m = skeleton_->boneMatrices()[static_cast<size_t>(aimBone_)];
    const Vec2 dir = target - Vec2{m.tx, m.ty};
    if (dir.SqrLength() < 1e-10f) return;  // target on the bone: any angle would do, keep the animation's
    const float current = std::atan2(m.b, m.a) * RAD2DEG;
    const float wanted = dir.Angle() - aimOffset_;
    // With the target at 90 degrees, an offset of 30 and the bone at 20, wanted is 60; a weight of
    // 0.5 turns the bone by 20, to 40.
    float delta = Mathf::DeltaAngle(current, wanted) * aimWeight_;
    // Under a parent that mirrors (negative scale), a local turn shows the other way round.
    const int parent = skeleton_->data().bones()[static_cast<size_t>(aimBone_)].parent;
    if (parent >= 0 && skeleton_->boneMatrices()[static_cast<size_t>(parent)].Determinant() < 0.f)
        delta = -delta;
    // The bone's own negative scale flips its axes but not the sense of its turn.
    skeleton_->bones()[static_cast<size_t>(aimBone_)].rotation += delta;
    skeleton_->UpdateWorldFrom(aimBone_);
}

void SkeletonAnimation::Tick(float delta) {
    if (!skeleton_) return;
    state_->Update(delta * timeScale_);
    state_->Apply(*skeleton_);
    // Has to come before ApplyAim, which measures the bone's present angle from these matrices.
    // The reports go last so that a handler asking for a bone's place gets this frame's aimed
    // pose.
    skeleton_->UpdateWorld();
    ApplyAim();
    state_->DrainEvents();
}

bool SkeletonAnimation::CanDispatch() const {
    const GameObject* o = gameObject();
    // A merely disabled component still passes, since only the object's active state is asked for.
    return o && IsAlive() && !isPendingDestroy() && o->activeInHierarchy() && !o->isPendingDestroy();
}

void SkeletonAnimation::GetPosedAttachments(std::vector<PosedAttachment>& out) {
    out.clear();
    if (!skeleton_) return;
    const SkeletonData& data = skeleton_->data();
    const Affine toWorld = SkeletonToWorld();
    const auto& matrices = skeleton_->boneMatrices();
    const auto& slots = data.slots();
    const auto& poses = skeleton_->slots();
    size_t offset = 0;
    for (size_t s = 0; s < slots.size(); ++s) {
        const size_t slotOffset = offset;
        // Moved on before any slot is skipped, so each slot keeps its own stretch of the buffer.
        // With maxima of 4, 6 and 4 the third slot starts at 10 even when the second shows
        // nothing.
        offset += static_cast<size_t>(data.slotMaxVertices(static_cast<int>(s)));
        const int index = skeleton_->CurrentAttachment(static_cast<int>(s));
        if (index < 0) continue;
        const AttachmentData& att = data.attachments()[static_cast<size_t>(index)];
        const Color color = att.color * poses[s].color * tint_;
        // A fully transparent slot is left out, which also spares transforming its vertices.
        if (color.a <= 0.f) continue;
        const Affine m = toWorld * matrices[static_cast<size_t>(slots[s].bone)];
        Vec2* verts = vertexBuffer_.data() + slotOffset;
        for (size_t i = 0; i < att.vertices.size(); ++i) verts[i] = m.Apply(att.vertices[i]);
        PosedAttachment p;
        // Picture and uvs point into the shared skeleton data rather than being copied, so they
        // are good only as long as that data lives.
        p.picture = att.type == AttachmentType::Picture ? &att.picture : nullptr;
        p.color = color;
        p.vertexCount = static_cast<int>(att.vertices.size());
        p.vertices = verts;
        p.uvs = att.uvs.empty() ? nullptr : att.uvs.data();
        out.push_back(p);
    }
}

}  // namespace zivad
