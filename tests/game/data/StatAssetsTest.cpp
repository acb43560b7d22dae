// The shipped stat assets (made by tools/statgen from curves.json) read
// through the game's own loaders, and their curves give the fights the game
// is balanced around. After changing curves.json run
//   zivad_statgen --out assets
// and commit the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticZivadData.h"

namespace zivad {
namespace {

using S = StaticValue;
using U = GameResourcesUtils;

// Highest level, inclusive, at which these tests read each kind. The loops run from 1 to the cap,
// so an asset has to ship for every level in between. The weapon and soldier tables are unloaded
// during the tests, so these limits are held here and must be raised along with the assets.
constexpr int SOLDIER_CAP = 20;
constexpr int GUN_CAP = 10;
constexpr int GRENADE_CAP = 10;
constexpr int MELEE_CAP = 5;

using AnyStats = Result<std::shared_ptr<const SO_Stats>>;

// Turns a typed result into one of the common base type, so that loaders of different asset types
// fit the same std::function signature. The loader's error text is passed on unchanged, and the
// new pointer shares ownership of the asset.
template <typename T>
AnyStats Any(U::StatsRef<T> stats) {
    if (!stats) return Error{stats.error()};
    return std::shared_ptr<const SO_Stats>(*stats);
}

// One kind as the game loads it.
struct Kind {
    // Used in failure messages, and also compared as text: the hit point bands leave out "monkey
    // minion" by this name, so renaming that kind would put it under the boss limits.
    std::string name;
    int cap;
    std::function<AnyStats(int)> load;
};

// T can't be deduced from the arguments, so each row must name it. The lambda copies only the
// format pointer, not the text, so the format must outlive the Kind, as a static constant does.
template <typename T>
Kind Enemy(const char* name, const char* format) {
    return {name, S::MAX_LEVEL_ENEMY,
            [format](int level) { return Any(U::GetEnemyStats<T>(format, level)); }};
}

// Here T is deduced from the getter's return type, so the boss rows need not repeat it.
template <typename T>
Kind Boss(const char* name, U::StatsRef<T> (*get)(int32_t)) {
    return {name, S::MAX_LEVEL_ENEMY, [get](int level) { return Any(get(level)); }};
}

// The enemy kinds with the asset type each reads (the roster's table).
std::vector<Kind> EnemyKinds() {
    // A row with the wrong asset type is meant to show up in
    // EveryKindReadsAsItsOwnTypeAtLevelOneAndAtItsCap, which loads every row through the type
    // given here.
    return {Enemy<SO_BaseUnitStats>("rifle", S::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE),
            Enemy<SO_EnemyHasProjectileStats>("general", S::FORMAT_PATH_BASE_STATS_ENEMY_GENERAL),
            Enemy<SO_EnemyHasProjectileStats>("grenade", S::FORMAT_PATH_BASE_STATS_ENEMY_GRENADE),
            Enemy<SO_BaseUnitStats>("knife", S::FORMAT_PATH_BASE_STATS_ENEMY_KNIFE),
            Enemy<SO_EnemySniperStats>("sniper", S::FORMAT_PATH_BASE_STATS_ENEMY_SNIPER),
            Enemy<SO_EnemyFireStats>("fire", S::FORMAT_PATH_BASE_STATS_ENEMY_FIRE),
            Enemy<SO_BaseUnitStats>("parachutist", S::FORMAT_PATH_BASE_STATS_ENEMY_PARACHUTIST),
            Enemy<SO_BaseUnitStats>("monkey", S::FORMAT_PATH_BASE_STATS_ENEMY_MONKEY),
            Enemy<SO_BaseUnitStats>("spider", S::FORMAT_PATH_BASE_STATS_ENEMY_SPIDER),
            Enemy<SO_BaseUnitStats>("marine", S::FORMAT_PATH_BASE_STATS_ENEMY_MARINE),
            Enemy<SO_BaseUnitStats>("bazooka", S::FORMAT_PATH_BASE_STATS_ENEMY_BAZOOKA),
            Enemy<SO_EnemyHelicopterStats>("helicopter", S::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER),
            Enemy<SO_EnemyHasProjectileStats>("bomber", S::FORMAT_PATH_BASE_STATS_ENEMY_BOMBER),
            Enemy<SO_BaseUnitStats>("tank", S::FORMAT_PATH_BASE_STATS_ENEMY_TANK),
            Enemy<SO_BaseUnitStats>("tank cannon", S::FORMAT_PATH_BASE_STATS_ENEMY_TANK_CANNON)};
}

// The monkey's minion has its own getter and its own levels, so it is listed with the bosses
// although it is not held to their hit points.
std::vector<Kind> BossKinds() {
    return {Boss("megatron", &U::GetBossMegatronStats),
            Boss("megatank", &U::GetBossMegatankStats),
            Boss("venom", &U::GetBossVenomStats),
            Boss("submarine", &U::GetBossSubmarineStats),
            Boss("professor", &U::GetBossProfessorStats),
            Boss("monkey", &U::GetBossMonkeyStats),
            Boss("monkey minion", &U::GetBossMonkeyMinionStats)};
}

// Which list a gun is in matters: every special gun is measured against the best normal one at
// each level. A gun added to neither list is left out of all the weapon tests.
const int NORMAL_GUNS[] = {S::GUN_ID_UZI,     S::GUN_ID_M4,           S::GUN_ID_SCAR_H,
                           S::GUN_ID_AWP,     S::GUN_ID_SHOTGUN,      S::GUN_ID_P100,
                           S::GUN_ID_BULLPUP, S::GUN_ID_SNIPER_RIFLE, S::GUN_ID_TESLA_MINI};
const int SPECIAL_GUNS[] = {S::GUN_ID_SPREAD, S::GUN_ID_ROCKET_CHASER, S::GUN_ID_FAMAS,
                            S::GUN_ID_LASER,  S::GUN_ID_SPLIT,         S::GUN_ID_FIRE_BALL,
                            S::GUN_ID_TESLA,  S::GUN_ID_KAME_POWER,    S::GUN_ID_FLAME};
const int GRENADES[] = {S::GRENADE_ID_F1, S::GRENADE_ID_TET_HOLIDAY};
const int MELEE_WEAPONS[] = {S::MELEE_WEAPON_ID_KNIFE, S::MELEE_WEAPON_ID_PAN, S::MELEE_WEAPON_ID_GUITAR};

// Everything listed here must derive from SO_BaseUnitStats, since the level test casts each asset
// to it to read hit points and damage. Weapons are kept apart for that reason.
std::vector<Kind> UnitKinds() {
    std::vector<Kind> kinds = {
        {"soldier", SOLDIER_CAP, [](int level) { return Any(U::GetZivadStats(S::ZIVAD_ID_RUVE, level)); }}};
    // The temporary vector lives until the loop ends, so its elements can be moved out instead of
    // copied.
    for (auto& k : EnemyKinds()) kinds.push_back(std::move(k));
    for (auto& k : BossKinds()) kinds.push_back(std::move(k));
    return kinds;
}

std::vector<Kind> WeaponKinds() {
    std::vector<Kind> kinds;
    // The outer lambda fills `kinds` by reference and is used only inside this function. The
    // stored loader captures `id` by value, because it runs long after the loop variable is gone.
    auto gun = [&kinds](int id) {
        kinds.push_back(
            {"gun " + std::to_string(id), GUN_CAP, [id](int l) { return Any(U::GetGunStats(id, l)); }});
    };
    for (int id : NORMAL_GUNS) gun(id);
    for (int id : SPECIAL_GUNS) gun(id);
    for (int id : GRENADES)
        kinds.push_back({"grenade " + std::to_string(id), GRENADE_CAP,
                         [id](int l) { return Any(U::GetGrenadeStats(id, l)); }});
    for (int id : MELEE_WEAPONS)
        kinds.push_back({"melee " + std::to_string(id), MELEE_CAP,
                         [id](int l) { return Any(U::GetMeleeWeaponStats(id, l)); }});
    return kinds;
}

// A required read: the test stops here with the loader's message.
template <typename T>
std::shared_ptr<const T> Must(U::StatsRef<T> stats) {
    // ADD_FAILURE marks the test as failed but does not leave it, so on an error the caller
    // carries on with a null pointer. Callers therefore need an ASSERT_TRUE before they use the
    // result.
    if (!stats) ADD_FAILURE() << stats.error();
    return stats ? *stats : nullptr;
}

// A failed read counts as 0 and the test goes on, already marked as failed. In the rising power
// test that 0 also fails the comparison with the level before.
float Must(Result<float> value) {
    if (!value) ADD_FAILURE() << value.error();
    return value.value_or(0.f);
}

// Reads the committed content root with no weapon or soldier table loaded,
// so every level is read exactly as asked, never clamped to a table's cap.
class ShippedStatAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
        // Drops whatever earlier tests read, so that the stats come from the committed files.
        U::ClearCache();
        // Moves each global table into the fixture and leaves null behind; TearDown puts the same
        // tables back, so tests that run later find them as they were. A new table that limits
        // levels would need the same treatment in both places.
        guns_ = std::exchange(GameData::staticGunData, nullptr);
        grenades_ = std::exchange(GameData::staticGrenadeData, nullptr);
        melee_ = std::exchange(GameData::staticMeleeWeaponData, nullptr);
        zivads_ = std::exchange(GameData::staticZivadData, nullptr);
    }
    void TearDown() override {
        // The caches are emptied before the tables return, so stats read without a level cap don't
        // stay behind for later tests.
        U::ClearCache();
        Resources::ClearCache();
        GameData::staticGunData = std::move(guns_);
        GameData::staticGrenadeData = std::move(grenades_);
        GameData::staticMeleeWeaponData = std::move(melee_);
        GameData::staticZivadData = std::move(zivads_);
    }

