/*
 * Translates between enemy ids, kinds and template names, and registers the templates of all
 * kinds. One table serves both directions, so an id and its kind cannot disagree between the two
 * lookups.
 */
#include "game/enemies/EnemyTemplates.h"

#include <array>
#include <utility>

#include "game/core/StaticValue.h"
#include "game/enemies/EnemySoldiersTemplates.h"
#include "game/enemies/EnemySpecialsTemplates.h"
#include "game/enemies/EnemyVehiclesTemplates.h"

namespace zivad {
namespace {

using S = StaticValue;

// Each id and each kind appears once, since both lookups stop at the first match. The size is
// written out: with fewer rows than 15 the rest would silently be filled with zero pairs, so
// change it together with the rows.
constexpr std::array<std::pair<int, EnemyKind>, 15> KIND_IDS = {{
    {S::ID_ENEMY_RIFLE, EnemyKind::Rifle},
    {S::ID_ENEMY_GENERAL, EnemyKind::General},
    {S::ID_ENEMY_GRENADE, EnemyKind::Grenade},
    {S::ID_ENEMY_KNIFE, EnemyKind::Knife},
    {S::ID_ENEMY_SNIPER, EnemyKind::Sniper},
    {S::ID_ENEMY_FIRE, EnemyKind::Fire},
    {S::ID_ENEMY_PARACHUTIST, EnemyKind::Parachutist},
    {S::ID_ENEMY_MONKEY, EnemyKind::Monkey},
    {S::ID_ENEMY_SPIDER, EnemyKind::Spider},
    {S::ID_ENEMY_MARINE, EnemyKind::Marine},
    {S::ID_ENEMY_BAZOOKA, EnemyKind::Bazooka},
    {S::ID_ENEMY_HELICOPTER, EnemyKind::Helicopter},
    {S::ID_ENEMY_BOMBER, EnemyKind::Bomber},
    {S::ID_ENEMY_TANK, EnemyKind::Tank},
    {S::ID_ENEMY_TANK_CANNON, EnemyKind::TankCannon},
}};

}  // namespace

std::optional<EnemyKind> EnemyKindOfId(int enemyId) {
    for (const auto& [id, kind] : KIND_IDS)
        if (id == enemyId) return kind;
    return std::nullopt;
}

int EnemyIdOfKind(EnemyKind kind) {
    for (const auto& [id, known] : KIND_IDS)
        if (known == kind) return id;
    // A kind missing from the table gives -1.
    return -1;
}

// The result has to equal the name the template is registered under, so the text from
// EnemyKindName is part of that name.
std::string EnemyTemplateName(EnemyKind kind) { return std::string("Enemy/enemy_") + EnemyKindName(kind); }

std::string EnemyTemplateName(int enemyId) {
    const std::optional<EnemyKind> kind = EnemyKindOfId(enemyId);
    return kind ? EnemyTemplateName(*kind) : std::string();
}

void RegisterEnemyTemplates() {
    RegisterEnemySoldiersTemplates();
    RegisterEnemySpecialsTemplates();
    RegisterEnemyVehiclesTemplates();
}

}  // namespace zivad
