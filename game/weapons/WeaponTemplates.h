#pragma once
// The templates of the soldier's weapons under the names GameResourcesUtils
// gives them ("Gun/gun_{id}" for the 18 guns, "Grenade/grenade_{id}" for the
// two grenades, "Melee Weapon/melee_weapon_{id}" for the three melee
// weapons), and the muzzle flashes the guns use. Each is
// a drawn weapon sized for the 1.6-unit soldier, with its points, effects
// and sounds. The projectiles' templates are registered on their own.
namespace zivad {

// Registers every weapon template; running it again replaces them.
void RegisterWeaponTemplates();

// The families one by one (RegisterWeaponTemplates calls all three).
void RegisterGunTemplates();
void RegisterGrenadeTemplates();
void RegisterMeleeWeaponTemplates();

}  // namespace zivad
