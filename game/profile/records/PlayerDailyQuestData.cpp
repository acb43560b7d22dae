/*
 * Counts the daily quests that can be claimed, looks up whether a type was claimed, and converts
 * quests to and from JSON. The record is a plain list and not a keyed map, so lookups scan it and
 * nothing here stops a type from appearing twice.
 */
#include "game/profile/records/PlayerDailyQuestData.h"

namespace zivad {

int32_t _PlayerDailyQuestData::GetNumberReadyQuest(const _StaticDailyQuestData& table) const {
    int32_t ready = 0;
    for (const PlayerDailyQuestData& quest : *this) {
        const StaticDailyQuestData* data = table.GetData(quest.type);
        // With a target of 5, progress 5 counts and 4 does not.
        if (data && !quest.isClaimed && quest.progress >= data->value) ++ready;
    }
    return ready;
}

bool _PlayerDailyQuestData::IsAlreadyClaimed(DailyQuestType type) const {
    for (const PlayerDailyQuestData& quest : *this)
        if (quest.type == type) return quest.isClaimed;
    return false;
}

Json JsonWriter<PlayerDailyQuestData>::Write(const PlayerDailyQuestData& r) {
    Json out = Json::object();
    out["type"] = WriteJson(r.type);
    out["progress"] = r.progress;
    out["isClaimed"] = r.isClaimed;
    return out;
}

Result<PlayerDailyQuestData> JsonReader<PlayerDailyQuestData>::Read(const Json& value,
                                                                    const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerDailyQuestData r;
    in.Field("type", r.type);
    in.Field("progress", r.progress);
    in.Field("isClaimed", r.isClaimed);
    // Zero is a valid start; only values below it are failed.
    if (r.progress < 0) in.Fail("progress", "is negative");
    return in.Finish(r);
}

}  // namespace zivad
