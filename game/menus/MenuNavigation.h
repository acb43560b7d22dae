#pragma once
// Requests a stage scene leaves for the menu scene before loading it: what
// the main menu opens first, and what the world map shows when it opens.
#include <cstdint>

namespace zivad {

// What the main menu opens as it starts: nothing (the menu itself), the
// world map, or one of the upgrade pages (a lost stage's shortcuts).
enum class MainMenuNavigation : int32_t {
    None = 0,
    OpenWorldMap = 1,
    ShowUpgradeWeapon = 2,
    ShowUpgradeSoldier = 3,
    ShowUpgradeSkill = 4,
};

// What the world map shows when it opens: the page of the campaign's
// progress, or the panel of the stage after the one just won.
enum class WorldMapNavigation : int32_t { None = 0, NextStageFromGame = 1 };

}  // namespace zivad
