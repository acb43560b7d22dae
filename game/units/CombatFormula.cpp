/*
 * Builds the soldier's hit records and settles what a hit or a modifier list does to a unit. Gun
 * and melee hits share one critical roll and then pass through the skill tree, while grenades and
 * reflected hits skip the roll. On the victim's side the record is passed by reference and its
 * damage rewritten, so callers must read hit.damage after ResolveHitOnPlayer or ApplyEnemyDebuffs,
 * not before. Neither function lowers hit points itself.
 */
#include "game/units/CombatFormula.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/EffectController.h"
#include "game/core/PoolingController.h"
#include "game/units/BaseUnit.h"
#include "game/units/skills/SkillTreeZivad_0.h"

namespace zivad {

namespace {

constexpr const char* TEXT_REFLECT = "REFLECT";
constexpr float TEXT_SIZE = 3.5f;

// A skill slot of the tree, or nullptr without a tree or slot.
template <typename T>
const T* Slot(const SkillTreeZivad_0* skills, Ref<T> SkillTreeZivad_0::*slot) {
    // The pointer to member lets one helper serve slots of different skill types. A filled slot is
    // returned whatever its level, so callers that need a learnt skill must ask IsLearnt
    // themselves.
    return skills ? (skills->*slot).Get() : nullptr;
}

AttackData MakeCriticalRolledHit(BaseUnit& soldier, float criticalDamageBonus, WeaponType weapon,
                                 int32_t weaponId) {
    // The roll is made once and kept, because the same result sets both the damage and the
    // critical flag in the record; a second roll could make them disagree.
    const bool isCritical = RollCritical(soldier.stats.criticalRate);
    const float damage = CriticalDamage(soldier.stats.damage, isCritical, criticalDamageBonus);
    return AttackData(&soldier, damage, 0.f, isCritical, weapon, weaponId);
}

}  // namespace

bool RollCritical(float criticalRate) {
    // At a rate of 25 the threshold is 0.25: a draw of 0.25 is critical, 0.26 is not.
    return Random::Game().Value() <= criticalRate / 100.f;
}

float CriticalDamage(float damage, bool isCritical, float criticalDamageBonus) {
    return isCritical ? damage * (1.f + criticalDamageBonus / 100.f) : damage;
}

AttackData MakeGunAttack(BaseUnit& soldier, const SO_GunStats& gunAsset, int32_t gunId, bool isNormalGun,
                         const SkillTreeZivad_0* skills) {
    const WeaponType weapon = isNormalGun ? WeaponType::NormalGun : WeaponType::SpecialGun;
    AttackData hit = MakeCriticalRolledHit(soldier, gunAsset.criticalDamageBonus, weapon, gunId);
    // The skill works on damage that already holds the critical bonus: 10 damage with a bonus of
    // 50 reaches Apply as 15.
    if (isNormalGun) {
        if (auto* skill = Slot(skills, &SkillTreeZivad_0::increaseNormalGunDamage))
            hit.damage = skill->Apply(hit.damage);
    } else if (auto* skill = Slot(skills, &SkillTreeZivad_0::increaseSpecialGunDamage)) {
        hit.damage = skill->Apply(hit.damage);
    }
    // Both kinds of gun carry this one. It travels as a debuff because it depends on the victim's
    // hit points, which are looked at only in ApplyEnemyDebuffs.
    if (auto* skill = Slot(skills, &SkillTreeZivad_0::increaseDamageUnitMuchHP))
        skill->AppendDebuff(hit.debuffs);
    return hit;
}

AttackData MakeMeleeAttack(BaseUnit& soldier, const SO_MeleeWeaponStats& meleeAsset, int32_t meleeId,
                           const SkillTreeZivad_0* skills) {
    AttackData hit =
        MakeCriticalRolledHit(soldier, meleeAsset.criticalDamageBonus, WeaponType::MeleeWeapon, meleeId);
    if (auto* skill = Slot(skills, &SkillTreeZivad_0::increaseMeleeWeaponDamage))
        hit.damage = skill->Apply(hit.damage);
    return hit;
}

AttackData MakeGrenadeAttack(BaseUnit& soldier, const SO_GrenadeStats& grenadeAsset, bool isDamageBuffed,
                             const SkillTreeZivad_0* skills) {
    // The soldier's own damage stat plays no part here: a grenade asset with 10 damage gives 10,
    // or 11.5 while boosted.
    const float damage = isDamageBuffed ? grenadeAsset.damage * GRENADE_DAMAGE_BOOSTER : grenadeAsset.damage;
    AttackData hit(&soldier, damage, grenadeAsset.radius, false, WeaponType::Grenade, -1);
    if (auto* skill = Slot(skills, &SkillTreeZivad_0::grenadeStun)) skill->AppendDebuff(hit.debuffs);
    return hit;
}

void AddSkillBaseStats(UnitStats& stats, const SO_BaseUnitStats& asset, const SkillTreeZivad_0* skills) {
    // The bonus is worked out from the asset and not from the running stats, so boosters applied
    // earlier are not compounded. Only the maximum rises; the current hit points stay as they are.
    if (auto* skill = Slot(skills, &SkillTreeZivad_0::increaseHP); skill && skill->IsLearnt())
        stats.AdjustStats(skill->MaxHpBonus(asset.hp), StatsType::MaxHp);
    if (auto* skill = Slot(skills, &SkillTreeZivad_0::increaseSpeed); skill && skill->IsLearnt())
        stats.AdjustStats(skill->MoveSpeedBonus(asset.moveSpeed), StatsType::MoveSpeed);
}

AttackData MakeReflectAttack(BaseUnit& soldier, float blockedDamage) {
    const float damage = REFLECT_DAMAGE_FRACTION * blockedDamage;
    DebuffList debuffs;
    debuffs.Add(DebuffData{DebuffType::Reflect, 0.f, damage});
    return AttackData(&soldier, damage, 0.f, false, WeaponType::NormalGun, -1, debuffs);
}

PlayerHitOutcome ResolveHitOnPlayer(BaseUnit& soldier, AttackData& hit, bool isReflectShieldUp,
                                    const SkillTreeZivad_0* skills) {
    PlayerHitOutcome outcome;
    if (soldier.isDead || BaseUnit::IsAttackerDead(hit)) return outcome;
    // Immortality is tested before the evade roll, so a blocked hit uses up no random draw.
    if (soldier.isImmortal) {
        outcome.result = PlayerHitResult::Blocked;
        // A hit with no attacker (or one gone) has nobody to send it back to.
        BaseUnit* attacker = hit.attacker.Get();
        // The reflect is built from the damage as it arrived, before any reduction: a blocked hit
        // of 20 sends back 3. A hit the soldier dealt to himself is blocked but not returned.
        if (isReflectShieldUp && attacker && attacker != &soldier) {
            outcome.hasReflect = true;
            outcome.reflect = MakeReflectAttack(soldier, hit.damage);
        }
        return outcome;
    }
    if (auto* evade = Slot(skills, &SkillTreeZivad_0::evade); evade && evade->RollEvade()) {
        outcome.result = PlayerHitResult::Evaded;
        return outcome;
    }
    if (auto* reduce = Slot(skills, &SkillTreeZivad_0::reduceDamageTaken))
        hit.damage = reduce->Apply(hit.damage);
    outcome.result = PlayerHitResult::Taken;
    return outcome;
}

DebuffOutcome ApplyEnemyDebuffs(BaseUnit& victim, AttackData& hit, bool isFinalBoss) {
    DebuffOutcome outcome;
    for (const DebuffData& debuff : hit.debuffs) {
        switch (debuff.type) {
            case DebuffType::Stun:
                victim.GetStun(debuff.duration);
                outcome.isStunCalled = true;
                break;
            case DebuffType::TakeMoreDamageWhenHighHP:
                // Damage 10 with a debuff of 20 becomes 12 on a victim at exactly half its hit
                // points. Several such debuffs multiply, since each one starts from the damage the
                // last one left.
                if (victim.HpPercent() >= HIGH_HP_PERCENT) hit.damage *= 1.f + debuff.damage / 100.f;
                break;
            case DebuffType::Reflect:
                if (isFinalBoss) {
                    // Zero holds for the rest of the list, because a later high-HP bonus only
                    // multiplies it.
                    hit.damage = 0.f;
                } else {
                    PoolingController* pools = PoolingController::Current();
                    EffectController::Instance().SpawnTextTMP(victim.BodyCenterPoint(), Color(0.f, 1.f, 1.f),
                                                              TEXT_REFLECT, TEXT_SIZE,
                                                              pools ? pools->groupText() : nullptr);
                    outcome.isReflectTextShown = true;
                }
                break;
            case DebuffType::None:
            case DebuffType::Freeze:
            case DebuffType::Knockback:
            case DebuffType::Burn:
            case DebuffType::Electric:
                break;
        }
    }
    return outcome;
}

DebuffOutcome ApplyEnemyDebuffs(BaseUnit& victim, AttackData& hit) {
    return ApplyEnemyDebuffs(victim, hit, victim.IsFinalBoss());
}

void ApplyModifiers(UnitStats& stats, std::span<const ModifierData> modifiers,
                    const SO_BaseUnitStats* asset) {
    for (const ModifierData& modifier : modifiers) {
        // Current hit points are not an assembled stat: the list is applied again at each
        // re-assembly, and an Hp entry would then heal or hurt the unit every time.
        if (modifier.stats == StatsType::Hp) continue;
        float amount = modifier.value;
        if (modifier.type == ModifierType::AddPercentBase) {
            float reference = 0.f;
            switch (modifier.stats) {
                case StatsType::MaxHp:
                    // Taking the asset as reference keeps percentages from compounding: with a
                    // base of 100, two modifiers of 0.1 give 120, not 121.
                    reference = asset ? asset->hp : 0.f;
                    break;
                case StatsType::MoveSpeed:
                    reference = asset ? asset->moveSpeed : 0.f;
                    break;
                default:
                    // These stats do compound, so list order matters: damage 10 with +5 and then
                    // 0.1 gives 16.5, the other way round 16.
                    reference = stats.Get(modifier.stats);
                    break;
            }
            amount = modifier.value * reference;
        } else if (modifier.type != ModifierType::AddPoint) {
            continue;
        }
        // The clamp acts after each modifier, not on the sum: damage 5 with -8 and then +4 ends at
        // 4, not 1.
        stats.AdjustStats(amount, modifier.stats);
    }
}

void AddModifier(std::vector<ModifierData>& modifiers, const ModifierData& modifier) {
    modifiers.push_back(modifier);
}

bool RemoveModifier(std::vector<ModifierData>& modifiers, const ModifierData& modifier) {
    auto found = std::find(modifiers.begin(), modifiers.end(), modifier);
    if (found == modifiers.end()) return false;
    // Only one of several equal entries goes, and the rest keep their order, which ApplyModifiers
    // depends on.
    modifiers.erase(found);
    return true;
}

}  // namespace zivad
