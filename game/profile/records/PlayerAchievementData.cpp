/*
 * Counts the achievements that are ready to claim, tests whether one is fully claimed, and
 * converts entries to and from JSON. Both queries join the player's entries with the static
 * milestone table by achievement type, using claimTimes as the position reached in the milestone
 * list. Neither query changes or saves the record.
 */
#include "game/profile/records/PlayerAchievementData.h"

namespace zivad {

// The stored isReady flag is not consulted; readiness is worked out afresh from progress.
int32_t _PlayerAchievementData::GetNumberReadyAchievement(const _StaticAchievementData& table) const {
    int32_t ready = 0;
    for (const auto& [type, entry] : *this) {
        const AchievementMilestone* next = table.GetMilestone(type, entry.claimTimes);
        // A null milestone counts as not ready. Reaching the requirement exactly is enough:
        // progress 50 against requirement 50 counts.
        if (next && next->requirement <= entry.progress) ++ready;
    }
    return ready;
}

bool _PlayerAchievementData::IsAlreadyCompleted(AchievementType type,
                                                const _StaticAchievementData& table) const {
    const PlayerAchievementData* entry = Find(type);
    const StaticAchievementData* data = table.GetData(type);
    if (!entry || !data) return false;
    // With 3 milestones, claimTimes 2 gives false and 3 gives true. Read fails negative values,
    // which this cast would turn into a huge number and so report as completed.
    return static_cast<size_t>(entry->claimTimes) >= data->milestones.size();
}

Status _PlayerAchievementData::Check(const JsonPlace& place) const {
    for (const auto& [type, entry] : *this)
        if (entry.type != type)
            return JsonFieldError(place.Member(JsonKeyText(type)).Member("type"), "does not match its key");
    return Ok{};
}

Json JsonWriter<PlayerAchievementData>::Write(const PlayerAchievementData& r) {
    Json out = Json::object();
    out["type"] = WriteJson(r.type);
    out["claimTimes"] = r.claimTimes;
    out["progress"] = r.progress;
    out["isReady"] = r.isReady;
    return out;
}

Result<PlayerAchievementData> JsonReader<PlayerAchievementData>::Read(const Json& value,
                                                                      const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerAchievementData r;
    in.Field("type", r.type);
    in.Field("claimTimes", r.claimTimes);
    in.Field("progress", r.progress);
    in.Field("isReady", r.isReady);
    if (r.claimTimes < 0) in.Fail("claimTimes", "is negative");
    if (r.progress < 0) in.Fail("progress", "is negative");
    return in.Finish(r);
}

}  // namespace zivad
