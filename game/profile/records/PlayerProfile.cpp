/*
 * Adds experience, derives the level from the total through the rank table, and announces the
 * result by events and a reward popup. Level and experience are both updated before the record is
 * saved.
 */
#include "game/profile/records/PlayerProfile.h"

#include <algorithm>
#include <limits>

#include "game/core/EventDispatcher.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticRankData.h"

namespace zivad {

Status _PlayerProfile::ReceiveExp(int32_t value, const _StaticRankData& ranks) {
    if (value <= 0) return Ok{};
    int64_t sum = int64_t{exp} + value;
    exp = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    int32_t newLevel = ranks.GetLevelByExp(exp);
    // A level above what the table gives for this total is kept, not lowered.
    if (newLevel > level) {
        level = newLevel;
        PostEvent(static_cast<Component*>(nullptr), EventID::LevelUp, value);
        const StaticRankData* rank = ranks.GetData(level);
        std::string text = "RANK UP TO LEVEL " + std::to_string(level) + "\n<color=yellow>" +
                           ranks.GetRankName(level) + "</color>";
        // A rank without table data still gets its popup, with an empty reward list.
        Popup::Instance().ShowReward(rank ? rank->rewards : std::vector<RewardData>{}, text);
    }
    Status saved = SaveRecord(*this);
    // Posted even when the save failed; the status is held back until after it so that the caller
    // still learns of the failure.
    PostEvent(static_cast<Component*>(nullptr), EventID::ReceiveExp, value);
    return saved;
}

Json JsonWriter<_PlayerProfile>::Write(const _PlayerProfile& r) {
    Json out = Json::object();
    out["level"] = r.level;
    out["exp"] = r.exp;
    return out;
}

Result<_PlayerProfile> JsonReader<_PlayerProfile>::Read(const Json& value, const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    _PlayerProfile r;
    in.Field("level", r.level);
    in.Field("exp", r.exp);
    return in.Finish(r);
}

}  // namespace zivad
