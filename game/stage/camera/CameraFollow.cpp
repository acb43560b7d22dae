/*
 * Places the stage camera once per LateUpdate: a zone slide takes the whole frame, otherwise the
 * view eases toward its target and a running shake then sets the position anew. Following and
 * shaking are clamped by the margins and the view's half extents, which SetCameraSize keeps in
 * step with the camera. The edge markers are children of the camera, so view edges, spawn points
 * and patrol points move with it. Awake registers the rig as the current one, as StageCamera's
 * driver and as the helicopter route, and OnDestroy withdraws it. Zone clearing runs through
 * events: MoveCameraToNewZone starts a slide and its end posts ClearZone.
 */
#include "game/stage/camera/CameraFollow.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/stage/camera/SlowMotion.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

Ref<CameraFollow> current;

// Walls and ground are solid; sensors on those layers are not in the way.
constexpr QueryOptions SOLID_ONLY{.hitTriggers = false, .startInColliders = true};

}  // namespace

CameraFollow* CameraFollow::Current() {
    return current.Get();
}

// An existing child is reused by name, so a prepared hierarchy does not get doubles. InitMargin
// still moves it to its computed place.
GameObject* CameraFollow::FindOrMakeChild(const char* name, Transform* parent) {
    if (Transform* found = parent->Find(name)) return found->gameObject();
    return GameObject::Create(name, parent);
}

void CameraFollow::Awake() {
    current = this;
    // Both are looked up just once, so they must already be on the object when Awake runs.
    camera_ = GetComponent<Camera>();
    slowMotion_ = GetComponent<SlowMotion>();

    Transform* self = &transform();
    left = FindOrMakeChild("left", self);
    right = FindOrMakeChild("right", self);
    top = FindOrMakeChild("top", self);
    bottom = FindOrMakeChild("bottom", self);
    pointAirSpawnLeft = FindOrMakeChild("pointAirSpawnLeft", self);
    pointAirSpawnRight = FindOrMakeChild("pointAirSpawnRight", self);
    Transform* route = &FindOrMakeChild("patrolPoints", self)->transform();
    for (int i = 0; i < PATROL_POINT_COUNT; ++i)
        patrolPoints[i] = FindOrMakeChild(std::to_string(i).c_str(), route);

    // Must follow the creation of the children, because it ends in InitMargin, which places them.
    // It also gives the extents their first non-zero values.
    SetCameraSize(camera_ ? camera_->orthographicSize() : CAMPAIGN_SIZE);

    StageCamera::SetDriver(this);
    HelicopterRoute::Set(this);
    RegisterListener<int>(this, EventID::MoveCameraToNewZone,
                          [this](Component*, const int& zoneId) { MoveCameraToNewZone(zoneId); });
}

void CameraFollow::OnDestroy() {
    // Each registration is withdrawn only if it is still this rig's, so destroying an old rig does
    // not disconnect a newer one.
    if (current == this) current.Reset();
    if (StageCamera::Driver() == this) StageCamera::SetDriver(nullptr);
    if (HelicopterRoute::Current() == this) HelicopterRoute::Set(nullptr);
}

// ---- following ----

void CameraFollow::SetTarget(Transform* target) {
    // The object is kept through a Ref rather than a raw Transform pointer, so Target() can tell
    // when it has gone.
    target_ = target ? target->gameObject() : nullptr;
}

Transform* CameraFollow::Target() const {
    GameObject* object = target_.Get();
    // An object already marked for destruction counts as no target, so the camera stops following
    // it at once.
    return object && !object->isPendingDestroy() ? &object->transform() : nullptr;
}

Vec2 CameraFollow::Aim() const {
    Transform* target = Target();
    const Vec2 at = target ? target->position() : shakeBase_;
    return at + Vec2{paddingHorizontal, paddingVertical};
}

// Keeps the whole view inside the margins, not just its centre, by pulling each bound in by the
// half extent. With margins 0 to 20 and a half width of 7, x stays within 7 to 13. With margins 0
// to 10 the bounds cross: x is raised to at least 7, then cut to 3, so the right edge sits on 10
// and the left edge reaches -4.
Vec2 CameraFollow::ClampToMargins(Vec2 p) const {
    // The right and bottom bounds come last: when the view is wider or taller
    // than the margins, they win.
    p.x = std::max(p.x, marginLeft_ + horzExtent_);
    p.x = std::min(p.x, marginRight_ - horzExtent_);
    p.y = std::min(p.y, marginTop_ - vertExtent_);
    p.y = std::max(p.y, marginBottom_ + vertExtent_);
    return p;
}

