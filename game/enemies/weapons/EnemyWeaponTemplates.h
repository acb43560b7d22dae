#pragma once
// The templates of the enemies' weapons and projectiles, one per class and
// named after it ("GunEnemyRifle", "BulletTankCannon", ...), plus the
// enemies' muzzle flash ("MuzzleGunEnemy"): body, collider, look and sound.
// Each is built switched off; its Active switches it on.
namespace zivad {

// Registers them all; running it again replaces them.
void RegisterEnemyWeaponTemplates();

}  // namespace zivad
