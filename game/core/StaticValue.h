/*
 * Gathers the names, numbers and paths that the game's code must agree on, so that a value is
 * written once and read everywhere by its constant. Most are compile-time constants; the layers
 * differ, since they hold only a name and find their number in the engine's table once
 * RegisterLayers has filled it. Path constants come in three forms: whole paths, prefixes to which
 * a name is added, and formats that FormatPath completes with numbers. The store address is the
 * one value that can be replaced while the game runs.
 */
#pragma once
// Constants shared by the whole game: layers, tags, ids, prices, resource
// paths, sound and scene names, and a few shared values.
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/DateTime.h"

namespace zivad {

// A colour in 8-bit channels.
struct Color32 {
    // Opaque white unless channels are given. The channels are whole numbers up to 255, not the 0
    // to 1 fractions that the engine's Color takes.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    // Alpha takes part in the comparison, so the same red, green and blue at a different opacity
    // is a different colour.
    constexpr bool operator==(const Color32&) const = default;
};

// Serves as a namespace with a nested type: its data and functions are all static and are reached
// as StaticValue::NAME.
class StaticValue {
public:
    // Deleted so that nobody can create an object of a class that has no state per object.
    StaticValue() = delete;

    // A layer number found by its name in the engine's layer table the first
    // time it is read, then kept. Reads -1 (and looks again next time) while
    // no layer has the name: RegisterLayers must have run.
    class LayerByName {
    public:
        // Keeps the pointer and not a copy of the text, so the name must live as long as the
        // object; the string literals used below do. Being constexpr, it lets the layer constants
        // be ready before any start-up code that runs dynamically, although their numbers still
        // have to wait for RegisterLayers.
        explicit constexpr LayerByName(const char* name) : name_(name) {}
        // Each use as an int goes through the lookup or the kept number. An int copied from a
        // layer before registration stays -1 for good, while the layer object itself recovers on
        // its next read, so keep the object and not an early copy.
        operator int() const;  // NOLINT: used wherever a layer number is
        // Gives the text alone and never touches the layer table, so RegisterLayers can call it
        // before the layer has a number.
        const char* name() const { return name_; }
        // The layer's bit, 0 while the layer is unknown.
        uint32_t Mask() const;

    private:
        // Points at text owned elsewhere and is never freed here.
        const char* name_;
        // Negative means not found yet. It is mutable because the conversion is const yet has to
        // remember its result, and atomic so that reads from several threads do not race. The
        // atomic also makes the class uncopyable, which is why RegisterLayers lists pointers to
        // the layers and not the layers themselves.
        mutable std::atomic<int> cached_{-1};
    };

    // ---- Layers ----
    static constexpr int LAYER_DEFAULT = 0;
    // Declaring a layer here does not give it a number: it must also stand in the array inside
    // RegisterLayers, or it reads -1. Inserting one in the middle of that array shifts the numbers
    // of those after it, so anything that stores a raw layer number would then point at the wrong
    // layer.
    static inline const LayerByName LAYER_OBSTACLE{"Obstacle"};
    // Sensors and ledges are set to ignore this layer. Shots and pick-ups are not, so
    // RegisterLayers leaves them able to hit the ground or rest on it.
    static inline const LayerByName LAYER_GROUND{"Ground"};
    // The three enemy layers take the numbers 10 to 12. RegisterLayers names them in no collision
    // exclusion, so it takes away none of their contacts with shots, sensors, ledges or pick-ups.
    static inline const LayerByName LAYER_BODY_ENEMY{"Body Enemy"};
    static inline const LayerByName LAYER_FOOT_ENEMY{"Foot Enemy"};
    static inline const LayerByName LAYER_VEHICLE_ENEMY{"Vehicle Enemy"};
    // Ignores its own kind, enemy shots, sensors, ledges and pick-ups. The tag TAG_BULLET_ZIVAD
    // has the same text but is a separate label: changing an object's tag does not move it to this
    // layer.
    static inline const LayerByName LAYER_BULLET_ZIVAD{"Bullet Zivad"};
    // Has the same exclusions as the soldier's shots. It is a layer of its own, so a mask can
    // select one side's shots without the other's.
    static inline const LayerByName LAYER_BULLET_ENEMY{"Bullet Enemy"};
    // Trigger circles that look for units (aim, melee reach, an enemy's eyes):
    // shots fly through them and the ground never touches them.
    static inline const LayerByName LAYER_SENSOR{"Sensor"};
    // Ground only enemies stand on (a river's far bank): shots, sensors, the
    // soldier and his boat pass through it.
    static inline const LayerByName LAYER_LEDGE{"Ledge"};
    // Pick-ups on the ground (coins, health kits, gun crates): they rest on
    // the ground and crates and meet the units, but shots fly over them.
    static inline const LayerByName LAYER_ITEM{"Item"};
    // The game's layers take the numbers from here on, in the order above.
    static constexpr int FIRST_GAME_LAYER = 8;
    // Hit points and damage are stored at one tenth of the numbers the
    // player sees (a rifleman's 10 shows as 100).
    static constexpr float SHOWN_PER_STORED_POINT = 10.f;
    // Names the game's layers in the engine's table and sets which of them
    // never collide; run once at start-up, before any scene builds objects.
    // Running it again changes nothing.
    static void RegisterLayers();