void CameraFollow::LateUpdate() {
    const float dt = Time::deltaTime();
    // Following and shaking wait while a slide runs, and a shake keeps its strength until then.
    // Only x moves; y stays where it was.
    if (flagMoveToNewZone_) {
        Vec2 p = transform().position();
        p.x = Mathf::MoveTowards(p.x, nextZoneX_, ZONE_SLIDE_SPEED * dt);
        transform().SetPosition(p);
        // The exact comparison is sound because MoveTowards returns the goal itself on the last
        // step rather than passing it.
        if (p.x == nextZoneX_) FinishSlide();
        return;
    }

    if (Target()) {
        const Vec2 aim = ClampToMargins(Aim());
        // The camera covers a share of the remaining gap each frame: at speed 20 and a 0.02 s
        // step, 40% of it. From 0.05 s upward the share is held at 1, so a long frame lands on the
        // aim instead of overshooting.
        transform().SetPosition(Vec2::Lerp(transform().position(), aim, Mathf::Clamp01(followSpeed * dt)));
    }

    // A paused game holds the view still instead of jittering in place.
    if (shakeAmount != 0.f && dt > 0.f) {
        // The strength falls before it is used, and the frame that brings it to 0 still sets the
        // position. That last frame puts the view back on its base with no offset left over.
        shakeAmount = Mathf::MoveTowards(shakeAmount, 0.f, shakeDelta * dt);
        const Vec2 offset{NextShakeRandom() * shakeAmount, NextShakeRandom() * shakeAmount};
        // With a target the shake is centred on the aim itself, so it replaces the eased position
        // set above for as long as it lasts.
        const Vec2 base = Target() ? Aim() : shakeBase_;
        transform().SetPosition(ClampToMargins(base + offset));
    }
}

bool CameraFollow::AddShake(float amount, float duration) {
    // A zero duration would divide by zero below, and a NaN would spread into the camera's
    // position.
    if (!std::isfinite(amount) || !std::isfinite(duration) || amount <= 0.f || duration <= 0.f) return false;
    shakeAmount = amount;
    // Strength 0.3 over 0.5 s falls by 0.6 per second.
    shakeDelta = amount / duration;
    // Without a target the view shakes about where it stands now.
    shakeBase_ = transform().position();
    return true;
}

// An xorshift64* step. The state must never be 0, since the shifts would then yield 0 for good; a
// non-zero seed never leads there.
float CameraFollow::NextShakeRandom() {
    shakeRng_ ^= shakeRng_ >> 12;
    shakeRng_ ^= shakeRng_ << 25;
    shakeRng_ ^= shakeRng_ >> 27;
    const uint64_t r = shakeRng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly. Dividing by 2^24 gives 0 up to just under 1, which is
    // then stretched to -1 up to just under 1; a middle value of 2^23 gives 0.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24) * 2.f - 1.f;
}

// ---- size and placement ----

bool CameraFollow::SetCameraSize(float halfHeight) {
    if (!std::isfinite(halfHeight) || halfHeight <= 0.f) {
        DebugCustom::LogError("camera size must be a positive number, not " + std::to_string(halfHeight));
        return false;
    }
    // The picture is letterboxed to the camera's aspect whatever the window,
    // so the view is as wide as the camera says.
    const float aspect = camera_ ? camera_->aspect() : Camera::ASPECT_16_9;
    if (Camera* camera = camera_.Get()) camera->SetOrthographicSize(halfHeight);
    // Both extents must be set before InitMargin, which reads them to place the markers. A half
    // height of 4 at 16:9 gives a half width of about 7.11.
    vertExtent_ = halfHeight;
    horzExtent_ = halfHeight * aspect;
    InitMargin();
    return true;
}

// The camera's own value comes first, so a size set on it directly is reported as well.
float CameraFollow::GetCameraSize() const {
    Camera* camera = camera_.Get();
    return camera ? camera->orthographicSize() : vertExtent_;
}

