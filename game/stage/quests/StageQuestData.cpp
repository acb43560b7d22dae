/*
 * Turns the quest content file into checked sets per stage, and turns one checked entry into a
 * quest component. ReadStageQuestSets walks the stages and hands each entry to ReadEntry, which
 * judges it against the table in QuestKinds; faults are collected as text, so one pass can report
 * many. LoadStageQuestSets and ValidateStageQuestSets both run that reader, the first stopping at
 * one error, the second passing on all of them. AddQuest does not check ranges again, so it relies
 * on entries that came through the reader.
 */
#include "game/stage/quests/StageQuestData.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/core/StaticValue.h"
#include "game/data/ContentValidator.h"
#include "game/data/JsonRead.h"
#include "game/stage/quests/QuestController.h"
#include "game/stage/quests/StageQuests.h"

namespace zivad {
namespace {

using S = StaticValue;
using R = QuestRequirement;

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "<map>.<stage>" in decimal; map 0 holds the practice stages.
bool IsStageId(std::string_view id) {
    const size_t point = id.find('.');
    // Both sides of the point need at least one character, since all_of is true for an empty part
    // and "1." or ".5" would pass. Only the first point splits, so "1.2.3" leaves "2.3" as the
    // stage part and fails on its point.
    if (point == std::string_view::npos || point == 0 || point + 1 >= id.size()) return false;
    // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte in the id
    // can be.
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    return digits(id.substr(0, point)) && digits(id.substr(point + 1));
}

std::string KnownKinds() {
    std::string list;
    // The list comes from the table, so a new row there appears in the error text without a change
    // here.
    for (const QuestKindInfo& kind : QuestKinds()) list += (list.empty() ? "" : ", ") + std::string(kind.key);
    return list;
}

// Only notes the fault. The caller decides whether to go on, which lets one entry or stage yield
// several messages.
void Fail(std::vector<std::string>& errors, const JsonPlace& place, const std::string& what) {
    errors.push_back(JsonFieldError(place, what).message);
}

// One entry of a set; false (and the faults noted) when it cannot be used.
bool ReadEntry(const Json& entry, const JsonPlace& at, const std::string& stage, StageQuestEntry& out,
               std::vector<std::string>& errors) {
    const std::string inStage = "stage " + Quote(stage) + ": ";
    if (!entry.is_object()) {
        Fail(errors, at,
             inStage + "expected an object {\"type\", \"requirement\"}, got " + JsonKindName(entry));
        return false;
    }
    // An unknown member spoils the entry but does not end the reading, so a bad type or
    // requirement in the same entry is noted too.
    bool ok = true;
    for (const auto& [member, value] : entry.items())
        if (member != "type" && member != "requirement") {
            Fail(errors, at.Member(member), inStage + "unknown member " + Quote(member));
            ok = false;
        }
    // Without a usable type there is no kind to judge the requirement by, so the faults from here
    // to the kind lookup return at once.
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        Fail(errors, at.Member("type"),
             inStage + (type == entry.end() ? "missing quest type"
                                            : "expected a string, got " + JsonKindName(*type)));
        return false;
    }
    out.type = type->get<std::string>();
    const QuestKindInfo* kind = FindQuestKind(out.type);
    if (!kind) {
        Fail(errors, at.Member("type"),
             inStage + "unknown quest type " + Quote(out.type) + " (known: " + KnownKinds() + ")");
        return false;
    }
    auto requirement = entry.find("requirement");
    const JsonPlace reqAt = at.Member("requirement");
    // A kind without a requirement refuses even a null one, since the member's presence is the
    // fault. The ok returned here still carries an unknown member found above.
    if (kind->requirement == R::None) {
        if (requirement != entry.end()) {
            Fail(errors, reqAt, inStage + Quote(out.type) + " takes no requirement");
            return false;
        }
        return ok;
    }
    if (requirement == entry.end()) {
        Fail(errors, reqAt, inStage + "missing requirement of " + Quote(out.type));
        return false;
    }
    // The JSON type decides, not the value: 30 is an integer, while 30.0 is parsed as a
    // floating-point number and is refused for an Integer kind.
    const bool integral = requirement->is_number_integer();
    if (!requirement->is_number() || (kind->requirement == R::Integer && !integral)) {
        Fail(errors, reqAt,
             inStage + "the requirement of " + Quote(out.type) + " must be " +
                 (kind->requirement == R::Integer ? "an integer" : "a number") + ", got " +
                 JsonKindName(*requirement));
        return false;
    }
    const double value = requirement->get<double>();
    // Written as !(value > 0.0) so that NaN fails along with zero and negatives. The limit of 1e6
    // holds for every kind with a requirement and keeps the value well inside int for the rounding
    // in AddQuest. With a maximum of 100, 100 passes and 100.5 fails.
    if (!(value > 0.0) || !std::isfinite(value) || value > 1e6 ||
        (kind->maximum > 0.f && value > kind->maximum)) {
        std::string range =
            kind->maximum > 0.f ? "in (0, " + BaseQuest::NumberText(kind->maximum) + "]" : "above 0";
        Fail(errors, reqAt,
             inStage + "the requirement of " + Quote(out.type) + " must be " + range + ", got " +
                 requirement->dump());
        return false;
    }
    // Whole numbers up to 1e6 are exact in a float, so an integer requirement loses nothing on its
    // way to AddQuest.
    out.requirement = static_cast<float>(value);
    return ok;
}

}  // namespace

