#pragma once
// Which quests each stage carries: content, "JSON/Stage Quest Data/
// stage_quest_data", a stage id mapped to at most three entries
// {"type": "<description key>", "requirement": n}. The first entry of every
// set is "finish_stage" (the win itself); "requirement" is given exactly for
// the kinds that have one. A stage left out carries no quests.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/resources/Resources.h"

namespace zivad {

class BaseQuest;
class GameObject;
struct ContentReport;

inline constexpr const char* PATH_JSON_STAGE_QUEST_DATA = "JSON/Stage Quest Data/stage_quest_data";

enum class QuestRequirement { None, Integer, Number };

struct QuestKindInfo {
    std::string_view key;
    QuestRequirement requirement;
    // The largest sensible requirement (a percent of health tops at 100); 0: no cap.
    float maximum = 0.f;
};

// The sixteen kinds by their description key.
const std::vector<QuestKindInfo>& QuestKinds();
const QuestKindInfo* FindQuestKind(std::string_view key);

struct StageQuestEntry {
    std::string type;
    float requirement = 0.f;
};

using StageQuestSets = std::map<std::string, std::vector<StageQuestEntry>>;

// Reads the sets from parsed content; every fault goes into errors as
// "<file>: <field>: <what>", and a stage with a fault is left out of the result.
StageQuestSets ReadStageQuestSets(const Json& root, const std::string& file,
                                  std::vector<std::string>& errors);
// The shipped file. A missing file is no set at all (no stage carries
// quests); a broken one is the first fault.
Result<StageQuestSets> LoadStageQuestSets(const std::string& resourcePath = PATH_JSON_STAGE_QUEST_DATA);
// The content check's part: every fault of the file as a content error line.
void ValidateStageQuestSets(ContentReport& report, std::set<std::string>& filesRead);

// A quest component of the kind on object, its requirement set; nullptr for
// an unknown kind.
BaseQuest* AddQuest(GameObject& object, const StageQuestEntry& item);

}  // namespace zivad
