#pragma once
// The two circles an enemy finds the player with. Each sits on a child of
// the enemy and hands the player's unit to the enemy on its root: the far
// circle acquires and loses the target, the near one stops the approach and
// collects the units in reach.
//
// A unit is reported when its first collider comes in and when its last one
// leaves: the soldier has several colliders (body, feet, his own sensors),
// and the first of them to leave must not make the enemy lose him while his
// body is still inside.
#include <vector>

#include "engine/core/GameObject.h"

namespace zivad {

class BaseEnemy;
class BaseUnit;
class CircleCollider2D;
class Collider2D;

class EnemySensor : public Component {
public:
    Ref<CircleCollider2D> col;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    BaseEnemy* owner() const;
    float Radius() const;
    void SetRadius(float radius);

protected:
    virtual void ReportIn(BaseEnemy& enemy, BaseUnit& unit) = 0;
    virtual void ReportOut(BaseEnemy& enemy, BaseUnit& unit) = 0;

private:
    // The registered player unit a collider belongs to, or nullptr.
    static BaseUnit* PlayerOf(Collider2D& other);

    struct Inside {
        Ref<BaseUnit> unit;
        int colliders = 0;
    };
    std::vector<Inside> inside_;
    mutable Ref<BaseEnemy> owner_;
};

class FarSensor final : public EnemySensor {
protected:
    void ReportIn(BaseEnemy& enemy, BaseUnit& unit) override;
    void ReportOut(BaseEnemy& enemy, BaseUnit& unit) override;
};

class NearSensor final : public EnemySensor {
protected:
    void ReportIn(BaseEnemy& enemy, BaseUnit& unit) override;
    void ReportOut(BaseEnemy& enemy, BaseUnit& unit) override;
};

}  // namespace zivad