// The table that decides which types are accepted and what requirement they take; a row without a
// third value has no cap of its own. Keep it in step with the branches of AddQuest: a kind listed
// only here passes the reading, but AddQuest returns nullptr for it and the controller leaves the
// quest out.
const std::vector<QuestKindInfo>& QuestKinds() {
    static const std::vector<QuestKindInfo> kinds{
        {S::KEY_DESCRIPTION_QUEST_FINISH_STAGE, R::None},
        {S::KEY_DESCRIPTION_QUEST_FINISH_STAGE_IN_TIME, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_FINISH_STAGE_WITHOUT_REVIVE, R::None},
        {S::KEY_DESCRIPTION_QUEST_COMBO_KILL, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_COMBO_KILL_BY_SPECIAL_GUN, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_GRENADE, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_KNIFE, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_SPECIAL_GUN, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_KILL_TANK_BY_GRENADE, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_USE_GRENADES, R::Integer},
        {S::KEY_DESCRIPTION_QUEST_REMAINING_HP, R::Number, 100.f},
        {S::KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS, R::None},
        {S::KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS_IN_TIME, R::Number},
        {S::KEY_DESCRIPTION_KILL_BOSS_MONKEY_BY_GRENADE, R::None},
        {S::KEY_DESCRIPTION_QUEST_BOAT_NOT_HIT_OBSTACLE, R::None},
        {S::KEY_DESCRIPTION_QUEST_USE_BOOSTER_DAMAGE, R::None},
    };
    return kinds;
}

// Matches the whole key, case included. The pointer leads into the static table, which is not
// changed after it is built, so callers may keep it.
const QuestKindInfo* FindQuestKind(std::string_view key) {
    for (const QuestKindInfo& kind : QuestKinds())
        if (kind.key == key) return &kind;
    return nullptr;
}

