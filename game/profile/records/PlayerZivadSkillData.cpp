/*
 * Works out skill points and changes skill levels for each soldier. Points are not stored: they
 * are computed from the soldier's level and the skills in use, so a reset frees them by zeroing
 * the skills. IncreaseSkillLevel takes no account of the points left.
 */
#include "game/profile/records/PlayerZivadSkillData.h"

#include <algorithm>

namespace zivad {

int32_t PlayerZivadSkillData::GetSkillLevel(int32_t skillId) const {
    const int32_t* level = Find(skillId);
    return level ? *level : 0;
}

Status PlayerZivadSkillData::Check(const JsonPlace& place) const {
    for (const auto& [skillId, level] : *this)
        if (level < 0) return JsonFieldError(place.Member(std::to_string(skillId)), "is negative");
    return Ok{};
}

const PlayerZivadSkillData* _PlayerZivadSkillData::GetZivadSkillProgress(int32_t zivadId) const {
    return Find(zivadId);
}

int32_t _PlayerZivadSkillData::GetUsedSkillPoints(int32_t zivadId) const {
    const PlayerZivadSkillData* skills = Find(zivadId);
    if (!skills) return 0;
    // A skill uses one point whatever its level: levels 3, 1 and 0 make 2 used points.
    return static_cast<int32_t>(
        std::count_if(skills->begin(), skills->end(), [](const auto& entry) { return entry.second > 0; }));
}

int32_t _PlayerZivadSkillData::GetUnusedSkillPoints(int32_t zivadId, const _PlayerZivadData& zivads) const {
    int32_t earned = std::max(0, zivads.GetZivadLevel(zivadId) - 1);
    // A level 5 soldier has earned 4 points, so 3 used leave 1; with 6 used, the -2 is raised to
    // 0.
    return std::clamp(earned - GetUsedSkillPoints(zivadId), 0, earned);
}

Status _PlayerZivadSkillData::IncreaseSkillLevel(int32_t zivadId, int32_t skillId) {
    PlayerZivadSkillData* skills = FindEntry(*this, zivadId);
    int32_t* level = skills ? FindEntry<int32_t, int32_t>(*skills, skillId) : nullptr;
    if (!level) return Ok{};
    ++*level;
    return SaveRecord(*this);
}

Status _PlayerZivadSkillData::ResetSkills(int32_t zivadId) {
    PlayerZivadSkillData* skills = FindEntry(*this, zivadId);
    if (!skills) return Ok{};
    for (auto& entry : skills->entries()) entry.second = 0;
    return SaveRecord(*this);
}

// The inner records carry no soldier id that could disagree with the key.
Status _PlayerZivadSkillData::Check(const JsonPlace&) const {
    return Ok{};
}

}  // namespace zivad