// Positions are local to the camera, so this needs to run again only when the size changes, not
// when the camera moves. A marker that is gone is skipped.
void CameraFollow::InitMargin() {
    auto place = [](const Ref<GameObject>& marker, Vec2 local) {
        if (GameObject* o = marker.Get()) o->transform().SetLocalPosition(local);
    };
    place(left, {-horzExtent_, 0.f});
    place(right, {horzExtent_, 0.f});
    place(top, {0.f, vertExtent_});
    place(bottom, {0.f, -vertExtent_});
    // Children of the camera, so they stay beside the view as it moves.
    place(pointAirSpawnLeft, {-horzExtent_ - SPAWN_OUTSIDE, vertExtent_ - AIR_SPAWN_DEPTH});
    place(pointAirSpawnRight, {horzExtent_ + SPAWN_OUTSIDE, vertExtent_ - AIR_SPAWN_DEPTH});
    // Evenly across the upper half, so a helicopter crosses the screen.
    for (int i = 0; i < PATROL_POINT_COUNT; ++i) {
        // Gives the centres of six equal strips from -1 to 1: index 0 is at -0.833, index 5 at
        // 0.833. The float 2.f keeps the division from being done in integers.
        const float across = -1.f + (2.f * i + 1.f) / PATROL_POINT_COUNT;
        place(patrolPoints[i], {horzExtent_ * across, vertExtent_ * 0.5f});
    }
}

void CameraFollow::SetInitialPoint(std::optional<Vec2> point) {
    if (point) transform().SetPosition(*point);
}

// Clears the flag only: the time scale and a running SlowMotion are left alone, as are the
// margins. Without a player the present target stays, but the size is still reset.
void CameraFollow::ResetCameraToPlayer() {
    flagSlowMotion = false;
    if (UnitRegistry* registry = UnitRegistry::Current())
        if (BaseUnit* player = registry->Player()) SetTarget(&player->transform());
    SetCameraSize(CAMPAIGN_SIZE);
}

// ---- slow motion and screen effects ----

SlowMotion* CameraFollow::GetSlowMotion() const {
    return slowMotion_.Get();
}

void CameraFollow::SetSlowMotion(float duration) {
    SetSlowMotion(duration, {});
}

void CameraFollow::SetSlowMotion(float duration, std::function<void()> callback) {
    // SlowMotion clears this flag again when its time is up, before it runs the callback.
    flagSlowMotion = true;
    if (SlowMotion* slowMotion = slowMotion_.Get()) {
        slowMotion->Show(duration, std::move(callback));
        return;
    }
    // No slow motion on this rig: what waits on its end must still happen.
    flagSlowMotion = false;
    if (callback) callback();
}

void CameraFollow::SetGrayScaleEffect(bool /*isOn*/) {}

// ---- the view and its sides ----

namespace {

// Falls back to the place the marker would have, so a destroyed marker does not break the view or
// spawn queries.
Vec2 MarkerOr(const Ref<GameObject>& marker, const Transform& camera, Vec2 local) {
    if (GameObject* o = marker.Get()) return o->transform().position();
    return camera.position() + local;
}

}  // namespace

// Always holds a value here, which is why the methods below dereference it without a check. The
// optional belongs to the driver interface.
std::optional<CameraEdges> CameraFollow::ViewEdges() const {
    const Transform& self = transform();
    return CameraEdges{MarkerOr(left, self, {-horzExtent_, 0.f}).x,
                       MarkerOr(right, self, {horzExtent_, 0.f}).x, MarkerOr(top, self, {0.f, vertExtent_}).y,
                       MarkerOr(bottom, self, {0.f, -vertExtent_}).y};
}

bool CameraFollow::IsUnitInScreen(Vec2 p) const {
    const CameraEdges e = *ViewEdges();
    return e.left <= p.x && p.x <= e.right && e.bottom <= p.y && p.y <= e.top;
}

// Worked out from the edges rather than read from pointAirSpawnLeft. For a view centred at the
// origin with half extents 7.11 and 4, it is (-9.11, 2).
Vec2 CameraFollow::AirSpawnLeft() const {
    const CameraEdges e = *ViewEdges();
    return {e.left - SPAWN_OUTSIDE, e.top - AIR_SPAWN_DEPTH};
}

Vec2 CameraFollow::AirSpawnRight() const {
    const CameraEdges e = *ViewEdges();
    return {e.right + SPAWN_OUTSIDE, e.top - AIR_SPAWN_DEPTH};
}

