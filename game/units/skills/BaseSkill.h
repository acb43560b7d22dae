#pragma once
// One skill of a soldier's tree. The tree's template fixes each slot's id and
// type; SetSkillInfo copies the player's level and the table's value for that
// level at the start of a stage, so changes on the skill screen count from
// the next stage on.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/data/StaticZivadData.h"

namespace zivad {

class BaseSkill : public Component {
public:
    SkillType type = SkillType::Passive;
    int32_t id = 0;
    int32_t level = 0;
    // The skill's number at its level (a percentage, seconds or a count,
    // depending on the skill); 0 while it is not learnt.
    float value = 0.f;

    // A skill does something only from level 1 on.
    bool IsLearnt() const { return level >= 1; }
    // value / 100 when learnt, else 0: most skills are a percentage.
    float Fraction() const { return IsLearnt() ? value / 100.f : 0.f; }

    // Fired by the stage's skill button through the tree's active skill.
    // Passive skills do nothing; the active ones post their start event.
    virtual void Excute();
};

}  // namespace zivad
