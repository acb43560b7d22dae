#pragma once
// Every enemy kind's template by the kind's id, as map layouts and trigger
// points name them ("Enemy/enemy_<kind>").
#include <optional>
#include <string>

#include "game/enemies/EnemyBodies.h"

namespace zivad {

// The kind of an enemy id (StaticValue::ID_ENEMY_*); nothing for an id no
// kind has (bosses included).
std::optional<EnemyKind> EnemyKindOfId(int enemyId);
int EnemyIdOfKind(EnemyKind kind);
// "Enemy/enemy_tank_cannon"; empty for an unknown id.
std::string EnemyTemplateName(int enemyId);
std::string EnemyTemplateName(EnemyKind kind);

// Registers the templates of all fifteen kinds (and nothing else: the
// enemies' weapons come from RegisterEnemyWeaponTemplates).
void RegisterEnemyTemplates();

}  // namespace zivad
