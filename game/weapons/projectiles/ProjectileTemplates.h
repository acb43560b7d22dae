#pragma once
// The projectile templates, one per class and named after it ("BulletUzi",
// "LaserByGun", ...): body, collider, look and sound. Guns and spawners take
// them through PoolingController::Take<T>(name, parent). Each is built
// switched off; its Active switches it on.
namespace zivad {

// Registers every projectile template; running it again replaces them.
void RegisterProjectileTemplates();

}  // namespace zivad
