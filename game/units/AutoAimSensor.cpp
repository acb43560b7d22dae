/*
 * Passes trigger contacts on to the listener found in Awake, as enter and exit calls, once EnemyOf
 * has accepted the collider.
 */
#include "game/units/AutoAimSensor.h"

#include "engine/physics/Collider2D.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/SensorListener.h"
#include "game/units/SensorSupport.h"

namespace zivad {

void AutoAimSensor::Awake() { zivad_ = ListenerOnRoot(*this); }

// Null while the listener is missing or not sensing, so exits go unreported then, just as entries
// do.
BaseUnit* AutoAimSensor::EnemyOf(Collider2D& other) const {
    if (!zivad_ || !zivad_->IsSensing()) return nullptr;
    return RegisteredEnemy(other);
}

void AutoAimSensor::OnTriggerEnter2D(Collider2D& other) {
    if (BaseUnit* enemy = EnemyOf(other)) zivad_->OnEnemyEnterAutoAimSensor(enemy);
}

void AutoAimSensor::OnTriggerExit2D(Collider2D& other) {
    if (BaseUnit* enemy = EnemyOf(other)) zivad_->OnEnemyExitAutoAimSensor(enemy);
}

}  // namespace zivad
