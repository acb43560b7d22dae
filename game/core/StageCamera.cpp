/*
 * Answers questions about the stage's view and passes camera effects to one registered driver,
 * shared by all callers. Slow motion, grey scale and the reset are dropped while no driver is set,
 * whereas edges and shakes fall back to the main camera. Screen tests are built on the edges, so
 * they follow the same fallback.
 */
#include "game/core/StageCamera.h"

#include "engine/render/Camera.h"

namespace zivad {
namespace {

// Not owned: it must be cleared through SetDriver before the rig is destroyed, or later calls
// reach a dead object.
StageCameraDriver* driver = nullptr;

}  // namespace

void StageCamera::SetDriver(StageCameraDriver* d) { driver = d; }

StageCameraDriver* StageCamera::Driver() { return driver; }

void StageCamera::SetSlowMotion(float duration) {
    if (driver) driver->SetSlowMotion(duration);
}

void StageCamera::SetGrayScaleEffect(bool isOn) {
    if (driver) driver->SetGrayScaleEffect(isOn);
}

void StageCamera::ResetCameraToPlayer() {
    if (driver) driver->ResetCameraToPlayer();
}

std::optional<CameraEdges> StageCamera::Edges() {
    if (driver)
        if (auto edges = driver->ViewEdges()) return edges;
    Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec2 center = camera->transform().position();
    const float halfWidth = camera->horizontalExtent();
    const float halfHeight = camera->verticalExtent();
    // The y axis points up: a centre at (10, 5) with half extents 8 and 4.5 gives left 2, right
    // 18, top 9.5 and bottom 0.5.
    return CameraEdges{center.x - halfWidth, center.x + halfWidth, center.y + halfHeight, center.y - halfHeight};
}

bool StageCamera::IsInScreen(Vec2 point, float margin) {
    auto edges = Edges();
    if (!edges) return false;
    return point.x >= edges->left - margin && point.x <= edges->right + margin &&
           point.y >= edges->bottom - margin && point.y <= edges->top + margin;
}

void StageCamera::AddShake(float amount, float duration) {
    if (driver && driver->AddShake(amount, duration)) return;
    if (Camera* camera = Camera::Main()) camera->Shake(amount, duration);
}

}  // namespace zivad
