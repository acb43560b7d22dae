/*
 * Turns ids of units, weapons and pictures into loaded content, and keeps what was loaded for
 * later calls. A stats request settles its level against a cap, fills it into a path format and
 * goes through LoadStats to LoadCached, which reads the JSON when that path and kind are not
 * cached yet. Pictures run through LoadImageCached into a second cache that is tied to the current
 * renderer. Soldier and weapon caps come from the GameData tables, so those must be loaded before
 * the call if levels are to be clamped to them. Failures travel up as Result errors and leave no
 * cache entry.
 */
#include "game/data/GameResourcesUtils.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticZivadData.h"

namespace zivad {

namespace {

// Keyed by path and kind: one file read as two kinds gives two objects, and
// each request gets the kind it asked for.
using CacheKey = std::pair<std::string, std::type_index>;
// Built on the first call, so it is ready however early another static object asks for stats.
std::map<CacheKey, std::shared_ptr<const SO_Stats>>& Cache() {
    static std::map<CacheKey, std::shared_ptr<const SO_Stats>> cache;
    return cache;
}

// The level cap of a table record: the length of its upgrade list.
template <typename Table>
std::optional<int32_t> CapOf(const std::shared_ptr<Table>& table, int32_t id) {
    // A missing cap is no error: a table that is not loaded, or that lacks the id, gives nullopt,
    // and ResolveLevel then passes levels from 1 up unclamped.
    if (!table) return std::nullopt;
    const auto* record = table->GetData(id);
    if (!record) return std::nullopt;
    // Five upgrade records give a cap of 5, so level 5 is the highest one handed out. An empty
    // list gives 0, which ResolveLevel treats like no cap.
    return static_cast<int32_t>(record->upgradeInfo.size());
}

// Serves the paths whose only slot is the level. The level is settled before the path is built, so
// with a cap of 5 the requests for levels 5 and 9 name the same file and share one cache entry.
template <typename T>
GameResourcesUtils::StatsRef<T> LoadLevel(const char* format, int32_t level, std::optional<int32_t> cap) {
    // The format stands in for the path in a level error, because no finished path exists until
    // the level is settled.
    auto resolved = GameResourcesUtils::ResolveLevel(format, level, cap);
    if (!resolved) return Error{resolved.error()};
    return GameResourcesUtils::LoadStats<T>(StaticValue::FormatPath(format, {*resolved}));
}

// A weapon's asset read as its kind and handed out as its family's root.
template <typename T, typename Base>
GameResourcesUtils::StatsRef<Base> LoadAs(const char* format, int32_t level, std::optional<int32_t> cap) {
    auto stats = LoadLevel<T>(format, level, cap);
    if (!stats) return Error{stats.error()};
    // The new pointer shares ownership with the cached one and still points at the T object; only
    // the static type is widened to Base. The cache entry stays filed under T.
    return std::shared_ptr<const Base>(*stats);
}

// Gives a bare Error, which converts to whichever StatsRef the calling switch returns.
Error UnknownId(const char* what, int32_t id) {
    return MakeError(std::string("no stat asset for ") + what + " id " + std::to_string(id));
}

// Picture handles belong to the renderer that made them: a new renderer (a
// new engine) starts the cache afresh instead of handing out stale textures.
struct ImageCache {
    // Serial of the renderer the pictures came from. A number is compared and not an address,
    // since a new renderer may be placed where the old one was.
    uint64_t renderer = 0;
    std::map<std::string, Picture, std::less<>> pictures;
};
ImageCache& Images() {
    static ImageCache cache;
    return cache;
}

// HasCurrent is asked first, so Current is reached only when an engine exists. The pointer is
// borrowed from that engine's RenderSystem: use it within the call and do not store it.
Result<Renderer*> CurrentRenderer() {
    if (!Engine::HasCurrent()) return MakeError("no engine to load pictures with");
    auto* system = Engine::Current().GetSystem<RenderSystem>();
    if (!system) return MakeError("the engine has no renderer to load pictures with");
    return &system->renderer();
}

// The file is looked for first: the renderer would keep a missing picture as
// a magenta box for good, and warn about every map without its own icon.
Result<Picture> LoadPicture(Renderer& renderer, const std::string& path) {
    // The file check needs the full name with "Resources/" and ".png", while GetPicture below
    // takes the bare resource path. Both must keep meaning the same file.
    const std::string file = Resources::AssetPath("Resources/" + path + ".png");
    std::error_code ec;
    // The overload with an error code does not throw on a file system error; it returns false, so
    // such a path is reported as a missing picture.
    if (!std::filesystem::is_regular_file(file, ec))
        return MakeError("no picture '" + path + "' (" + file + ")");
    Picture picture = renderer.GetPicture(path);
    // A file can exist and still not decode. Turning the flag into an error here keeps the
    // placeholder out of the picture cache.
    if (picture.missing) return MakeError("picture '" + path + "' (" + file + ") could not be read");
    return picture;
}

// Adds neither separator nor extension: number 7 gives the prefix followed directly by "7", so the
// prefix constant must carry everything that stands before the number.
std::string ImagePath(const char* prefix, int32_t number) {
    return prefix + std::to_string(number);
}

}  // namespace

// Looks up path and kind, and on a miss reads the JSON and lets the given reader build the object.
// LoadStats casts the result to T without a check, so `kind` and `read` must always stand for the
// same type.
Result<std::shared_ptr<const SO_Stats>> GameResourcesUtils::LoadCached(const std::string& resourcePath,
                                                                       std::type_index kind, Reader read) {
    CacheKey key{resourcePath, kind};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto json = Resources::LoadJson(resourcePath);
    // Both error returns come before the emplace, so a failed path is read again on the next
    // request.
    if (!json) return Error{json.error()};
    auto stats = read(*json, JsonPlace{resourcePath, ""});
    if (!stats) return stats;
    // The pointer is copied into the map, so the cache and the caller share one object. The key
    // can be moved from because this is its last use.
    cache.emplace(std::move(key), *stats);
    return stats;
}

// Callers that still hold stats keep them alive through their own pointers, but a later request
// builds a new object, so old and new pointers differ. The renderer serial may stay, since an
// empty map suits any renderer.
void GameResourcesUtils::ClearCache() {
    Cache().clear();
    Images().pictures.clear();
}

// Needs a current engine even for a picture already cached, because the renderer's serial decides
// whether the cache still counts.
Result<Picture> GameResourcesUtils::LoadImageCached(const std::string& key, const std::string& path,
                                                    const std::string* fallback) {
    auto renderer = CurrentRenderer();
    if (!renderer) return Error{renderer.error()};
    auto& cache = Images();
    // This must come before the lookup: otherwise a hit could return a handle made by an earlier
    // renderer.
    if (cache.renderer != (*renderer)->serial()) {
        cache.pictures.clear();
        cache.renderer = (*renderer)->serial();
    }
    if (auto it = cache.pictures.find(key); it != cache.pictures.end()) return it->second;
    auto picture = LoadPicture(**renderer, path);
    // The fallback is tried after any failure of the first path, an unreadable file included, and
    // not just when the file is absent.
    if (!picture && fallback) {
        auto plain = LoadPicture(**renderer, *fallback);
        // Both messages are joined, so the error shows each path that was tried.
        if (!plain) return MakeError(picture.error() + "; " + plain.error());
        picture = std::move(plain);
    }
    if (!picture) return picture;
    // Stored under `key`, whichever path supplied the picture. A later call with that key
    // therefore does not try the first path again until the cache is emptied.
    cache.pictures.emplace(key, *picture);
    return picture;
}

Result<Picture> GameResourcesUtils::GetGunImage(int32_t gunId) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_GUN, gunId);
    return LoadImageCached(path, path);
}

