#pragma once
// Skill levels of each soldier: soldier id → skill id → level. Skill ids come
// from the starting records; a soldier earns one skill point per level above 1.
#include <cstdint>

#include "game/profile/records/PlayerZivadData.h"
#include "game/profile/records/RecordJson.h"

namespace zivad {

struct PlayerZivadSkillData : OrderedMap<int32_t, int32_t> {
    using Container = OrderedMap<int32_t, int32_t>;

    // 0 when absent.
    int32_t GetSkillLevel(int32_t skillId) const;

    Status Check(const JsonPlace& place) const;
};

struct _PlayerZivadSkillData : OrderedMap<int32_t, PlayerZivadSkillData> {
    using Container = OrderedMap<int32_t, PlayerZivadSkillData>;
    static constexpr const char* KEY = "player_zivad_skill_data";
    static constexpr auto PROFILE_FIELD = &UserProfile::playerZivadSkillData;

    // Nothing when the soldier has no skill record.
    const PlayerZivadSkillData* GetZivadSkillProgress(int32_t zivadId) const;
    // Skills above level 0.
    int32_t GetUsedSkillPoints(int32_t zivadId) const;
    // clamp((soldier level − 1) − used, 0, soldier level − 1).
    int32_t GetUnusedSkillPoints(int32_t zivadId, const _PlayerZivadData& zivads) const;

    // One level up and the whole record saved; nothing for an unknown soldier or skill.
    Status IncreaseSkillLevel(int32_t zivadId, int32_t skillId);
    // Every skill of the soldier back to 0, saved; nothing for an unknown soldier.
    Status ResetSkills(int32_t zivadId);

    Status Check(const JsonPlace& place) const;
};

}  // namespace zivad