    // ---- Tags ----
    static constexpr const char* TAG_NONE = "Untagged";
    // Tags are plain C strings. Compare them by their text, for example through std::string_view,
    // because == between two const char* values compares addresses.
    static constexpr const char* TAG_MAP = "Map";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_ENEMY = "Enemy";
    // The space belongs to the text, and so does the capital letter of each word; a spelling
    // without them is a different tag.
    static constexpr const char* TAG_DESTRUCTIBLE_OBSTACLE = "Destructible Obstacle";
    // Same text as the layer LAYER_BULLET_ZIVAD, but this one is a fixed string that can be read
    // before RegisterLayers runs.
    static constexpr const char* TAG_BULLET_ZIVAD = "Bullet Zivad";
    static constexpr const char* TAG_BULLET_ENEMY = "Bullet Enemy";
    static constexpr const char* TAG_FINISH = "Finish";
    // Distinct from TAG_ENEMY: a test for that tag alone does not match an object that carries
    // this one, so code meant for both has to check both.
    static constexpr const char* TAG_ENEMY_BODY_PART = "Enemy Body Part";
    static constexpr const char* TAG_GETOUT_VEHICLE = "Get out Vehicle";

    // ---- Input ----
    static constexpr const char* JOYSTICK_HORIZONTAL = "Horizontal";
    // The vertical axis is held to a higher threshold than the horizontal one, so the two axis
    // names are not interchangeable where a deflection is tested.
    static constexpr const char* JOYSTICK_VERTICAL = "Vertical";
    // Stick deflections above which the input counts.
    static constexpr float VERTICAL_VALUE_CHANGE = 0.7f;
    // Lower than the vertical threshold: a stick held at 0.5 on both axes counts as sideways input
    // but not as up or down.
    static constexpr float HORIZONTAL_VALUE_CHANGE = 0.25f;

    // ---- Scenes ----
    static constexpr const char* SCENE_LOGIN = "Login";
    static constexpr const char* SCENE_MENU = "Menu";
    static constexpr const char* SCENE_GAME_PLAY = "GamePlay";
    // Declared only: the loading screen is an overlay.
    static constexpr const char* SCENE_LOADING = "Loading";

    // ---- Map display names ----
    static constexpr const char* NAME_MAP_1_DESERT = "STORM DESERT";
    // Text for the player to read. Its wording can differ freely from the names of scenes, sounds
    // and files, so do not use it as a key.
    static constexpr const char* NAME_MAP_2_LAB = "MUTANT LAB";
    static constexpr const char* NAME_MAP_3_JUNGLE = "SILENT JUNGLE";

    // ---- Ids ----
    static constexpr int ZIVAD_ID_RUVE = 0;

    // Enemy kinds by unit id. Ids below 100 walk, 100 and up are vehicles,
    // 1000 and up are bosses and their minions.
    static constexpr int ID_ENEMY_RIFLE = 0;
    static constexpr int ID_ENEMY_GENERAL = 1;
    static constexpr int ID_ENEMY_GRENADE = 2;
    static constexpr int ID_ENEMY_KNIFE = 3;
    static constexpr int ID_ENEMY_SNIPER = 4;
    static constexpr int ID_ENEMY_FIRE = 5;
    // Follows 5 directly: no constant here has the id 6. The walking ids are therefore not a
    // gapless range, and a loop from 0 to 11 meets a number without a name.
    static constexpr int ID_ENEMY_PARACHUTIST = 7;
    static constexpr int ID_ENEMY_MONKEY = 8;
    static constexpr int ID_ENEMY_SPIDER = 9;
    static constexpr int ID_ENEMY_MARINE = 10;
    static constexpr int ID_ENEMY_BAZOOKA = 11;
    // First id of the vehicle range. Code that sorts ids by range must test for 1000 before it
    // tests for 100, since a boss such as 1002 passes both tests.
    static constexpr int ID_ENEMY_HELICOPTER = 100;
    static constexpr int ID_ENEMY_BOMBER = 101;
    static constexpr int ID_ENEMY_TANK = 102;
    static constexpr int ID_ENEMY_TANK_CANNON = 103;

