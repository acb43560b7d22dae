/*
 * Builds a stage's quests as components on one new object and keeps references to them in set
 * order. Create fills listQuest through AddQuest, Init clears the results and starts the quests,
 * and LoadQuestProgressWhenWin copies their state into result, which GetStar and IsResultCompleted
 * then read. The index getters ask the quests live instead, so they can change after that copy
 * while the stars do not.
 */
#include "game/stage/quests/QuestController.h"

#include <algorithm>

#include "game/stage/quests/BaseQuest.h"

namespace zivad {

QuestController* QuestController::Current() {
    QuestController* controller = current_.Get();
    return controller && !controller->isPendingDestroy() ? controller : nullptr;
}

QuestController* QuestController::Create(const std::vector<StageQuestEntry>& set, Transform* parent) {
    GameObject* object = GameObject::Create("QuestController", parent);
    auto* controller = object->AddComponent<QuestController>();
    for (const StageQuestEntry& item : set) {
        // The limit counts quests made, not entries read: an unknown kind takes no place, and the
        // quests after it move up one index.
        if (controller->QuestCount() >= MAX_QUESTS) break;
        if (BaseQuest* quest = AddQuest(*object, item)) controller->listQuest.emplace_back(quest);
    }
    return controller;
}

void QuestController::Awake() {
    current_ = this;
}

void QuestController::OnDestroy() {
    // A newer controller may already have taken current_ in its Awake, and the old one's end must
    // not clear it.
    if (current_.Get() == this) current_.Reset();
}

void QuestController::Init() {
    result.fill(false);
    for (const Ref<BaseQuest>& quest : listQuest)
        if (BaseQuest* q = quest.Get()) q->Init();
}

BaseQuest* QuestController::Quest(int index) const {
    if (index < 0 || index >= QuestCount()) return nullptr;
    return listQuest[static_cast<size_t>(index)].Get();
}

std::string QuestController::GetDescription(int index) const {
    const BaseQuest* quest = Quest(index);
    return quest ? quest->GetDescription() : std::string();
}

std::string QuestController::GetProgress(int index) const {
    const BaseQuest* quest = Quest(index);
    return quest ? quest->GetCurrentProgress() : std::string();
}

bool QuestController::IsAlreadyCompleted(int index) const {
    const BaseQuest* quest = Quest(index);
    return quest && quest->IsCompleted();
}

void QuestController::LoadQuestProgressWhenWin() {
    // A set of one or two quests has nothing to read past its end.
    result[0] = true;
    result[1] = IsAlreadyCompleted(1);
    result[2] = IsAlreadyCompleted(2);
}

int QuestController::GetStar() const {
    return static_cast<int>(std::count(result.begin(), result.end(), true));
}

bool QuestController::IsResultCompleted(int index) const {
    return index >= 0 && index < MAX_QUESTS && result[static_cast<size_t>(index)];
}

}  // namespace zivad
