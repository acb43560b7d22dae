#pragma once
// A stage's quest set (up to three). The stage calls Init() at its start and
// LoadQuestProgressWhenWin() at a win; the win screen reads the lines back.
// The first quest is the win itself, so a won stage always has one done.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/stage/quests/StageQuestData.h"

namespace zivad {

class BaseQuest;

class QuestController : public Component {
public:
    static constexpr int MAX_QUESTS = 3;

    std::vector<Ref<BaseQuest>> listQuest;
    std::array<bool, MAX_QUESTS> result{};

    // The live one, or nullptr.
    static QuestController* Current();
    // A controller on its own object with the set's quests as its components
    // (in set order; unknown kinds and any past the third are left out).
    static QuestController* Create(const std::vector<StageQuestEntry>& set, Transform* parent = nullptr);

    void Awake() override;
    void OnDestroy() override;

    // result to three false values; every quest starts listening.
    void Init();
    // Empty or false for an index without a quest.
    std::string GetDescription(int index) const;
    std::string GetProgress(int index) const;
    bool IsAlreadyCompleted(int index) const;
    // result[0] the win itself; result[1] and result[2] the second and third
    // quests, false where the set has none.
    void LoadQuestProgressWhenWin();
    // The true values of result.
    int GetStar() const;
    // result[index]; false out of range.
    bool IsResultCompleted(int index) const;
    int QuestCount() const { return static_cast<int>(listQuest.size()); }

private:
    BaseQuest* Quest(int index) const;
    static inline Ref<QuestController> current_;
};

}  // namespace zivad