    // From here on a test for 1000 and up matches, so these ids also count as "100 and up" unless
    // that test has an upper bound.
    static constexpr int ID_BOSS_MEGATRON = 1000;
    static constexpr int ID_BOSS_MEGATANK = 1001;
    static constexpr int ID_BOSS_VENOM = 1002;
    static constexpr int ID_BOSS_SUBMARINE = 1003;
    static constexpr int ID_BOSS_PROFESSOR = 1004;
    static constexpr int ID_BOSS_MONKEY = 1005;
    // Shares the range of the bosses, so a bare test for 1000 and up takes this minion for a boss.
    // Code that means bosses alone has to exclude 1006 by name.
    static constexpr int ID_BOSS_MONKEY_MINION = 1006;

    // Normal and special guns are told apart by their static record's
    // isSpecialGun flag, never by these ranges.
    static constexpr int GUN_ID_UZI = 0;
    // Gun ids share numbers with enemy ids: 1 is also ID_ENEMY_GENERAL, and 100 is both
    // GUN_ID_SPREAD and ID_ENEMY_HELICOPTER. An id means something only together with the kind of
    // thing it names, so never mix the two in one table.
    static constexpr int GUN_ID_M4 = 1;
    static constexpr int GUN_ID_SCAR_H = 2;
    static constexpr int GUN_ID_AWP = 3;
    static constexpr int GUN_ID_SHOTGUN = 4;
    static constexpr int GUN_ID_P100 = 5;
    static constexpr int GUN_ID_BULLPUP = 6;
    static constexpr int GUN_ID_SNIPER_RIFLE = 7;
    static constexpr int GUN_ID_TESLA_MINI = 8;
    // The ids 9 to 99 have no gun constant, so an array indexed directly by gun id would be mostly
    // empty; a map keyed by id fits better.
    static constexpr int GUN_ID_SPREAD = 100;
    static constexpr int GUN_ID_ROCKET_CHASER = 101;
    static constexpr int GUN_ID_FAMAS = 102;
    static constexpr int GUN_ID_LASER = 103;
    static constexpr int GUN_ID_SPLIT = 104;
    static constexpr int GUN_ID_FIRE_BALL = 105;
    static constexpr int GUN_ID_TESLA = 106;
    static constexpr int GUN_ID_KAME_POWER = 107;
    static constexpr int GUN_ID_FLAME = 108;

    // Grenades start at 500 and melee weapons at 600, clear of the guns, which end at 108. The
    // weapon constants are therefore unique among themselves, and one id can name a weapon of any
    // of the three kinds. A new weapon has to keep to a free number to preserve this.
    static constexpr int GRENADE_ID_F1 = 500;
    static constexpr int GRENADE_ID_TET_HOLIDAY = 501;

    // Follows the grenade ids after a gap, so grenades can be added after 501 without renumbering
    // the melee weapons.
    static constexpr int MELEE_WEAPON_ID_KNIFE = 600;
    static constexpr int MELEE_WEAPON_ID_PAN = 601;
    static constexpr int MELEE_WEAPON_ID_GUITAR = 602;