StageQuestSets ReadStageQuestSets(const Json& root, const std::string& file,
                                  std::vector<std::string>& errors) {
    StageQuestSets sets;
    const JsonPlace place{file, ""};
    if (!root.is_object()) {
        Fail(errors, place, "expected an object of stage ids, got " + JsonKindName(root));
        return sets;
    }
    const std::string first = S::KEY_DESCRIPTION_QUEST_FINISH_STAGE;
    for (const auto& [stage, list] : root.items()) {
        const JsonPlace at = place.Member(stage);
        const std::string inStage = "stage " + Quote(stage) + ": ";
        // A fault in the id or in the shape of the list skips just this stage; the loop goes on to
        // gather the faults of the others.
        if (!IsStageId(stage)) {
            Fail(errors, at, "expected a stage id \"<map>.<stage>\", got " + Quote(stage));
            continue;
        }
        if (!list.is_array()) {
            Fail(errors, at, inStage + "expected a list of quests, got " + JsonKindName(list));
            continue;
        }
        // An empty list is a fault, not a way to say "no quests": that is said by leaving the
        // stage out. Lists of one to three entries go on.
        if (list.empty() || list.size() > QuestController::MAX_QUESTS) {
            Fail(errors, at,
                 inStage + (list.empty() ? std::string("no quests (leave the stage out instead)")
                                         : std::to_string(list.size()) + " quests, at most " +
                                               std::to_string(QuestController::MAX_QUESTS)));
            continue;
        }
        std::vector<StageQuestEntry> quests;
        bool ok = true;
        // The index is the entry's place in the file, so messages point at the right entry even
        // when earlier ones failed and were not added to quests.
        for (size_t i = 0; i < list.size(); ++i) {
            StageQuestEntry item;
            if (!ReadEntry(list[i], at.Item(i), stage, item, errors)) {
                ok = false;
                continue;
            }
            const bool isFirst = i == 0;
            // One comparison covers both rules: it is true when entry 0 is some other kind, and
            // when entry 1 or 2 is the finish kind. A finish kind repeated later is therefore
            // reported here and not as a duplicate.
            if (isFirst != (item.type == first)) {
                Fail(errors, at.Item(i).Member("type"),
                     inStage + (isFirst
                                    ? "the first quest must be " + Quote(first) + ", got " + Quote(item.type)
                                    : Quote(first) + " may only be the first quest"));
                ok = false;
            } else if (std::any_of(quests.begin(), quests.end(),
                                   [&](const StageQuestEntry& q) { return q.type == item.type; })) {
                Fail(errors, at.Item(i).Member("type"), inStage + Quote(item.type) + " twice in one set");
                ok = false;
            }
            // Kept even after a fault above, so later entries are still compared with it for
            // duplicates. The ok flag keeps the set itself out of the result.
            quests.push_back(item);
        }
        // A set is taken whole or not at all; dropping a single entry would shift the quests
        // behind it to other indexes.
        if (ok) sets.emplace(stage, std::move(quests));
    }
    return sets;
}

Result<StageQuestSets> LoadStageQuestSets(const std::string& resourcePath) {
    // Absence is tested before loading, so it gives an empty success, while a file that is there
    // but cannot be read or parsed gives an error.
    if (!Resources::Resolve(resourcePath)) return StageQuestSets{};
    Result<Json> json = Resources::LoadJson(resourcePath);
    if (!json) return Error{json.error()};
    std::vector<std::string> errors;
    StageQuestSets sets = ReadStageQuestSets(*json, resourcePath, errors);
    // One fault anywhere gives up all the sets, including those of stages that read well. Only the
    // first message fits in the result; ValidateStageQuestSets gives the full list.
    if (!errors.empty()) return MakeError(errors.front());
    return sets;
}

void ValidateStageQuestSets(ContentReport& report, std::set<std::string>& filesRead) {
    // A missing file is neither counted nor reported, in line with LoadStageQuestSets treating it
    // as no quests.
    if (!Resources::Resolve(PATH_JSON_STAGE_QUEST_DATA)) return;
    // The insert succeeds only for a path not yet in filesRead, so a file that another check has
    // already entered is not counted twice.
    if (filesRead.insert(PATH_JSON_STAGE_QUEST_DATA).second) ++report.filesChecked;
    // Lines already in the report are skipped, whichever check put them there, so repeated runs do
    // not pile up copies.
    auto add = [&](const std::string& message) {
        std::string line = ContentErrorLine(message, PATH_JSON_STAGE_QUEST_DATA);
        if (std::find(report.errors.begin(), report.errors.end(), line) == report.errors.end())
            report.errors.push_back(std::move(line));
    };
    Result<Json> json = Resources::LoadJson(PATH_JSON_STAGE_QUEST_DATA);
    if (!json) {
        add(json.error());
        return;
    }
    std::vector<std::string> errors;
    ReadStageQuestSets(*json, PATH_JSON_STAGE_QUEST_DATA, errors);
    for (const std::string& error : errors) add(error);
}

