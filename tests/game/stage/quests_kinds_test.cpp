// The stage quests: what each kind counts and when it is done, the texts the
// win screen shows, and the quest set's win record with one to three quests.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/AttackData.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/MixData.h"
#include "game/stage/GameController.h"
#include "game/stage/quests/BaseQuest.h"
#include "game/stage/quests/QuestController.h"
#include "game/stage/quests/StageQuests.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {
namespace {

using E = EventID;

// One post on the bus: plain, with an int, or a unit's death.
struct Step {
    // The three deaths share the default branch of Run. A further kind without a case of its own
    // would land there too and be posted as the monkey killed by a grenade.
    enum class Kind { Plain, Int, BossMonkeyByGrenade, BossMonkeyByGun, RifleByGrenade };
    EventID id;
    Kind kind = Kind::Plain;
    int value = 0;
};
Step Plain(EventID id) {
    return {id, Step::Kind::Plain};
}
Step WithInt(EventID id, int value) {
    return {id, Step::Kind::Int, value};
}
Step Death(Step::Kind kind) {
    return {E::UnitDie, kind};
}

// A test builds a set with Set, plays events through Run and then asks the controller for the
// outcome. Apart from the test of time and health, no test here creates a GameController, so the
// quests are driven by the bus alone.
class QuestTest : public GameTest {
protected:
    void SetUp() override {
        // The monkey quest counts in this mode only; the test for Survival changes it before
        // building its set.
        GameData::mode = GameMode::Campaign;
        auto texts = LoadQuestDescriptions();
        ASSERT_TRUE(texts) << texts.error();
        // A fresh copy for each test, so one may erase a text without affecting the next.
        GameData::questDescriptions = std::make_shared<std::map<std::string, std::string>>(*texts);
    }

    // Init has to follow Create: it fetches the descriptions and puts the counts at their start,
    // as the tests that call it a second time show. The list is passed on as given. That a set
    // must begin with finish_stage is a rule of the file reader, so the tests can put any kind
    // first.
    QuestController* Set(std::vector<StageQuestEntry> items) {
        QuestController* controller = QuestController::Create(items);
        controller->Init();
        return controller;
    }

    void Run(const Step& step) {
        EventDispatcher& bus = EventDispatcher::Instance();
        switch (step.kind) {
            case Step::Kind::Plain:
                bus.PostEvent(step.id, nullptr);
                break;
            case Step::Kind::Int:
                bus.PostEvent(step.id, nullptr, step.value);
                break;
            default: {
                auto* unit = GameObject::Create("dead")->AddComponent<BaseUnit>();
                // Each death that must not count differs from the counted one in a single point:
                // BossMonkeyByGun keeps the monkey and changes the weapon, RifleByGrenade keeps
                // the grenade and changes the unit.
                const bool monkey = step.kind != Step::Kind::RifleByGrenade;
                unit->id = monkey ? StaticValue::ID_BOSS_MONKEY : StaticValue::ID_ENEMY_RIFLE;
                AttackData hit;
                hit.weapon =
                    step.kind == Step::Kind::BossMonkeyByGun ? WeaponType::NormalGun : WeaponType::Grenade;
                // The id and the weapon are set before the post because the quests answer during
                // it; the tests check the outcome without running a frame in between.
                bus.PostEvent(E::UnitDie, nullptr, UnitDieData{Ref<BaseUnit>(unit), hit, true});
            }
        }
    }
};

// One quest on its own with the events it meets. An empty progress text is expected for the kinds
// that show no count.
struct KindCase {
    const char* name;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
    StageQuestEntry item;
    std::vector<Step> steps;
    bool completed;
    const char* progress;
};

// QuestTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class QuestKinds : public QuestTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(QuestKinds, CountTheirEventsAndSayWhenDone) {
    const KindCase& c = GetParam();
    QuestController* set = Set({c.item});
    // Stops here if the kind was not built, since all the checks below ask for index 0.
    ASSERT_EQ(set->QuestCount(), 1);
    for (const Step& step : c.steps) Run(step);
    EXPECT_EQ(set->IsAlreadyCompleted(0), c.completed);
    EXPECT_EQ(set->GetProgress(0), c.progress);
    EXPECT_FALSE(set->GetDescription(0).empty()) << "every kind has its text";
    EXPECT_EQ(set->GetDescription(0).find("{0}"), std::string::npos) << "the requirement is written in";
}