    // ---- Game rules ----
    static constexpr int LEVEL_INCREASE_MODE_HARD = 2;
    static constexpr int LEVEL_INCREASE_MODE_CRAZY = 7;
    static constexpr int MAX_LEVEL_ENEMY = 20;
    static constexpr int SHARE_FACEBOOK_GEM_REWARD = 5;
    // Together with the 5 gem reward above, a full count of 5 comes to 25 gems; changing either
    // constant changes that total.
    static constexpr int SHARE_FACEBOOK_LIMIT_TIMES = 5;
    static constexpr int COST_REVIVE_BY_GEM = 30;
    static constexpr int COST_GEM_PER_POINT_RESET = 30;
    static constexpr int VIEW_INTERSTITIAL_GEM_REWARD = 5;
    // At 5 gems a view, 10 rewarded views come to 50 gems. The limit counts rewards and not gems,
    // so raising the reward raises the total as well.
    static constexpr int VIEW_INTERSTITIAL_LIMIT_REWARD_TIMES = 10;
    static constexpr int PRICE_STARTER_PACK_BY_GEM = 500;
    static constexpr int TOURNAMENT_FREE_ENTRANCE = 2;
    // Has to agree with the free count and the prices: 5 entrances less 2 free ones leave three,
    // and the three costs below cover the 3rd, 4th and 5th. Raising this number calls for another
    // price.
    static constexpr int TOURNAMENT_MAX_ENTRANCE = 5;
    // The price doubles with each further entrance: 75, 150, then 300, or 525 for all three.
    static constexpr int COST_ENTRANCE_TOURNAMENT_3RD = 75;
    static constexpr int COST_ENTRANCE_TOURNAMENT_4TH = 150;
    static constexpr int COST_ENTRANCE_TOURNAMENT_5TH = 300;
    static constexpr int COST_SUPPORT_ITEM_HP = 40;
    static constexpr int COST_SUPPORT_ITEM_BOMB = 20;
    // Not a price: the booster support item costs 20 gems.
    static constexpr int COST_SUPPORT_ITEM_BOOSTER = 10;
    static constexpr int COST_SUPPORT_ITEM_GRENADE = 5000;
    static constexpr int SUPPORT_ITEM_GRENADE_INCREASE = 10;

    // ---- Stage-quest description keys (index GameData::questDescriptions) ----
    static constexpr const char* KEY_DESCRIPTION_QUEST_FINISH_STAGE = "finish_stage";
    // The text is the lookup key and must match the table's entry character for character. The
    // constant can be renamed freely, but its text cannot change without the table.
    static constexpr const char* KEY_DESCRIPTION_QUEST_FINISH_STAGE_IN_TIME = "finish_stage_in_time";
    static constexpr const char* KEY_DESCRIPTION_QUEST_FINISH_STAGE_WITHOUT_REVIVE =
        "finish_stage_without_revive";
    static constexpr const char* KEY_DESCRIPTION_QUEST_COMBO_KILL = "combo_kill";
    // Begins with the whole of the "combo_kill" key yet is a separate entry, so keys must be
    // compared in full and never by prefix.
    static constexpr const char* KEY_DESCRIPTION_QUEST_COMBO_KILL_BY_SPECIAL_GUN =
        "combo_kill_by_special_gun";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_GRENADE = "kill_enemy_by_grenade";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_KNIFE = "kill_enemy_by_knife";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_SPECIAL_GUN =
        "kill_enemy_by_special_gun";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS = "kill_final_boss";
    // Another pair that shares a beginning: "kill_final_boss" is a key of its own, and this one is
    // the timed form.
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS_IN_TIME = "kill_final_boss_in_time";
    static constexpr const char* KEY_DESCRIPTION_QUEST_KILL_TANK_BY_GRENADE = "kill_tank_by_grenade";
    static constexpr const char* KEY_DESCRIPTION_QUEST_REMAINING_HP = "remaining_hp";
    static constexpr const char* KEY_DESCRIPTION_QUEST_BOAT_NOT_HIT_OBSTACLE = "boat_not_hit_obstacle";
    static constexpr const char* KEY_DESCRIPTION_QUEST_USE_BOOSTER_DAMAGE = "use_booster_damage";
    static constexpr const char* KEY_DESCRIPTION_QUEST_USE_GRENADES = "use_grenades";
    // The only key here whose constant lacks the word QUEST, so a search for KEY_DESCRIPTION_QUEST
    // misses it; search for KEY_DESCRIPTION to find them all.
    static constexpr const char* KEY_DESCRIPTION_KILL_BOSS_MONKEY_BY_GRENADE = "kill_boss_monkey_by_grenade";

    // ---- Sounds ----
    static constexpr const char* SOUND_MUSIC_SURVIVAL = "music_survival";
    // The music names start with "music_" and the effects with "sfx_", so the text itself tells
    // the two groups apart.
    static constexpr const char* SOUND_MUSIC_MAP_1 = "music_map_1";
    static constexpr const char* SOUND_MUSIC_MAP_2 = "music_map_2";
    static constexpr const char* SOUND_MUSIC_MAP_3 = "music_map_3";
    static constexpr const char* SOUND_MUSIC_BOSS = "music_boss";
    static constexpr const char* SOUND_MUSIC_MENU = "music_menu";
    static constexpr const char* SOUND_MUSIC_WIN = "music_win";
    static constexpr const char* SOUND_MUSIC_LOSE = "music_lose";

