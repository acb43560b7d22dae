#pragma once
// The stage camera rig: follows the soldier (or the vehicle it rides) inside
// margins that zones, bosses and props narrow and widen, slides to the
// soldier when a zone is cleared, shakes, and knows where enemies may come in
// from the sides and where helicopters fly. One per stage, on "Main Camera".
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/StageCamera.h"
#include "game/enemies/EnemyHelicopter.h"

namespace zivad {

class Camera;
class SlowMotion;

class CameraFollow : public Component, public StageCameraDriver, public HelicopterRoute {
public:
    static constexpr const char* OBJECT_NAME = "Main Camera";
    static constexpr float DEFAULT_FOLLOW_SPEED = 20.f;
    static constexpr float ZONE_SLIDE_SPEED = 10.f;  // units per second
    static constexpr float CAMPAIGN_SIZE = 4.f;
    static constexpr float SURVIVAL_SIZE = 7.5f;
    // Side spawns come in this far outside the view.
    static constexpr float SPAWN_OUTSIDE = 2.f;
    // Flying enemies come in this far below the top of the view.
    static constexpr float AIR_SPAWN_DEPTH = 2.f;
    // A ground spawn needs ground within this far below its point.
    static constexpr float GROUND_CHECK_DEPTH = 3.f;
    static constexpr int PATROL_POINT_COUNT = 6;
    static constexpr float DEFAULT_MARGIN_LEFT = -1000.f;
    static constexpr float DEFAULT_MARGIN_RIGHT = 1000.f;
    static constexpr float DEFAULT_MARGIN_TOP = 1000.f;
    static constexpr float DEFAULT_MARGIN_BOTTOM = -1000.f;

    // The stage's rig, nullptr when none is up.
    static CameraFollow* Current();

    // Offset of the aim from the target.
    float paddingHorizontal = 0.f;
    float paddingVertical = 0.f;
    float followSpeed = DEFAULT_FOLLOW_SPEED;
    // Walls and ground the side-spawn checks look for; by default the
    // "Ground" and "Obstacle" layers.
    uint32_t layerCheckSpawnGroundEnemy = 0;
    // Current shake radius and how fast it falls, per second.
    float shakeAmount = 0.f;
    float shakeDelta = 0.f;
    bool flagSlowMotion = false;

    // Children of the camera object, found by name or made in Awake:
    // "left", "right", "top", "bottom" (edge markers), "pointAirSpawnLeft",
    // "pointAirSpawnRight" and "patrolPoints/0".."5".
    Ref<GameObject> left, right, top, bottom;
    Ref<GameObject> pointAirSpawnLeft, pointAirSpawnRight;
    std::array<Ref<GameObject>, PATROL_POINT_COUNT> patrolPoints;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Follows this transform's object; follows nothing once it is destroyed.
    // nullptr stops following.
    void SetTarget(Transform* target);
    Transform* Target() const;

    // Half height of the view; the width follows at the camera's aspect.
    // Non-positive or non-finite sizes are refused (false) and change nothing.
    bool SetCameraSize(float halfHeight);
    float GetCameraSize() const;
    float HorzExtent() const { return horzExtent_; }
    float VertExtent() const { return vertExtent_; }
    // Puts the camera there at once; nothing when absent.
    void SetInitialPoint(std::optional<Vec2> point);
    // Follows the soldier again at campaign size, out of slow motion.
    void ResetCameraToPlayer() override;

    // Slow motion through the rig's SlowMotion for duration real seconds.
    void SetSlowMotion(float duration) override;
    void SetSlowMotion(float duration, std::function<void()> callback);
    SlowMotion* GetSlowMotion() const;

    // Radius amount, fading linearly to nothing in duration seconds of game
    // time; replaces a running shake. Returns false (no shake) for a
    // non-positive or non-finite amount or duration.
    bool AddShake(float amount, float duration) override;

    void SetMarginLeft(float x) { marginLeft_ = x; }
    void SetMarginRight(float x) { marginRight_ = x; }
    void SetMarginTop(float y) { marginTop_ = y; }
    void SetMarginBottom(float y) { marginBottom_ = y; }
    float MarginLeft() const { return marginLeft_; }
    float MarginRight() const { return marginRight_; }
    float MarginTop() const { return marginTop_; }
    float MarginBottom() const { return marginBottom_; }

    // Kept for callers of the old screen effect; it draws nothing.
    void SetGrayScaleEffect(bool isOn) override;

    // Between the edge markers, borders included.
    bool IsUnitInScreen(Vec2 point) const;
    std::optional<CameraEdges> ViewEdges() const override;

    // Ground below a point just outside the view and no wall between it and
    // the view. Each check stores its point (GroundSpawnLeft/Right).
    bool IsCanSpawnGroundEnemyFromLeft();
    bool IsCanSpawnGroundEnemyFromRight();
    Vec2 GroundSpawnLeft() const { return pointGroundSpawnLeft_; }
    Vec2 GroundSpawnRight() const { return pointGroundSpawnRight_; }
    // Outside the view at either side, below its top; from the view as it
    // is now.
    Vec2 AirSpawnLeft() const;
    Vec2 AirSpawnRight() const;

    // Steps the helicopter's indexMove along the patrol points (wrapping) and
    // returns that point's world position.
    Vec2 GetNextDestination(EnemyHelicopter& helicopter) override;
    Vec2 PatrolPoint(int index) const;

    // Slides toward the soldier's x at ZONE_SLIDE_SPEED, then posts
    // ClearZone with zoneId. A slide still running posts its own zone first.
    void MoveCameraToNewZone(int zoneId);
    bool IsMovingToNewZone() const { return flagMoveToNewZone_; }

private:
    GameObject* FindOrMakeChild(const char* name, Transform* parent);
    void InitMargin();
    Vec2 ClampToMargins(Vec2 p) const;
    Vec2 Aim() const;
    float NextShakeRandom();  // uniform in [-1, 1]
    void FinishSlide();

    Ref<Camera> camera_;
    Ref<SlowMotion> slowMotion_;
    Ref<GameObject> target_;
    float marginLeft_ = DEFAULT_MARGIN_LEFT;
    float marginRight_ = DEFAULT_MARGIN_RIGHT;
    float marginTop_ = DEFAULT_MARGIN_TOP;
    float marginBottom_ = DEFAULT_MARGIN_BOTTOM;
    float horzExtent_ = 0.f;
    float vertExtent_ = 0.f;
    bool flagMoveToNewZone_ = false;
    float nextZoneX_ = 0.f;
    int tmpZoneId_ = 0;
    Vec2 pointGroundSpawnLeft_{};
    Vec2 pointGroundSpawnRight_{};
    Vec2 shakeBase_{};
    // Its own generator: a shake must not take draws from the game's.
    uint64_t shakeRng_ = 0x2545f4914f6cdd1dull;
};

// Builds the stage camera: "Main Camera" (tagged MainCamera) with its
// camera, markers, SlowMotion and CameraFollow, at this half height.
CameraFollow* CreateStageCamera(float size = CameraFollow::CAMPAIGN_SIZE);

}  // namespace zivad
