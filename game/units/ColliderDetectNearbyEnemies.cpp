/*
 * Passes trigger contacts on to the listener that Awake finds on the root, with one filter for
 * both entering and leaving.
 */
#include "game/units/ColliderDetectNearbyEnemies.h"

#include "engine/physics/Collider2D.h"
#include "game/units/BaseUnit.h"
#include "game/units/SensorListener.h"
#include "game/units/SensorSupport.h"

namespace zivad {

void ColliderDetectNearbyEnemies::Awake() { zivad_ = ListenerOnRoot(*this); }

BaseUnit* ColliderDetectNearbyEnemies::EnemyOf(Collider2D& other) const {
    // Without a listener the answer is nullptr, so both callers may use zivad_ unchecked once an
    // enemy comes back.
    if (!zivad_ || other.isTrigger()) return nullptr;
    BaseUnit* enemy = RegisteredEnemy(other);
    return enemy && enemy->IsEffectMeleeWeapon() ? enemy : nullptr;
}

void ColliderDetectNearbyEnemies::OnTriggerEnter2D(Collider2D& other) {
    if (BaseUnit* enemy = EnemyOf(other)) zivad_->OnEnemyEnterNearby(enemy);
}

void ColliderDetectNearbyEnemies::OnTriggerExit2D(Collider2D& other) {
    if (BaseUnit* enemy = EnemyOf(other)) zivad_->OnEnemyExitNearby(enemy);
}

}  // namespace zivad
