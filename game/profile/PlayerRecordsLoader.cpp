/*
 * Turns the text fields of the open profile into the record objects in GameData's slots, using
 * starting data where a field is empty or unreadable. On success each public method ends in
 * LoadAll, which runs LoadRecords and then flushes the store. The order inside LoadRecords
 * matters: records load first, then the equipment is repaired, and only then do the tutorial and
 * pack checks read the soldiers and guns. The first failed step stops the chain and its error goes
 * to the caller.
 */
#include "game/profile/PlayerRecordsLoader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/data/StaticTables.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/StaticAchievementData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticZivadData.h"
#include "game/profile/MapUtils.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerAchievementData.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerDailyQuestData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "game/profile/records/PlayerZivadData.h"
#include "game/profile/records/PlayerZivadSkillData.h"

namespace zivad {
namespace {

using S = StaticValue;
using G = GameData;

// ProfileManager::Profile throws when no profile is open, so the public methods make sure of that
// before any helper here runs.
UserProfile& Profile() { return ProfileManager::Profile(); }

// A record read strictly from a resource (starting or developer data).
template <typename T>
Result<T> ReadResource(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) return Error{text.error()};
    return RecordFromText<T>(*text, resourcePath);
}

// Stores a record's text under its key and fills its slot.
template <typename T>
Status Adopt(std::shared_ptr<T>& slot, T record) {
    // PROFILE_FIELD is a pointer to a member of UserProfile, which lets one template serve every
    // record type. The slot changes only after the field has accepted the text, so a refused write
    // leaves the old record in place.
    if (auto set = (Profile().*T::PROFILE_FIELD).Set(RecordToText(record)); !set) return set;
    slot = std::make_shared<T>(std::move(record));
    return Ok{};
}

// An unreadable resource is an error here, unlike unreadable stored text in LoadRecord, because
// there is nothing further to fall back on.
template <typename T>
Status SeedFrom(std::shared_ptr<T>& slot, const std::string& resourcePath) {
    auto record = ReadResource<T>(resourcePath);
    if (!record) return Error{record.error()};
    return Adopt(slot, std::move(record).value());
}

// The stored record, or the starting data when the key is empty or its
// text cannot be read; `seeded` tells which.
template <typename T>
Status LoadRecord(std::shared_ptr<T>& slot, const char* startingName, bool* seeded = nullptr) {
    const std::string text = (Profile().*T::PROFILE_FIELD).Get();
    if (!text.empty()) {
        auto read = RecordFromText<T>(text, T::KEY);
        if (read) {
            slot = std::make_shared<T>(std::move(read).value());
            if (seeded) *seeded = false;
            return Ok{};
        }
        // The record cannot be used as it is: that record alone starts over.
        DebugCustom::LogWarning("player record starts over from its starting data: " + read.error());
    }
    // Callers with an equipped id use this to reset the id as well, since an id chosen from the
    // lost record may not exist in the starting one.
    if (seeded) *seeded = true;
    // Seeding goes through Adopt, so the starting text replaces whatever the field held, including
    // text that could not be read.
    return SeedFrom(slot, std::string(PlayerRecordsLoader::PATH_NEW_PLAYER) + startingName);
}

Status SetInt(IntProfileData& field, int32_t value) { return field.Set(value); }

// The earlier form (difficulty → stage ids) folded into the stage record once.
Status LoadCampaignProgress() {
    // The earlier field doubles as the marker for pending work: once converted it is set to "",
    // and later loads take the short path below.
    StringProfileData& earlier = Profile().playerCampaignProgessData;
    G::playerCampaignProgress = std::make_shared<_PlayerCampaignProgressData>();
    if (earlier.Get().empty()) return LoadRecord(G::playerCampaignStageProgress, "new_player_campaign_stage_progress_data");

    auto old = RecordFromText<_PlayerCampaignProgressData>(earlier.Get(), _PlayerCampaignProgressData::KEY);
    if (!old) {
        // Left in place so that nothing is lost; the next start tries again.
        DebugCustom::LogWarning("earlier campaign progress not converted: " + old.error());
        return LoadRecord(G::playerCampaignStageProgress, "new_player_campaign_stage_progress_data");
    }
    // Whatever the stage key already holds is kept and added to.
    if (auto loaded = LoadRecord(G::playerCampaignStageProgress, "new_player_campaign_stage_progress_data"); !loaded)
        return loaded;
    // Works on a copy, so the slot keeps the loaded record if storing the result fails.
    _PlayerCampaignStageProgressData converted = *G::playerCampaignStageProgress;
    constexpr size_t difficulties = EnumNames<Difficulty>::table.size();
    for (const auto& [difficulty, progress] : *old) {
        // The difficulty's number is the index into the flag list. For example, "1.3" listed under
        // difficulty 1 becomes "1.3" with {false, true, false}.
        const auto flag = static_cast<size_t>(difficulty);
        for (const auto& [stageId, flags] : progress.stageProgress) {
            if (!MapUtils::ParseStageId(stageId)) continue;
            std::vector<bool>* entry = FindEntry(converted, stageId);
            if (!entry) {
                converted.Insert(stageId, std::vector<bool>(difficulties, false));
                // Being listed under a difficulty is what marks the stage here; the inner flags
                // are not consulted. Flags already set in the stage record are never cleared.
                entry = FindEntry(converted, stageId);
            }
            (*entry)[flag] = true;
        }
    }
    if (auto set = (Profile().*_PlayerCampaignStageProgressData::PROFILE_FIELD).Set(RecordToText(converted)); !set)
        return set;
    G::playerCampaignStageProgress = std::make_shared<_PlayerCampaignStageProgressData>(std::move(converted));
    *G::playerCampaignProgress = *old;
    // Cleared last, after the converted record has been set. If an earlier step fails, the old
    // text is still there and the next load converts it again, which is harmless because setting a
    // flag twice gives the same result.
    return earlier.Set("");
}

// Stage ids that are not "map.stage" are kept in the store but not used.
void DropMalformedStageIds() {
    auto& entries = G::playerCampaignStageProgress->entries();
    std::erase_if(entries, [](const auto& entry) { return !MapUtils::ParseStageId(entry.first); });
}

// Asks first, so a step that is already complete is not set again on every load.
Status MarkTutorial(TutorialType type) {
    if (G::playerTutorials->IsCompletedStep(type)) return Ok{};
    return G::playerTutorials->SetComplete(type);
}

// Infers finished tutorials from what the player already has. It needs the campaign, soldier, gun
// and tutorial records in their slots.
Status CheckTutorials() {
    if (!G::playerCampaignStageProgress->empty()) {
        for (TutorialType type : {TutorialType::WorldMap, TutorialType::Booster, TutorialType::ActionInGame})
            if (auto marked = MarkTutorial(type); !marked) return marked;
    }
    // Soldiers start at level 1, so level 2 or more on the equipped one shows that an upgrade has
    // been made.
    if (G::playerZivads->GetZivadLevel(Profile().zivadId) >= 2)
        if (auto marked = MarkTutorial(TutorialType::Character); !marked) return marked;
    // RepairEquipment has already added the Uzi at level 1 if it was missing and the table knows
    // it, and raised lower levels to 1. Another level therefore means it was upgraded.
    if (G::playerGuns->GetGunLevel(S::GUN_ID_UZI) != 1 || G::playerGuns->Contains(S::GUN_ID_KAME_POWER))
        if (auto marked = MarkTutorial(TutorialType::Weapon); !marked) return marked;
    return Ok{};
}

// Owning a pack's gun is taken as having the pack. Flags are only raised here; a missing gun
// leaves its flag as it was.
Status CheckPurchasedPacks() {
    UserProfile& p = Profile();
    const std::pair<BoolProfileData*, int> packs[] = {
        {&p.isPurchasedStarterPack, S::GUN_ID_M4},
        {&p.isPurchasedPackEverybodyFavorite, S::GUN_ID_BULLPUP},
        {&p.isPurchasedPackDragonBreath, S::GUN_ID_SCAR_H},
        {&p.isPurchasedPackLetThereBeFire, S::GUN_ID_FLAME},
        {&p.isPurchasedPackSnippingForDummies, S::GUN_ID_SNIPER_RIFLE},
        {&p.isPurchasedPackTaserLaser, S::GUN_ID_LASER},
    };
    for (auto [flag, gun] : packs)
        if (G::playerGuns->Contains(gun))
            if (auto set = flag->Set(true); !set) return set;
    return Ok{};
}

// The number of upgrade entries is the highest level. An empty list still gives 1, because
// std::clamp requires that its upper bound is not below the lower one. With 5 entries, level 9
// becomes 5 and level 0 becomes 1.
int32_t CapOf(const std::vector<int32_t>& upgradeInfo) {
    return std::max<int32_t>(1, static_cast<int32_t>(upgradeInfo.size()));
}

// Weapons and soldiers the tables do not know are left out of play, and
// levels are held within the caps, so that a damaged or restored profile
// cannot break a stage. Only memory changes here; the store keeps its text
// until the record next saves.
template <typename Map, typename Table>
void KeepKnown(Map& owned, const Table& table) {
    // Must come before the clamp, which uses the table's answer for each remaining id without a
    // null check.
    std::erase_if(owned.entries(), [&](const auto& entry) { return table.GetData(entry.first) == nullptr; });
    for (auto& [id, item] : owned.entries()) item.level = std::clamp(item.level, 1, CapOf(table.GetData(id)->upgradeInfo));
}

// Unknown items leave first, the starting items are added next, and the equipped ids are checked
// last. That way an id reset to a starting item finds it owned, provided the tables know that
// item. The grenade id is dealt with in LoadRecords.
Status RepairEquipment() {
    UserProfile& p = Profile();
    KeepKnown(*G::playerZivads, *G::staticZivadData);
    KeepKnown(*G::playerGuns, *G::staticGunData);
    KeepKnown(*G::playerGrenades, *G::staticGrenadeData);
    KeepKnown(*G::playerMeleeWeapons, *G::staticMeleeWeaponData);

    // The starting equipment is always there to fall back on.
    if (!G::playerZivads->Contains(S::ZIVAD_ID_RUVE) && G::staticZivadData->GetData(S::ZIVAD_ID_RUVE))
        G::playerZivads->Insert(S::ZIVAD_ID_RUVE, {S::ZIVAD_ID_RUVE, 1});
    if (!G::playerGuns->Contains(S::GUN_ID_UZI) && G::staticGunData->GetData(S::GUN_ID_UZI))
        G::playerGuns->Insert(S::GUN_ID_UZI, {S::GUN_ID_UZI, 1, 0, false});
    if (!G::playerMeleeWeapons->Contains(S::MELEE_WEAPON_ID_KNIFE) &&
        G::staticMeleeWeaponData->GetData(S::MELEE_WEAPON_ID_KNIFE))
        G::playerMeleeWeapons->Insert(S::MELEE_WEAPON_ID_KNIFE, {S::MELEE_WEAPON_ID_KNIFE, 1, false});

    // From here on the corrections are written to the profile's fields through Set, not just to
    // the records in memory.
    if (!G::playerZivads->Contains(p.zivadId))
        if (auto set = SetInt(p.zivadId, S::ZIVAD_ID_RUVE); !set) return set;
    // The normal slot takes only an owned gun that the table does not mark as special; anything
    // else falls back to the Uzi.
    const StaticGunData* normal = G::staticGunData->GetData(p.gunNormalId);
    if (!normal || normal->isSpecialGun || !G::playerGuns->Contains(p.gunNormalId))
        if (auto set = SetInt(p.gunNormalId, S::GUN_ID_UZI); !set) return set;
    // -1 means that no special gun is equipped. That is a valid state, so it is also the fallback
    // when the chosen gun is unknown, not special or not owned.
    if (p.gunSpecialId != -1) {
        const StaticGunData* special = G::staticGunData->GetData(p.gunSpecialId);
        if (!special || !special->isSpecialGun || !G::playerGuns->Contains(p.gunSpecialId))
            if (auto set = SetInt(p.gunSpecialId, -1); !set) return set;
    }
    if (!G::playerMeleeWeapons->Contains(p.meleeWeaponId))
        if (auto set = SetInt(p.meleeWeaponId, S::MELEE_WEAPON_ID_KNIFE); !set) return set;
    return Ok{};
}

Status LoadRecords() {
    UserProfile& p = Profile();
    // Checked before anything is loaded or written, because the pruning and repair steps below use
    // these tables without testing for null.
    if (!G::staticGunData || !G::staticGrenadeData || !G::staticMeleeWeaponData || !G::staticZivadData ||
        !G::staticAchievementData)
        return MakeError("player records: the static tables are not loaded");
    // Shared by the records that have an equipped id; LoadRecord sets it anew on each call that
    // receives it.
    bool seeded = false;
    if (auto s = LoadRecord(G::playerProfile, "new_player_profile"); !s) return s;
    if (auto s = LoadRecord(G::playerResources, "new_player_resources_data"); !s) return s;

    if (auto s = LoadRecord(G::playerZivads, "new_player_zivad_data", &seeded); !s) return s;
    if (seeded)
        if (auto s = SetInt(p.zivadId, S::ZIVAD_ID_RUVE); !s) return s;
    if (auto s = LoadRecord(G::playerZivadSkills, "new_player_zivad_skill_data"); !s) return s;

    if (auto s = LoadRecord(G::playerGuns, "new_player_gun_data", &seeded); !s) return s;
    // Both gun slots refer to the same record, so a fresh gun record resets the two together.
    if (seeded) {
        if (auto s = SetInt(p.gunNormalId, S::GUN_ID_UZI); !s) return s;
        if (auto s = SetInt(p.gunSpecialId, -1); !s) return s;
    }

    if (auto s = LoadRecord(G::playerGrenades, "new_player_grenades_data", &seeded); !s) return s;
    if (seeded)
        if (auto s = SetInt(p.grenadeId, S::GRENADE_ID_F1); !s) return s;
    // Covers an equipped grenade that the table no longer has. The removal goes first because it
    // takes the id from the very field that the next step overwrites.
    if (!G::staticGrenadeData->GetData(p.grenadeId)) {
        if (auto s = G::playerGrenades->RemoveGrenade(p.grenadeId); !s) return s;
        if (auto s = SetInt(p.grenadeId, S::GRENADE_ID_F1); !s) return s;
    }

    if (auto s = LoadRecord(G::playerMeleeWeapons, "new_player_melee_weapon_data", &seeded); !s) return s;
    if (seeded)
        if (auto s = SetInt(p.meleeWeaponId, S::MELEE_WEAPON_ID_KNIFE); !s) return s;

    if (auto s = LoadCampaignProgress(); !s) return s;
    // The conversion has set its result by now, so this trims only the record in memory. Doing it
    // earlier would let the conversion write the trimmed list back.
    DropMalformedStageIds();
    if (auto s = LoadRecord(G::playerCampaignRewardProgress, "new_player_campaign_reward_progress_data"); !s)
        return s;
    if (auto s = LoadRecord(G::playerBoosters, "new_player_booster_data"); !s) return s;
    if (auto s = LoadRecord(G::selectingBoosters, "new_player_selecting_booster"); !s) return s;
    if (auto s = LoadRecord(G::playerDailyQuests, "new_player_daily_quest_data"); !s) return s;

    if (auto s = LoadRecord(G::playerAchievements, "new_player_achievement_data"); !s) return s;
    std::erase_if(G::playerAchievements->entries(),
                  [](const auto& entry) { return G::staticAchievementData->GetData(entry.first) == nullptr; });

    if (auto s = LoadRecord(G::playerTutorials, "new_player_tutorial_data"); !s) return s;
    // Has to precede both checks: they rely on a valid equipped soldier, levels within their caps
    // and a gun list without unknown entries.
    if (auto s = RepairEquipment(); !s) return s;
    if (auto s = CheckTutorials(); !s) return s;
    return CheckPurchasedPacks();
}

}  // namespace

