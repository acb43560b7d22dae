/*
 * Keeps a done flag for each tutorial step in an ordered dictionary that is stored as JSON under
 * one profile field. Because the record derives from its Container, the shared container reader
 * and writer handle it, and SaveRecord finds the field to store through PROFILE_FIELD.
 */
#pragma once
// Which tutorial steps the player has finished.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/core/GameEnums.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

enum class TutorialType : int32_t {
    WorldMap = 0,
    Booster = 1,
    ActionInGame = 2,
    Weapon = 3,
    Character = 4,
    MenuFeatures = 5,
    RecommendUpgradeCharacter = 6,
    RecommendUpgradeWeapon = 7,
    FreeGift = 8,
    Mission = 9,
    DropGun = 10,
};

template <>
struct EnumNames<TutorialType> {
    // JsonKeyText writes these names as the dictionary's keys, so changing one changes the stored
    // text. A new step needs a row here and a larger array size.
    static constexpr std::array<std::pair<TutorialType, std::string_view>, 11> table{{
        {TutorialType::WorldMap, "WorldMap"},
        {TutorialType::Booster, "Booster"},
        {TutorialType::ActionInGame, "ActionInGame"},
        {TutorialType::Weapon, "Weapon"},
        {TutorialType::Character, "Character"},
        {TutorialType::MenuFeatures, "MenuFeatures"},
        {TutorialType::RecommendUpgradeCharacter, "RecommendUpgradeCharacter"},
        {TutorialType::RecommendUpgradeWeapon, "RecommendUpgradeWeapon"},
        {TutorialType::FreeGift, "FreeGift"},
        {TutorialType::Mission, "Mission"},
        {TutorialType::DropGun, "DropGun"},
    }};
};

struct _PlayerTutorialData : OrderedMap<TutorialType, bool> {
    using Container = OrderedMap<TutorialType, bool>;
    static constexpr const char* KEY = "player_tutorial_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerTutorialData;

    // A step not yet listed is added as not done (not saved) and reported false.
    bool IsCompletedStep(TutorialType type);
    // Saves even when the step was already done.
    Status SetComplete(TutorialType type);
    Status SkipTutorial(TutorialType type) { return SetComplete(type); }

    // The container reader calls this after reading; any mix of steps is accepted.
    Status Check(const JsonPlace&) const { return Ok{}; }
};

}  // namespace zivad
