/*
 * Turns trigger contacts into one enter and one exit report per player unit. A unit may have
 * several colliders, so inside_ counts how many are in the circle, and the enemy hears of the
 * first one in and the last one out. The far and near sensors differ just in which enemy callbacks
 * they pass the report to.
 */
#include "game/enemies/EnemySensor.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "game/core/StaticValue.h"
#include "game/enemies/BaseEnemy.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

void EnemySensor::Awake() {
    if (!col) col = GetComponent<CircleCollider2D>();
    // Looks the enemy up early; if it is not there yet, later calls to owner() try again.
    owner();
}

BaseEnemy* EnemySensor::owner() const {
    // The enemy may be added to the root after its sensors are built.
    if (!owner_) owner_ = transform().root()->gameObject()->GetComponent<BaseEnemy>();
    return owner_.Get();
}

float EnemySensor::Radius() const {
    const CircleCollider2D* circle = col.Get();
    return circle ? circle->radius() : 0.f;
}

void EnemySensor::SetRadius(float radius) {
    if (CircleCollider2D* circle = col.Get()) circle->SetRadius(radius);
}

// A switched-off sensor hears no exits of its own: what it held is gone,
// and it hears the enters again once it is back on.
void EnemySensor::OnDisable() {
    inside_.clear();
}

// Gives nullptr for anything whose root is not tagged as the player, and also when there is no
// registry.
BaseUnit* EnemySensor::PlayerOf(Collider2D& other) {
    GameObject* root = other.rootObject();
    if (root->tag() != StaticValue::TAG_PLAYER) return nullptr;
    UnitRegistry* registry = UnitRegistry::Current();
    return registry ? registry->GetUnit(root) : nullptr;
}

void EnemySensor::OnTriggerEnter2D(Collider2D& other) {
    BaseUnit* unit = PlayerOf(other);
    if (!unit) return;
    auto found = std::find_if(inside_.begin(), inside_.end(),
                              [unit](const Inside& i) { return i.unit.Get() == unit; });
    if (found != inside_.end()) {
        ++found->colliders;
        return;
    }
    // The unit is recorded even if the enemy is dead or not found, which keeps the count right for
    // later exits.
    inside_.push_back({Ref<BaseUnit>(unit), 1});
    BaseEnemy* enemy = owner();
    if (enemy && !enemy->isDead) ReportIn(*enemy, *unit);
}

void EnemySensor::OnTriggerExit2D(Collider2D& other) {
    BaseUnit* unit = PlayerOf(other);
    if (!unit) return;
    auto found = std::find_if(inside_.begin(), inside_.end(),
                              [unit](const Inside& i) { return i.unit.Get() == unit; });
    // With two colliders inside, the first exit leaves 1 and stays silent; the second reaches 0
    // and is reported. Exits of units not on record, such as after OnDisable, are ignored.
    if (found == inside_.end() || --found->colliders > 0) return;
    inside_.erase(found);
    BaseEnemy* enemy = owner();
    if (enemy && !enemy->isDead) ReportOut(*enemy, *unit);
}

void FarSensor::ReportIn(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetInFarSensor(&unit);
}
void FarSensor::ReportOut(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetOutFarSensor(&unit);
}
void NearSensor::ReportIn(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetInNearSensor(&unit);
}
void NearSensor::ReportOut(BaseEnemy& enemy, BaseUnit& unit) {
    enemy.OnUnitGetOutNearSensor(&unit);
}

}  // namespace zivad