    // First of the effects. The names carry neither a folder nor a file extension, so they are not
    // paths like the constants further down.
    static constexpr const char* SOUND_SFX_CARTOUCHE = "sfx_cartouche";
    static constexpr const char* SOUND_SFX_EXPLOSIVE = "sfx_explosive";
    static constexpr const char* SOUND_SFX_THROW_GRENADE = "sfx_throw_grenade";
    static constexpr const char* SOUND_SFX_MILITARY_ALARM = "sfx_military_alarm";
    static constexpr const char* SOUND_SFX_WARNING = "sfx_warning";
    static constexpr const char* SOUND_SFX_DOOR_OPEN = "sfx_door_open";
    static constexpr const char* SOUND_SFX_DOOR_CLOSE = "sfx_door_close";
    static constexpr const char* SOUND_SFX_TRIGGER_WATER = "sfx_trigger_water";
    static constexpr const char* SOUND_SFX_PLANE_MOVE = "sfx_plane_move";
    static constexpr const char* SOUND_SFX_VOICE_VICTORY = "sfx_voice_victory";
    static constexpr const char* SOUND_SFX_VOICE_GAME_OVER = "sfx_voice_game_over";
    static constexpr const char* SOUND_SFX_TEXT_TYPING = "sfx_text_typing";
    static constexpr const char* SOUND_SFX_GET_REWARD = "sfx_get_reward";
    static constexpr const char* SOUND_SFX_PURCHASE_SUCCESS = "sfx_purchase_success";
    static constexpr const char* SOUND_SFX_SHOW_DIALOG = "sfx_show_dialog";
    static constexpr const char* SOUND_SFX_UPGRADE_SUCCESS = "sfx_upgrade_success";
    static constexpr const char* SOUND_SFX_SHOW_DAILY_GIFT = "sfx_show_daily_gift";
    static constexpr const char* SOUND_SFX_EQUIP_WEAPON = "sfx_equip_weapon";
    static constexpr const char* SOUND_SFX_START_MISSION = "sfx_start_mission";
    // The three star sounds use digits in their text where the constants use words. Go through the
    // constant, since a name built from its spelling, such as "sfx_one_star", matches none of
    // them.
    static constexpr const char* SOUND_SFX_ONE_STAR = "sfx_get_1_star";
    static constexpr const char* SOUND_SFX_TWO_STAR = "sfx_get_2_star";
    static constexpr const char* SOUND_SFX_THREE_STAR = "sfx_get_3_star";
    static constexpr const char* SOUND_SFX_CRITICAL_HIT = "sfx_critical_hit";

    // ---- Resource prefixes ----
    static constexpr const char* PATH_ZIVAD_PREFAB = "Zivad/";
    // A prefix ends in a slash so that a name can be added directly: "Map/" and "example" give
    // "Map/example". Adding another slash would double it.
    static constexpr const char* PATH_MAP_PREFAB = "Map/";
    static constexpr const char* PATH_GUN_PREFAB = "Gun/";
    static constexpr const char* PATH_GRENADE_PREFAB = "Grenade/";
    static constexpr const char* PATH_MELEE_WEAPON_PREFAB = "Melee Weapon/";
    // Previews have their own folders beside the real ones, so swapping the prefix alone, with the
    // same name after it, changes which of the two is addressed.
    static constexpr const char* PATH_GUN_PREVIEW_PREFAB = "Gun Preview/";
    static constexpr const char* PATH_GRENADE_PREVIEW_PREFAB = "Grenade Preview/";
    static constexpr const char* PATH_MELEE_WEAPON_PREVIEW_PREFAB = "Melee Weapon Preview/";
    // Image prefixes stand under "Sprites/", while the prefab prefixes above have no common root,
    // so one cannot be turned into the other by adding a folder in front.
    static constexpr const char* PATH_IMAGE_GUN = "Sprites/Gun/";
    static constexpr const char* PATH_IMAGE_GRENADE = "Sprites/Grenade/";
    static constexpr const char* PATH_IMAGE_MELEE_WEAPON = "Sprites/Melee Weapon/";
    static constexpr const char* PATH_IMAGE_ENEMY_ICON = "Sprites/Enemy Icon/";
    static constexpr const char* PATH_IMAGE_SKILL_LOCK = "Sprites/Skill Lock/";
    static constexpr const char* PATH_IMAGE_SKILL_UNLOCK = "Sprites/Skill Unlock/";
    static constexpr const char* PATH_IMAGE_RANK_ICON = "Sprites/Rank Icon/";
    static constexpr const char* PATH_IMAGE_TOURNAMENT_RANK_ICON = "Sprites/Tournament Rank Icon/";
    // A whole path and not a prefix: it ends in a name without a slash, so it is used as it
    // stands.
    static constexpr const char* PATH_TRIGGER_POINT_BOMBER_PREFAB = "Objects/trigger_point_bomber";
    static constexpr const char* PATH_TRIGGER_POINT_HELICOPTER_PREFAB = "Objects/trigger_point_helicopter";

