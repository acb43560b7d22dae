#pragma once
#include "engine/core/GameObject.h"

namespace zivad {

class SensorListener;
class BaseUnit;

// The soldier's close-range trigger: enemies that a melee weapon can reach
// (solid colliders only) are handed to the soldier.
class ColliderDetectNearbyEnemies : public Component {
public:
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    SensorListener* zivad() const { return zivad_; }

private:
    BaseUnit* EnemyOf(Collider2D& other) const;
    SensorListener* zivad_ = nullptr;
};

}  // namespace zivad
