/*
 * Loads the achievement table, finds records and milestones in it, and orders it by the player's
 * state. Load reads the whole list or returns the error, so no partial table gets out. SortByState
 * writes its flags into the same records that the lookups return, and then rearranges them.
 */
#include "game/data/StaticAchievementData.h"

#include <algorithm>

namespace zivad {

Result<AchievementMilestone> JsonReader<AchievementMilestone>::Read(const Json& value,
                                                                    const JsonPlace& place) {
    JsonObjectReader in(value, place);
    AchievementMilestone milestone;
    in.Field("requirement", milestone.requirement);
    in.Field("rewards", milestone.rewards);
    return in.Finish(std::move(milestone));
}

Result<StaticAchievementData> JsonReader<StaticAchievementData>::Read(const Json& value,
                                                                      const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticAchievementData achievement;
    in.Field("type", achievement.type);
    in.Field("title", achievement.title);
    in.Field("description", achievement.description);
    in.Field("milestones", achievement.milestones);
    return in.Finish(std::move(achievement));
}

Result<_StaticAchievementData> _StaticAchievementData::Load(const std::string& resourcePath) {
    auto achievements = LoadJsonAs<std::vector<StaticAchievementData>>(resourcePath);
    if (!achievements) return Error{achievements.error()};
    _StaticAchievementData data;
    data.achievements = std::move(achievements).value();
    return data;
}

const StaticAchievementData* _StaticAchievementData::GetData(AchievementType type) const {
    // The result points into the vector, so after SortByState it may show another achievement.
    for (const auto& achievement : achievements)
        if (achievement.type == type) return &achievement;
    return nullptr;
}

const AchievementMilestone* _StaticAchievementData::GetMilestone(AchievementType type, int32_t index) const {
    const auto* achievement = GetData(type);
    // The negative test precedes the cast, which would turn -1 into a huge index.
    if (!achievement || index < 0 || static_cast<size_t>(index) >= achievement->milestones.size())
        return nullptr;
    return &achievement->milestones[static_cast<size_t>(index)];
}

void _StaticAchievementData::SortByState(const ProgressOf& progressOf) {
    for (auto& achievement : achievements) {
        // An empty progressOf is allowed and counts as a player with no records.
        AchievementProgress player =
            progressOf ? progressOf(achievement.type).value_or(AchievementProgress{}) : AchievementProgress{};
        auto count = static_cast<int32_t>(achievement.milestones.size());
        // With three milestones, three claims complete the achievement.
        achievement.isCompleted = player.claimTimes >= count;
        if (count == 0) {
            // Nothing to reach: nothing to claim either.
            achievement.isReady = false;
            continue;
        }
        // The claim count is also the index of the next milestone: one claim of three gives index
        // 1. The clamp keeps three claims at index 2. It needs count above 0, which the continue
        // above ensures.
        int32_t index = std::clamp(player.claimTimes, 0, count - 1);
        achievement.isReady =
            achievement.milestones[static_cast<size_t>(index)].requirement <= player.progress &&
            !achievement.isCompleted;
    }
    // Sorting is stable, so records with equal flags and type keep their current order.
    std::stable_sort(achievements.begin(), achievements.end(), [](const auto& a, const auto& b) {
        if (a.isCompleted != b.isCompleted) return !a.isCompleted;
        if (a.isReady != b.isReady) return a.isReady;
        return static_cast<int32_t>(a.type) < static_cast<int32_t>(b.type);
    });
}

}  // namespace zivad
