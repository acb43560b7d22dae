/*
 * Sets the guitar's id and type, and loads its stats by that same id.
 */
#include "game/weapons/melee/Guitar.h"

#include "game/core/StaticValue.h"

namespace zivad {

Guitar::Guitar() {
    id = StaticValue::MELEE_WEAPON_ID_GUITAR;
    type = MeleeWeaponType::Guitar;
}

void Guitar::LoadScriptableObject() {
    LoadMeleeStats(StaticValue::MELEE_WEAPON_ID_GUITAR);
}

}  // namespace zivad