    // ---- Static tables ----
    static constexpr const char* PATH_JSON_STATIC_GUN_DATA = "JSON/Static Data/static_gun_data";
    // Written without a file extension, as are the other table paths. The spaces in the folder
    // names are part of the path.
    static constexpr const char* PATH_JSON_STATIC_GRENADE_DATA = "JSON/Static Data/static_grenade_data";
    static constexpr const char* PATH_JSON_STATIC_MELEE_WEAPON_DATA =
        "JSON/Static Data/static_melee_weapon_data";
    static constexpr const char* PATH_JSON_STATIC_CAMPAIGN_STAGE_DATA =
        "JSON/Static Data/static_campaign_stage_data";
    static constexpr const char* PATH_JSON_STATIC_CAMPAIGN_BOX_REWARD_DATA =
        "JSON/Static Data/static_campaign_box_reward_data";
    static constexpr const char* PATH_JSON_STATIC_RECOMMEND_GUN_DATA =
        "JSON/Static Data/static_recommend_gun_data";
    static constexpr const char* PATH_JSON_STATIC_ZIVAD_DATA = "JSON/Static Data/static_zivad_data";
    static constexpr const char* PATH_JSON_STATIC_ZIVAD_SKILL_DATA =
        "JSON/Static Data/static_zivad_skill_data";
    static constexpr const char* PATH_JSON_STATIC_BOOSTER_DATA = "JSON/Static Data/static_booster_data";
    static constexpr const char* PATH_JSON_STATIC_DAILY_QUEST_DATA =
        "JSON/Static Data/static_daily_quest_data";
    static constexpr const char* PATH_JSON_STATIC_ACHIEVEMENT_DATA =
        "JSON/Static Data/static_achievement_data";
    static constexpr const char* PATH_JSON_STATIC_RANK_DATA = "JSON/Static Data/static_rank_data";
    static constexpr const char* PATH_JSON_STATIC_FREE_GIFT_DATA = "JSON/Static Data/static_free_gift_data";
    // Called static like the tables above, but it lies under "Tournament Data", so the folder
    // cannot be derived from the constant's name.
    static constexpr const char* PATH_JSON_STATIC_TOURNAMENT_RANK_DATA =
        "JSON/Tournament Data/tournament_rank_data";
    static constexpr const char* PATH_JSON_TOURNAMENT_TOP_RANK_REWARD_DATA =
        "JSON/Tournament Data/tournament_top_rank_reward_data";
    static constexpr const char* PATH_JSON_TOURNAMENT_SURVIVAL_UNIT_SCORE_DATA =
        "JSON/Tournament Data/tournament_survival_unit_score_data";
    // The tables under "JSON/Mix/" have no common file name pattern, unlike those whose names
    // begin with "static_" or "new_player_".
    static constexpr const char* PATH_JSON_STAGE_QUEST_DESCRIPTION = "JSON/Mix/stage_quest_description";
    static constexpr const char* PATH_JSON_RANK_NAME = "JSON/Mix/rank_name";
    static constexpr const char* PATH_JSON_WEAPON_EXCHANGE_TO_GEM = "JSON/Mix/weapon_exchange_to_gem";
    static constexpr const char* PATH_JSON_CAMPAIGN_STAGE_LEVEL_DATA = "JSON/Mix/campaign_stage_level_data";
    static constexpr const char* PATH_JSON_TIPS = "JSON/Mix/tips";
    // Followed by the map's name id.
    static constexpr const char* PATH_JSON_MAP_ENEMY_DATA = "JSON/Map Enemy Data/";

