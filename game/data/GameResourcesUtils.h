#pragma once
// Per-level stat assets by unit or weapon id and level, read once per
// process and then shared: content never changes while the game runs. Also
// the menu pictures of weapons, enemies, ranks, skills and rewards.
// Failures come back as errors naming the asset path; nothing throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Result.h"
#include "engine/render/RenderTypes.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/core/StaticValue.h"
#include "game/data/stats/SO_UnitStats.h"
#include "game/data/stats/SO_WeaponStats.h"

namespace zivad {

class GameResourcesUtils {
public:
    GameResourcesUtils() = delete;

    template <typename T>
    using StatsRef = Result<std::shared_ptr<const T>>;

    // The asset at a full resource path read as T; the same object for the
    // same path and kind until ClearCache. Failed reads are not kept.
    template <typename T>
    static StatsRef<T> LoadStats(const std::string& resourcePath) {
        auto stats = LoadCached(resourcePath, typeid(T), [](const Json& json, const JsonPlace& place) {
            auto read = ReadJson<T>(json, place);
            if (!read) return Result<std::shared_ptr<const SO_Stats>>(Error{read.error()});
            return Result<std::shared_ptr<const SO_Stats>>(
                std::shared_ptr<const SO_Stats>(std::make_shared<const T>(std::move(read).value())));
        });
        if (!stats) return Error{stats.error()};
        return std::static_pointer_cast<const T>(*stats);
    }

    // Levels run from 1. With a known cap a level outside 1..cap is clamped
    // into it; with none (cap empty or not above 0) a level below 1 is an
    // error, and a level beyond the shipped assets fails as a missing asset.
    static Result<int32_t> ResolveLevel(const std::string& what, int32_t level, std::optional<int32_t> cap);

    // The soldier's stats; the cap is its level-up list in the loaded
    // soldier table, when that table knows the id.
    static StatsRef<SO_BaseUnitStats> GetZivadStats(int32_t zivadId, int32_t level);

    // An enemy's stats from its FORMAT_PATH_BASE_STATS_ENEMY_* format, read
    // as the kind its roster entry names; levels clamp to 1..MAX_LEVEL_ENEMY.
    template <typename T = SO_BaseUnitStats>
    static StatsRef<T> GetEnemyStats(const char* format, int32_t level) {
        auto resolved = ResolveLevel(format, level, StaticValue::MAX_LEVEL_ENEMY);
        if (!resolved) return Error{resolved.error()};
        return LoadStats<T>(StaticValue::FormatPath(format, {*resolved}));
    }

    // A boss's stats, each boss its own kind. Boss levels have no fixed cap.
    static StatsRef<SO_BossMegatronStats> GetBossMegatronStats(int32_t level);
    static StatsRef<SO_BossMegatankStats> GetBossMegatankStats(int32_t level);
    static StatsRef<SO_BossVenomStats> GetBossVenomStats(int32_t level);
    static StatsRef<SO_BossSubmarineStats> GetBossSubmarineStats(int32_t level);
    static StatsRef<SO_BossProfessorStats> GetBossProfessorStats(int32_t level);
    static StatsRef<SO_BossMonkeyStats> GetBossMonkeyStats(int32_t level);
    static StatsRef<SO_BaseUnitStats> GetBossMonkeyMinionStats(int32_t level);

    // A weapon's stats, read as its own kind (the Laser's as
    // SO_GunLaserStats ...); the cap is the weapon's upgrade list in the
    // loaded weapon table, when that table knows the id. An id without a
    // stat asset is an error.
    static StatsRef<SO_GunStats> GetGunStats(int32_t gunId, int32_t level);
    static StatsRef<SO_GrenadeStats> GetGrenadeStats(int32_t grenadeId, int32_t level);
    static StatsRef<SO_MeleeWeaponStats> GetMeleeWeaponStats(int32_t weaponId, int32_t level);

    // Battle power of a weapon at a level; an error when its asset is.
    static Result<float> GetGunBattlePower(int32_t gunId, int32_t level);
    static Result<float> GetGrenadeBattlePower(int32_t grenadeId, int32_t level);
    static Result<float> GetMeleeWeaponBattlePower(int32_t weaponId, int32_t level);

    // Menu pictures from the current engine's renderer, kept per resource
    // path. An error, never a magenta box, when there is no renderer or the
    // picture is missing or unreadable; failures are not kept, so a picture
    // added later is found.
    static Result<Picture> GetGunImage(int32_t gunId);
    static Result<Picture> GetGrenadeImage(int32_t grenadeId);
    static Result<Picture> GetMeleeWeaponImage(int32_t weaponId);
    // The map's own look of the kind ("{id}-{map}") when there is one, else
    // the plain icon ("{id}"); kept under "{id}-{map}" either way, so each
    // pair is searched once.
    static Result<Picture> GetEnemyImage(int32_t enemyId, MapType map);
    static Result<Picture> GetRankImage(int32_t level);
    static Result<Picture> GetTournamentRankImage(int32_t rankIndex);
    static Result<Picture> GetSkillLockImage(int32_t skillId);
    static Result<Picture> GetSkillUnlockImage(int32_t skillId);
    // Stamina and numbers outside RewardType have no icon: an error.
    static Result<Picture> GetRewardImage(RewardType type);
    // "coin", "gun_scar_H" ...: the icon's name after "reward_"; nothing for
    // a reward without an icon.
    static std::optional<std::string_view> RewardIconName(RewardType type);
    static constexpr const char* PATH_IMAGE_REWARD_ICON = "Sprites/Reward Icon/reward_";

    // Template names (Prefabs) of the soldier and the weapons by id:
    // "Zivad/zivad_{id}", "Gun/gun_{id}", "Grenade/grenade_{id}",
    // "Melee Weapon/melee_weapon_{id}".
    static std::string GetZivadPrefab(int32_t zivadId);
    static std::string GetGunPrefab(int32_t gunId);
    static std::string GetGrenadePrefab(int32_t grenadeId);
    static std::string GetMeleeWeaponPrefab(int32_t weaponId);

    // Forgets every loaded asset and picture, e.g. after the content root moved.
    static void ClearCache();

private:
    using Reader = Result<std::shared_ptr<const SO_Stats>> (*)(const Json&, const JsonPlace&);
    static Result<std::shared_ptr<const SO_Stats>> LoadCached(const std::string& resourcePath,
                                                              std::type_index kind, Reader read);
    // The picture at `path`, kept under `key`; `fallback` is tried when
    // `path` has none.
    static Result<Picture> LoadImageCached(const std::string& key, const std::string& path,
                                           const std::string* fallback = nullptr);
};

}  // namespace zivad
