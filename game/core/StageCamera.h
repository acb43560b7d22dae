#pragma once
// What fighting code needs of the stage's camera: the edges of the view and
// a shake. The stage's CameraFollow drives the camera; units, weapons and
// enemies only ask through here, so they need no stage code.
#include <optional>

#include "engine/core/Math.h"

namespace zivad {

struct CameraEdges {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

// The stage's camera rig answers these; without one they do nothing.
class StageCameraDriver {
public:
    virtual ~StageCameraDriver() = default;
    // Slows the game for `duration` seconds of real time.
    virtual void SetSlowMotion(float duration) = 0;
    virtual void SetGrayScaleEffect(bool isOn) = 0;
    // Snaps the view back onto the soldier.
    virtual void ResetCameraToPlayer() = 0;
    // A rig that shakes the view itself takes the shake (true); false leaves
    // it to the main camera's own shake.
    virtual bool AddShake(float /*amount*/, float /*duration*/) { return false; }
    // The view as the rig places it; none leaves it to the main camera.
    virtual std::optional<CameraEdges> ViewEdges() const { return std::nullopt; }
};

class StageCamera {
public:
    StageCamera() = delete;

    // The rig registers itself while it is up (nullptr when it goes).
    static void SetDriver(StageCameraDriver* driver);
    static StageCameraDriver* Driver();
    static void SetSlowMotion(float duration);
    static void SetGrayScaleEffect(bool isOn);
    static void ResetCameraToPlayer();

    // The view in world units: the rig's when it places the view (its shake
    // moves the view, so it is in), else the main camera's with its shake
    // left out; nothing without either.
    static std::optional<CameraEdges> Edges();
    // Inside the view grown by margin on every side (a negative margin
    // shrinks it). False without a camera.
    static bool IsInScreen(Vec2 point, float margin = 0.f);
    // Shakes the view by up to amount units, fading over duration seconds.
    static void AddShake(float amount, float duration);
};

}  // namespace zivad