    // May return null after a failed read, like Must, so callers check it first.
    static std::shared_ptr<const SO_BaseUnitStats> Rifle(int level) {
        return Must(U::GetEnemyStats(S::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE, level));
    }

private:
    std::shared_ptr<_StaticGunData> guns_;
    std::shared_ptr<_StaticGrenadeData> grenades_;
    std::shared_ptr<_StaticMeleeWeaponData> melee_;
    std::shared_ptr<_StaticZivadData> zivads_;
};

TEST_F(ShippedStatAssets, EveryKindReadsAsItsOwnTypeAtLevelOneAndAtItsCap) {
    std::vector<Kind> kinds = UnitKinds();
    for (auto& k : WeaponKinds()) kinds.push_back(std::move(k));
    for (const Kind& kind : kinds)
        for (int level : {1, kind.cap}) {
            AnyStats stats = kind.load(level);
            // The streamed message is evaluated only when the expectation fails, so error() is not
            // called on a good result.
            EXPECT_TRUE(stats.ok()) << kind.name << " level " << level << ": " << stats.error();
        }
}

TEST_F(ShippedStatAssets, HitPointsAndDamageNeverFallWithLevel) {
    for (const Kind& kind : UnitKinds()) {
        // Starting from 0 lets one loop handle level 1 as well. Levels may repeat a value, since
        // only a drop fails, but hit points must also be above zero. Damage has no such check, so
        // a kind with zero damage passes.
        float hp = 0.f, damage = 0.f;
        for (int level = 1; level <= kind.cap; ++level) {
            AnyStats read = kind.load(level);
            ASSERT_TRUE(read.ok()) << read.error();
            // The raw pointer is valid only while `read` holds the asset, which is until the end
            // of this pass. The cast gives null for an asset that is not a unit, and the next line
            // catches that.
            const auto* unit = dynamic_cast<const SO_BaseUnitStats*>(read->get());
            ASSERT_NE(unit, nullptr) << kind.name;
            EXPECT_GE(unit->hp, hp) << kind.name << " level " << level;
            EXPECT_GE(unit->damage, damage) << kind.name << " level " << level;
            EXPECT_GT(unit->hp, 0.f) << kind.name << " level " << level;
            hp = unit->hp;
            damage = unit->damage;
        }
    }
}

