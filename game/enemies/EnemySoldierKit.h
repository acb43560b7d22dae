#pragma once
// What the armed enemies share: the weapon picked per map from their
// templates, the draw-order roll that keeps overlapping soldiers apart, the
// thrown grenade and the game clock.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/RendererComponent.h"
#include "engine/resources/Resources.h"
#include "game/enemies/BaseEnemy.h"

namespace zivad {

class SpriteRenderer;
struct SO_EnemyHasProjectileStats;

namespace soldier {

inline float Now() {
    return static_cast<float>(Time::time());
}

// The template to take from count: the map number − 1 in campaign, a random
// one in survival, else the first; out of range falls back to the first,
// and -1 means the list is empty (no weapon).
int WeaponTemplateIndex(int count);

// A copy of the chosen template as a child of the enemy, bound to the bone;
// nullptr when the list is empty or the template lacks a T.
template <typename T>
T* CreateWeapon(BaseEnemy& enemy, const std::vector<std::string>& prefabs, std::string_view boneName) {
    const int index = WeaponTemplateIndex(static_cast<int>(prefabs.size()));
    if (index < 0) return nullptr;
    GameObject* made = Prefabs::Instantiate(prefabs[static_cast<size_t>(index)], &enemy.transform());
    if (!made) return nullptr;
    T* weapon = made->GetComponent<T>();
    if (!weapon) {
        GameObject::Destroy(made);
        return nullptr;
    }
    // Templates are built switched off, and a weapon only finds its bone
    // follower once awake: wake it before binding.
    made->SetActive(true);
    weapon->Active(&enemy, boneName);
    return weapon;
}

// Order o in [200, 700) for the gun, o + 1 in front of it, o − 1 behind.
void SpreadDrawOrder(SpriteRenderer* gunSprite, const std::vector<Ref<RendererComponent>>& front,
                     const std::vector<Ref<RendererComponent>>& behind);

// Throws a grenade from the pool (or a copy of the template) from start to
// destination with the asset's blast; throwDirection is for a right-facing
// thrower. False when nothing could be thrown.
bool ThrowGrenade(BaseEnemy& thrower, const std::string& grenadePrefab, Transform* start, Vec2 throwDirection,
                  Vec2 destination);

// The thrower's grenade hit: the projectile numbers of its asset, or none.
AttackData GrenadeAttackData(BaseEnemy& thrower);

}  // namespace soldier
}  // namespace zivad
