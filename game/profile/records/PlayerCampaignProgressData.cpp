/*
 * Holds difficulty flags per stage and reward box flags per map, both as bool lists whose length
 * Check enforces. A map needs AddNewProgress before ClaimReward can mark a box, since claiming
 * does not create entries. The JSON code serves the separate form that is keyed by difficulty.
 */
#include "game/profile/records/PlayerCampaignProgressData.h"

namespace zivad {
namespace {

// Taken from the enum's name table, so adding a difficulty changes the length Check demands of
// stored entries as well as GetProgress's default.
constexpr size_t DIFFICULTY_COUNT = EnumNames<Difficulty>::table.size();

// Stops at the first entry of the wrong length and names its key in the error. An empty map
// passes.
template <typename K>
Status CheckFlagCount(const OrderedMap<K, std::vector<bool>>& map, size_t count, const JsonPlace& place) {
    for (const auto& [key, flags] : map)
        if (flags.size() != count)
            return JsonFieldError(
                place.Member(JsonKeyText(key)),
                "expected " + std::to_string(count) + " flags, got " + std::to_string(flags.size()));
    return Ok{};
}

}  // namespace

// Returns a copy, so changing the result does not alter the record.
std::vector<bool> _PlayerCampaignStageProgressData::GetProgress(const std::string& stageId) const {
    const std::vector<bool>* flags = Find(stageId);
    return flags ? *flags : std::vector<bool>(DIFFICULTY_COUNT, false);
}

Status _PlayerCampaignStageProgressData::Check(const JsonPlace& place) const {
    return CheckFlagCount(*this, DIFFICULTY_COUNT, place);
}

Status _PlayerCampaignRewardProgressData::AddNewProgress(MapType map) {
    // An existing entry is kept, so a repeated call cannot clear boxes already claimed.
    if (Contains(map)) return Ok{};
    Insert(map, std::vector<bool>(BOX_COUNT, false));
    return SaveRecord(*this);
}

Status _PlayerCampaignRewardProgressData::ClaimReward(MapType map, int32_t boxIndex) {
    std::vector<bool>* boxes = FindEntry(*this, map);
    // With BOX_COUNT flags the valid indexes are 0 to 2. Claiming a box twice sets it true again
    // and saves again.
    if (!boxes || boxIndex < 0 || static_cast<size_t>(boxIndex) >= boxes->size()) return Ok{};
    (*boxes)[static_cast<size_t>(boxIndex)] = true;
    return SaveRecord(*this);
}

Status _PlayerCampaignRewardProgressData::Check(const JsonPlace& place) const {
    return CheckFlagCount(*this, BOX_COUNT, place);
}

Json JsonWriter<PlayerCampaignProgressData>::Write(const PlayerCampaignProgressData& r) {
    Json out = Json::object();
    out["stageProgress"] = WriteJson(r.stageProgress);
    return out;
}

Result<PlayerCampaignProgressData> JsonReader<PlayerCampaignProgressData>::Read(const Json& value,
                                                                                const JsonPlace& place) {
    if (!value.is_object()) return JsonFieldError(place, "expected an object, got " + JsonKindName(value));
    JsonObjectReader in(value, place);
    PlayerCampaignProgressData r;
    in.Field("stageProgress", r.stageProgress);
    return in.Finish(r);
}

}  // namespace zivad