TEST_F(ShippedStatAssets, BattlePowerOfEveryWeaponRisesWithEveryLevel) {
    // Like Kind, but it yields the computed battle power instead of the asset.
    struct Weapon {
        std::string name;
        int cap;
        std::function<Result<float>(int)> power;
    };
    std::vector<Weapon> weapons;
    for (int id : NORMAL_GUNS)
        weapons.push_back(
            {"gun " + std::to_string(id), GUN_CAP, [id](int l) { return U::GetGunBattlePower(id, l); }});
    for (int id : SPECIAL_GUNS)
        weapons.push_back(
            {"gun " + std::to_string(id), GUN_CAP, [id](int l) { return U::GetGunBattlePower(id, l); }});
    for (int id : GRENADES)
        weapons.push_back({"grenade " + std::to_string(id), GRENADE_CAP,
                           [id](int l) { return U::GetGrenadeBattlePower(id, l); }});
    for (int id : MELEE_WEAPONS)
        weapons.push_back({"melee " + std::to_string(id), MELEE_CAP,
                           [id](int l) { return U::GetMeleeWeaponBattlePower(id, l); }});

    for (const Weapon& w : weapons) {
        // The comparison is strict, unlike the one for hit points: level 1 must be above 0, and
        // two equal levels in a row fail.
        float previous = 0.f;
        for (int level = 1; level <= w.cap; ++level) {
            float power = Must(w.power(level));
            EXPECT_GT(power, previous) << w.name << " level " << level;
            previous = power;
        }
    }
}

