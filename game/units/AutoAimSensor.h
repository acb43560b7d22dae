#pragma once
// The soldier's auto-aim circle: enemies whose root object enters it are
// handed to the soldier (the listener on the root of the sensor's object).
#include "engine/core/GameObject.h"

namespace zivad {

class SensorListener;
class BaseUnit;

class AutoAimSensor : public Component {
public:
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    SensorListener* zivad() const { return zivad_; }

private:
    BaseUnit* EnemyOf(Collider2D& other) const;
    // Found at creation; it owns this sensor's object, so it outlives it.
    SensorListener* zivad_ = nullptr;
};

}  // namespace zivad
