/*
 * Gives the pan its id and type, and loads its stats by that id.
 */
#include "game/weapons/melee/Pan.h"

#include "game/core/StaticValue.h"

namespace zivad {

Pan::Pan() {
    id = StaticValue::MELEE_WEAPON_ID_PAN;
    type = MeleeWeaponType::Pan;
}

void Pan::LoadScriptableObject() {
    LoadMeleeStats(StaticValue::MELEE_WEAPON_ID_PAN);
}

}  // namespace zivad
