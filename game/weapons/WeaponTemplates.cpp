/*
 * Registers the gun, grenade and melee templates through one call.
 */
#include "game/weapons/WeaponTemplates.h"

namespace zivad {

void RegisterWeaponTemplates() {
    RegisterGunTemplates();
    RegisterGrenadeTemplates();
    RegisterMeleeWeaponTemplates();
}

}  // namespace zivad