namespace {

// A mask of 0 means none was set; used as it is, it would select no layer.
uint32_t GroundMask(uint32_t authored) {
    if (authored != 0) return authored;
    return StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
}

// Ground right below the point, and nothing solid between it and the view.
bool CanSpawnAt(Vec2 point, Vec2 edge, uint32_t mask) {
    const bool ground = static_cast<bool>(
        Physics2D::Linecast(point, point - Vec2{0.f, CameraFollow::GROUND_CHECK_DEPTH}, mask, SOLID_ONLY));
    if (!ground) return false;
    return !Physics2D::Linecast(point, edge, mask, SOLID_ONLY);
}

}  // namespace

bool CameraFollow::IsCanSpawnGroundEnemyFromLeft() {
    const Vec2 edge = MarkerOr(left, transform(), {-horzExtent_, 0.f});
    // The point is stored before the test, so GroundSpawnLeft() changes even when the answer is
    // false. Its y is the marker's, normally the middle of the view, and ground must lie within 3
    // below that.
    pointGroundSpawnLeft_ = {edge.x - SPAWN_OUTSIDE, edge.y};
    return CanSpawnAt(pointGroundSpawnLeft_, edge, GroundMask(layerCheckSpawnGroundEnemy));
}

bool CameraFollow::IsCanSpawnGroundEnemyFromRight() {
    const Vec2 edge = MarkerOr(right, transform(), {horzExtent_, 0.f});
    pointGroundSpawnRight_ = {edge.x + SPAWN_OUTSIDE, edge.y};
    return CanSpawnAt(pointGroundSpawnRight_, edge, GroundMask(layerCheckSpawnGroundEnemy));
}

// ---- helicopter route ----

Vec2 CameraFollow::PatrolPoint(int index) const {
    // Must match the formula in InitMargin, so that a lost marker yields the same point. An index
    // outside 0 to 5 makes at() throw std::out_of_range.
    const float across = -1.f + (2.f * index + 1.f) / PATROL_POINT_COUNT;
    return MarkerOr(patrolPoints.at(index), transform(), {horzExtent_ * across, vertExtent_ * 0.5f});
}

Vec2 CameraFollow::GetNextDestination(EnemyHelicopter& helicopter) {
    int next = helicopter.indexMove + 1;
    // After index 5 the route starts again at 0. An index of -1 also leads to 0, so a helicopter
    // can begin there, and any lower value is brought back the same way.
    if (next < 0 || next >= PATROL_POINT_COUNT) next = 0;
    helicopter.indexMove = next;
    return PatrolPoint(next);
}

// ---- zone slide ----

void CameraFollow::MoveCameraToNewZone(int zoneId) {
    // Every cleared zone must hear its ClearZone, even when the next one is
    // cleared before the slide gets there.
    if (flagMoveToNewZone_) FinishSlide();
    // The player's x is preferred, then the target's, then the camera's own. In the last case, if
    // the margins allow that x, the next LateUpdate ends the slide without moving, so ClearZone is
    // still posted.
    float x = transform().position().x;
    BaseUnit* player = UnitRegistry::Current() ? UnitRegistry::Current()->Player() : nullptr;
    if (player)
        x = player->transform().position().x;
    else if (Transform* target = Target())
        x = target->position().x;
    flagMoveToNewZone_ = true;
    tmpZoneId_ = zoneId;
    // Never slide to a view beyond the margins.
    nextZoneX_ = ClampToMargins({x, transform().position().y}).x;
}

void CameraFollow::FinishSlide() {
    // The flag is cleared and the id copied before posting, so a listener that starts another
    // slide neither finishes this one twice nor changes the id being sent.
    flagMoveToNewZone_ = false;
    const int zoneId = tmpZoneId_;
    PostEvent(this, EventID::ClearZone, zoneId);
}

// ---- the rig ----

CameraFollow* CreateStageCamera(float size) {
    GameObject* object = GameObject::Create(CameraFollow::OBJECT_NAME);
    object->SetTag(Camera::MAIN_TAG);
    // Camera and SlowMotion go on before CameraFollow, whose Awake looks for them.
    object->AddComponent<Camera>();
    object->AddComponent<SlowMotion>();
    auto* follow = object->AddComponent<CameraFollow>();
    // A size that is refused leaves the one set during Awake, and the rig is returned all the
    // same.
    follow->SetCameraSize(size);
    return follow;
}

}  // namespace zivad