// The flush happens only when every record has loaded; a failed load returns its error without it.
Status PlayerRecordsLoader::LoadAll() {
    if (!ProfileManager::IsLoaded()) return MakeError("player records: the profile is not open");
    if (auto loaded = LoadRecords(); !loaded) return loaded;
    return ProfileManager::SaveAll();
}

Status PlayerRecordsLoader::LoadForSceneStartedAlone() {
    if (!ProfileManager::IsLoaded()) {
        Engine& engine = Engine::Current();
        // The same secrets the entry scene would use, so the player's own
        // profile opens and nothing is reseeded over it.
        const std::string& dataDir = engine.config().dataDir;
        // Without a data directory the path stays empty, which ProfileSecrets::Load takes as
        // having no settings file, leaving the defaults and the environment.
        const std::filesystem::path settingsFile =
            dataDir.empty() ? std::filesystem::path() : std::filesystem::path(dataDir) / ProfileSecrets::SETTINGS_FILE;
        if (auto opened = ProfileManager::Init(engine.settings(), ProfileSecrets::Load(settingsFile)); !opened)
            return opened;
    }
    // The tables must be in place before LoadAll, since LoadRecords refuses to start without them.
    if (auto tables = LoadStaticTables(); !tables) return tables;
    return LoadAll();
}

