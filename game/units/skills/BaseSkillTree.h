#pragma once
// A soldier's skill tree during a stage: its skills in slot order and the one
// active skill the stage's skill button fires.
//
// Init runs when the soldier builds its tree at stage start. The soldier
// then shows the skill button when activeSkill is set (SetSkillIcon with its
// id, skill background shown, EnableSkill(true)) and hides the background
// when Init found no skill record or no learnt active skill; its
// OnActiveSkill (ZivadActiveSkill) calls activeSkill->Excute().
#include <cstdint>
#include <vector>

#include "game/units/skills/BaseSkill.h"

namespace zivad {

struct _PlayerZivadSkillData;
struct _StaticZivadSkillData;

class BaseSkillTree : public Component {
public:
    // The first learnt active skill in slot order; empty when none is learnt.
    Ref<BaseSkill> activeSkill;
    // The tree's skills in slot order (filled by the kind's template).
    std::vector<Ref<BaseSkill>> skills;

    // Clears activeSkill, then SetSkillInfo from the game's records. False
    // when the player has no skill record for the soldier.
    bool Init(int32_t zivadId);

    // For each skill in slot order: level from the player's record (0 when
    // absent or negative), value from the table's values for that level, and
    // the first learnt Active skill becomes activeSkill. A level above the
    // table's values takes the last value; a skill the table lacks (or one
    // with no values) stays unlearnt at 0 so it can neither act on nothing
    // nor fire as the active skill. Missing records or table leave every
    // skill at 0 and return false.
    bool SetSkillInfo(int32_t zivadId, const _PlayerZivadSkillData* records,
                      const _StaticZivadSkillData* table);
    bool SetSkillInfo(int32_t zivadId);

    // The skill of a slot id; nullptr when the tree has none.
    BaseSkill* FindSkill(int32_t skillId) const;
};

}  // namespace zivad
