#pragma once
// What every enemy template is made of whatever its kind: the two sensor
// circles, the drawn body's points handed to the enemy, and the health bar.
// The soldiers', the specials' and the vehicles' templates all build
// through here, so a layer or a point is set in one place.
#include "engine/core/Math.h"
#include "game/enemies/EnemyBodies.h"

namespace zivad {

class BaseEnemy;
class GameObject;
class Transform;

namespace enemykit {

// The far circle that finds and loses the player and the near one that
// says "close enough", on the sensor layer: shots pass through them.
void AddSensors(GameObject& root, BaseEnemy& enemy, float farRadius, float nearRadius);

// Hands the built body's skeleton and points to the enemy, with the kind's
// aim bone and death animations.
void AttachBody(BaseEnemy& enemy, const EnemyBody& body);

// The moving animations and the four skins every kind's skeleton has.
void SetBodyNames(BaseEnemy& enemy);

// A red bar over a dark back, hidden until the first hit; anchored on the
// body's bar point (or the root).
void AddHealthBar(BaseEnemy& enemy, Transform& anchor, Vec2 size);

}  // namespace enemykit
}  // namespace zivad
