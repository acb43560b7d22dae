#pragma once
// The damage formula shared by the soldier and the enemies: how the soldier
// makes its hit records, how a hit on the soldier is resolved, what an
// enemy's debuffs do, and how a unit's modifier list moves its stats. Plain
// functions: the units call them from their own TakeDamage, ApplyDebuffs,
// ReloadStats and weapon code.
//
// Random numbers come from Random::Game(): one draw per critical roll, one
// per evade roll, and none otherwise.
#include <cstdint>
#include <span>
#include <vector>

#include "game/core/AttackData.h"
#include "game/data/stats/SO_UnitStats.h"
#include "game/data/stats/SO_WeaponStats.h"
#include "game/units/UnitStats.h"

namespace zivad {

class BaseUnit;
class SkillTreeZivad_0;

// ---- attacker side (the soldier) ----

// The damage booster's fixed factor on grenades, in both game modes.
inline constexpr float GRENADE_DAMAGE_BOOSTER = 1.15f;

// Draws r in [0, 1] and is critical when r ≤ criticalRate / 100: a rate of 0
// still crits on a draw of exactly 0, a rate of 100 always does.
bool RollCritical(float criticalRate);
// damage × (1 + bonus / 100) when critical, else damage.
float CriticalDamage(float damage, bool isCritical, float criticalDamageBonus);

// One gun hit: the soldier's damage and critical rate, the critical bonus of
// the gun's own asset (not the stats block), weapon NormalGun for the normal
// gun and SpecialGun for anything else in hand (a picked-up gun included).
// With a skill tree: × the matching gun-damage skill, and the
// increaseDamageUnitMuchHP debuff appended.
AttackData MakeGunAttack(BaseUnit& soldier, const SO_GunStats& gunAsset, int32_t gunId, bool isNormalGun,
                         const SkillTreeZivad_0* skills = nullptr);
// One melee hit: as a gun hit with the melee asset's critical bonus, weapon
// MeleeWeapon and the melee weapon's id; × increaseMeleeWeaponDamage.
AttackData MakeMeleeAttack(BaseUnit& soldier, const SO_MeleeWeaponStats& meleeAsset, int32_t meleeId,
                           const SkillTreeZivad_0* skills = nullptr);
// One grenade: the asset's damage (× GRENADE_DAMAGE_BOOSTER while the damage
// booster is on) and radius, never critical, weapon id -1; grenadeStun
// appends its Stun.
AttackData MakeGrenadeAttack(BaseUnit& soldier, const SO_GrenadeStats& grenadeAsset, bool isDamageBuffed,
                             const SkillTreeZivad_0* skills = nullptr);

// The skill part of the stat assembly, after the boosters: increaseHP adds
// to maxHp and increaseSpeed to moveSpeed, both as shares of the soldier's
// per-level asset.
void AddSkillBaseStats(UnitStats& stats, const SO_BaseUnitStats& asset, const SkillTreeZivad_0* skills);

// ---- victim side ----

enum class PlayerHitResult {
    // The soldier or the attacker is dead: nothing at all happens.
    Ignored,
    // The soldier is immortal: "BLOCK", nothing else (maybe a reflect).
    Blocked,
    // The evade skill made it miss: "EVADE", nothing else.
    Evaded,
    // The hit lands with the (maybe reduced) damage in the record.
    Taken,
};

struct PlayerHitOutcome {
    PlayerHitResult result = PlayerHitResult::Ignored;
    // Set for a blocked hit while the reflect shield is up and the hit has
    // an attacker: the soldier hands `reflect` to that attacker's TakeDamage.
    bool hasReflect = false;
    AttackData reflect;
};

// Share of a blocked hit the reflect shield sends back.
inline constexpr float REFLECT_DAMAGE_FRACTION = 0.15f;

// The reflected record: from the soldier, 0.15 × the blocked damage, a plain
// normal-gun hit carrying one Reflect debuff with that same damage.
AttackData MakeReflectAttack(BaseUnit& soldier, float blockedDamage);

// A hit on the soldier, in order: dead soldier or dead attacker → Ignored;
// immortal → Blocked (with the reflect record when isReflectShieldUp);
// evade skill roll → Evaded; otherwise reduceDamageTaken lowers the damage,
// written back into the hit, → Taken. Evasion is decided before the
// reduction. The soldier shows the texts and lowers its hit points.
PlayerHitOutcome ResolveHitOnPlayer(BaseUnit& soldier, AttackData& hit, bool isReflectShieldUp,
                                    const SkillTreeZivad_0* skills = nullptr);

// Victims at this share of their hit points or more take the
// TakeMoreDamageWhenHighHP bonus.
inline constexpr float HIGH_HP_PERCENT = 0.5f;

struct DebuffOutcome {
    bool isStunCalled = false;
    bool isReflectTextShown = false;
};

// An enemy's ApplyDebuffs, in list order: Stun → victim.GetStun(duration)
// (the victim's own rules decide whether it sticks); TakeMoreDamageWhenHighHP
// → damage × (1 + percent / 100) at HpPercent ≥ 0.5; Reflect → 0 damage on a
// final boss, else the cyan "REFLECT" text at the body centre; Freeze,
// Knockback, Burn and Electric change nothing.
DebuffOutcome ApplyEnemyDebuffs(BaseUnit& victim, AttackData& hit, bool isFinalBoss);
// The same, asking the victim whether it is a final boss.
DebuffOutcome ApplyEnemyDebuffs(BaseUnit& victim, AttackData& hit);

// ---- modifiers ----

// Applies each modifier in list order through AdjustStats. AddPoint adds the
// value; AddPercentBase adds value × a reference: the current damage (after
// the earlier modifiers) for Damage, the asset's HP for MaxHp, the asset's
// move speed for MoveSpeed, and the stat's current value for the attack,
// critical rate and critical bonus stats. Hp modifiers are ignored. Without
// an asset, percentages of the asset add nothing.
void ApplyModifiers(UnitStats& stats, std::span<const ModifierData> modifiers, const SO_BaseUnitStats* asset);

// Appends; the caller re-assembles the stats.
void AddModifier(std::vector<ModifierData>& modifiers, const ModifierData& modifier);
// Removes the first entry equal in stat, type and value (the float compared
// exactly); false, and nothing removed, when there is none.
bool RemoveModifier(std::vector<ModifierData>& modifiers, const ModifierData& modifier);

}  // namespace zivad
