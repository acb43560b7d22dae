/*
 * Sets the knife's id and type, and loads its stats by that same id.
 */
#include "game/weapons/melee/Knife.h"

#include "game/core/StaticValue.h"

namespace zivad {

Knife::Knife() {
    id = StaticValue::MELEE_WEAPON_ID_KNIFE;
    type = MeleeWeaponType::Knife;
}

void Knife::LoadScriptableObject() {
    LoadMeleeStats(StaticValue::MELEE_WEAPON_ID_KNIFE);
}

}  // namespace zivad
