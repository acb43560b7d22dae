/*
 * Reads the daily quests from a JSON list and finds one by its type. Load fails as a whole if the
 * list cannot be read, and otherwise keeps the records in file order.
 */
#include "game/data/StaticDailyQuestData.h"

namespace zivad {

Result<StaticDailyQuestData> JsonReader<StaticDailyQuestData>::Read(const Json& value,
                                                                    const JsonPlace& place) {
    JsonObjectReader in(value, place);
    StaticDailyQuestData quest;
    in.Field("type", quest.type);
    in.Field("value", quest.value);
    in.Field("title", quest.title);
    in.Field("description", quest.description);
    in.Field("skipPrice", quest.skipPrice);
    in.Field("rewards", quest.rewards);
    return in.Finish(std::move(quest));
}

Result<_StaticDailyQuestData> _StaticDailyQuestData::Load(const std::string& resourcePath) {
    auto quests = LoadJsonAs<std::vector<StaticDailyQuestData>>(resourcePath);
    if (!quests) return Error{quests.error()};
    _StaticDailyQuestData data;
    data.quests = std::move(quests).value();
    return data;
}

// Walks the list from the front, so file order decides between repeated types. The pointer leads
// into quests and lasts only while that vector is unchanged.
const StaticDailyQuestData* _StaticDailyQuestData::GetData(DailyQuestType type) const {
    for (const auto& quest : quests)
        if (quest.type == type) return &quest;
    return nullptr;
}

}  // namespace zivad
