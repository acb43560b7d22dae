/*
 * Implements how the quest kinds follow the stage and decide whether they are met. Init puts a
 * quest back to its starting state and, on the first call only, registers listeners that write to
 * its members. Counting and combo quests compare a number with their requirement when asked,
 * others flip a flag through SetComplete, and the play time and health quests listen to nothing
 * and read the game at the moment of the question. The answer of those two therefore depends on
 * when it is asked.
 */
#include "game/stage/quests/StageQuests.h"

#include "engine/core/Time.h"
#include "game/core/AttackData.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/stage/GameController.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

std::string Progress(int current, int requirement) {
    return BaseQuest::Format("{0}/{1}", std::to_string(current), std::to_string(requirement));
}

// The game controller's player comes first, and the unit registry is the fallback when there is no
// controller or it has no player. Returns nullptr when neither has one.
const BaseUnit* PlayerUnit() {
    GameController* game = GameController::Current();
    const BaseUnit* unit = game ? game->Player() : nullptr;
    if (!unit)
        if (UnitRegistry* registry = UnitRegistry::Current()) unit = registry->Player();
    return unit;
}

}  // namespace

// ------------------------------------------------------------ counting

void CountingQuest::Init() {
    BaseQuest::Init();
    count = 0;
    // The listener works on the member, not on a copy, so the one registered by the first Init
    // goes on from the new zero after a later Init.
    if (StartListening())
        RegisterListener(this, CountedEvent(), [this](Component*, const EventParam&) { count += 1; });
}

std::string CountingQuest::GetDescription() const {
    return Format(description, std::to_string(requirement));
}

std::string CountingQuest::GetCurrentProgress() const {
    return Progress(count, requirement);
}

// The count is not held at the requirement: with 10 required, 9 is not enough, 10 is, and a
// twelfth event shows as "12/10".
bool CountingQuest::IsCompleted() const {
    return count >= requirement;
}

void HighestComboQuest::Init() {
    BaseQuest::Init();
    highestComboKill = 0;
    if (StartListening())
        RegisterListener<int>(this, ComboEvent(), [this](Component*, const int& combo) {
            // Keeps the peak: combos posted as 3, 7, 5 leave 7, so a broken combo takes nothing
            // back.
            if (combo > highestComboKill) highestComboKill = combo;
        });
}

std::string HighestComboQuest::GetDescription() const {
    return Format(description, std::to_string(comboKillRequirement));
}

std::string HighestComboQuest::GetCurrentProgress() const {
    return Progress(highestComboKill, comboKillRequirement);
}

bool HighestComboQuest::IsCompleted() const {
    return highestComboKill >= comboKillRequirement;
}

// ------------------------------------------------------------ the stage as a whole

std::string QuestFinishStageInTime::GetDescription() const {
    return Format(description, std::to_string(timeRequirement));
}

bool QuestFinishStageInTime::IsCompleted() const {
    GameController* game = GameController::Current();
    // The limit itself still counts: with 120 required, a play time of 120 passes and 121 fails.
    // Without a game controller the quest is not met.
    return game && game->PlayTime <= timeRequirement;
}

void QuestFinishStageWithoutRevive::Init() {
    BaseQuest::Init();
    // Set on every Init, so a restart wipes out an earlier failure. The listeners only ever clear
    // it, so one revive decides the quest until the next Init.
    SetComplete(true);
    if (!StartListening()) return;
    for (EventID revive : {EventID::ReviveByGem, EventID::ReviveByAds})
        RegisterListener(this, revive, [this](Component*, const EventParam&) { SetComplete(false); });
}

std::string QuestRemainingHp::GetDescription() const {
    return Format(description, NumberText(hpPercentRequirement));
}

bool QuestRemainingHp::IsCompleted() const {
    const BaseUnit* player = PlayerUnit();
    // The requirement is a percent and HpPercent is compared as a fraction, so 50 becomes 0.5. No
    // player means not met.
    return player && player->HpPercent() >= hpPercentRequirement / 100.f;
}

void QuestRubberBoatNotHitObstacles::Init() {
    BaseQuest::Init();
    SetComplete(true);
    if (StartListening())
        RegisterListener(this, EventID::BoatTriggerObstacle,
                         [this](Component*, const EventParam&) { SetComplete(false); });
}

void QuestUseBoosterDamage::Init() {
    BaseQuest::Init();
    SetComplete(false);
    if (StartListening())
        RegisterListener(this, EventID::UseBoosterDamage,
                         [this](Component*, const EventParam&) { SetComplete(true); });
}

// ------------------------------------------------------------ bosses

void QuestKillFinalBoss::Init() {
    BaseQuest::Init();
    SetComplete(false);
    if (StartListening())
        RegisterListener(this, EventID::FinalBossDie,
                         [this](Component*, const EventParam&) { SetComplete(true); });
}

std::string QuestKillFinalBossInTime::GetDescription() const {
    return Format(description, NumberText(timeRequirement));
}

void QuestKillFinalBossInTime::Init() {
    BaseQuest::Init();
    SetComplete(false);
    // Forgets the start of an earlier run, so a death without a new start event cannot be timed
    // from it.
    hasStarted_ = false;
    startTime_ = 0.0;
    if (!StartListening()) return;
    RegisterListener(this, EventID::FinalBossStart, [this](Component*, const EventParam&) {
        startTime_ = Time::time();
        hasStarted_ = true;
    });
    RegisterListener(this, EventID::FinalBossDie, [this](Component*, const EventParam& p) {
        // No start seen, no time to judge: the fight is not counted as quick.
        if (!hasStarted_ || isCompleted) return;
        // Measured from the latest start event. A fight of exactly timeRequirement seconds still
        // passes; a slower one leaves the quest open and logs nothing.
        const double seconds = Time::time() - startTime_;
        if (seconds > static_cast<double>(timeRequirement)) return;
        SetComplete(true);
        // The id is used for the log alone, so an event without an int payload still completes the
        // quest and is logged with -1.
        const int* bossId = p.As<int>();
        FirebaseAnalyticsHelper::LogEvent("N_KillBossTime",
                                          {"BossID=" + std::to_string(bossId ? *bossId : -1),
                                           "Time=" + NumberText(static_cast<float>(seconds))});
    });
}

void QuestKillBossMonkeyByGrenade::Init() {
    BaseQuest::Init();
    SetComplete(false);
    if (StartListening())
        RegisterListener<UnitDieData>(this, EventID::UnitDie, [this](Component*, const UnitDieData& data) {
            // The mode and the attack data are checked first because attackData is read below only
            // for a death that has it.
            if (GameData::mode != GameMode::Campaign || !data.hasAttackData) return;
            const BaseUnit* unit = data.unit.Get();
            if (unit && unit->id == StaticValue::ID_BOSS_MONKEY &&
                data.attackData.weapon == WeaponType::Grenade)
                SetComplete(true);
        });
}

}  // namespace zivad
