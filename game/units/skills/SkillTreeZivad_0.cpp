/*
 * Builds a skill tree on one object: the tree component first, then one component per slot, each
 * recorded both in the ordered list and in a typed field. AddSkill numbers a skill by the list's
 * length, so the sequence of calls in AddTo fixes the ids. RegisterPrefab offers the same build as
 * a template.
 */
#include "game/units/skills/SkillTreeZivad_0.h"

#include "engine/resources/Resources.h"

namespace zivad {

namespace {

template <typename T>
Ref<T> AddSkill(GameObject& object, SkillTreeZivad_0& tree, SkillType type) {
    T* skill = object.AddComponent<T>();
    // Must come before the append below: with six skills present, this one gets 6, its own index.
    skill->id = static_cast<int32_t>(tree.skills.size());
    skill->type = type;
    tree.skills.emplace_back(skill);
    return skill;
}

}  // namespace

SkillTreeZivad_0* SkillTreeZivad_0::AddTo(GameObject& object) {
    auto* tree = object.AddComponent<SkillTreeZivad_0>();
    SkillTreeZivad_0& t = *tree;
    constexpr SkillType PASSIVE = SkillType::Passive;
    constexpr SkillType ACTIVE = SkillType::Active;
    // Only reserves room; it neither limits nor checks how many skills are added.
    t.skills.reserve(SLOT_COUNT);
    // The order of these lines is the slot order and gives the ids.
    t.increaseMeleeWeaponDamage = AddSkill<S_IncreaseMeleeWeaponDamage>(object, t, PASSIVE);
    t.increaseNormalGunDamage = AddSkill<S_IncreaseNormalGunDamage>(object, t, PASSIVE);
    t.increaseSpecialGunDamage = AddSkill<S_IncreaseSpecialGunDamage>(object, t, PASSIVE);
    t.grenadeStun = AddSkill<S_GrenadeStun>(object, t, PASSIVE);
    t.increaseDamageUnitMuchHP = AddSkill<S_IncreaseDamageToUnitMuchHP>(object, t, PASSIVE);
    // The active skills get ids 5, 11 and 17. When several are learnt the lowest wins, since
    // activeSkill is the first in slot order.
    t.activeBomb = AddSkill<S_ActiveBomb>(object, t, ACTIVE);
    t.increaseImmortalDuration = AddSkill<S_IncreaseImmortalDuration>(object, t, PASSIVE);
    t.increaseHP = AddSkill<S_IncreaseHP>(object, t, PASSIVE);
    t.evade = AddSkill<S_Evade>(object, t, PASSIVE);
    t.reduceDamageTaken = AddSkill<S_ReduceTakenDamage>(object, t, PASSIVE);
    t.recoverAtLowHP = AddSkill<S_RecoverAtLowHP>(object, t, PASSIVE);
    t.createReflectShield = AddSkill<S_CreateReflectShield>(object, t, ACTIVE);
    t.bonusCoin = AddSkill<S_BonusCoinCollect>(object, t, PASSIVE);
    t.bonusExp = AddSkill<S_BonusExp>(object, t, PASSIVE);
    t.increaseSpeed = AddSkill<S_IncreaseSpeed>(object, t, PASSIVE);
    t.bonusItemHealthValue = AddSkill<S_BonusItemHealthValue>(object, t, PASSIVE);
    t.decreaseCooldownGrenade = AddSkill<S_DecreaseCooldownGrenade>(object, t, PASSIVE);
    t.rage = AddSkill<S_Rage>(object, t, ACTIVE);
    return tree;
}

void SkillTreeZivad_0::RegisterPrefab() {
    Prefabs::Register(PREFAB_NAME, [](GameObject& root) { AddTo(root); });
}

}  // namespace zivad