    // ---- Starting player records ----
    static constexpr const char* PATH_JSON_NEW_PLAYER_PROFILE = "JSON/New Player Data/new_player_profile";
    // These paths lead to the records a new player begins with. Their file names begin with
    // "new_player_", which keeps them apart from static tables on the same subject, such as
    // "static_gun_data" and "new_player_gun_data".
    static constexpr const char* PATH_JSON_NEW_PLAYER_RESOURCES_DATA =
        "JSON/New Player Data/new_player_resources_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_ZIVAD_DATA =
        "JSON/New Player Data/new_player_zivad_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_ZIVAD_SKILL_DATA =
        "JSON/New Player Data/new_player_zivad_skill_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_GUN_DATA = "JSON/New Player Data/new_player_gun_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_GRENADES_DATA =
        "JSON/New Player Data/new_player_grenades_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_MELEE_WEAPON_DATA =
        "JSON/New Player Data/new_player_melee_weapon_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_CAMPAIGN_STAGE_PROGRESS_DATA =
        "JSON/New Player Data/new_player_campaign_stage_progress_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_CAMPAIGN_REWARD_PROGRESS_DATA =
        "JSON/New Player Data/new_player_campaign_reward_progress_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_BOOSTER_DATA =
        "JSON/New Player Data/new_player_booster_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_SELECTING_BOOSTER =
        "JSON/New Player Data/new_player_selecting_booster";
    static constexpr const char* PATH_JSON_NEW_PLAYER_DAILY_QUEST_DATA =
        "JSON/New Player Data/new_player_daily_quest_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_ACHIEVEMENT_DATA =
        "JSON/New Player Data/new_player_achievement_data";
    static constexpr const char* PATH_JSON_NEW_PLAYER_TUTORIAL_DATA =
        "JSON/New Player Data/new_player_tutorial_data";

    // ---- Per-level stat assets ({0} = level; the soldier's: {0} = id, {1} = level) ----
    static constexpr const char* FORMAT_PATH_BASE_STATS_ZIVAD = "Scriptable Object/Zivad/{0}/zivad_{0}_lv{1}";

    // Takes one number, the level: FormatPath with {3} ends in "enemy_rifle_lv3". Passing an id
    // first, as the soldier's format expects, would put the id where the level belongs, and the
    // surplus number would be ignored without an error.
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_RIFLE =
        "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv{0}";
    // The level is written without leading zeros, so level 7 gives "lv7" and never "lv07"; asset
    // names have to follow that.
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_GENERAL =
        "Scriptable Object/Enemy/Enemy General/enemy_general_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_GRENADE =
        "Scriptable Object/Enemy/Enemy Grenade/enemy_grenade_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_KNIFE =
        "Scriptable Object/Enemy/Enemy Knife/enemy_knife_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER =
        "Scriptable Object/Enemy/Enemy Helicopter/enemy_helicopter_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_BOMBER =
        "Scriptable Object/Enemy/Enemy Bomber/enemy_bomber_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_TANK =
        "Scriptable Object/Enemy/Enemy Tank/enemy_tank_lv{0}";
    // Has a folder and file name of its own, so the plain tank's format cannot serve for this kind
    // by changing the level alone.
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_TANK_CANNON =
        "Scriptable Object/Enemy/Enemy Tank Cannon/enemy_tank_cannon_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_SNIPER =
        "Scriptable Object/Enemy/Enemy Sniper/enemy_sniper_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_FIRE =
        "Scriptable Object/Enemy/Enemy Fire/enemy_fire_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_MARINE =
        "Scriptable Object/Enemy/Enemy Marine/enemy_marine_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_PARACHUTIST =
        "Scriptable Object/Enemy/Enemy Parachutist/enemy_parachutist_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_MONKEY =
        "Scriptable Object/Enemy/Enemy Monkey/enemy_monkey_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_SPIDER =
        "Scriptable Object/Enemy/Enemy Spider/enemy_spider_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_ENEMY_BAZOOKA =
        "Scriptable Object/Enemy/Enemy Bazooka/enemy_bazooka_lv{0}";

