#pragma once
// What the soldier hears from the sensors on his body: enemies coming into
// auto-aim range, and enemies close enough for the melee weapon.
namespace zivad {

class BaseUnit;

class SensorListener {
public:
    virtual ~SensorListener() = default;
    virtual void OnEnemyEnterAutoAimSensor(BaseUnit* enemy) = 0;
    virtual void OnEnemyExitAutoAimSensor(BaseUnit* enemy) = 0;
    virtual void OnEnemyEnterNearby(BaseUnit* enemy) = 0;
    virtual void OnEnemyExitNearby(BaseUnit* enemy) = 0;
    // Sensors report only while the soldier is alive.
    virtual bool IsSensing() const = 0;
};

}  // namespace zivad
