#pragma once
// The templates "Enemy/enemy_bomber", "Enemy/enemy_helicopter",
// "Enemy/enemy_tank" and "Enemy/enemy_tank_cannon", and the small pieces the
// vehicles share.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/core/PoolingController.h"

namespace zivad {

// Needs the enemy weapon templates (RegisterEnemyWeaponTemplates) to shoot.
void RegisterEnemyVehiclesTemplates();

namespace vehicles {

// The puff of smoke a vehicle's gun leaves.
inline constexpr const char* DUST_MUZZLE_TEMPLATE = "DustMuzzleVehicle";
inline constexpr const char* MUZZLE_TEMPLATE = "MuzzleGunEnemy";
inline constexpr const char* MISSILE_TEMPLATE = "HomingMissileEnemy";

// A projectile of class T under the bullet group: the class's pool's newest,
// else a fresh copy of the template; nullptr for an unknown template.
template <typename T>
T* TakeProjectile(const std::string& templateName) {
    PoolingController* pools = PoolingController::Current();
    Transform* group = pools ? pools->groupBullet() : nullptr;
    if (pools) return pools->Take<T>(templateName, group);
    GameObject* made = Prefabs::Instantiate(templateName, group);
    if (!made) return nullptr;
    T* component = made->GetComponent<T>();
    if (!component) GameObject::Destroy(made);
    return component;
}

inline Transform* BulletGroup() {
    PoolingController* pools = PoolingController::Current();
    return pools ? pools->groupBullet() : nullptr;
}

inline float Now() {
    return static_cast<float>(Time::time());
}

}  // namespace vehicles
}  // namespace zivad