// Adds the component that matches the type and fills in its requirement, but does not start it;
// Init must be called later. An unknown type adds nothing to the object.
BaseQuest* AddQuest(GameObject& object, const StageQuestEntry& item) {
    const std::string& t = item.type;
    // Used by the integer kinds alone. The health and boss time kinds take item.requirement
    // itself, since 12.5 would become 13 here.
    const int whole = static_cast<int>(std::lround(item.requirement));
    BaseQuest* quest = nullptr;
    // Generic because the counting kinds and the combo kinds keep their requirement in differently
    // named fields. The argument's own type is returned, and it converts to BaseQuest* at the
    // assignment.
    auto counting = [&](auto* made) {
        made->requirement = whole;
        return made;
    };
    auto combo = [&](auto* made) {
        made->comboKillRequirement = whole;
        return made;
    };
    if (t == S::KEY_DESCRIPTION_QUEST_FINISH_STAGE) {
        quest = object.AddComponent<QuestFinishStage>();
    } else if (t == S::KEY_DESCRIPTION_QUEST_FINISH_STAGE_IN_TIME) {
        auto* q = object.AddComponent<QuestFinishStageInTime>();
        q->timeRequirement = whole;
        quest = q;
    } else if (t == S::KEY_DESCRIPTION_QUEST_FINISH_STAGE_WITHOUT_REVIVE) {
        quest = object.AddComponent<QuestFinishStageWithoutRevive>();
    } else if (t == S::KEY_DESCRIPTION_QUEST_COMBO_KILL) {
        quest = combo(object.AddComponent<QuestComboKill>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_COMBO_KILL_BY_SPECIAL_GUN) {
        quest = combo(object.AddComponent<QuestComboKillBySpecialGun>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_GRENADE) {
        quest = counting(object.AddComponent<QuestKillEnemyByGrenade>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_KNIFE) {
        quest = counting(object.AddComponent<QuestKillEnemyByKnife>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_KILL_ENEMY_BY_SPECIAL_GUN) {
        quest = counting(object.AddComponent<QuestKillEnemyBySpecialGun>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_KILL_TANK_BY_GRENADE) {
        quest = counting(object.AddComponent<QuestKillTankByGrenade>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_USE_GRENADES) {
        quest = counting(object.AddComponent<QuestUseGrenade>());
    } else if (t == S::KEY_DESCRIPTION_QUEST_REMAINING_HP) {
        auto* q = object.AddComponent<QuestRemainingHp>();
        q->hpPercentRequirement = item.requirement;
        quest = q;
    } else if (t == S::KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS) {
        quest = object.AddComponent<QuestKillFinalBoss>();
    } else if (t == S::KEY_DESCRIPTION_QUEST_KILL_FINAL_BOSS_IN_TIME) {
        auto* q = object.AddComponent<QuestKillFinalBossInTime>();
        q->timeRequirement = item.requirement;
        quest = q;
    } else if (t == S::KEY_DESCRIPTION_KILL_BOSS_MONKEY_BY_GRENADE) {
        quest = object.AddComponent<QuestKillBossMonkeyByGrenade>();
    } else if (t == S::KEY_DESCRIPTION_QUEST_BOAT_NOT_HIT_OBSTACLE) {
        quest = object.AddComponent<QuestRubberBoatNotHitObstacles>();
    } else if (t == S::KEY_DESCRIPTION_QUEST_USE_BOOSTER_DAMAGE) {
        quest = object.AddComponent<QuestUseBoosterDamage>();
    }
    // Has to be in place before Init, which looks the description up by this key.
    if (quest) quest->keyDescription = t;
    return quest;
}

}  // namespace zivad
