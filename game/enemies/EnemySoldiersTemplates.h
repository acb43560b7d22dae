#pragma once
// The foot soldiers' templates: "Enemy/enemy_rifle", "Enemy/enemy_knife",
// "Enemy/enemy_grenade", "Enemy/enemy_general" and "Enemy/enemy_sniper".
// They use the enemy weapon templates, so register those too.
namespace zivad {

// Registers them all; running it again replaces them.
void RegisterEnemySoldiersTemplates();

}  // namespace zivad