Result<Picture> GameResourcesUtils::GetGrenadeImage(int32_t grenadeId) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_GRENADE, grenadeId);
    return LoadImageCached(path, path);
}

Result<Picture> GameResourcesUtils::GetMeleeWeaponImage(int32_t weaponId) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_MELEE_WEAPON, weaponId);
    return LoadImageCached(path, path);
}

Result<Picture> GameResourcesUtils::GetEnemyImage(int32_t enemyId, MapType map) {
    const std::string plain = ImagePath(StaticValue::PATH_IMAGE_ENEMY_ICON, enemyId);
    // For enemy 3 on map number 2 this ends in "3-2" and the plain path in "3". The enum's number
    // is part of the file name, so renumbering MapType would change which icon is found.
    const std::string onMap = plain + "-" + std::to_string(static_cast<int32_t>(map));
    return LoadImageCached(onMap, onMap, &plain);
}

Result<Picture> GameResourcesUtils::GetRankImage(int32_t level) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_RANK_ICON, level);
    return LoadImageCached(path, path);
}

Result<Picture> GameResourcesUtils::GetTournamentRankImage(int32_t rankIndex) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_TOURNAMENT_RANK_ICON, rankIndex);
    return LoadImageCached(path, path);
}

Result<Picture> GameResourcesUtils::GetSkillLockImage(int32_t skillId) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_SKILL_LOCK, skillId);
    return LoadImageCached(path, path);
}