Status PlayerRecordsLoader::ResetProfile() {
    if (!ProfileManager::IsLoaded()) return MakeError("player records: the profile is not open");
    // With every key empty the loader writes every starting record again, so
    // nothing in memory can bring old progress back.
    ProfileManager::DeleteAll();
    return LoadAll();
}

// Builds on a complete reset, so records not replaced below keep their starting data. A failure
// part way through returns with the reset, and any records already replaced, in effect.
Status PlayerRecordsLoader::ResetProfileToMax() {
    if (auto reset = ResetProfile(); !reset) return reset;
    const std::string dir = PATH_MAX_PLAYER;
    if (auto s = SeedFrom(G::playerCampaignStageProgress, dir + "max_campaign_progress"); !s) return s;
    if (auto s = SeedFrom(G::playerCampaignRewardProgress, dir + "max_campaign_reward_progress"); !s) return s;
    if (auto s = SeedFrom(G::playerGrenades, dir + "max_grenade_data"); !s) return s;
    if (auto s = SeedFrom(G::playerGuns, dir + "max_gun_data"); !s) return s;
    if (auto s = SeedFrom(G::playerMeleeWeapons, dir + "max_melee_weapon_data"); !s) return s;
    if (auto s = SeedFrom(G::playerResources, dir + "max_resources_data"); !s) return s;
    if (auto s = SeedFrom(G::playerZivads, dir + "max_zivad_data"); !s) return s;
    if (auto s = SeedFrom(G::playerBoosters, dir + "max_booster_data"); !s) return s;
    // Reads every key again, so the maximum data passes through the same repairs and checks as a
    // normal profile and is then flushed.
    return LoadAll();
}

}  // namespace zivad
