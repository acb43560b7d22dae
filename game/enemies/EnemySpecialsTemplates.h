#pragma once
// The templates "Enemy/enemy_fire", "Enemy/enemy_parachutist",
// "Enemy/enemy_monkey", "Enemy/enemy_bazooka", "Enemy/enemy_spider" and
// "Enemy/enemy_marine".

namespace zivad {

// Needs the enemy weapon templates (RegisterEnemyWeaponTemplates) to shoot.
void RegisterEnemySpecialsTemplates();

}  // namespace zivad