using K = Step::Kind;
const Step GRENADE_KILL = Plain(E::KillEnemyByGrenade);

// Some kinds start done and are lost by an event, such as the revival and the boat; the others
// start open. Combos keep the highest value: 3, 5, 1 gives 5/5, not the last value or the sum of
// 9. The special gun's combo has its own event, so the 9 posted on the general one leaves it
// alone. Counts are not capped at the requirement, and three throws for two read 3/2. finish_stage
// stays open whatever is posted, because the win itself sets it.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestKinds,
    ::testing::Values(
        KindCase{"FinishStageIsLeftToTheWin", {"finish_stage"}, {Plain(E::GameStart)}, false, ""},
        KindCase{"WithoutReviveStartsDone", {"finish_stage_without_revive"}, {}, true, ""},
        KindCase{
            "ARevivalByGemsFailsIt", {"finish_stage_without_revive"}, {Plain(E::ReviveByGem)}, false, ""},
        KindCase{
            "ARevivalByAdvertFailsIt", {"finish_stage_without_revive"}, {Plain(E::ReviveByAds)}, false, ""},
        KindCase{"ComboKeepsTheHighest",
                 {"combo_kill", 5},
                 {WithInt(E::GetComboKill, 3), WithInt(E::GetComboKill, 5), WithInt(E::GetComboKill, 1)},
                 true,
                 "5/5"},
        KindCase{"ComboShortOfIt", {"combo_kill", 5}, {WithInt(E::GetComboKill, 4)}, false, "4/5"},
        KindCase{"ComboOfTheSpecialGunOnly",
                 {"combo_kill_by_special_gun", 4},
                 {WithInt(E::GetComboKill, 9), WithInt(E::GetComboKillBySpecialGun, 4)},
                 true,
                 "4/4"},
        KindCase{"GrenadeKills",
                 {"kill_enemy_by_grenade", 3},
                 {GRENADE_KILL, GRENADE_KILL, GRENADE_KILL},
                 true,
                 "3/3"},
        KindCase{"GrenadeKillsShort",
                 {"kill_enemy_by_grenade", 3},
                 {GRENADE_KILL, Plain(E::KillEnemyByKnife), GRENADE_KILL},
                 false,
                 "2/3"},
        KindCase{"KnifeKills",
                 {"kill_enemy_by_knife", 2},
                 {Plain(E::KillEnemyByKnife), Plain(E::KillEnemyByKnife)},
                 true,
                 "2/2"},
        KindCase{"SpecialGunKills",
                 {"kill_enemy_by_special_gun", 1},
                 {Plain(E::KillEnemyBySpecialGun)},
                 true,
                 "1/1"},
        KindCase{"TanksByGrenade", {"kill_tank_by_grenade", 2}, {Plain(E::KillTankByGrenade)}, false, "1/2"},
        KindCase{"GrenadesThrown",
                 {"use_grenades", 2},
                 {Plain(E::UseGrenade), Plain(E::UseGrenade), Plain(E::UseGrenade)},
                 true,
                 "3/2"},
        KindCase{"FinalBoss", {"kill_final_boss"}, {WithInt(E::FinalBossDie, 1000)}, true, ""},
        KindCase{"FinalBossNotYet", {"kill_final_boss"}, {Plain(E::FinalBossStart)}, false, ""},
        KindCase{
            "MonkeyByGrenade", {"kill_boss_monkey_by_grenade"}, {Death(K::BossMonkeyByGrenade)}, true, ""},
        KindCase{
            "MonkeyByGunIsNotIt", {"kill_boss_monkey_by_grenade"}, {Death(K::BossMonkeyByGun)}, false, ""},
        KindCase{"AnotherByGrenadeIsNotIt",
                 {"kill_boss_monkey_by_grenade"},
                 {Death(K::RifleByGrenade)},
                 false,
                 ""},
        KindCase{"BoatClean", {"boat_not_hit_obstacle"}, {Plain(E::BoatTriggerWater)}, true, ""},
        KindCase{"BoatHit", {"boat_not_hit_obstacle"}, {Plain(E::BoatTriggerObstacle)}, false, ""},
        KindCase{"DamageBooster", {"use_booster_damage"}, {Plain(E::UseBoosterDamage)}, true, ""},
        KindCase{"OtherBoosterIsNotIt", {"use_booster_damage"}, {Plain(E::UseBoosterSpeed)}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTest, DescriptionsCarryTheRequirementAndAMissingTextIsEmpty) {
    // The requirement is written without needless decimals: 3 appears as "3", while 12.5 keeps its
    // fraction.
    QuestController* set = Set({{"finish_stage"}, {"kill_enemy_by_grenade", 3}, {"remaining_hp", 12.5f}});
    EXPECT_EQ(set->GetDescription(0), "Complete the stage");
    EXPECT_EQ(set->GetDescription(1), "Kill 3 enemies with grenades");
    EXPECT_EQ(set->GetDescription(2), "Finish with at least 12.5% HP left");
    GameData::questDescriptions->erase("kill_enemy_by_grenade");
    // The texts are fetched in Init, so the erased one is missed only after this call. The quest
    // itself goes on working without its text and still shows 0/3.
    set->Init();
    EXPECT_EQ(set->GetDescription(1), "");
    EXPECT_EQ(set->GetProgress(1), "0/3");
}

TEST_F(QuestTest, ASecondInitStartsTheCountsAgainWithoutCountingTwice) {
    QuestController* set = Set({{"use_grenades", 5}, {"finish_stage_without_revive"}});
    Run(Plain(E::UseGrenade));
    Run(Plain(E::ReviveByGem));
    // If a second Init added its listeners on top of the first ones, the single throw below would
    // read 2/5. If it kept the old count, it would also read 2/5, which is why 0/5 is checked
    // first.
    set->Init();
    EXPECT_EQ(set->GetProgress(0), "0/5");
    EXPECT_TRUE(set->IsAlreadyCompleted(1)) << "back to its starting state";
    Run(Plain(E::UseGrenade));
    EXPECT_EQ(set->GetProgress(0), "1/5");
}

TEST_F(QuestTest, TheMonkeyCountsOnlyInTheCampaign) {
    GameData::mode = GameMode::Survival;
    QuestController* set = Set({{"kill_boss_monkey_by_grenade"}});
    // The same death completes the quest in the table above, where the mode is Campaign.
    Run(Death(K::BossMonkeyByGrenade));
    EXPECT_FALSE(set->IsAlreadyCompleted(0));
}

TEST_F(QuestTest, TimeAndHealthAreReadWhenAsked) {
    // The set is built before there is a stage or a soldier. The quests therefore have to look for
    // both when asked, and answer false while they are missing.
    QuestController* set = Set({{"finish_stage_in_time", 120}, {"remaining_hp", 50}});
    EXPECT_FALSE(set->IsAlreadyCompleted(0)) << "no stage, no time";
    EXPECT_FALSE(set->IsAlreadyCompleted(1)) << "no soldier, no health";
    auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
    auto* soldier = GameObject::Create("Soldier")->AddComponent<BaseUnit>();
    // The health quest finds the soldier through this registry, so creating the unit is not
    // enough.
    UnitRegistry::Instance().SetPlayer(soldier);
    soldier->stats.maxHp = 10.f;
    // Both limits are inclusive. With a maximum of 10, health 5 is exactly the 50 percent asked
    // for and passes, while 4.9 is 49 percent and fails; a play time of 120 passes and 121 does
    // not.
    const struct {
        int playTime;
        float hp;
        bool inTime, healthy;
    } cases[] = {{120, 5.f, true, true}, {121, 4.9f, false, false}, {0, 10.f, true, true}};
    for (const auto& c : cases) {
        game->PlayTime = c.playTime;
        soldier->stats.hp = c.hp;
        EXPECT_EQ(set->IsAlreadyCompleted(0), c.inTime) << c.playTime;
        EXPECT_EQ(set->IsAlreadyCompleted(1), c.healthy) << c.hp;
    }
}

TEST_F(QuestTest, TheFinalBossInTimeCountsFromItsStart) {
    // The limit is 5 seconds, so a fight of 2 passes and one of 6 fails. Without the start event
    // there is nothing to measure from, and even a quick death does not count.
    const struct {
        const char* name;
        bool started;
        double fightSeconds;
        bool done;
    } cases[] = {
        {"quick", true, 2.0, true}, {"slow", true, 6.0, false}, {"never seen starting", false, 1.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestController* set = Set({{"kill_final_boss_in_time", 5.f}});
        // A second passes before the boss appears, which must not be taken as the start of the
        // fight.
        Seconds(1.0);
        if (c.started) Run(Plain(E::FinalBossStart));
        Seconds(c.fightSeconds);
        Run(WithInt(E::FinalBossDie, 1001));
        EXPECT_EQ(set->IsAlreadyCompleted(0), c.done);
        // The old set is removed and a frame is run before the next round, so the next boss events
        // meet just one set.
        GameObject::Destroy(set->gameObject());
        Frames(1);
    }
}

// ---------------------------------------------------------------- the win's record

struct WinCase {
    const char* name;
    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
    std::vector<StageQuestEntry> set;
    std::vector<Step> steps;
    // There are always three places; those beyond the end of a shorter set stay false.
    std::array<bool, 3> result;
    // One star for each true in the result, so {true, false, true} gives 2.
    int stars;
};

class QuestWin : public QuestTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(QuestWin, TheFirstIsTheWinAndTheOthersAreReadWhereTheSetHasThem) {
    const WinCase& c = GetParam();
    QuestController* set = Set(c.set);
    for (const Step& step : c.steps) Run(step);
    // Takes the first quest as done without asking it, since finish_stage never reports itself
    // complete, and asks each of the others for its state at this moment.
    set->LoadQuestProgressWhenWin();
    EXPECT_EQ(set->result, c.result);
    EXPECT_EQ(set->GetStar(), c.stars);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(set->IsResultCompleted(i), c.result[static_cast<size_t>(i)]) << i;
    // Indices past the set answer nothing.
    EXPECT_EQ(set->GetDescription(3), "");
    EXPECT_EQ(set->GetProgress(-1), "");
    EXPECT_FALSE(set->IsAlreadyCompleted(7));
}

// In ThreeQuestsOnlyTheThirdDone one throw of two leaves the second quest open, but the third
// still counts because nobody was revived: a missed quest does not block the ones after it. With
// the win that makes 2 stars.
INSTANTIATE_TEST_SUITE_P(
    Sets, QuestWin,
    ::testing::Values(WinCase{"OneQuest", {{"finish_stage"}}, {}, {true, false, false}, 1},
                      WinCase{"TwoQuestsSecondDone",
                              {{"finish_stage"}, {"use_grenades", 1}},
                              {Plain(E::UseGrenade)},
                              {true, true, false},
                              2},
                      WinCase{"ThreeQuestsOnlyTheThirdDone",
                              {{"finish_stage"}, {"use_grenades", 2}, {"finish_stage_without_revive"}},
                              {Plain(E::UseGrenade)},
                              {true, false, true},
                              2},
                      WinCase{"ThreeQuestsAllDone",
                              {{"finish_stage"}, {"kill_enemy_by_knife", 1}, {"use_booster_damage"}},
                              {Plain(E::KillEnemyByKnife), Plain(E::UseBoosterDamage)},
                              {true, true, true},
                              3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTest, InitClearsTheWinsRecordAndASetKeepsAtMostThree) {
    // Only the first three of the five items are kept, so the unknown kind at the end is past the
    // cut.
    QuestController* set = Set(
        {{"finish_stage"}, {"use_grenades", 1}, {"use_grenades", 2}, {"use_grenades", 3}, {"no_such_kind"}});
    EXPECT_EQ(set->QuestCount(), 3);
    set->LoadQuestProgressWhenWin();
    // The win alone: no grenade was thrown, so neither of the other two quests is done.
    EXPECT_EQ(set->GetStar(), 1);
    set->Init();
    // Without this reset a set started again would still show the stars of the earlier win.
    EXPECT_EQ(set->GetStar(), 0);
    EXPECT_EQ(QuestController::Current(), set);
}

}  // namespace
}  // namespace zivad::test
