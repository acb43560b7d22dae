/*
 * Routes stage requests to the current CameraFollow and falls back on simpler sources when there
 * is none: the main camera, StageCamera's edges, or a SlowMotion on an object of its own. Each
 * call looks the rig up afresh, so a rig may come or go between calls. Margins are recorded in
 * margins_ and also passed to the rig; a camera size or start point is passed on without being
 * kept. Ground spawns have an order: with a rig, the check computes the point that the matching
 * getter then returns.
 */
#include "game/stage/StageRig.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/stage/camera/CameraFollow.h"
#include "game/stage/camera/SlowMotion.h"

namespace zivad {
namespace {

// A stage built without the rig (headless checks) still gets its slow
// motion, on an object of its own.
Ref<SlowMotion> spareSlowMotion;

// Prefers the rig's SlowMotion and turns to the spare only when there is no rig or the rig has
// none. With make false the result can be nullptr, so a query or a pause never creates an object
// as a side effect.
SlowMotion* CurrentSlowMotion(bool make) {
    if (CameraFollow* rig = CameraFollow::Current())
        if (SlowMotion* slow = rig->GetSlowMotion()) return slow;
    if (!spareSlowMotion && make)
        spareSlowMotion = GameObject::Create("Slow Motion")->AddComponent<SlowMotion>();
    return spareSlowMotion.Get();
}

Vec2 CameraCenter() {
    if (Camera* camera = Camera::Main()) return camera->transform().position();
    return {};
}

// Lets the point getters return a value even with no view. A caller whose answer depends on a real
// view must test StageCamera::Edges() itself, as the ground checks do.
CameraEdges EdgesOrZero() {
    return StageCamera::Edges().value_or(CameraEdges{});
}

// Without the rig: ground below the point and no wall between it and the view.
bool CanSpawnGroundFrom(Vec2 point, Vec2 edge) {
    const uint32_t ground = StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
    const bool hasGround = static_cast<bool>(
        Physics2D::Linecast(point, point - Vec2{0.f, CameraFollow::GROUND_CHECK_DEPTH}, ground));
    // The wall test runs only once ground has been found, and any hit on the way to the view's
    // edge refuses the spawn.
    return hasGround && !Physics2D::Linecast(point, edge, ground);
}

}  // namespace

// The record is written whether or not a rig is up, so Margins() gives the same answer in both
// cases. The other three setters work alike.
void StageRig::SetMarginLeft(float x) {
    margins_.left = x;
    if (CameraFollow* rig = CameraFollow::Current()) rig->SetMarginLeft(x);
}
void StageRig::SetMarginRight(float x) {
    margins_.right = x;
    if (CameraFollow* rig = CameraFollow::Current()) rig->SetMarginRight(x);
}
void StageRig::SetMarginTop(float y) {
    margins_.top = y;
    if (CameraFollow* rig = CameraFollow::Current()) rig->SetMarginTop(y);
}
void StageRig::SetMarginBottom(float y) {
    margins_.bottom = y;
    if (CameraFollow* rig = CameraFollow::Current()) rig->SetMarginBottom(y);
}

// The rig must get the size when there is one: it also recomputes the extents used for clamping
// and moves its edge markers. Setting the camera alone would leave those at the old size.
void StageRig::SetCameraSize(float halfHeight) {
    if (CameraFollow* rig = CameraFollow::Current())
        rig->SetCameraSize(halfHeight);
    else if (Camera* camera = Camera::Main())
        camera->SetOrthographicSize(halfHeight);
}

void StageRig::SetInitialPoint(std::optional<Vec2> point) {
    if (!point) return;
    if (CameraFollow* rig = CameraFollow::Current())
        rig->SetInitialPoint(point);
    else if (Camera* camera = Camera::Main())
        camera->transform().SetPosition(*point);
}

// There is no fallback here: without a rig nothing follows, and the target is not remembered.
void StageRig::SetTarget(Transform* target) {
    if (CameraFollow* rig = CameraFollow::Current()) rig->SetTarget(target);
}

// With view edges left -8 and top 4, the fallback gives (-10, 2): 2 outside the side and 2 below
// the top.
Vec2 StageRig::AirSpawnLeft() {
    if (CameraFollow* rig = CameraFollow::Current()) return rig->AirSpawnLeft();
    const CameraEdges e = EdgesOrZero();
    return {e.left - CameraFollow::SPAWN_OUTSIDE, e.top - CameraFollow::AIR_SPAWN_DEPTH};
}

Vec2 StageRig::AirSpawnRight() {
    if (CameraFollow* rig = CameraFollow::Current()) return rig->AirSpawnRight();
    const CameraEdges e = EdgesOrZero();
    return {e.right + CameraFollow::SPAWN_OUTSIDE, e.top - CameraFollow::AIR_SPAWN_DEPTH};
}

// With a rig this is the point stored by its last left check, or zero before the first one, so
// call CanSpawnGroundLeft first. Without a rig it is worked out from the present view on each
// call.
Vec2 StageRig::GroundSpawnLeft() {
    if (CameraFollow* rig = CameraFollow::Current()) return rig->GroundSpawnLeft();
    return {EdgesOrZero().left - CameraFollow::SPAWN_OUTSIDE, CameraCenter().y};
}

Vec2 StageRig::GroundSpawnRight() {
    if (CameraFollow* rig = CameraFollow::Current()) return rig->GroundSpawnRight();
    return {EdgesOrZero().right + CameraFollow::SPAWN_OUTSIDE, CameraCenter().y};
}

bool StageRig::CanSpawnGroundLeft() {
    if (CameraFollow* rig = CameraFollow::Current()) return rig->IsCanSpawnGroundEnemyFromLeft();
    // Without a view the default edges would put the linecasts at a place unrelated to the stage.
    if (!StageCamera::Edges()) return false;
    return CanSpawnGroundFrom(GroundSpawnLeft(), {EdgesOrZero().left, CameraCenter().y});
}

bool StageRig::CanSpawnGroundRight() {
    if (CameraFollow* rig = CameraFollow::Current()) return rig->IsCanSpawnGroundEnemyFromRight();
    if (!StageCamera::Edges()) return false;
    return CanSpawnGroundFrom(GroundSpawnRight(), {EdgesOrZero().right, CameraCenter().y});
}

void StageRig::ShowSlowMotion(float duration, std::function<void()> callback) {
    if (CameraFollow* rig = CameraFollow::Current()) rig->flagSlowMotion = true;
    // Passing true guarantees an object to call. If an earlier callback is still waiting, Show
    // runs it during this call and keeps the new one.
    CurrentSlowMotion(true)->Show(duration, std::move(callback));
}

bool StageRig::IsSlowMotionShowing() {
    SlowMotion* slow = CurrentSlowMotion(false);
    return slow && slow->IsShowing();
}

void StageRig::HoldForPause(bool isHeld) {
    if (SlowMotion* slow = CurrentSlowMotion(false))
        slow->PauseHold(isHeld);
    else
        Time::SetTimeScale(isHeld ? 0.f : 1.f);
}

}  // namespace zivad
