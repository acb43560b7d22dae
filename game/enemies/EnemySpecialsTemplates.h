#pragma once
// The templates "Enemy/enemy_fire", "Enemy/enemy_parachutist",
// "Enemy/enemy_monkey", "Enemy/enemy_bazooka", "Enemy/enemy_spider" and
// "Enemy/enemy_marine", and the weapon pick the gun carriers among them share.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RendererComponent.h"
#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad {

// Needs the enemy weapon templates (RegisterEnemyWeaponTemplates) to shoot.
void RegisterEnemySpecialsTemplates();

namespace specials {

// The weapon template to take: the map number − 1 in campaign, a random one
// in survival, the first otherwise; out of range is the first, -1 is none.
inline int WeaponTemplateIndex(int count) {
    if (count <= 0) return -1;
    int index = 0;
    if (GameData::mode == GameMode::Campaign) {
        const std::string& stage = GameData::currentStage.id;
        const char* end = stage.data() + std::min(stage.find('.'), stage.size());
        int map = 0;
        auto [ptr, ec] = std::from_chars(stage.data(), end, map);
        index = (ec == std::errc() && ptr == end) ? map - 1 : 0;
    } else if (GameData::mode == GameMode::Survival) {
        index = Random::Game().RangeExclusive(0, count);
    }
    return BaseGunEnemy::ClampTemplateIndex(index, count);
}

// A copy of the chosen gun as a child of the enemy, following the gun bone;
// nullptr when the list is empty or the template is no gun.
inline BaseGunEnemy* CreateGun(BaseEnemy& enemy, const std::vector<std::string>& prefabs) {
    const int index = WeaponTemplateIndex(static_cast<int>(prefabs.size()));
    if (index < 0) return nullptr;
    GameObject* made = Prefabs::Instantiate(prefabs[static_cast<size_t>(index)], &enemy.transform());
    if (!made) return nullptr;
    auto* gun = made->GetComponent<BaseGunEnemy>();
    if (!gun) {
        GameObject::Destroy(made);
        return nullptr;
    }
    // Switched on first: its Awake finds the bone follower the binding needs.
    made->SetActive(true);
    gun->Active(&enemy, enemy.gunBone);
    return gun;
}

// Order o in [200, 700) for the gun, o + 1 in front of it, o − 1 behind, so
// overlapping soldiers do not interleave their parts.
template <typename Renderer>
void SpreadDrawOrder(BaseGunEnemy* gun, const std::vector<Ref<Renderer>>& front,
                     const std::vector<Ref<Renderer>>& behind) {
    const int order = Random::Game().RangeExclusive(200, 700);
    if (gun && gun->spr) gun->spr->SetSortingOrder(order);
    for (const Ref<Renderer>& r : front)
        if (r) r->SetSortingOrder(order + 1);
    for (const Ref<Renderer>& r : behind)
        if (r) r->SetSortingOrder(order - 1);
}

inline float Now() {
    return static_cast<float>(Time::time());
}

}  // namespace specials
}  // namespace zivad
