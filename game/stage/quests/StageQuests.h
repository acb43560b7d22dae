#pragma once
// The sixteen kinds of stage quest and the events each one counts.
#include <string>

#include "game/core/EventID.h"
#include "game/stage/quests/BaseQuest.h"

namespace zivad {

// Done when a count reaches the requirement; "{count}/{requirement}".
class CountingQuest : public BaseQuest {
public:
    int requirement = 0;
    int count = 0;

    void Init() override;
    std::string GetDescription() const override;
    std::string GetCurrentProgress() const override;
    bool IsCompleted() const override;

protected:
    // The event that adds one.
    virtual EventID CountedEvent() const = 0;
};

// Done when the highest combo posted (an int) reaches the requirement.
class HighestComboQuest : public BaseQuest {
public:
    int comboKillRequirement = 0;
    int highestComboKill = 0;

    void Init() override;
    std::string GetDescription() const override;
    std::string GetCurrentProgress() const override;
    bool IsCompleted() const override;

protected:
    virtual EventID ComboEvent() const = 0;
};

// Counted as done by the controller when it is the first quest of the set.
class QuestFinishStage : public BaseQuest {};

class QuestFinishStageInTime : public BaseQuest {
public:
    int timeRequirement = 0;
    std::string GetDescription() const override;
    // The stage's play time, read when asked (at the win).
    bool IsCompleted() const override;
};

// Starts done; a revive by gems or by an advert fails it.
class QuestFinishStageWithoutRevive : public BaseQuest {
public:
    void Init() override;
};

class QuestComboKill : public HighestComboQuest {
protected:
    EventID ComboEvent() const override { return EventID::GetComboKill; }
};

class QuestComboKillBySpecialGun : public HighestComboQuest {
protected:
    EventID ComboEvent() const override { return EventID::GetComboKillBySpecialGun; }
};

class QuestKillEnemyByGrenade : public CountingQuest {
protected:
    EventID CountedEvent() const override { return EventID::KillEnemyByGrenade; }
};

class QuestKillEnemyByKnife : public CountingQuest {
protected:
    EventID CountedEvent() const override { return EventID::KillEnemyByKnife; }
};

class QuestKillEnemyBySpecialGun : public CountingQuest {
protected:
    EventID CountedEvent() const override { return EventID::KillEnemyBySpecialGun; }
};

class QuestKillTankByGrenade : public CountingQuest {
protected:
    EventID CountedEvent() const override { return EventID::KillTankByGrenade; }
};

class QuestUseGrenade : public CountingQuest {
protected:
    EventID CountedEvent() const override { return EventID::UseGrenade; }
};

// The soldier's health share when asked (at the win), against a percent.
class QuestRemainingHp : public BaseQuest {
public:
    float hpPercentRequirement = 0.f;
    std::string GetDescription() const override;
    bool IsCompleted() const override;
};

class QuestKillFinalBoss : public BaseQuest {
public:
    void Init() override;
};

// From the final boss's start to its death, in game seconds.
class QuestKillFinalBossInTime : public BaseQuest {
public:
    float timeRequirement = 0.f;

    void Init() override;
    std::string GetDescription() const override;

private:
    double startTime_ = 0.0;
    bool hasStarted_ = false;
};

class QuestKillBossMonkeyByGrenade : public BaseQuest {
public:
    void Init() override;
};

// Starts done; the boat touching an obstacle fails it.
class QuestRubberBoatNotHitObstacles : public BaseQuest {
public:
    void Init() override;
};

class QuestUseBoosterDamage : public BaseQuest {
public:
    void Init() override;
};

}  // namespace zivad
