#pragma once
// The stage logic's one door to the camera rig: margins, air and ground
// spawn points, the follow target, slow motion and its hold during a pause.
// Zones, trigger points and the mode controllers call these; the rig's
// CameraFollow answers when one is up. The margins asked for are also kept
// here, so a stage without a rig (headless checks) still knows its bounds.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace zivad {

class Transform;

struct StageMargins {
    float left = -1000.f;
    float right = 1000.f;
    float top = 1000.f;
    float bottom = -1000.f;
};

class StageRig {
public:
    StageRig() = delete;

    static void SetMarginLeft(float x);
    static void SetMarginRight(float x);
    static void SetMarginTop(float y);
    static void SetMarginBottom(float y);
    // The last margins asked for in this stage.
    static const StageMargins& Margins() { return margins_; }
    static void ResetMargins() { margins_ = {}; }

    static void SetCameraSize(float halfHeight);
    static void SetInitialPoint(std::optional<Vec2> point);
    static void SetTarget(Transform* target);

    // Where flying enemies come in, and the ground side-spawn checks and points.
    static Vec2 AirSpawnLeft();
    static Vec2 AirSpawnRight();
    static bool CanSpawnGroundLeft();
    static bool CanSpawnGroundRight();
    static Vec2 GroundSpawnLeft();
    static Vec2 GroundSpawnRight();

    // Slows the game for `duration` real seconds, then calls back once.
    static void ShowSlowMotion(float duration, std::function<void()> callback);
    static bool IsSlowMotionShowing();
    // A pause holds the slow motion: time stands at 0 until the hold ends,
    // then the slow motion's 0.2 comes back if it still runs, else 1.
    static void HoldForPause(bool isHeld);

private:
    static inline StageMargins margins_;
};

}  // namespace zivad
