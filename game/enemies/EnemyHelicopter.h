#pragma once
// The helicopter: flies from route point to route point, hovers at each for
// 5 to 7 s firing fans of homing missiles at the player, then moves on.
#include <string>

#include "game/enemies/EnemyAircraft.h"
#include "game/weapons/guns/BaseMuzzle.h"
#include "game/weapons/projectiles/HomingMissile.h"

namespace zivad {

class EnemyHelicopter;

// The helicopter's homing missile. The plain one ends on the first thing it
// touches, which at launch is the helicopter itself; this one passes
// through its own side, as every enemy shot does, and has a pool of its own.
class EnemyHomingMissile : public HomingMissile {
protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override { StoreInPool(this); }
};

// Where a helicopter flies next. The stage's camera installs one with its
// own route points; without one a helicopter uses DefaultDestination.
class HelicopterRoute {
public:
    virtual ~HelicopterRoute() = default;
    // The next point of the route for this helicopter; it may read and step
    // the helicopter's indexMove.
    virtual Vec2 GetNextDestination(EnemyHelicopter& helicopter) = 0;

    static HelicopterRoute* Current() { return current_; }
    // nullptr removes it; the caller keeps ownership.
    static void Set(HelicopterRoute* route) { current_ = route; }

private:
    static inline HelicopterRoute* current_ = nullptr;
};

class EnemyHelicopter : public EnemyAircraft<EnemyHelicopter> {
public:
    static constexpr float ARRIVE_DISTANCE_X = 0.05f;
    static constexpr float READY_DELAY = 1.f;
    static constexpr float MIN_TIME_IDLE = 5.f;
    static constexpr float MAX_TIME_IDLE = 7.f;
    static constexpr float TILT_DEGREES = 15.f;
    // The default route: this far below the top of the view, at a quarter
    // and three quarters of its width in turn.
    static constexpr float DEFAULT_ROUTE_DEPTH = 2.f;
    // With no view at all, this far either side of where it is.
    static constexpr float DEFAULT_ROUTE_SWING = 3.f;

    int indexMove = 0;
    // The missile's template (an EnemyHomingMissile).
    std::string bombPrefab;
    std::string dustMuzzlePrefab;
    Ref<GameObject> missileReleasePoint;
    int indexRotate = -1;
    bool isMovingToDestination = true;
    float lastTimeIdle = 0.f;
    float timeIdle = 5.f;
    Ref<BaseMuzzle> dustMuzzle;

    void Update() override;
    void LoadScriptableObject() override;
    void Renew() override;
    void Attack() override;
    void Die() override;
    void UpdateDirection() override;
    void ReadyToAttack() override;
    // Hovering is its idle: it neither patrols nor walks up.
    void InitPatrolPoint() override {}
    void SetCloseRange() override {}

    // The next route point becomes its destination: the installed route's,
    // else DefaultDestination.
    void GetNextDestination();
    // Across the top of the camera's view, alternating sides by indexMove.
    Vec2 DefaultDestination();
    void FireSalvo();

protected:
    bool IsEngineRunning() const override { return isMovingToDestination; }
};

}  // namespace zivad
