/*
 * Keeps the transform tree and gives objects and components their way into the engine. A transform
 * stores local values only; world position, rotation, scale and mirroring are worked out by
 * walking the parents when asked, as are activity, pending destruction and scene handle. Changes
 * to a transform stamp it with a new version. SetActive and SetParent compare activity before and
 * after the change and leave the hooks to World, which also carries out creation and destruction.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace zivad {

namespace {
// One counter serves all transforms, so a new stamp is greater than any given before, which
// Version() depends on. It has no lock, so transforms are to be changed from one thread.
uint64_t NextTransformVersion() {
    static uint64_t counter = 1;
    return ++counter;
}
bool IsMirroredYaw(float yaw) {
    // Folds turns and sign away: -180 and 540 both become 180 and count as mirrored, while 360
    // becomes 0. Exactly 90 and 270 count as not mirrored.
    float y = std::fmod(std::fabs(yaw), 360.f);
    return y > 90.f && y < 270.f;
}
}  // namespace

// ---------------------------------------------------------------- Transform

void Transform::Touch() { version_ = NextTransformVersion(); }

// Takes the newest stamp on the way to the root, so moving a parent changes the version of its
// descendants without visiting them.
uint64_t Transform::Version() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::SetLocalYaw(float degrees) {
    // Only 0 or 180 is ever stored, so the rest of the code can test for a mirror by comparing
    // with 0.
    localYaw_ = IsMirroredYaw(degrees) ? 180.f : 0.f;
    Touch();
}

// The right-hand matrix acts first. A point maps as x' = a*x + c*y + tx and y' = b*x + d*y + ty.
Transform::Matrix Transform::Matrix::operator*(const Matrix& o) const {
    Matrix r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Transform::Matrix Transform::Matrix::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return Matrix{};  // a zero scale has no inverse; identity keeps things finite
    float inv = 1.f / det;
    Matrix r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted part already in r to undo the translation: a scale of 2 with tx 10 inverts
    // to a scale of 0.5 with tx -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform::Matrix Transform::LocalMatrix() const {
    // Mirror (yaw) * Rotation * Scale, then translation.
    float rad = localRotation_ * DEG2RAD;
    float cs = std::cos(rad), sn = std::sin(rad);
    // The mirror acts after the rotation and flips x only, so it enters a and c but not b and d.
    float m = localYaw_ != 0.f ? -1.f : 1.f;
    Matrix r;
    r.a = m * cs * localScale_.x;
    r.b = sn * localScale_.x;
    r.c = -m * sn * localScale_.y;
    r.d = cs * localScale_.y;
    r.tx = localPosition_.x;
    r.ty = localPosition_.y;
    return r;
}

Transform::Matrix Transform::WorldMatrix() const {
    Matrix m = LocalMatrix();
    // Each parent is multiplied on the left, so the point passes through the nearest parent first
    // and the root last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 Transform::position() const {
    if (!parent_) return localPosition_;
    // The local position lives in the parent's space, so this transform's own rotation and scale
    // play no part.
    return parent_->WorldMatrix().Apply(localPosition_);
}

void Transform::SetPosition(Vec2 worldPosition) {
    // Under a parent scaled to zero, Inverse gives the identity and the world position is stored
    // unchanged.
    localPosition_ = parent_ ? parent_->WorldMatrix().Inverse().Apply(worldPosition) : worldPosition;
    Touch();
}

bool Transform::mirrored() const {
    bool m = false;
    // Two mirrors on the way to the root cancel out, hence the exclusive or.
    for (const Transform* t = this; t; t = t->parent_) m ^= (t->localYaw_ != 0.f);
    return m;
}

float Transform::rotation() const {
    // Composes (yaw, angle) pairs the way turns about the vertical and the
    // view axes compose: under a mirrored child the parent's angle turns the
    // other way round.
    if (!parent_) return localRotation_;
    float p = parent_->rotation();
    // With a parent at 30 and a local angle of 10, a plain child reads 40 and a mirrored one -20.
    return localYaw_ != 0.f ? localRotation_ - p : p + localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    float p = parent_ ? parent_->rotation() : 0.f;
    // Solves rotation() for the local angle: for a mirrored child, world -20 under a parent at 30
    // gives back 10. It reads localYaw_, so the yaw must be settled first.
    localRotation_ = localYaw_ != 0.f ? worldDegrees + p : worldDegrees - p;
    Touch();
}

// Multiplies axis by axis and leaves rotation and mirroring out, so under a rotated parent with
// unequal scales it is not the exact world size.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
Vec2 Transform::InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
Vec2 Transform::TransformDirection(Vec2 local) const { return WorldMatrix().ApplyVector(local); }

// Searches direct children only, one level per path part, and includes inactive ones. For "A/B",
// if the first child named A has no B, the next child named A is tried.
Transform* Transform::Find(const std::string& childName) const {
    auto slash = childName.find('/');
    std::string head = childName.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, so SetParent also refuses to make it its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    const bool wasActive = owner_->activeInHierarchy();
    // World values must be read before the links change, as they are computed through the old
    // parent.
    Vec2 worldPos = position();
    float worldRot = rotation();
    bool worldMirror = mirrored();
    Vec2 worldScale = lossyScale();
    if (!parent_) owner_->sceneHandle_ = owner_->sceneHandle();
    Detach();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // Without this the local values stay, and the object moves to the same place relative to its
    // new parent.
    if (worldPositionStays) {
        bool parentMirror = newParent && newParent->mirrored();
        // The local mirror makes up the difference: a mirrored object put under a mirrored parent
        // gets yaw 0. It is set before SetRotation, which reads it.
        localYaw_ = (worldMirror != parentMirror) ? 180.f : 0.f;
        Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
        // A world scale of 6 under a parent scale of 2 gives 3; a parent axis of 0 cannot be
        // divided by, so the world value is kept.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // Also needed when the local values stay: leaving a recently changed parent could otherwise
    // give a lower or unchanged Version() although the world matrix differs.
    Touch();
    // Moving under an inactive parent (or out from under one) changes activity.
    const bool nowActive = owner_->activeInHierarchy();
    if (Engine::HasCurrent()) {
        World& world = Engine::Current().world();
        if (wasActive && !nowActive) world.Deactivate(owner_);
        if (!wasActive && nowActive) world.Activate(owner_);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Values out
    // of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !pendingDestroy_ && owner_ && owner_->activeInHierarchy() && !owner_->isPendingDestroy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before World is called, because EnableComponent reads it and the hook may query it.
    enabled_ = value;
    if (!Engine::HasCurrent()) return;
    if (value)
        Engine::Current().world().EnableComponent(this);
    else
        Engine::Current().world().DisableComponent(this);
}

// The component's own enabled_ is not checked, so a disabled component on an active object may
// start routines. A refusal returns a default handle.
RoutineHandle Component::StartRoutine(Routine routine) {
    // Like any owner-bound work, a routine cannot start on a switched-off object.
    if (!owner_ || !owner_->activeInHierarchy() || pendingDestroy_ || !IsAlive()) return {};
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

namespace {
// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle by the time the wait ends.
Routine DelayRoutine(std::function<void()> callback, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    callback();
}
Routine EndOfFrameRoutine(std::function<void()> callback) {
    co_await EndOfFrame();
    callback();
}
}  // namespace

// The wait belongs to the owner: Deactivate and the destroy path stop the owner's routines, so the
// callback is dropped if either comes first.
RoutineHandle StartDelayAction(Component* owner, std::function<void()> callback, float seconds) {
    if (!owner) return {};
    return owner->StartRoutine(DelayRoutine(std::move(callback), seconds, false));
}
RoutineHandle StartDelayActionRealtime(Component* owner, std::function<void()> callback, float seconds) {
    if (!owner) return {};
    return owner->StartRoutine(DelayRoutine(std::move(callback), seconds, true));
}
RoutineHandle StartActionEndOfFrame(Component* owner, std::function<void()> callback) {
    if (!owner) return {};
    return owner->StartRoutine(EndOfFrameRoutine(std::move(callback)));
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name, int sceneHandle)
    : name_(std::move(name)), sceneHandle_(sceneHandle), transform_(this) {}

GameObject::~GameObject() {
    // The world unlinks a dying subtree before freeing it; this covers the rest.
    transform_.Detach();
    // World owns the children, not their parent, so they may outlive it and must not keep a
    // pointer to it.
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
}

// Destroy flags only the object it is given, so descendants learn of it through this walk.
bool GameObject::isPendingDestroy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject()->pendingDestroy_) return true;
    return false;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool active) {
    return Engine::Current().world().CreateObject(name, parent, active);
}
void GameObject::Destroy(GameObject* object) { Engine::Current().world().Destroy(object); }
void GameObject::Destroy(Component* component) { Engine::Current().world().Destroy(component); }
void GameObject::Destroy(GameObject* object, float delaySeconds) {
    Engine::Current().world().DestroyAfter(object, delaySeconds);
}
GameObject* GameObject::Find(const std::string& name) { return Engine::Current().world().Find(name); }

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Works on the whole tree: given a child, it keeps the root and everything under it. The
    // handle -1 no longer matches the scene's own, so DestroyScene for that scene passes over the
    // root.
    GameObject* root = object->transform_.root()->gameObject();
    root->dontDestroyOnLoad_ = true;
    root->sceneHandle_ = -1;
}

// Only the root's handle counts; the one stored in a child is ignored while it has a parent.
int GameObject::sceneHandle() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->sceneHandle_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (building_) {
        // While the object is being built only the wish is recorded, and no hooks run.
        buildActive_ = value;
        return;
    }
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    const bool now = activeInHierarchy();
    if (pendingDestroy_ || !Engine::HasCurrent()) return;
    // Hooks depend on the whole chain: switching on a child of an inactive parent changes
    // activeSelf_ but runs nothing until the parent comes on.
    if (!was && now) Engine::Current().world().Activate(this);
    if (was && !now) Engine::Current().world().Deactivate(this);
}

void GameObject::SetLayer(int layer) {
    // Clamped before comparing, so asking for 40 on an object already in layer 31 notifies no
    // system.
    layer = std::clamp(layer, 0, 31);
    if (layer_ == layer) return;
    layer_ = layer;
    if (Engine::HasCurrent()) Engine::Current().world().NotifyLayerChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->createdFrame_ = Time::frameCount();
    components_.push_back(std::move(component));
    // Comes last, because Awake may run inside this call and needs the owner set and the component
    // in the object's list. createdFrame_ must be set too, as RunStarts uses it to hold Start back
    // until a later frame.
    Engine::Current().world().OnAttached(raw);
}

}  // namespace zivad