Result<Picture> GameResourcesUtils::GetSkillUnlockImage(int32_t skillId) {
    const std::string path = ImagePath(StaticValue::PATH_IMAGE_SKILL_UNLOCK, skillId);
    return LoadImageCached(path, path);
}

// The views point at string literals, so they stay valid after the call. The switch has no default
// label, which lets a compiler with switch warnings point out a new reward that has no case.
std::optional<std::string_view> GameResourcesUtils::RewardIconName(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return "coin";
        case RewardType::Gem:
            return "gem";
        case RewardType::Exp:
            return "exp";
        case RewardType::Stamina:
            return std::nullopt;
        case RewardType::Medal:
            return "medal";
        case RewardType::TournamentTicket:
            return "tournament_ticket";
        case RewardType::BoosterHp:
            return "booster_hp";
        case RewardType::BoosterDamage:
            return "booster_damage";
        case RewardType::BoosterCoinMagnet:
            return "booster_coin_magnet";
        case RewardType::BoosterSpeed:
            return "booster_speed";
        case RewardType::BoosterCritical:
            return "booster_critical";
        case RewardType::GunM4:
            return "gun_m4";
        case RewardType::GunSpread:
            return "gun_spread";
        case RewardType::GunScarH:
            // The capital H is part of the file name and matters on file systems that tell upper
            // from lower case.
            return "gun_scar_H";
        case RewardType::GunBullpup:
            return "gun_bullpup";
        case RewardType::GunKamePower:
            return "gun_kame_power";
        case RewardType::GunSniperRifle:
            return "gun_sniper_rifle";
        case RewardType::GunTeslaMini:
            return "gun_tesla_mini";
        case RewardType::GunLaser:
            return "gun_laser";
        case RewardType::GunFlame:
            return "gun_flame";
        case RewardType::GrenadeF1:
            return "grenade_f1";
        case RewardType::GrenadeTet:
            return "grenade_tet";
        case RewardType::MeleeWeaponPan:
            return "melee_weapon_pan";
        case RewardType::MeleeWeaponGuitar:
            return "melee_weapon_guitar";
    }
    return std::nullopt;  // a number from a content file that names no reward
}

Result<Picture> GameResourcesUtils::GetRewardImage(RewardType type) {
    auto name = RewardIconName(type);
    if (!name) {
        // Stamina is reported by its enum name; a value without a name is reported by its number.
        auto known = EnumName(type);
        return MakeError("reward " +
                         (known.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(known)) +
                         " has no icon");
    }
    const std::string path = PATH_IMAGE_REWARD_ICON + std::string(*name);
    return LoadImageCached(path, path);
}

Result<int32_t> GameResourcesUtils::ResolveLevel(const std::string& what, int32_t level,
                                                 std::optional<int32_t> cap) {
    // With a cap of 20, level 0 becomes 1 and level 25 becomes 20. The test for a cap above 0 is
    // needed because std::clamp is undefined when its upper bound is below its lower one.
    if (cap && *cap > 0) return std::clamp(level, 1, *cap);
    // Without a usable cap, level 25 passes through as 25 and level 0 is refused.
    if (level < 1) return MakeError(what + ": level " + std::to_string(level) + " is below 1");
    return level;
}

GameResourcesUtils::StatsRef<SO_BaseUnitStats> GameResourcesUtils::GetZivadStats(int32_t zivadId,
                                                                                 int32_t level) {
    const char* format = StaticValue::FORMAT_PATH_BASE_STATS_ZIVAD;
    auto resolved = ResolveLevel(format, level, CapOf(GameData::staticZivadData, zivadId));
    if (!resolved) return Error{resolved.error()};
    // This format takes two values, the id first and then the level, which is why LoadLevel with
    // its single slot is not used here.
    return LoadStats<SO_BaseUnitStats>(StaticValue::FormatPath(format, {zivadId, *resolved}));
}