TEST_F(ShippedStatAssets, SpecialGunsOutgunEveryNormalGunOfTheSameLevel) {
    // "Clearly": at least a tenth more than the best normal gun.
    for (int level = 1; level <= GUN_CAP; ++level) {
        // The bar is set anew at each level by the strongest normal gun. If that gun has a power
        // of 200, every special gun must reach 220, including the weakest.
        float bestNormal = 0.f;
        for (int id : NORMAL_GUNS) bestNormal = std::max(bestNormal, Must(U::GetGunBattlePower(id, level)));
        for (int id : SPECIAL_GUNS)
            EXPECT_GE(Must(U::GetGunBattlePower(id, level)), 1.1f * bestNormal)
                << "gun " << id << " level " << level;
    }
}

TEST_F(ShippedStatAssets, FightsTakeTheTimesTheGameIsBalancedAround) {
    // The soldier's damage adds to the gun's on every hit.
    auto soldier = Must(U::GetZivadStats(S::ZIVAD_ID_RUVE, 1));
    auto uzi = Must(U::GetGunStats(S::GUN_ID_UZI, 1));
    auto rifle = Rifle(1);
    ASSERT_TRUE(soldier && uzi && rifle);
    // Rounded up, because a hit that is only partly needed is still a whole hit. With 100 hit
    // points and 18 combined damage, 5.56 becomes 6 and passes; with 25 damage it is exactly 4 and
    // fails.
    float hits = std::ceil(rifle->hp / (uzi->damage + soldier->damage));
    EXPECT_GE(hits, 5.f);
    EXPECT_LE(hits, 6.f);

    // A rifleman of the soldier's own level needs about 15 s of steady hits.
    for (int level = 1; level <= SOLDIER_CAP; ++level) {
        auto me = Must(U::GetZivadStats(S::ZIVAD_ID_RUVE, level));
        auto enemy = Rifle(level);
        ASSERT_TRUE(me && enemy);
        // attackTimePerSecond acts as a rate here: damage times attacks per second is the damage
        // dealt each second. A soldier with 300 hit points against 10 damage twice a second lasts
        // 15 seconds, in the middle of the allowed 12 to 18.
        float seconds = me->hp / (enemy->damage * enemy->attackTimePerSecond);
        EXPECT_GE(seconds, 12.f) << "level " << level;
        EXPECT_LE(seconds, 18.f) << "level " << level;
    }
}

