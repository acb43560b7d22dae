/*
 * Reads the game's tables, player records, stat assets and stage files, and gathers what is wrong
 * with them into one report instead of stopping at the first error. ValidateContent makes a
 * Validator, whose Run reads the tables first and then compares them with each other and with the
 * records. A comparison is skipped when a table it needs did not load, so a broken file is
 * reported by its own reading error and not by a trail of follow-up errors. The steps share the
 * set of paths already read, which lets the last step parse just the JSON that is left over.
 */
#include "game/data/ContentValidator.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/JsonRead.h"
#include "game/data/MixData.h"
#include "game/data/StaticAchievementData.h"
#include "game/data/StaticBoosterData.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticDailyQuestData.h"
#include "game/data/StaticFreeGiftData.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticRankData.h"
#include "game/data/StaticRecommendGunData.h"
#include "game/data/StaticTournamentRankData.h"
#include "game/data/StaticZivadData.h"
#include "game/profile/RewardUtils.h"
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
#include "game/stage/map/StageMapLoader.h"
#include "game/stage/quests/StageQuestData.h"

namespace zivad {

namespace {

namespace fs = std::filesystem;
using S = StaticValue;

// Fail and Line both put this in front, so errors found by the checks here and errors passed on
// from the readers start the same way.
constexpr std::string_view LINE_PREFIX = "content error: ";
// Fills the field part when an error concerns the file as a whole, and the file part when neither
// the message nor the caller names one.
constexpr std::string_view WHOLE_FILE = "-";

// The developer records that fill a profile with everything unlocked.
constexpr const char* PATH_JSON_TMP_MAX_CAMPAIGN_PROGRESS = "JSON/TMP/max_campaign_progress";
constexpr const char* PATH_JSON_TMP_MAX_CAMPAIGN_REWARD_PROGRESS = "JSON/TMP/max_campaign_reward_progress";
constexpr const char* PATH_JSON_TMP_MAX_GRENADE_DATA = "JSON/TMP/max_grenade_data";
constexpr const char* PATH_JSON_TMP_MAX_GUN_DATA = "JSON/TMP/max_gun_data";
constexpr const char* PATH_JSON_TMP_MAX_MELEE_WEAPON_DATA = "JSON/TMP/max_melee_weapon_data";
constexpr const char* PATH_JSON_TMP_MAX_RESOURCES_DATA = "JSON/TMP/max_resources_data";
constexpr const char* PATH_JSON_TMP_MAX_ZIVAD_DATA = "JSON/TMP/max_zivad_data";
constexpr const char* PATH_JSON_TMP_MAX_BOOSTER_DATA = "JSON/TMP/max_booster_data";

// The length of this list is also the number of entries CheckStages demands in a stage's stamina
// and coinCompleteStage, so a difficulty added here asks for a longer list in the stage table.
constexpr Difficulty DIFFICULTIES[] = {Difficulty::Normal, Difficulty::Hard, Difficulty::Crazy};
// A map listed here must have stages in the stage table and a record in the box reward table, or
// the report says so.
constexpr MapType MAPS[] = {MapType::Map_1_Desert, MapType::Map_2_Lab, MapType::Map_3_Jungle};

// Files that are JSON text whatever reads them; the walk checks that they parse.
bool IsJsonFile(const fs::path& file) {
    // The comparison minds upper and lower case, and looks at the last extension alone: "a.b.json"
    // is taken, "a.JSON" is not.
    return file.extension() == ".json" || file.extension() == ".tmj";
}

// The report holds one error per line, so line breaks inside a message become spaces. A "\r\n"
// pair turns into two of them.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A value without a name is written as its number, so the message still tells which value was
// meant.
template <typename E>
std::string Named(E value) {
    std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

// "m.s" with both parts decimal and above 0.
std::optional<std::pair<int32_t, int32_t>> ParseStageId(const std::string& id) {
    // The cut is at the first dot. "2.10" gives map 2 and stage 10; in "1.2.3" the stage part is
    // "2.3", where parsing stops at the second dot and the id is refused.
    auto dot = id.find('.');
    if (dot == std::string::npos) return std::nullopt;
    auto number = [](std::string_view text) -> std::optional<int32_t> {
        int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars is content with a number followed by other text, so the end pointer must
        // reach the end of the part. It also accepts a minus sign, which the test against 1 turns
        // down together with 0. Leading zeros pass: "1.02" gives 1 and 2. A number too large for
        // int32_t comes back as an error code and is refused too.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
            return std::nullopt;
        return value;
    };
    auto map = number(std::string_view(id).substr(0, dot));
    auto stage = number(std::string_view(id).substr(dot + 1));
    if (!map || !stage) return std::nullopt;
    return std::pair{*map, *stage};
}

// Keeps whether a read worked and its error, and lets go of the value. Readers that return
// different stat types can then be called through one signature.
template <typename R>
Status Drop(const R& read) {
    if (!read) return Error{read.error()};
    return Ok{};
}

// Enemy and boss kinds as the roster reads them: the path and the asset kind.
struct UnitAssets {
    // Used twice by CheckStatAssets: to build the path that is counted and named in errors, and as
    // the argument handed to read.
    const char* format;
    Status (*read)(const char* format, int32_t level);
};

// Each stat type makes its own function of the same shape, which is what lets a single array hold
// readers for different asset types.
template <typename T>
Status EnemyAt(const char* format, int32_t level) {
    return Drop(GameResourcesUtils::GetEnemyStats<T>(format, level));
}

// The getter is a template argument and takes the level alone, so the format is ignored here. The
// format in a boss row therefore has to be the one its getter reads: the path built from it is
// marked as read, and CheckRemainingFiles then passes over that file.
template <auto Get>
Status BossAt(const char*, int32_t level) {
    return Drop(Get(level));
}

using G = GameResourcesUtils;
// CheckStatAssets walks this table and reads levels 1 to MAX_LEVEL_ENEMY of each row. A new kind
// of enemy or boss needs a row with its path format and matching stat type. Without one, its files
// are merely parsed as JSON and their fields are not checked.
const UnitAssets UNIT_ASSETS[] = {
    {S::FORMAT_PATH_BASE_STATS_ENEMY_RIFLE, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_GENERAL, &EnemyAt<SO_EnemyHasProjectileStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_GRENADE, &EnemyAt<SO_EnemyHasProjectileStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_KNIFE, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_SNIPER, &EnemyAt<SO_EnemySniperStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_FIRE, &EnemyAt<SO_EnemyFireStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_PARACHUTIST, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_MONKEY, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_SPIDER, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_MARINE, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_BAZOOKA, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER, &EnemyAt<SO_EnemyHelicopterStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_BOMBER, &EnemyAt<SO_EnemyHasProjectileStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_TANK, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_ENEMY_TANK_CANNON, &EnemyAt<SO_BaseUnitStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_MEGATRON, &BossAt<&G::GetBossMegatronStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_MEGATANK, &BossAt<&G::GetBossMegatankStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_VENOM, &BossAt<&G::GetBossVenomStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_SUBMARINE, &BossAt<&G::GetBossSubmarineStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_PROFESSOR, &BossAt<&G::GetBossProfessorStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_MONKEY, &BossAt<&G::GetBossMonkeyStats>},
    {S::FORMAT_PATH_BASE_STATS_BOSS_MONKEY_MINION, &BossAt<&G::GetBossMonkeyMinionStats>},
};

// "content error: <file>: <field>: <what>" from a reader's message; a message
// that names no file goes under the fallback place.
std::string Line(const std::string& message, const std::string& fallbackFile,
                 const std::string& fallbackField) {
    // The three parts are filled by whichever form the message has. The resource form is tried
    // first, because its text also holds ": " and would otherwise be cut in the wrong place,
    // leaving "resource '" inside the file name.
    std::string file;
    std::string field(WHOLE_FILE);
    std::string what;
    // The resource loader: "resource '<path>': <what>" or "resource '<path>' <what>".
    constexpr std::string_view RESOURCE = "resource '";
    // The search for the closing quote starts behind the opening one. When the prefix or the
    // closing quote is not there, the result is npos and the message is handled by the branches
    // below.
    const size_t quoteEnd =
        message.starts_with(RESOURCE) ? message.find('\'', RESOURCE.size()) : std::string::npos;
    if (quoteEnd != std::string::npos) {
        file = message.substr(RESOURCE.size(), quoteEnd - RESOURCE.size());
        what = message.substr(quoteEnd + 1);
        // Both resource forms end up the same: "resource 'a': bad" and "resource 'a' bad" each
        // leave "bad". If nothing but colons and spaces follows the quote, the search returns npos
        // and erase empties the text.
        what.erase(0, what.find_first_not_of(": "));
    } else if (size_t first = message.find(": "); first != std::string::npos && first > 0) {
        // The readers: "<file>: <field>: <what>", or "<file>: <what>" for the whole file.
        file = message.substr(0, first);
        what = message.substr(first + 2);
        // Only the first two separators count, so "a: b: c: d" becomes file a, field b and text
        // "c: d". With a single separator the field stays at "-".
        if (size_t second = what.find(": "); second != std::string::npos) {
            field = what.substr(0, second);
            what.erase(0, second + 2);
        }
    } else {
        // No file could be found in the message, so the caller's place is used, with "-" for a
        // part the caller left empty.
        file = fallbackFile.empty() ? std::string(WHOLE_FILE) : fallbackFile;
        field = fallbackField.empty() ? std::string(WHOLE_FILE) : fallbackField;
        what = message;
    }
    return OneLine(std::string(LINE_PREFIX) + file + ": " + field + ": " + what);
}

// This overload and the next let CheckStageKeys ask the same question of a std::map and of an
// OrderedMap.
template <typename K, typename V>
bool HasKey(const std::map<K, V>& map, const K& key) {
    return map.count(key) != 0;
}
template <typename K, typename V>
bool HasKey(const OrderedMap<K, V>& map, const K& key) {
    return map.Contains(key);
}

// The stat readers find level caps in GameData's weapon and soldier tables:
// while the assets are checked those are the tables just read, and the
// game's own come back afterwards.
class TableSlots {
public:
    // Each slot gets a copy of the table just read, or null when that table did not load, and the
    // pointer that was there is kept in the member. The tables are copied, so the Validator's own
    // ones stay usable for the other checks.
    TableSlots(const std::optional<_StaticGunData>& guns, const std::optional<_StaticGrenadeData>& grenades,
               const std::optional<_StaticMeleeWeaponData>& melee,
               const std::optional<_StaticZivadData>& zivads)
        : guns_(Swap(GameData::staticGunData, guns)),
          grenades_(Swap(GameData::staticGrenadeData, grenades)),
          melee_(Swap(GameData::staticMeleeWeaponData, melee)),
          zivads_(Swap(GameData::staticZivadData, zivads)) {}
    // Runs however the scope is left, so the game's own tables come back even when a check returns
    // early or throws.
    ~TableSlots() {
        GameData::staticGunData = std::move(guns_);
        GameData::staticGrenadeData = std::move(grenades_);
        GameData::staticMeleeWeaponData = std::move(melee_);
        GameData::staticZivadData = std::move(zivads_);
    }
    // A copied guard would give the tables back when the first of the two goes away, while checks
    // might still be reading through the slots.
    TableSlots(const TableSlots&) = delete;
    TableSlots& operator=(const TableSlots&) = delete;

private:
    template <typename T>
    static std::shared_ptr<T> Swap(std::shared_ptr<T>& slot, const std::optional<T>& table) {
        // exchange stores the new pointer and returns the old one in a single step, which is why
        // the constructor can use the result directly as the saved member.
        return std::exchange(slot, table ? std::make_shared<T>(*table) : nullptr);
    }
    std::shared_ptr<_StaticGunData> guns_;
    std::shared_ptr<_StaticGrenadeData> grenades_;
    std::shared_ptr<_StaticMeleeWeaponData> melee_;
    std::shared_ptr<_StaticZivadData> zivads_;
};

// Holds the tables, the paths read and the report for one pass. Run moves the report out at its
// end, so an object serves a single run.
class Validator {
public:
    // The order matters. ReadTables fills the tables the rest looks at. CheckStages fills
    // stageIds_, which the recommended guns and both groups of player records are compared with;
    // run after them, it would leave them to compare with an empty set and blame stages that
    // exist. CheckRemainingFiles comes last because it skips the paths the earlier steps have
    // marked as read.
    ContentReport Run() {
        ReadTables();
        CheckRewardLists();
        CheckStages();
        CheckRecommendedGuns();
        CheckWeaponValues();
        CheckSkills();
        CheckRanks();
        CheckTournamentRanks();
        CheckStartingRecords();
        CheckDeveloperRecords();
        CheckStatAssets();
        // This step and the next are functions outside the class. They are handed the report and
        // the read paths but not lines_, so the test for repeated lines in Add does not cover what
        // they report.
        ValidateStageMaps(report_, read_);
        ValidateStageQuestSets(report_, read_);
        CheckRemainingFiles();
        return std::move(report_);
    }

private:
    // ---- Reporting ----

    void Add(std::string line) {
        // Line breaks are removed before the comparison, so the set and the report hold the same
        // text. A line reported before is dropped; this happens when several checks come upon one
        // bad file. The report keeps the order in which errors were found.
        line = OneLine(std::move(line));
        if (lines_.insert(line).second) report_.errors.push_back(std::move(line));
    }
    void Fail(const JsonPlace& place, std::string_view what) {
        Add(std::string(LINE_PREFIX) + JsonFieldError(place, what).message);
    }
    // The fallback place matters only for a message that names no file itself; otherwise Line
    // takes the place from the message.
    void FailMessage(const std::string& message, const std::string& fallbackFile,
                     const std::string& fallbackField = "") {
        Add(Line(message, fallbackFile, fallbackField));
    }
    void Count(const std::string& resourcePath) {
        // The number in the report is of distinct paths: a file that two checks read counts once.
        if (read_.insert(resourcePath).second) ++report_.filesChecked;
    }

    // ---- Reading ----

    template <typename T, typename Load>
    std::optional<T> ReadFile(const std::string& path, Load load) {
        // Counted before loading, so a file that fails to load is still part of the number and
        // CheckRemainingFiles does not read it a second time. An empty result tells the later
        // checks to leave this table out.
        Count(path);
        auto loaded = load(path);
        if (!loaded) {
            FailMessage(loaded.error(), path);
            return std::nullopt;
        }
        return std::move(loaded).value();
    }

    // For types that bring their own static Load; ReadAs serves plain containers, which have none.
    template <typename T>
    std::optional<T> ReadTable(const std::string& path) {
        return ReadFile<T>(path, [](const std::string& p) { return T::Load(p); });
    }

    template <typename T>
    std::optional<T> ReadAs(const std::string& path) {
        return ReadFile<T>(path, [](const std::string& p) { return LoadJsonAs<T>(p); });
    }

    // A player record read as the profile loader reads its stored text.
    template <typename T>
    std::optional<T> ReadRecord(const std::string& path) {
        return ReadFile<T>(path, [](const std::string& p) -> Result<T> {
            auto text = Resources::LoadText(p);
            if (!text) return Error{text.error()};
            // The record reader only says "not JSON"; the resource reader says where.
            if (!Json::accept(*text)) {
                // LoadJson is called for its error message alone. Should it accept the text after
                // all, nothing is returned here and RecordFromText below has the last word.
                auto parsed = Resources::LoadJson(p);
                if (!parsed) return Error{parsed.error()};
            }
            return RecordFromText<T>(*text, p);
        });
    }

    // Each stored table stays empty when its file could not be read, and the checks test for that
    // before they use it. A table added here needs a member to keep it in only if some check
    // compares it with something.
    void ReadTables() {
        guns_ = ReadTable<_StaticGunData>(S::PATH_JSON_STATIC_GUN_DATA);
        grenades_ = ReadTable<_StaticGrenadeData>(S::PATH_JSON_STATIC_GRENADE_DATA);
        melee_ = ReadTable<_StaticMeleeWeaponData>(S::PATH_JSON_STATIC_MELEE_WEAPON_DATA);
        stages_ = ReadTable<_StaticCampaignStageData>(S::PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA);
        boxes_ = ReadTable<_StaticCampaignBoxRewardData>(S::PATH_JSON_STATIC_CAMPAIGN_BOX_REWARD_DATA);
        recommended_ = ReadTable<_StaticRecommendGunData>(S::PATH_JSON_STATIC_RECOMMEND_GUN_DATA);
        zivads_ = ReadTable<_StaticZivadData>(S::PATH_JSON_STATIC_ZIVAD_DATA);
        skills_ = ReadTable<_StaticZivadSkillData>(S::PATH_JSON_STATIC_ZIVAD_SKILL_DATA);
        boosters_ = ReadTable<_StaticBoosterData>(S::PATH_JSON_STATIC_BOOSTER_DATA);
        dailyQuests_ = ReadTable<_StaticDailyQuestData>(S::PATH_JSON_STATIC_DAILY_QUEST_DATA);
        achievements_ = ReadTable<_StaticAchievementData>(S::PATH_JSON_STATIC_ACHIEVEMENT_DATA);
        ranks_ = ReadTable<_StaticRankData>(S::PATH_JSON_STATIC_RANK_DATA);
        freeGifts_ = ReadTable<_StaticFreeGiftData>(S::PATH_JSON_STATIC_FREE_GIFT_DATA);
        tournamentRanks_ = ReadTable<_StaticTournamentRankData>(S::PATH_JSON_STATIC_TOURNAMENT_RANK_DATA);
        // The files from here on are read by free functions or as plain containers, so the loader
        // is passed in and the result type is spelled out.
        topRankRewards_ = ReadFile<TournamentTopRankRewards>(
            S::PATH_JSON_TOURNAMENT_TOP_RANK_REWARD_DATA,
            [](const std::string& p) { return LoadTournamentTopRankRewards(p); });
        // The result is not kept. Reading the descriptions, and likewise the tips and the unit
        // scores at the end, is the whole check for these files: an error reaches the report
        // through ReadFile.
        ReadFile<std::map<std::string, std::string>>(
            S::PATH_JSON_STAGE_QUEST_DESCRIPTION,
            [](const std::string& p) { return LoadQuestDescriptions(p); });
        rankNames_ = ReadFile<std::map<int, std::string>>(
            S::PATH_JSON_RANK_NAME, [](const std::string& p) { return LoadRankNames(p); });
        gunValueGem_ = ReadFile<std::map<int, int>>(S::PATH_JSON_WEAPON_EXCHANGE_TO_GEM,
                                                    [](const std::string& p) { return LoadGunValueGem(p); });
        stageLevels_ = ReadFile<std::map<std::string, int>>(
            S::PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA,
            [](const std::string& p) { return LoadCampaignStageLevelData(p); });
        ReadAs<std::vector<std::string>>(S::PATH_JSON_TIPS);
        ReadAs<OrderedMap<int32_t, int32_t>>(S::PATH_JSON_TOURNAMENT_SURVIVAL_UNIT_SCORE_DATA);
    }

    // ---- References ----

    template <typename Table>
    static std::optional<int32_t> CapOf(const std::optional<Table>& table, int32_t id) {
        // Empty stands for two cases, no table and no such record. CheckOwned rules out the first
        // before it calls, so there it can only mean an unknown id.
        if (!table) return std::nullopt;
        const auto* record = table->GetData(id);
        if (!record) return std::nullopt;
        // One upgradeInfo entry stands for one level: a record with 10 entries can reach levels 1
        // to 10.
        return static_cast<int32_t>(record->upgradeInfo.size());
    }

    // The id must be in the table (when it was read), and the level within the
    // record's cap when one is given.
    template <typename Table>
    void CheckOwned(const std::optional<Table>& table, const char* what, int32_t id, const JsonPlace& idPlace,
                    std::optional<int32_t> level, const JsonPlace& levelPlace) {
        if (!table) return;
        auto cap = CapOf(table, id);
        if (!cap) {
            Fail(idPlace, std::string(what) + " " + std::to_string(id) + " is not in the " + what + " table");
            return;
        }
        // With a cap of 10, levels 1 and 10 pass while 0 and 11 are reported. A record without
        // upgradeInfo entries has a cap of 0, so any level given for it is reported. Records
        // without a level, such as the gem values, pass an empty one and skip this test.
        if (level && (*level < 1 || *level > *cap))
            Fail(levelPlace, "level " + std::to_string(*level) + " is outside 1.." + std::to_string(*cap) +
                                 " of " + what + " " + std::to_string(id));
    }

    // Finds the item a reward type hands out and looks it up in that item's table, so a reward
    // cannot name a weapon or booster the game has no record of. A type that none of the branches
    // takes has nothing to look up here, and a table that did not load turns its branch off. The
    // amount is not looked at.
    void CheckRewards(const std::vector<RewardData>& rewards, const JsonPlace& place) {
        for (size_t i = 0; i < rewards.size(); ++i) {
            const RewardType type = rewards[i].type;
            // The error points at the type inside the list, not at the list, so the third reward
            // of a list is named by its index 2.
            const JsonPlace at = place.Item(i).Member("type");
            const std::string kind = Named(type);
            if (auto gun = RewardUtils::GunIdOf(type)) {
                if (guns_ && !guns_->GetData(*gun))
                    Fail(at, kind + " gives gun " + std::to_string(*gun) + ", which the gun table lacks");
            } else if (type == RewardType::GrenadeF1 || type == RewardType::GrenadeTet) {
                const int id = type == RewardType::GrenadeF1 ? S::GRENADE_ID_F1 : S::GRENADE_ID_TET_HOLIDAY;
                if (grenades_ && !grenades_->GetData(id))
                    Fail(at,
                         kind + " gives grenade " + std::to_string(id) + ", which the grenade table lacks");
            } else if (type == RewardType::MeleeWeaponPan || type == RewardType::MeleeWeaponGuitar) {
                const int id =
                    type == RewardType::MeleeWeaponPan ? S::MELEE_WEAPON_ID_PAN : S::MELEE_WEAPON_ID_GUITAR;
                if (melee_ && !melee_->GetData(id))
                    Fail(at, kind + " gives melee weapon " + std::to_string(id) +
                                 ", which the melee weapon table lacks");
            } else if (auto booster = BoosterOf(type)) {
                if (boosters_ && !boosters_->GetData(*booster))
                    Fail(at, kind + " gives booster " + Named(*booster) + ", which the booster table lacks");
            }
        }
    }

    // A booster reward needs its case here. One that falls to the default counts as no booster,
    // and CheckRewards then passes it without looking in the booster table.
    static std::optional<BoosterType> BoosterOf(RewardType type) {
        switch (type) {
            case RewardType::BoosterHp:
                return BoosterType::Hp;
            case RewardType::BoosterDamage:
                return BoosterType::Damage;
            case RewardType::BoosterCoinMagnet:
                return BoosterType::CoinMagnet;
            case RewardType::BoosterSpeed:
                return BoosterType::Speed;
            case RewardType::BoosterCritical:
                return BoosterType::Critical;
            default:
                return std::nullopt;
        }
    }

    // Each table nests its reward lists differently, so the blocks differ mainly in how they build
    // the place that errors name. The rewards themselves all go through CheckRewards. The box
    // table is also checked for its maps, because it has to hold one record for each of them.
    void CheckRewardLists() {
        if (stages_) {
            JsonPlace root{S::PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA, ""};
            for (size_t i = 0; i < stages_->stages.size(); ++i) {
                const auto& stage = stages_->stages[i];
                for (const auto& [difficulty, list] : stage.firstTimeRewards)
                    CheckRewards(list, root.Item(i).Member("firstTimeRewards").Member(Named(difficulty)));
                for (const auto& [difficulty, list] : stage.rewards)
                    CheckRewards(list, root.Item(i).Member("rewards").Member(Named(difficulty)));
            }
        }
        if (boxes_) {
            JsonPlace root{S::PATH_JSON_STATIC_CAMPAIGN_BOX_REWARD_DATA, ""};
            // Remembers the index of the first record for a map, so that an error about a second
            // one can say where the first is.
            std::map<MapType, size_t> seen;
            for (size_t i = 0; i < boxes_->boxes.size(); ++i) {
                const auto& box = boxes_->boxes[i];
                for (const auto& [index, list] : box.rewards)
                    CheckRewards(list, root.Item(i).Member("rewards").Member(std::to_string(index)));
                // Look-ups take the first record of a map: a second one would never be seen.
                if (auto [it, added] = seen.emplace(box.map, i); !added)
                    Fail(root.Item(i).Member("map"), "map " + Named(box.map) + " already has its boxes at [" +
                                                         std::to_string(it->second) + "]");
            }
            // Runs after the loop, when the maps of all records are known. The error goes to the
            // root because a missing record has no place of its own.
            for (MapType map : MAPS)
                if (!seen.count(map)) Fail(root, "no boxes for map " + Named(map));
        }
        if (dailyQuests_) {
            JsonPlace root{S::PATH_JSON_STATIC_DAILY_QUEST_DATA, ""};
            for (size_t i = 0; i < dailyQuests_->quests.size(); ++i)
                CheckRewards(dailyQuests_->quests[i].rewards, root.Item(i).Member("rewards"));
        }
        if (achievements_) {
            JsonPlace root{S::PATH_JSON_STATIC_ACHIEVEMENT_DATA, ""};
            for (size_t i = 0; i < achievements_->achievements.size(); ++i) {
                const auto& milestones = achievements_->achievements[i].milestones;
                for (size_t m = 0; m < milestones.size(); ++m)
                    CheckRewards(milestones[m].rewards,
                                 root.Item(i).Member("milestones").Item(m).Member("rewards"));
            }
        }
        if (ranks_) {
            JsonPlace root{S::PATH_JSON_STATIC_RANK_DATA, ""};
            for (size_t i = 0; i < ranks_->ranks.size(); ++i)
                CheckRewards(ranks_->ranks[i].rewards, root.Item(i).Member("rewards"));
        }
        // A gift is itself the list of rewards, so its place ends at the index, without a
        // "rewards" member.
        if (freeGifts_) {
            JsonPlace root{S::PATH_JSON_STATIC_FREE_GIFT_DATA, ""};
            for (size_t i = 0; i < freeGifts_->gifts.size(); ++i)
                CheckRewards(freeGifts_->gifts[i], root.Item(i));
        }
        if (tournamentRanks_) {
            JsonPlace root{S::PATH_JSON_STATIC_TOURNAMENT_RANK_DATA, ""};
            for (size_t i = 0; i < tournamentRanks_->ranks.size(); ++i)
                CheckRewards(tournamentRanks_->ranks[i].rewards, root.Item(i).Member("rewards"));
        }
        // These lists are keyed by place and not by position, so the key is named as a member.
        if (topRankRewards_) {
            JsonPlace root{S::PATH_JSON_TOURNAMENT_TOP_RANK_REWARD_DATA, ""};
            for (const auto& [place, list] : *topRankRewards_)
                CheckRewards(list, root.Member(std::to_string(place)));
        }
    }

    // ---- Stages ----

    void CheckStages() {
        if (!stages_) return;
        JsonPlace root{S::PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA, ""};
        // Maps an id to the index of its first record, for the message about a duplicate.
        std::map<std::string, size_t> firstAt;
        // Stage numbers are kept in a sorted set per map, so the last element is the highest
        // number and gaps are easy to find.
        std::map<int32_t, std::set<int32_t>> numbersByMap;
        for (size_t i = 0; i < stages_->stages.size(); ++i) {
            const auto& stage = stages_->stages[i];
            const JsonPlace idPlace = root.Item(i).Member("stageNameId");
            if (auto [it, added] = firstAt.emplace(stage.stageNameId, i); !added) {
                Fail(idPlace, "duplicate stage " + Quote(stage.stageNameId) + ", first at [" +
                                  std::to_string(it->second) + "]");
                // A duplicate gets one error and none of the other tests, since its id and number
                // are already taken by the first record.
                continue;
            }
            // Added before the format is tested. A badly formed id is reported once below, and
            // other files that use the same id are not blamed for it again.
            stageIds_.insert(stage.stageNameId);
            auto parsed = ParseStageId(stage.stageNameId);
            const auto map = static_cast<int32_t>(stage.map);
            if (!parsed) {
                Fail(idPlace, "expected \"<map>.<stage>\" in decimal, got " + Quote(stage.stageNameId));
            } else if (parsed->first != map) {
                Fail(idPlace, Quote(stage.stageNameId) + " is on map " + std::to_string(parsed->first) +
                                  " but its map is " + std::to_string(map));
            } else {
                // Only numbers whose map part agrees with the stage's map get here. A stage filed
                // under the wrong map can therefore not hide a gap in either map.
                numbersByMap[map].insert(parsed->second);
            }
            // One entry per difficulty: a shorter list leaves a difficulty without a price.
            auto perDifficulty = [&](const std::vector<int32_t>& values, const char* member) {
                if (values.size() != std::size(DIFFICULTIES))
                    Fail(root.Item(i).Member(member), "expected " + std::to_string(std::size(DIFFICULTIES)) +
                                                          " entries, one per difficulty, got " +
                                                          std::to_string(values.size()));
            };
            perDifficulty(stage.stamina, "stamina");
            perDifficulty(stage.coinCompleteStage, "coinCompleteStage");
        }
        for (MapType mapType : MAPS) {
            const auto map = static_cast<int32_t>(mapType);
            // The index operator creates an empty set for a map that no valid stage named, and the
            // test below reports that map.
            const auto& numbers = numbersByMap[map];
            if (numbers.empty()) {
                Fail(root, "map " + std::to_string(map) + " has no stages");
                continue;
            }
            // With stages 1, 2 and 4 the last is 4, so 1 to 3 are tried and 3 is reported. Stages
            // beyond the highest number present cannot be noticed as missing.
            const int32_t last = *numbers.rbegin();
            for (int32_t n = 1; n < last; ++n)
                if (!numbers.count(n))
                    Fail(root, "map " + std::to_string(map) + " has no stage " + std::to_string(map) + "." +
                                   std::to_string(n) + " (its stages run up to " + std::to_string(map) + "." +
                                   std::to_string(last) + ")");
        }
        // Done last, because CheckStageKeys compares with stageIds_, which is complete only after
        // the loop above.
        if (stageLevels_)
            CheckStageKeys(*stageLevels_, JsonPlace{S::PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA, ""});
    }

    // The dictionary names exactly the stages of the stage table.
    template <typename Map>
    void CheckStageKeys(const Map& byStage, const JsonPlace& place) {
        // The comparison goes both ways: first the keys that the stage table does not know, then
        // the stages that have no key. Only the two together show that the dictionary and the
        // table name the same stages.
        for (const auto& entry : byStage)
            if (!stageIds_.count(entry.first))
                Fail(place.Member(entry.first), "stage " + Quote(entry.first) + " is not in the stage table");
        for (const auto& id : StageOrder())
            if (!HasKey(byStage, id))
                Fail(place.Member(id), "missing: stage " + Quote(id) + " of the stage table");
    }

    // The stage table's ids in file order, each once.
    std::vector<std::string> StageOrder() const {
        // stageIds_ is sorted as text and would put "1.10" before "1.2". Going through the table
        // again keeps missing stages in the order in which the table lists them.
        std::vector<std::string> ids;
        std::set<std::string> seen;
        if (stages_)
            for (const auto& stage : stages_->stages)
                if (seen.insert(stage.stageNameId).second) ids.push_back(stage.stageNameId);
        return ids;
    }

    // Each difficulty needs its own dictionary with one gun per stage, and that gun must exist and
    // be able to reach the recommended level.
    void CheckRecommendedGuns() {
        if (!recommended_) return;
        JsonPlace root{S::PATH_JSON_STATIC_RECOMMEND_GUN_DATA, ""};
        for (Difficulty difficulty : DIFFICULTIES) {
            const JsonPlace at = root.Member(Named(difficulty));
            const auto* byStage = recommended_->byDifficulty.Find(difficulty);
            if (!byStage) {
                Fail(at, "missing");
                // Without a dictionary there is nothing to compare, so this one error stands in
                // for the whole difficulty.
                continue;
            }
            // Skipped when the stage table did not load: stageIds_ would be empty and each key
            // would be reported as unknown. The guns are checked either way.
            if (stages_) CheckStageKeys(*byStage, at);
            for (const auto& [stageId, gun] : *byStage)
                CheckOwned(guns_, "gun", gun.id, at.Member(stageId).Member("id"), gun.level,
                           at.Member(stageId).Member("level"));
        }
    }

    // The keys are gun ids and must be in the gun table. No level belongs to an entry, so an empty
    // one is passed and the last argument is never used for an error. The gem amounts are not
    // looked at.
    void CheckWeaponValues() {
        if (!gunValueGem_ || !guns_) return;
        JsonPlace root{S::PATH_JSON_WEAPON_EXCHANGE_TO_GEM, ""};
        for (const auto& entry : *gunValueGem_)
            CheckOwned(guns_, "gun", entry.first, root.Member(std::to_string(entry.first)), std::nullopt,
                       root);
    }

    // ---- Soldiers, ranks ----

    void CheckSkills() {
        if (!skills_) return;
        JsonPlace root{S::PATH_JSON_STATIC_ZIVAD_SKILL_DATA, ""};
        // Maps a skill id to the index of its first record. Unlike a duplicate stage, a duplicate
        // skill still goes through the remaining tests.
        std::map<int32_t, size_t> firstAt;
        for (size_t i = 0; i < skills_->skills.size(); ++i) {
            const auto& skill = skills_->skills[i];
            if (auto [it, added] = firstAt.emplace(skill.id, i); !added)
                Fail(root.Item(i).Member("id"), "duplicate skill id " + std::to_string(skill.id) +
                                                    ", first at [" + std::to_string(it->second) + "]");
            if (zivads_ && !zivads_->GetData(skill.zivadId))
                Fail(root.Item(i).Member("zivadId"),
                     "soldier " + std::to_string(skill.zivadId) + " is not in the soldier table");
            // requireSkillId counts only when this flag is set, so without it whatever number
            // stands there is accepted.
            if (!skill.isRequirePreviousSkill) continue;
            // The tests below form a chain that ends at the first failure, giving one error per
            // requirement: the skill is unknown, is the skill itself, or belongs to another
            // soldier. The second test compares addresses, so it relies on GetData returning a
            // pointer to the record in the table.
            const auto* required = skills_->GetData(skill.requireSkillId);
            const JsonPlace at = root.Item(i).Member("requireSkillId");
            if (!required)
                Fail(at, "skill " + std::to_string(skill.requireSkillId) + " is not in the skill table");
            else if (required == &skill)
                Fail(at, "the skill requires itself");
            else if (required->zivadId != skill.zivadId)
                Fail(at, "skill " + std::to_string(skill.requireSkillId) + " belongs to soldier " +
                             std::to_string(required->zivadId) + ", not " + std::to_string(skill.zivadId));
        }
    }

    void CheckRanks() {
        if (!ranks_) return;
        JsonPlace root{S::PATH_JSON_STATIC_RANK_DATA, ""};
        const auto& ranks = ranks_->ranks;
        if (ranks.empty()) Fail(root, "no ranks");
        for (size_t i = 0; i < ranks.size(); ++i) {
            // The first rank has no rank before it to be compared with, so just its exp is tested.
            // It must be 0.
            if (i == 0) {
                if (ranks[0].exp != 0)
                    Fail(root.Item(0).Member("exp"),
                         "the first rank starts at exp 0, got " + std::to_string(ranks[0].exp));
                continue;
            }
            // Level and exp must each rise from rank to rank, and an equal value fails too: with
            // exp 0, 100, 100 the third rank is reported. The two tests are independent, so one
            // rank can give two errors.
            if (ranks[i].level <= ranks[i - 1].level)
                Fail(root.Item(i).Member("level"), "level " + std::to_string(ranks[i].level) +
                                                       " is not above the level before it (" +
                                                       std::to_string(ranks[i - 1].level) + ")");
            if (ranks[i].exp <= ranks[i - 1].exp)
                Fail(root.Item(i).Member("exp"), "exp " + std::to_string(ranks[i].exp) +
                                                     " is not above the exp before it (" +
                                                     std::to_string(ranks[i - 1].exp) + ")");
        }
        // Goes from ranks to names alone: a rank without a name is an error, while a name for a
        // level that no rank has is let through.
        if (rankNames_) {
            JsonPlace names{S::PATH_JSON_RANK_NAME, ""};
            for (const auto& rank : ranks)
                if (!rankNames_->count(rank.level))
                    Fail(names.Member(std::to_string(rank.level)),
                         "missing: rank level " + std::to_string(rank.level) + " has no name");
        }
    }

    void CheckTournamentRanks() {
        if (!tournamentRanks_) return;
        JsonPlace root{S::PATH_JSON_STATIC_TOURNAMENT_RANK_DATA, ""};
        const auto& ranks = tournamentRanks_->ranks;
        if (ranks.empty()) Fail(root, "no ranks");
        for (size_t i = 0; i < ranks.size(); ++i) {
            // rankIndex must be the number of a TournamentRank value. Neither its order nor a
            // repeated index is tested here; the order of the ranks is held by the scores below.
            if (!EnumFromInt<TournamentRank>(ranks[i].rankIndex))
                Fail(root.Item(i).Member("rankIndex"),
                     std::to_string(ranks[i].rankIndex) + " is not a tournament rank");
            // The scores follow the same rule as exp in CheckRanks: the first is 0 and each later
            // one is above the one before it.
            if (i == 0 && ranks[0].score != 0)
                Fail(root.Item(0).Member("score"),
                     "the first rank starts at score 0, got " + std::to_string(ranks[0].score));
            if (i > 0 && ranks[i].score <= ranks[i - 1].score)
                Fail(root.Item(i).Member("score"), "score " + std::to_string(ranks[i].score) +
                                                       " is not above the score before it (" +
                                                       std::to_string(ranks[i - 1].score) + ")");
        }
    }

    // ---- Player records ----

    void CheckProfile(const _PlayerProfile& profile, const JsonPlace& root) {
        // This helper and the ones after it take the record and the root place of its file. The
        // records of a new player and the developer records can thus share them, with errors that
        // name the file actually read.
        if (ranks_ && !ranks_->GetData(profile.level))
            Fail(root.Member("level"),
                 "rank level " + std::to_string(profile.level) + " is not in the rank table");
    }

    void CheckZivads(const _PlayerZivadData& zivads, const JsonPlace& root) {
        for (const auto& [id, zivad] : zivads) {
            // The records are keyed by id, so the place is the id written as text. The level's
            // place lies one step below it, and CheckOwned picks whichever of the two fits the
            // error.
            const JsonPlace at = root.Member(std::to_string(id));
            CheckOwned(zivads_, "soldier", id, at, zivad.level, at.Member("level"));
        }
    }

    void CheckGuns(const _PlayerGunData& guns, const JsonPlace& root) {
        for (const auto& [id, gun] : guns) {
            const JsonPlace at = root.Member(std::to_string(id));
            CheckOwned(guns_, "gun", id, at, gun.level, at.Member("level"));
        }
    }

    void CheckGrenades(const _PlayerGrenadeData& grenades, const JsonPlace& root) {
        for (const auto& [id, grenade] : grenades) {
            const JsonPlace at = root.Member(std::to_string(id));
            CheckOwned(grenades_, "grenade", id, at, grenade.level, at.Member("level"));
        }
    }

    void CheckMelee(const _PlayerMeleeWeaponData& weapons, const JsonPlace& root) {
        for (const auto& [id, weapon] : weapons) {
            const JsonPlace at = root.Member(std::to_string(id));
            CheckOwned(melee_, "melee weapon", id, at, weapon.level, at.Member("level"));
        }
    }

    void CheckStageProgress(const _PlayerCampaignStageProgressData& progress, const JsonPlace& root) {
        // Without the stage table stageIds_ is empty, and each stage in the record would look
        // unknown. Only the ids are compared, not the stored flags.
        if (!stages_) return;
        for (const auto& [id, flags] : progress)
            if (!stageIds_.count(id))
                Fail(root.Member(id), "stage " + Quote(id) + " is not in the stage table");
    }

    void CheckBoxProgress(const _PlayerCampaignRewardProgressData& progress, const JsonPlace& root) {
        // A map with no record in the box table has no rewards that its progress could refer to.
        if (!boxes_) return;
        for (const auto& [map, flags] : progress)
            if (std::none_of(boxes_->boxes.begin(), boxes_->boxes.end(),
                             [&](const auto& b) { return b.map == map; }))
                Fail(root.Member(Named(map)), "map " + Named(map) + " has no boxes in the box reward table");
    }

    void CheckBoosterCounts(const _PlayerBoosterData& counts, const JsonPlace& root) {
        if (!boosters_) return;
        for (const auto& [type, count] : counts)
            if (!boosters_->GetData(type))
                Fail(root.Member(Named(type)), "booster " + Named(type) + " is not in the booster table");
    }

    // The caller passes whether the record holds the id. A new player starts with this item
    // equipped, so it must also be among the items owned.
    void CheckEquippedDefault(bool owned, const JsonPlace& place, const std::string& what) {
        if (!owned) Fail(place, "missing: a new player is equipped with " + what);
    }

    // Reads the records a new player starts with and compares them with the tables. Each is read
    // even when the table it refers to did not load, so its own errors still reach the report.
    void CheckStartingRecords() {
        auto root = [](const char* path) { return JsonPlace{path, ""}; };
        if (auto r = ReadRecord<_PlayerProfile>(S::PATH_JSON_NEW_PLAYER_PROFILE))
            CheckProfile(*r, root(S::PATH_JSON_NEW_PLAYER_PROFILE));
        // Compared with no table: reading the record is the whole check, here and for the tutorial
        // data at the end.
        ReadRecord<_PlayerResourcesData>(S::PATH_JSON_NEW_PLAYER_RESOURCES_DATA);
        if (auto r = ReadRecord<_PlayerZivadData>(S::PATH_JSON_NEW_PLAYER_ZIVAD_DATA)) {
            const JsonPlace at = root(S::PATH_JSON_NEW_PLAYER_ZIVAD_DATA);
            CheckZivads(*r, at);
            CheckEquippedDefault(r->Contains(S::ZIVAD_ID_RUVE), at.Member(std::to_string(S::ZIVAD_ID_RUVE)),
                                 "soldier " + std::to_string(S::ZIVAD_ID_RUVE));
        }
        if (auto r = ReadRecord<_PlayerZivadSkillData>(S::PATH_JSON_NEW_PLAYER_ZIVAD_SKILL_DATA))
            CheckSkillLevels(*r, root(S::PATH_JSON_NEW_PLAYER_ZIVAD_SKILL_DATA));
        if (auto r = ReadRecord<_PlayerGunData>(S::PATH_JSON_NEW_PLAYER_GUN_DATA)) {
            const JsonPlace at = root(S::PATH_JSON_NEW_PLAYER_GUN_DATA);
            CheckGuns(*r, at);
            CheckEquippedDefault(r->Contains(S::GUN_ID_UZI), at.Member(std::to_string(S::GUN_ID_UZI)),
                                 "gun " + std::to_string(S::GUN_ID_UZI));
        }
        if (auto r = ReadRecord<_PlayerGrenadeData>(S::PATH_JSON_NEW_PLAYER_GRENADES_DATA))
            CheckGrenades(*r, root(S::PATH_JSON_NEW_PLAYER_GRENADES_DATA));
        if (auto r = ReadRecord<_PlayerMeleeWeaponData>(S::PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA)) {
            const JsonPlace at = root(S::PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA);
            CheckMelee(*r, at);
            CheckEquippedDefault(r->Contains(S::MELEE_WEAPON_ID_KNIFE),
                                 at.Member(std::to_string(S::MELEE_WEAPON_ID_KNIFE)),
                                 "melee weapon " + std::to_string(S::MELEE_WEAPON_ID_KNIFE));
        }
        if (auto r = ReadRecord<_PlayerCampaignStageProgressData>(
                S::PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA))
            CheckStageProgress(*r, root(S::PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA));
        if (auto r = ReadRecord<_PlayerCampaignRewardProgressData>(
                S::PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA))
            CheckBoxProgress(*r, root(S::PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA));
        if (auto r = ReadRecord<_PlayerBoosterData>(S::PATH_JSON_NEW_PLAYER_BOOSTER_DATA))
            CheckBoosterCounts(*r, root(S::PATH_JSON_NEW_PLAYER_BOOSTER_DATA));
        // The read stands in the first part of the condition and so happens in any case. The
        // second part then skips the comparison when either the record or the booster table is
        // missing. The daily quests and achievements below use the same form.
        if (auto r = ReadRecord<_PlayerSelectingBooster>(S::PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER);
            r && boosters_)
            for (size_t i = 0; i < r->size(); ++i)
                if (!boosters_->GetData((*r)[i]))
                    Fail(root(S::PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER).Item(i),
                         "booster " + Named((*r)[i]) + " is not in the booster table");
        if (auto r = ReadRecord<_PlayerDailyQuestData>(S::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA);
            r && dailyQuests_)
            for (size_t i = 0; i < r->size(); ++i)
                if (!dailyQuests_->GetData((*r)[i].type))
                    Fail(root(S::PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA).Item(i).Member("type"),
                         "quest " + Named((*r)[i].type) + " is not in the daily quest table");
        if (auto r = ReadRecord<_PlayerAchievementData>(S::PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA);
            r && achievements_)
            for (const auto& [type, entry] : *r)
                if (!achievements_->GetData(type))
                    Fail(root(S::PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA).Member(Named(type)),
                         "achievement " + Named(type) + " is not in the achievement table");
        ReadRecord<_PlayerTutorialData>(S::PATH_JSON_NEW_PLAYER_TUTORIAL_DATA);
    }

    // The record nests skill levels under soldiers. A skill must exist, belong to the soldier it
    // is stored under, and not be above its maxLevel. With a maxLevel of 5, level 5 passes and 6
    // is reported; low values are not tested.
    void CheckSkillLevels(const _PlayerZivadSkillData& record, const JsonPlace& root) {
        for (const auto& [zivadId, levels] : record) {
            const JsonPlace at = root.Member(std::to_string(zivadId));
            if (zivads_ && !zivads_->GetData(zivadId))
                Fail(at, "soldier " + std::to_string(zivadId) + " is not in the soldier table");
            // Moves on to the next soldier instead of returning, so the soldier ids are still
            // checked when the skill table is missing.
            if (!skills_) continue;
            for (const auto& [skillId, level] : levels) {
                const auto* skill = skills_->GetData(skillId);
                const JsonPlace skillAt = at.Member(std::to_string(skillId));
                if (!skill)
                    Fail(skillAt, "skill " + std::to_string(skillId) + " is not in the skill table");
                else if (skill->zivadId != zivadId)
                    Fail(skillAt, "skill " + std::to_string(skillId) + " belongs to soldier " +
                                      std::to_string(skill->zivadId));
                else if (level > skill->maxLevel)
                    Fail(skillAt, "level " + std::to_string(level) + " is above the skill's maxLevel " +
                                      std::to_string(skill->maxLevel));
            }
        }
    }

    // These records go through the same helpers as those of a new player, but without the tests
    // for equipped items. Being at the maximum, they go out of date when a table's cap is lowered,
    // which shows here as a level outside its range.
    void CheckDeveloperRecords() {
        auto root = [](const char* path) { return JsonPlace{path, ""}; };
        if (auto r = ReadRecord<_PlayerCampaignStageProgressData>(PATH_JSON_TMP_MAX_CAMPAIGN_PROGRESS))
            CheckStageProgress(*r, root(PATH_JSON_TMP_MAX_CAMPAIGN_PROGRESS));
        if (auto r =
                ReadRecord<_PlayerCampaignRewardProgressData>(PATH_JSON_TMP_MAX_CAMPAIGN_REWARD_PROGRESS))
            CheckBoxProgress(*r, root(PATH_JSON_TMP_MAX_CAMPAIGN_REWARD_PROGRESS));
        if (auto r = ReadRecord<_PlayerGrenadeData>(PATH_JSON_TMP_MAX_GRENADE_DATA))
            CheckGrenades(*r, root(PATH_JSON_TMP_MAX_GRENADE_DATA));
        if (auto r = ReadRecord<_PlayerGunData>(PATH_JSON_TMP_MAX_GUN_DATA))
            CheckGuns(*r, root(PATH_JSON_TMP_MAX_GUN_DATA));
        if (auto r = ReadRecord<_PlayerMeleeWeaponData>(PATH_JSON_TMP_MAX_MELEE_WEAPON_DATA))
            CheckMelee(*r, root(PATH_JSON_TMP_MAX_MELEE_WEAPON_DATA));
        ReadRecord<_PlayerResourcesData>(PATH_JSON_TMP_MAX_RESOURCES_DATA);
        if (auto r = ReadRecord<_PlayerZivadData>(PATH_JSON_TMP_MAX_ZIVAD_DATA))
            CheckZivads(*r, root(PATH_JSON_TMP_MAX_ZIVAD_DATA));
        if (auto r = ReadRecord<_PlayerBoosterData>(PATH_JSON_TMP_MAX_BOOSTER_DATA))
            CheckBoosterCounts(*r, root(PATH_JSON_TMP_MAX_BOOSTER_DATA));
    }

    // ---- Stat assets ----

    // Every level 1..cap of every record, read as the game reads it. The
    // record's statsPath must name the same assets; it is only blamed when the
    // game's read worked, so one missing file is one line.
    template <typename Table, typename Records, typename Read>
    void CheckWeaponLevels(const std::optional<Table>& table, const Records& records, const char* tablePath,
                           const char* what, Read read) {
        if (!table) return;
        JsonPlace root{tablePath, ""};
        for (const auto& [id, record] : records) {
            const JsonPlace at = root.Member(std::to_string(id));
            const auto cap = static_cast<int32_t>(record.upgradeInfo.size());
            // Reported here because the loop below does not run at all with a cap of 0, and the
            // record would otherwise pass without a word.
            if (cap == 0)
                Fail(at.Member("upgradeInfo"), std::string("empty: the ") + what + " has no levels");
            bool pathOk = true;
            for (int32_t level = 1; level <= cap; ++level) {
                auto stats = read(id, level);
                // The reader normally names its file; the table and the record's field are the
                // fallback for a message that does not.
                if (!stats) FailMessage(stats.error(), tablePath, at.field);
                const std::string named = StaticValue::FormatPath(record.statsPath, {level});
                // Three outcomes are possible. If the path built from statsPath resolves, it is
                // marked as read. If it does not but the game's read worked, statsPath is at
                // fault. If both fail, the read error above is the only line.
                if (Resources::Resolve(named)) {
                    Count(named);
                } else if (stats && pathOk) {
                    // The game found the asset elsewhere: the table points at the wrong files.
                    Fail(at.Member("statsPath"),
                         "level " + std::to_string(level) + ": no asset " + Quote(named));
                    // One wrong statsPath would miss at each level, so the record gets a single
                    // error that names the first level missed. The flag starts anew for the next
                    // record, and the remaining levels are still read.
                    pathOk = false;
                }
            }
        }
    }

    void CheckStatAssets() {
        // Stats cached by earlier reads would be returned without touching the files, and errors
        // in them would go unseen.
        GameResourcesUtils::ClearCache();
        {
            // The stat readers look up level caps in GameData, so the tables just read must be in
            // place before the first of them is called. The inner braces end this object's life
            // before the cache is cleared again below.
            TableSlots slots(guns_, grenades_, melee_, zivads_);
            if (guns_)
                CheckWeaponLevels(
                    guns_, guns_->guns, S::PATH_JSON_STATIC_GUN_DATA, "gun",
                    [](int32_t id, int32_t l) { return Drop(GameResourcesUtils::GetGunStats(id, l)); });
            if (grenades_)
                CheckWeaponLevels(
                    grenades_, grenades_->grenades, S::PATH_JSON_STATIC_GRENADE_DATA, "grenade",
                    [](int32_t id, int32_t l) { return Drop(GameResourcesUtils::GetGrenadeStats(id, l)); });
            if (melee_)
                CheckWeaponLevels(melee_, melee_->weapons, S::PATH_JSON_STATIC_MELEE_WEAPON_DATA,
                                  "melee weapon", [](int32_t id, int32_t l) {
                                      return Drop(GameResourcesUtils::GetMeleeWeaponStats(id, l));
                                  });
            // Soldiers do not go through CheckWeaponLevels: their paths come from one shared
            // format that takes both id and level, and no statsPath is compared. The rule that a
            // record needs at least one level is therefore repeated here.
            if (zivads_) {
                JsonPlace root{S::PATH_JSON_STATIC_ZIVAD_DATA, ""};
                for (const auto& [id, zivad] : zivads_->zivads) {
                    const auto cap = static_cast<int32_t>(zivad.upgradeInfo.size());
                    if (cap == 0)
                        Fail(root.Member(std::to_string(id)).Member("upgradeInfo"),
                             "empty: the soldier has no levels");
                    for (int32_t level = 1; level <= cap; ++level) {
                        // Counted whether or not the read below works, so CheckRemainingFiles does
                        // not report a broken file again.
                        Count(StaticValue::FormatPath(S::FORMAT_PATH_BASE_STATS_ZIVAD, {id, level}));
                        if (auto stats = GameResourcesUtils::GetZivadStats(id, level); !stats)
                            FailMessage(stats.error(), S::PATH_JSON_STATIC_ZIVAD_DATA);
                    }
                }
            }
            // Enemies and bosses have no table that gives a cap, so the same range of levels is
            // demanded of all of them.
            for (const auto& unit : UNIT_ASSETS)
                for (int32_t level = 1; level <= S::MAX_LEVEL_ENEMY; ++level) {
                    const std::string path = StaticValue::FormatPath(unit.format, {level});
                    Count(path);
                    if (auto read = unit.read(unit.format, level); !read) FailMessage(read.error(), path);
                }
        }
        // Drops what was read while the Validator's tables were in place, so the game later reads
        // its stats under its own tables. It comes after the inner scope for that reason: by now
        // those tables are back.
        GameResourcesUtils::ClearCache();
    }

    // Whatever else is JSON under the root must at least parse (map layouts,
    // skeletons, levels beyond a cap).
    void CheckRemainingFiles() {
        const fs::path resources = fs::path(Resources::AssetsRoot()) / "Resources";
        // The forms that take an error code are used so that trouble in the file system does not
        // throw. A folder that is not there ends this step without an error.
        std::error_code ec;
        if (!fs::is_directory(resources, ec)) return;
        std::vector<std::string> paths;
        // An error during the walk ends the loop, and the paths gathered up to then are still
        // checked below.
        for (auto it = fs::recursive_directory_iterator(resources, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsJsonFile(it->path())) continue;
            fs::path relative = it->path().lexically_relative(resources);
            // read_ holds resource paths without an extension and with forward slashes, so the
            // path is brought into that form: "JSON/a.json" under the folder becomes "JSON/a".
            // Without this the test against read_ would not match and files would be read twice.
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
        // The order of a directory walk is not specified. Sorting makes the report list the same
        // errors in the same order on each machine.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            // Files read earlier have been reported on already, and more thoroughly than by
            // parsing alone.
            if (read_.count(path)) continue;
            Count(path);
            if (auto json = Resources::LoadJson(path); !json) FailMessage(json.error(), path);
        }
    }

    ContentReport report_;
    // The lines already reported, kept beside the report because its list is in order of discovery
    // and would have to be searched from the start.
    std::set<std::string> lines_;
    // Resource paths read so far, without extension. Count adds to it, and its size is not the
    // reported number by itself, as the stage map and quest steps are handed the set too.
    std::set<std::string> read_;
    // Filled by CheckStages and empty when the stage table did not load, so code that looks in it
    // has to test stages_ first.
    std::set<std::string> stageIds_;

    // From here on are the tables as read. An empty one means that its file failed to load, which
    // is already in the report.
    std::optional<_StaticGunData> guns_;
    std::optional<_StaticGrenadeData> grenades_;
    std::optional<_StaticMeleeWeaponData> melee_;
    std::optional<_StaticCampaignStageData> stages_;
    std::optional<_StaticCampaignBoxRewardData> boxes_;
    std::optional<_StaticRecommendGunData> recommended_;
    std::optional<_StaticZivadData> zivads_;
    std::optional<_StaticZivadSkillData> skills_;
    std::optional<_StaticBoosterData> boosters_;
    std::optional<_StaticDailyQuestData> dailyQuests_;
    std::optional<_StaticAchievementData> achievements_;
    std::optional<_StaticRankData> ranks_;
    std::optional<_StaticFreeGiftData> freeGifts_;
    std::optional<_StaticTournamentRankData> tournamentRanks_;
    std::optional<TournamentTopRankRewards> topRankRewards_;
    std::optional<std::map<int, std::string>> rankNames_;
    std::optional<std::map<int, int>> gunValueGem_;
    std::optional<std::map<std::string, int>> stageLevels_;
};

}  // namespace

// Gives callers outside this code the same line format. No field is passed, so a message that
// names no place reads "content error: <fallbackFile>: -: <message>".
std::string ContentErrorLine(const std::string& message, const std::string& fallbackFile) {
    return Line(message, fallbackFile, "");
}

// A new Validator is made for each call, so nothing carries over from an earlier one. During the
// call GameData's weapon and soldier tables are replaced for a while and the stats cache is
// cleared, so no other code should be using them at the same time.
ContentReport ValidateContent() {
    return Validator().Run();
}

}  // namespace zivad
