/*
 * Gives armed enemies their shared steps: choosing a weapon template, setting draw order and
 * throwing grenades. The functions keep no state of their own and read the game mode, the stage
 * and the pools from globals. ThrowGrenade builds its hit with GrenadeAttackData, so damage and
 * radius come from the thrower's stats asset.
 */
#include "game/enemies/EnemySoldierKit.h"

#include <charconv>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/stats/SO_UnitStats.h"
#include "game/enemies/weapons/BaseGrenadeEnemy.h"
#include "game/enemies/weapons/BaseGunEnemy.h"

namespace zivad::soldier {

int WeaponTemplateIndex(int count) {
    int wanted = 0;
    if (GameData::mode == GameMode::Campaign) {
        const std::string& stage = GameData::currentStage.id;
        // Without a dot, find returns npos, and min cuts that back to the end of the string.
        const char* end = stage.data() + std::min(stage.find('.'), stage.size());
        int map = 0;
        auto [ptr, ec] = std::from_chars(stage.data(), end, map);
        // The whole part before the dot must be a number: "2.5" gives map 2 and index 1, while
        // "2a.5" or an empty id gives index 0.
        wanted = (ec == std::errc() && ptr == end) ? map - 1 : 0;
    } else if (GameData::mode == GameMode::Survival && count > 0) {
        wanted = Random::Game().RangeExclusive(0, count);
    }
    return BaseGunEnemy::ClampTemplateIndex(wanted, count);
}

void SpreadDrawOrder(SpriteRenderer* gunSprite, const std::vector<Ref<RendererComponent>>& front,
                     const std::vector<Ref<RendererComponent>>& behind) {
    // The upper bound is exclusive, so the gun gets 200 to 699 and the parts around it 199 to 700.
    const int order = Random::Game().RangeExclusive(200, 700);
    if (gunSprite) gunSprite->SetSortingOrder(order);
    for (const Ref<RendererComponent>& part : front)
        if (RendererComponent* r = part.Get()) r->SetSortingOrder(order + 1);
    for (const Ref<RendererComponent>& part : behind)
        if (RendererComponent* r = part.Get()) r->SetSortingOrder(order - 1);
}

AttackData GrenadeAttackData(BaseEnemy& thrower) {
    const auto* asset = dynamic_cast<const SO_EnemyHasProjectileStats*>(thrower.baseStats.get());
    // A missing asset, or one of another type, still yields a valid hit by the thrower, with
    // damage 0.
    if (!asset) return AttackData(Ref<BaseUnit>(&thrower), 0.f);
    return AttackData(Ref<BaseUnit>(&thrower), asset->projectileDamage, asset->projectileDamageRadius, false,
                      WeaponType::NormalGun, -1);
}

bool ThrowGrenade(BaseEnemy& thrower, const std::string& grenadePrefab, Transform* start, Vec2 throwDirection,
                  Vec2 destination) {
    PoolingController* pools = PoolingController::Current();
    Transform* group = pools ? pools->groupGrenade() : nullptr;
    BaseGrenadeEnemy* grenade = nullptr;
    if (pools) {
        grenade = pools->Take<BaseGrenadeEnemy>(grenadePrefab, group);
    } else if (GameObject* made = Prefabs::Instantiate(grenadePrefab, group)) {
        // A copy without the grenade component is destroyed at once, or it would stay in the scene
        // unused.
        grenade = made->GetComponent<BaseGrenadeEnemy>();
        if (!grenade) GameObject::Destroy(made);
    }
    if (!grenade) return false;
    // For a thrower facing left, (3, 4) becomes (-3, 4) here and (-0.6, 0.8) once normalized.
    if (!thrower.IsFacingRight()) throwDirection.x = -throwDirection.x;
    // The launch speed is solved for a unit direction; a longer one would
    // throw past the target.
    throwDirection = throwDirection.Normalized();
    const Vec2 from = start ? start->position() : thrower.BodyCenterPoint();
    grenade->Active(GrenadeAttackData(thrower), from, destination, throwDirection, group);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_THROW_GRENADE);
    return true;
}

}  // namespace zivad::soldier