TEST_F(ShippedStatAssets, VehiclesAndBossesOutlastTheRiflemanOfTheirLevel) {
    struct Band {
        std::string name;
        std::function<AnyStats(int)> load;
        float low, high;  // hit points as multiples of the rifleman's
    };
    std::vector<Band> bands = {
        {"tank", [](int l) { return Any(U::GetEnemyStats(S::FORMAT_PATH_BASE_STATS_ENEMY_TANK, l)); }, 10.f,
         14.f}};
    // The minion is skipped, so the range of 40 to 80 applies to the other six bosses. Their
    // loaders are reused from BossKinds.
    for (const Kind& boss : BossKinds())
        if (boss.name != "monkey minion") bands.push_back({boss.name, boss.load, 40.f, 80.f});

    for (int level = 1; level <= S::MAX_LEVEL_ENEMY; ++level) {
        auto rifle = Rifle(level);
        ASSERT_TRUE(rifle);
        for (const Band& band : bands) {
            AnyStats read = band.load(level);
            ASSERT_TRUE(read.ok()) << read.error();
            // The reference form of dynamic_cast throws if the asset is not a unit, where the
            // pointer form would give null. With a rifleman of 50 hit points, a tank must have 500
            // to 700 and a boss 2000 to 4000.
            float ratio = dynamic_cast<const SO_BaseUnitStats&>(**read).hp / rifle->hp;
            EXPECT_GE(ratio, band.low) << band.name << " level " << level;
            EXPECT_LE(ratio, band.high) << band.name << " level " << level;
        }
    }
}

TEST_F(ShippedStatAssets, HelpersThatBossesCallShip) {
    // Checking the range is enough here, because HitPointsAndDamageNeverFallWithLevel already
    // loads every enemy and boss at each level from 1 to this maximum.
    auto shipped = [](int level) { return level >= 1 && level <= S::MAX_LEVEL_ENEMY; };
    for (int level = 1; level <= S::MAX_LEVEL_ENEMY; ++level) {
        // Adds the level to every failure in this pass, including those reported inside Must,
        // which does not know it.
        SCOPED_TRACE("level " + std::to_string(level));
        auto submarine = Must(U::GetBossSubmarineStats(level));
        auto professor = Must(U::GetBossProfessorStats(level));
        auto monkey = Must(U::GetBossMonkeyStats(level));
        ASSERT_TRUE(submarine && professor && monkey);
        EXPECT_TRUE(shipped(submarine->marineLevel));
        EXPECT_TRUE(shipped(submarine->rageMarineLevel));
        // Its next cycle starts on the death that leaves one marine.
        EXPECT_GE(submarine->numberOfMarine, 2);
        EXPECT_GE(submarine->rageNumberOfMarine, 2);
        EXPECT_TRUE(shipped(professor->enemyMinLevel));
        EXPECT_TRUE(shipped(professor->enemyMaxLevel));
        // Equal levels are allowed; only a reversed range fails.
        EXPECT_LE(professor->enemyMinLevel, professor->enemyMaxLevel);
        EXPECT_TRUE(shipped(monkey->levelMinions));
        // Goes through the three phases by pointer, so nothing is copied. Each needs at least one
        // spike and a delay strictly above zero.
        for (const auto* phase : {&monkey->full, &monkey->hp65, &monkey->hp35}) {
            EXPECT_GE(phase->numberSpikes, 1);
            EXPECT_GT(phase->spikeDelay, 0.f);
        }
    }
}

}  // namespace
}  // namespace zivad
