/*
 * Fills the tree's skill slots from the player's saved levels and the static value table, and
 * picks the active skill on the way. Each read starts every slot from zero, so it can be repeated
 * safely.
 */
#include "game/units/skills/BaseSkillTree.h"

#include <algorithm>

#include "game/core/GameData.h"
#include "game/data/StaticZivadData.h"
#include "game/profile/records/PlayerZivadSkillData.h"

namespace zivad {

bool BaseSkillTree::Init(int32_t zivadId) {
    activeSkill.Reset();
    return SetSkillInfo(zivadId);
}

bool BaseSkillTree::SetSkillInfo(int32_t zivadId) {
    return SetSkillInfo(zivadId, GameData::playerZivadSkills.get(), GameData::staticZivadSkillData.get());
}

bool BaseSkillTree::SetSkillInfo(int32_t zivadId, const _PlayerZivadSkillData* records,
                                 const _StaticZivadSkillData* table) {
    // A stale choice from an earlier read must not survive a level now at 0.
    activeSkill.Reset();
    const PlayerZivadSkillData* progress = records ? records->GetZivadSkillProgress(zivadId) : nullptr;
    for (const Ref<BaseSkill>& slot : skills) {
        BaseSkill* skill = slot.Get();
        if (!skill) continue;
        // Cleared before the checks below, so a skill without progress, table row or values ends
        // up not learnt.
        skill->level = 0;
        skill->value = 0.f;
        if (!progress || !table) continue;
        const StaticZivadSkillData* data = table->GetData(skill->id);
        const int32_t level = progress->GetSkillLevel(skill->id);
        if (!data || data->values.empty() || level < 1) continue;
        skill->level = level;
        // Level 1 reads the first value, and levels past the table use the last: with five values,
        // level 7 reads index 4, though skill->level stays 7.
        const size_t index = std::min(static_cast<size_t>(level), data->values.size()) - 1;
        skill->value = data->values[index];
        // The first learnt active skill in slot order wins.
        if (skill->type == SkillType::Active && !activeSkill) activeSkill = skill;
    }
    // True means both sources were there, not that a skill is learnt.
    return progress != nullptr && table != nullptr;
}

BaseSkill* BaseSkillTree::FindSkill(int32_t skillId) const {
    for (const Ref<BaseSkill>& slot : skills)
        if (BaseSkill* skill = slot.Get(); skill && skill->id == skillId) return skill;
    return nullptr;
}

}  // namespace zivad