    // The boss formats take the level as their single number too, but start from the "Boss" folder
    // in place of "Enemy".
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_MEGATRON =
        "Scriptable Object/Boss/Boss Megatron/boss_megatron_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_MEGATANK =
        "Scriptable Object/Boss/Boss Megatank/boss_megatank_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_VENOM =
        "Scriptable Object/Boss/Boss Venom/boss_venom_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_SUBMARINE =
        "Scriptable Object/Boss/Boss Submarine/boss_submarine_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_PROFESSOR =
        "Scriptable Object/Boss/Boss Professor/boss_professor_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_MONKEY =
        "Scriptable Object/Boss/Boss Monkey/boss_monkey_lv{0}";
    // Filed under "Boss" although it is a minion, in line with its id, which lies in the boss
    // range.
    static constexpr const char* FORMAT_PATH_BASE_STATS_BOSS_MONKEY_MINION =
        "Scriptable Object/Boss/Boss Monkey Minion/boss_monkey_minion_lv{0}";

    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_UZI = "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}";
    // Folder and file spell this gun differently: level 2 gives "Scriptable
    // Object/Gun/M4CQB/gun_M4_lv2". Keep the capitals, since some platforms' file systems tell
    // them apart.
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_M4 = "Scriptable Object/Gun/M4CQB/gun_M4_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SCAR_H =
        "Scriptable Object/Gun/ScarH/gun_scar_H_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_AWP = "Scriptable Object/Gun/AWP/gun_awp_lv{0}";
    // The file name has no "gun_" in front, unlike the other guns, so these paths cannot be
    // generated from one pattern and each gun needs its own constant.
    static constexpr const char* FORMAT_PATH_BASE_STATS_SHOTGUN =
        "Scriptable Object/Gun/Shotgun/shotgun_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_P100 =
        "Scriptable Object/Gun/P100/gun_p100_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_BULLPUP =
        "Scriptable Object/Gun/Bullpup/gun_bullpup_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SNIPER_RIFLE =
        "Scriptable Object/Gun/Sniper Rifle/gun_sniper_rifle_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI =
        "Scriptable Object/Gun/Tesla Mini/gun_tesla_mini_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SPREAD =
        "Scriptable Object/Gun/Spread/gun_spread_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER =
        "Scriptable Object/Gun/Rocket Chaser/gun_rocket_chaser_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_FAMAS =
        "Scriptable Object/Gun/Famas/gun_famas_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_LASER =
        "Scriptable Object/Gun/Laser/gun_laser_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_SPLIT =
        "Scriptable Object/Gun/Split/gun_split_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL =
        "Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_TESLA =
        "Scriptable Object/Gun/Tesla/gun_tesla_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_KAME_POWER =
        "Scriptable Object/Gun/Kame Power/gun_kame_power_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUN_FLAME =
        "Scriptable Object/Gun/Flame/gun_flame_lv{0}";

    static constexpr const char* FORMAT_PATH_BASE_STATS_GRENADE =
        "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}";
    // Keeps a capital T inside an otherwise lower-case file name; the folder part has its own
    // spelling, with spaces.
    static constexpr const char* FORMAT_PATH_BASE_STATS_GRENADE_TET =
        "Scriptable Object/Grenade/Grenade Tet/grenade_Tet_lv{0}";
    // Melee files carry the bare weapon name, so level 1 gives "knife_lv1" with no prefix for the
    // kind of weapon.
    static constexpr const char* FORMAT_PATH_BASE_STATS_KNIFE =
        "Scriptable Object/Melee Weapon/Knife/knife_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_PAN = "Scriptable Object/Melee Weapon/Pan/pan_lv{0}";
    static constexpr const char* FORMAT_PATH_BASE_STATS_GUITAR =
        "Scriptable Object/Melee Weapon/Guitar/guitar_lv{0}";

    // Fills "{0}", "{1}", ... with the numbers in decimal. A placeholder whose
    // index has no number, or a brace that starts none, stays as written.
    static std::string FormatPath(std::string_view format, std::initializer_list<int> args);

    // ---- Shared values ----
    // Reusable waits for timed routines: co_await StaticValue::waitOneSec;
    static inline const WaitForSeconds waitHalfSec{0.5f};
    // Const, so no routine can change the length for the others that share it. A wait of another
    // length needs a WaitForSeconds of its own.
    static inline const WaitForSeconds waitOneSec{1.f};
    static inline const WaitForSeconds waitTwoSec{2.f};

    // The colour of a price the player cannot pay.
    static constexpr Color colorNotEnoughMoney{0.96f, 0.18f, 0.38f, 1.f};
    // Set separately from the float colour above and not computed from it: 0.96 times 255 is
    // 244.8, close to 245, but 0.38 times 255 is 96.9, against 98 here. Treat the two as near and
    // not equal, and change both when the colour changes.
    static constexpr Color32 color32NotEnoughMoney{245, 45, 98, 255};

    // The "never" value of stored dates: 9 November 1991, 00:00.
    static constexpr DateTime defaultDate = MakeDateTime(1991, 11, 9);

    // The game's store page. A setting: $ZIVAD_STORE_URL when set (read at the
    // first use), else DEFAULT_STORE_URL; SetStoreUrl replaces it.
    static constexpr const char* DEFAULT_STORE_URL = "market://details?id=com.quorbex.zivad";
    // Returns a reference to the shared text, so copy it if the old value must survive a later
    // SetStoreUrl. The first read settles the choice, and a change to the environment variable
    // after that has no effect.
    static const std::string& storeUrl();
    // Takes its own copy of the text and moves it into the slot, so the caller's string need not
    // outlive the call.
    static void SetStoreUrl(std::string url);
};

}  // namespace zivad