GameResourcesUtils::StatsRef<SO_BossMegatronStats> GameResourcesUtils::GetBossMegatronStats(int32_t level) {
    // The empty braces mean no cap, here and for the other bosses, so a high level is not lowered
    // but goes on to the file lookup.
    return LoadLevel<SO_BossMegatronStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_MEGATRON, level, {});
}
GameResourcesUtils::StatsRef<SO_BossMegatankStats> GameResourcesUtils::GetBossMegatankStats(int32_t level) {
    return LoadLevel<SO_BossMegatankStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_MEGATANK, level, {});
}
GameResourcesUtils::StatsRef<SO_BossVenomStats> GameResourcesUtils::GetBossVenomStats(int32_t level) {
    return LoadLevel<SO_BossVenomStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_VENOM, level, {});
}
GameResourcesUtils::StatsRef<SO_BossSubmarineStats> GameResourcesUtils::GetBossSubmarineStats(int32_t level) {
    return LoadLevel<SO_BossSubmarineStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_SUBMARINE, level, {});
}
GameResourcesUtils::StatsRef<SO_BossProfessorStats> GameResourcesUtils::GetBossProfessorStats(int32_t level) {
    return LoadLevel<SO_BossProfessorStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_PROFESSOR, level, {});
}
GameResourcesUtils::StatsRef<SO_BossMonkeyStats> GameResourcesUtils::GetBossMonkeyStats(int32_t level) {
    return LoadLevel<SO_BossMonkeyStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_MONKEY, level, {});
}
GameResourcesUtils::StatsRef<SO_BaseUnitStats> GameResourcesUtils::GetBossMonkeyMinionStats(int32_t level) {
    // Read as the root unit kind, unlike the bosses, which each have a kind of their own.
    return LoadLevel<SO_BaseUnitStats>(StaticValue::FORMAT_PATH_BASE_STATS_BOSS_MONKEY_MINION, level, {});
}

// Each case pairs a path format with the kind its JSON is read as, and the two must change
// together. A gun added to the table still needs a case here, or its id ends in the default error.
GameResourcesUtils::StatsRef<SO_GunStats> GameResourcesUtils::GetGunStats(int32_t gunId, int32_t level) {
    using S = StaticValue;
    auto cap = CapOf(GameData::staticGunData, gunId);
    switch (gunId) {
        case S::GUN_ID_UZI:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_UZI, level, cap);
        case S::GUN_ID_M4:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_M4, level, cap);
        case S::GUN_ID_SCAR_H:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_SCAR_H, level, cap);
        case S::GUN_ID_AWP:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_AWP, level, cap);
        case S::GUN_ID_SHOTGUN:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_SHOTGUN, level, cap);
        case S::GUN_ID_P100:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_P100, level, cap);
        case S::GUN_ID_BULLPUP:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_BULLPUP, level, cap);
        case S::GUN_ID_SNIPER_RIFLE:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_SNIPER_RIFLE, level, cap);
        case S::GUN_ID_TESLA_MINI:
            // Guns with a kind of their own name it first; the caller gets an SO_GunStats pointer
            // to an object that still holds the extra fields.
            return LoadAs<SO_GunTeslaMiniStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI, level,
                                                             cap);
        case S::GUN_ID_SPREAD:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_SPREAD, level, cap);
        case S::GUN_ID_ROCKET_CHASER:
            return LoadAs<SO_GunRocketChaserStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER,
                                                                level, cap);
        case S::GUN_ID_FAMAS:
            return LoadAs<SO_GunStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_FAMAS, level, cap);
        case S::GUN_ID_LASER:
            return LoadAs<SO_GunLaserStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_LASER, level, cap);
        case S::GUN_ID_SPLIT:
            return LoadAs<SO_GunSplitStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_SPLIT, level, cap);
        case S::GUN_ID_FIRE_BALL:
            return LoadAs<SO_GunFireBallStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL, level,
                                                            cap);
        case S::GUN_ID_TESLA:
            return LoadAs<SO_GunTeslaStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_TESLA, level, cap);
        case S::GUN_ID_KAME_POWER:
            return LoadAs<SO_GunKamePowerStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_KAME_POWER, level,
                                                             cap);
        case S::GUN_ID_FLAME:
            return LoadAs<SO_GunFlameStats, SO_GunStats>(S::FORMAT_PATH_BASE_STATS_GUN_FLAME, level, cap);
        default:
            return UnknownId("gun", gunId);
    }
}

GameResourcesUtils::StatsRef<SO_GrenadeStats> GameResourcesUtils::GetGrenadeStats(int32_t grenadeId,
                                                                                  int32_t level) {
    // The cap is only a limit, not a check of the id: a grenade missing from the table still loads
    // if the switch knows it.
    auto cap = CapOf(GameData::staticGrenadeData, grenadeId);
    switch (grenadeId) {
        case StaticValue::GRENADE_ID_F1:
            return LoadLevel<SO_GrenadeStats>(StaticValue::FORMAT_PATH_BASE_STATS_GRENADE, level, cap);
        case StaticValue::GRENADE_ID_TET_HOLIDAY:
            return LoadLevel<SO_GrenadeStats>(StaticValue::FORMAT_PATH_BASE_STATS_GRENADE_TET, level, cap);
        default:
            return UnknownId("grenade", grenadeId);
    }
}

// Works like GetGrenadeStats: all weapons share one kind, so the id selects just the path format
// and the cap.
GameResourcesUtils::StatsRef<SO_MeleeWeaponStats> GameResourcesUtils::GetMeleeWeaponStats(int32_t weaponId,
                                                                                          int32_t level) {
    auto cap = CapOf(GameData::staticMeleeWeaponData, weaponId);
    switch (weaponId) {
        case StaticValue::MELEE_WEAPON_ID_KNIFE:
            return LoadLevel<SO_MeleeWeaponStats>(StaticValue::FORMAT_PATH_BASE_STATS_KNIFE, level, cap);
        case StaticValue::MELEE_WEAPON_ID_PAN:
            return LoadLevel<SO_MeleeWeaponStats>(StaticValue::FORMAT_PATH_BASE_STATS_PAN, level, cap);
        case StaticValue::MELEE_WEAPON_ID_GUITAR:
            return LoadLevel<SO_MeleeWeaponStats>(StaticValue::FORMAT_PATH_BASE_STATS_GUITAR, level, cap);
        default:
            return UnknownId("melee weapon", weaponId);
    }
}

Result<float> GameResourcesUtils::GetGunBattlePower(int32_t gunId, int32_t level) {
    auto stats = GetGunStats(gunId, level);
    if (!stats) return Error{stats.error()};
    // The zivad:: prefix is needed: inside the class the plain name finds the static member that
    // takes a level, which hides the free function that takes loaded stats. The grenade and melee
    // versions below do the same.
    return zivad::GetGunBattlePower(gunId, **stats);
}

Result<float> GameResourcesUtils::GetGrenadeBattlePower(int32_t grenadeId, int32_t level) {
    auto stats = GetGrenadeStats(grenadeId, level);
    if (!stats) return Error{stats.error()};
    return zivad::GetGrenadeBattlePower(**stats);
}

Result<float> GameResourcesUtils::GetMeleeWeaponBattlePower(int32_t weaponId, int32_t level) {
    auto stats = GetMeleeWeaponStats(weaponId, level);
    if (!stats) return Error{stats.error()};
    return zivad::GetMeleeWeaponBattlePower(**stats);
}

// Only builds the name, as do the three functions below; whether such a template exists is not
// checked here.
std::string GameResourcesUtils::GetZivadPrefab(int32_t zivadId) {
    return std::string(StaticValue::PATH_ZIVAD_PREFAB) + "zivad_" + std::to_string(zivadId);
}

std::string GameResourcesUtils::GetGunPrefab(int32_t gunId) {
    return std::string(StaticValue::PATH_GUN_PREFAB) + "gun_" + std::to_string(gunId);
}

std::string GameResourcesUtils::GetGrenadePrefab(int32_t grenadeId) {
    return std::string(StaticValue::PATH_GRENADE_PREFAB) + "grenade_" + std::to_string(grenadeId);
}

std::string GameResourcesUtils::GetMeleeWeaponPrefab(int32_t weaponId) {
    return std::string(StaticValue::PATH_MELEE_WEAPON_PREFAB) + "melee_weapon_" + std::to_string(weaponId);
}

}  // namespace zivad
