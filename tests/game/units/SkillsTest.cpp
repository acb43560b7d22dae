// The soldier's skill tree: its template, each skill's hook against its
// value, reading levels and values for a stage, the active skills' events and
// the low-HP regeneration.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/Records.h"
#include "game/profile/records/PlayerZivadSkillData.h"
#include "game/units/CombatFormula.h"
#include "game/units/UnitsTestSupport.h"

namespace zivad::test {
namespace {

// Checks the soldier's skills by their numbers and events. A fresh tree is made before each test,
// a skill is taught through Learn, and its hook is called directly. A hook's result rests on two
// fields: the level, which decides whether the skill counts at all, and the value, which sets its
// strength. Later tests fill both from hand-built player records and a value table through
// SetSkillInfo or Init. Event tests call Listen before the action, because the recorders hold just
// what arrives afterwards. The regeneration tests advance game time to watch heals and cooldown.
class Skills : public CombatUnitsTest {
protected:
    void SetUp() override { tree = MakeTree(); }

    // Counts the events a listener hears and keeps their float payloads.
    void Listen(EventID id) {
        EventDispatcher::Instance().RegisterListener(id, nullptr,
                                                     [this, id](Component*, const EventParam& p) {
                                                         heard.push_back(id);
                                                         // As gives null when the event carries no float, so
                                                         // an event can add to heard without adding to
                                                         // payloads, and the two lists need not line up.
                                                         if (const float* value = p.As<float>())
                                                             payloads.push_back(*value);
                                                     });
    }

    SkillTreeZivad_0* tree = nullptr;
    // Ids in order of arrival, repeats included. Comparing the whole list therefore also proves
    // that an event came once and in the right place.
    std::vector<EventID> heard;
    std::vector<float> payloads;
};

TEST_F(Skills, TheTemplateHasEighteenSlotsInOrderWithTheirIdsAndTypes) {
    // Listed in slot order, which is also id order. Moving an entry here or in the tree shifts the
    // ids that the player's records and the value table refer to.
    const std::vector<BaseSkill*> named = {
        tree->increaseMeleeWeaponDamage.Get(),
        tree->increaseNormalGunDamage.Get(),
        tree->increaseSpecialGunDamage.Get(),
        tree->grenadeStun.Get(),
        tree->increaseDamageUnitMuchHP.Get(),
        tree->activeBomb.Get(),
        tree->increaseImmortalDuration.Get(),
        tree->increaseHP.Get(),
        tree->evade.Get(),
        tree->reduceDamageTaken.Get(),
        tree->recoverAtLowHP.Get(),
        tree->createReflectShield.Get(),
        tree->bonusCoin.Get(),
        tree->bonusExp.Get(),
        tree->increaseSpeed.Get(),
        tree->bonusItemHealthValue.Get(),
        tree->decreaseCooldownGrenade.Get(),
        tree->rage.Get(),
    };
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(tree->skills.size(), named.size());
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        ASSERT_NE(named[i], nullptr);
        EXPECT_EQ(tree->skills[i].Get(), named[i]);
        EXPECT_EQ(named[i]->id, static_cast<int>(i));
        // Slots 5, 11 and 17 are the bomb, the reflect shield and rage. The other fifteen are
        // passive.
        const bool active = i == 5 || i == 11 || i == 17;
        EXPECT_EQ(named[i]->type, active ? SkillType::Active : SkillType::Passive);
        EXPECT_EQ(named[i]->level, 0);
    }
    EXPECT_EQ(tree->FindSkill(17), tree->rage.Get());
    // Ids run from 0 to 17, so 18 is the first one past the end and must give null, not the last
    // skill.
    EXPECT_EQ(tree->FindSkill(18), nullptr);
}

TEST_F(Skills, TheTemplateIsRegisteredAsAPrefab) {
    // Registration has to come first, since Instantiate finds the prefab by its name.
    SkillTreeZivad_0::RegisterPrefab();
    GameObject* object = Prefabs::Instantiate(SkillTreeZivad_0::PREFAB_NAME);
    ASSERT_NE(object, nullptr);
    auto* made = object->GetComponent<SkillTreeZivad_0>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->skills.size(), static_cast<size_t>(SkillTreeZivad_0::SLOT_COUNT));
    // The skills sit on the same object as the tree, so a copy must point at its own components
    // and not at the template's.
    EXPECT_EQ(made->activeBomb->gameObject(), object);
}

TEST_F(Skills, EachPassiveHookAgainstItsValue) {
    struct Case {
        const char* name;
        BaseSkill* skill;
        float value;
        // Kept as a callable so that it runs after Learn has changed the skill. A result computed
        // while the table is built would show the state before learning.
        std::function<float()> hook;
        float learnt, unlearnt;
    };
    SkillTreeZivad_0& t = *tree;
    // Two kinds of hook are mixed here. Apply returns the whole changed amount, so 10 with value
    // 20 gives 12 and falls back to 10 when unlearnt. The bonus hooks return just the addition, so
    // 10 % of 250 HP gives 25 and falls back to 0. A share of 150 % stops at 0 instead of turning
    // a hit of 20 into -10. Shield time drops its fraction, so 4.9 gives 4, not 5.
    const Case cases[] = {
        {"melee damage", t.increaseMeleeWeaponDamage.Get(), 20,
         [&] { return t.increaseMeleeWeaponDamage->Apply(10); }, 12, 10},
        {"normal gun damage", t.increaseNormalGunDamage.Get(), 5,
         [&] { return t.increaseNormalGunDamage->Apply(10); }, 10.5f, 10},
        {"special gun damage", t.increaseSpecialGunDamage.Get(), 17,
         [&] { return t.increaseSpecialGunDamage->Apply(100); }, 117, 100},
        {"revive immortality", t.increaseImmortalDuration.Get(), 6,
         [&] { return t.increaseImmortalDuration->ReviveImmortalDuration(3); }, 6, 3},
        {"max HP share", t.increaseHP.Get(), 10, [&] { return t.increaseHP->MaxHpBonus(250); }, 25, 0},
        {"reduced hit", t.reduceDamageTaken.Get(), 25, [&] { return t.reduceDamageTaken->Apply(20); }, 15,
         20},
        {"reduction capped at the whole hit", t.reduceDamageTaken.Get(), 150,
         [&] { return t.reduceDamageTaken->Apply(20); }, 0, 20},
        {"move speed share", t.increaseSpeed.Get(), 10, [&] { return t.increaseSpeed->MoveSpeedBonus(3); },
         0.3f, 0},
        {"pick-up heal", t.bonusItemHealthValue.Get(), 20, [&] { return t.bonusItemHealthValue->Apply(500); },
         600, 500},
        {"grenade cooldown", t.decreaseCooldownGrenade.Get(), 30,
         [&] { return t.decreaseCooldownGrenade->Apply(10); }, 7, 10},
        {"cooldown never negative", t.decreaseCooldownGrenade.Get(), 150,
         [&] { return t.decreaseCooldownGrenade->Apply(10); }, 0, 10},
        {"regeneration heal", t.recoverAtLowHP.Get(), 6, [&] { return t.recoverAtLowHP->HealAmount(200); },
         12, 0},
        {"shield seconds", t.createReflectShield.Get(), 4.9f,
         [&] { return static_cast<float>(t.createReflectShield->ShieldSeconds()); }, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Learn(c.skill, c.value, 1);
        EXPECT_FLOAT_EQ(c.hook(), c.learnt);
        // The value stays as it was and only the level drops to 0, which proves that a hook looks
        // at the level and not just at a non-zero value.
        Learn(c.skill, c.value, 0);
        EXPECT_FLOAT_EQ(c.hook(), c.unlearnt);
    }
}

TEST_F(Skills, EvadeWinsWhenItsValueReachesTheRoll) {
    struct Case {
        float value;
        int level, roll;
        bool evaded;
    };
    // A learnt skill evades when the roll is at most the value: with 13, a roll of 13 evades and
    // 14 does not. Value 0 loses even to the lowest roll of 1, and 100 wins even against 100. With
    // 12.5 a roll of 13 fails, so the value is not rounded up before the comparison.
    const Case cases[] = {{13, 1, 1, true},    {13, 1, 13, true},  {13, 1, 14, false},   {0, 1, 1, false},
                          {100, 1, 100, true}, {100, 0, 1, false}, {12.5f, 1, 13, false}};
    for (const Case& c : cases) {
        Learn(tree->evade.Get(), c.value, c.level);
        EXPECT_EQ(tree->evade->IsEvaded(c.roll), c.evaded) << "v " << c.value << " roll " << c.roll;
    }
    Learn(tree->evade.Get(), 13, 1);
    // Fixes the next two random numbers. Each RollEvade must use one of them, 13 for the first
    // call and 14 for the second, which land on either side of the value.
    Random::Game().Script({13, 14});
    EXPECT_TRUE(tree->evade->RollEvade());
    EXPECT_FALSE(tree->evade->RollEvade());
}

TEST_F(Skills, DebuffSkillsAppendTheirRecordOnceLearnt) {
    Learn(tree->grenadeStun.Get(), 2.f);
    Learn(tree->increaseDamageUnitMuchHP.Get(), 15.f);
    DebuffList list;
    EXPECT_TRUE(tree->grenadeStun->AppendDebuff(list));
    EXPECT_TRUE(tree->increaseDamageUnitMuchHP->AppendDebuff(list));
    // The two skills put their value in different fields of the record: the stun in the second,
    // the extra damage in the third, with 0 in the field they do not use.
    DebuffList expected;
    expected.Add({DebuffType::Stun, 2.f, 0.f});
    expected.Add({DebuffType::TakeMoreDamageWhenHighHP, 0.f, 15.f});
    EXPECT_EQ(list, expected);

    // Unlearnt again with its value still 2. The refusal must leave the list as it was, so the
    // same two records are expected afterwards.
    Learn(tree->grenadeStun.Get(), 2.f, 0);
    EXPECT_FALSE(tree->grenadeStun->AppendDebuff(list));
    EXPECT_EQ(list, expected);
}

TEST_F(Skills, BombsAreOnePerShareOfThreeTenthsRoundedUp) {
    struct Case {
        float value;
        int bombs;
    };
    // The count is the value divided by 0.3, rounded up: 0.31 gives 1.03 and so 2 bombs, 3.8 gives
    // 12.67 and so 13. Exact multiples such as 0.6, 0.9 and 3 are the delicate rows, because a
    // tiny float error above the whole number would add a bomb. Zero and negative values give
    // none.
    const Case cases[] = {{0.f, 0},   {-1.f, 0}, {0.1f, 1}, {0.3f, 1}, {0.31f, 2}, {0.6f, 2},
                          {0.61f, 3}, {0.9f, 3}, {1.4f, 5}, {2.f, 7},  {3.8f, 13}, {3.f, 10}};
    for (const Case& c : cases) {
        Learn(tree->activeBomb.Get(), c.value);
        EXPECT_EQ(tree->activeBomb->NumberOfBombs(), c.bombs) << "v " << c.value;
    }
}

TEST_F(Skills, RageModifiersRaiseTheStatsAndComeOffExactly) {
    Learn(tree->rage.Get(), 20.f);
    UnitStats stats;
    stats.damage = 10.f;
    stats.attackTimePerSecond = 2.f;
    stats.criticalRate = 30.f;
    // A modifier from elsewhere with the type and amount that 20 % rage would use, but for another
    // stat. Taking rage off must not take this one with it.
    const ModifierData survivalSpeed{StatsType::MoveSpeed, ModifierType::AddPercentBase, 0.2f};
    std::vector<ModifierData> list = {survivalSpeed};
    for (const ModifierData& m : tree->rage->Modifiers()) AddModifier(list, m);
    ApplyModifiers(stats, list, nullptr);
    EXPECT_FLOAT_EQ(stats.damage, 12.f);
    EXPECT_FLOAT_EQ(stats.attackTimePerSecond, 2.4f);
    // The bonus is a share of the stat itself, so 30 becomes 30 * 1.2 = 36 and not 30 + 20 = 50.
    EXPECT_FLOAT_EQ(stats.criticalRate, 36.f);
    // The end of rage rebuilds its modifiers from the same value.
    for (const ModifierData& m : tree->rage->Modifiers()) EXPECT_TRUE(RemoveModifier(list, m));
    EXPECT_EQ(list, std::vector<ModifierData>{survivalSpeed});
}

TEST_F(Skills, ActiveSkillsPostTheirEventsAndPassiveOnesNothing) {
    for (EventID id : {EventID::ActiveReflectShield, EventID::ActiveBomb, EventID::ActiveRage}) Listen(id);
    const std::map<int, EventID> activeEvents = {
        {5, EventID::ActiveBomb}, {11, EventID::ActiveReflectShield}, {17, EventID::ActiveRage}};
    for (const Ref<BaseSkill>& skill : tree->skills) {
        // Cleared for each skill, or the event of an earlier active skill would be counted against
        // the next one.
        heard.clear();
        // Nothing has been learnt in this test, and the active skills still post. Excute does not
        // look at the level; choosing a learnt skill is left to SetSkillInfo.
        skill->Excute();
        auto found = activeEvents.find(skill->id);
        if (found == activeEvents.end())
            EXPECT_TRUE(heard.empty()) << "passive skill " << skill->id;
        else
            EXPECT_EQ(heard, std::vector<EventID>{found->second}) << "active skill " << skill->id;
    }
}

TEST_F(Skills, StageWinBonusesPostTheirValueOnlyOnceLearnt) {
    Listen(EventID::BonusCoinCollected);
    Listen(EventID::BonusExpWin);
    StunRecordingUnit* soldier = MakeUnit("soldier");
    EXPECT_FALSE(tree->bonusCoin->PostStageWinBonus(soldier));
    EXPECT_FALSE(tree->bonusExp->PostStageWinBonus(soldier));
    EXPECT_TRUE(heard.empty());
    Learn(tree->bonusCoin.Get(), 15.f);
    Learn(tree->bonusExp.Get(), 25.f);
    EXPECT_TRUE(tree->bonusCoin->PostStageWinBonus(soldier));
    EXPECT_TRUE(tree->bonusExp->PostStageWinBonus(soldier));
    // Both calls made before learning must have left no trace, so the list starts with the coin
    // event. The payload is the skill's plain value, 15 or 25, not an amount of coins or
    // experience worked out from it.
    EXPECT_EQ(heard, (std::vector<EventID>{EventID::BonusCoinCollected, EventID::BonusExpWin}));
    EXPECT_EQ(payloads, (std::vector<float>{15.f, 25.f}));
}

// ---- reading the player's levels for a stage ----

StaticZivadSkillData Row(int id, SkillType type, std::vector<float> values) {
    StaticZivadSkillData row;
    row.id = id;
    row.type = type;
    // Read before the move on the next line, after which the size of the source vector can no
    // longer be relied on.
    row.maxLevel = static_cast<int32_t>(values.size());
    row.values = std::move(values);
    return row;
}

// Soldier 0's table: a few skills only, so some of the tree's ids are unknown.
_StaticZivadSkillData SmallTable() {
    _StaticZivadSkillData table;
    // Row 9 exists but has no values, which must count the same as a missing row. It also stands
    // after row 17, so a lookup has to go by id and not by position.
    table.skills = {
        Row(0, SkillType::Passive, {10, 15, 20}), Row(5, SkillType::Active, {1.4f, 2.f}),
        Row(8, SkillType::Passive, {5, 7}),       Row(11, SkillType::Active, {3, 4}),
        Row(17, SkillType::Active, {20}),         Row(9, SkillType::Passive, {}),
    };
    return table;
}

_PlayerZivadSkillData Records(int zivadId, std::vector<std::pair<int, int>> levels) {
    PlayerZivadSkillData skills;
    // Each pair is a skill id and its level. The result holds one soldier only, so asking it for
    // another zivadId finds no record.
    for (auto [id, level] : levels) skills.Insert(id, level);
    _PlayerZivadSkillData records;
    records.Insert(zivadId, skills);
    return records;
}

TEST_F(Skills, SetSkillInfoCopiesLevelsAndValuesAndPicksTheFirstLearntActiveSkill) {
    struct Expect {
        int id, level;
        float value;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> levels;
        std::vector<Expect> expected;
        int activeId;  // -1: none
    };
    // Level 2 of skill 0 reads the second of {10, 15, 20} and gives 15. Level 7 of skill 8 has
    // only two values to choose from, so it takes the last one, 7, while the level itself stays 7.
    // In the earliest-slot case the record names 17 first, yet 5 is chosen, because the search
    // follows the tree's slots and not the record.
    const Case cases[] = {
        {"level n takes values[n-1]", {{0, 2}, {8, 1}}, {{0, 2, 15.f}, {8, 1, 5.f}}, -1},
        {"level 0 does not count", {{0, 0}, {5, 0}, {17, 1}}, {{0, 0, 0.f}, {5, 0, 0.f}, {17, 1, 20.f}}, 17},
        {"a level above the table takes the last value", {{8, 7}}, {{8, 7, 7.f}}, -1},
        {"ids the table lacks stay unlearnt", {{3, 2}, {9, 1}}, {{3, 0, 0.f}, {9, 0, 0.f}}, -1},
        {"a negative level counts as 0", {{0, -3}}, {{0, 0, 0.f}}, -1},
        {"the earliest slot wins", {{17, 1}, {11, 2}, {5, 1}}, {{5, 1, 1.4f}, {11, 2, 4.f}}, 5},
        {"skills missing from the record are 0", {}, {{0, 0, 0.f}, {17, 0, 0.f}}, -1},
    };
    const _StaticZivadSkillData table = SmallTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every skill learnt beforehand: a stale level must not survive.
        for (const Ref<BaseSkill>& skill : tree->skills) Learn(skill.Get(), 99.f, 9);
        const _PlayerZivadSkillData records = Records(0, c.levels);
        // True means that a record and a table were found, not that anything was learnt. The last
        // case, with an empty record, also returns true.
        EXPECT_TRUE(tree->SetSkillInfo(0, &records, &table));
        for (const Expect& e : c.expected) {
            BaseSkill* skill = tree->FindSkill(e.id);
            EXPECT_EQ(skill->level, e.level) << "skill " << e.id;
            EXPECT_FLOAT_EQ(skill->value, e.value) << "skill " << e.id;
        }
        // The tree is shared by all cases, so a case without an active skill also proves that the
        // choice made by an earlier case was dropped.
        if (c.activeId < 0)
            EXPECT_FALSE(tree->activeSkill) << "chose " << tree->activeSkill->id;
        else
            EXPECT_EQ(tree->activeSkill.Get(), tree->FindSkill(c.activeId));
    }
}

TEST_F(Skills, WithoutARecordOrTableEverySkillIsUnlearnt) {
    const _StaticZivadSkillData table = SmallTable();
    const _PlayerZivadSkillData otherSoldier = Records(1, {{5, 1}});
    const _PlayerZivadSkillData mine = Records(0, {{5, 1}});
    struct Case {
        const char* name;
        const _PlayerZivadSkillData* records;
        const _StaticZivadSkillData* table;
    };
    const Case cases[] = {{"no records", nullptr, &table},
                          {"no record for this soldier", &otherSoldier, &table},
                          {"no table", &mine, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a successful load with the bomb chosen. Without it the tree would
        // already be unlearnt, and the checks after the failing call would prove nothing.
        ASSERT_TRUE(tree->SetSkillInfo(0, &mine, &table));
        ASSERT_TRUE(tree->activeSkill);
        EXPECT_FALSE(tree->SetSkillInfo(0, c.records, c.table));
        EXPECT_FALSE(tree->activeSkill);
        for (const Ref<BaseSkill>& skill : tree->skills) EXPECT_EQ(skill->level, 0);
    }
}

TEST_F(Skills, InitReadsTheGameRecordsAndItsActiveSkillFiresFromTheButton) {
    // Init takes no tables as arguments and reads these shared GameData pointers, so both must be
    // set before it runs.
    GameData::staticZivadSkillData = std::make_shared<_StaticZivadSkillData>(SmallTable());
    GameData::playerZivadSkills = std::make_shared<_PlayerZivadSkillData>(Records(0, {{11, 2}, {17, 1}}));
    Listen(EventID::ActiveReflectShield);
    ASSERT_TRUE(tree->Init(0));
    ASSERT_EQ(tree->activeSkill.Get(), tree->createReflectShield.Get());
    // Skill 11 is at level 2 of {3, 4}, hence 4 seconds. Skill 17 is learnt too but sits in a
    // later slot.
    EXPECT_EQ(tree->createReflectShield->ShieldSeconds(), 4);
    tree->activeSkill->Excute();
    EXPECT_EQ(heard, std::vector<EventID>{EventID::ActiveReflectShield});
}

TEST_F(Skills, TheTemplateAgreesWithTheShippedSkillTable) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    Result<_StaticZivadSkillData> table = _StaticZivadSkillData::Load();
    Resources::ClearCache();
    ASSERT_TRUE(table.ok()) << table.error();
    // Level 1 must give a row's first value. Level 99 is there to run past the end of the rows and
    // must give the last value.
    for (int level : {1, 99}) {
        SCOPED_TRACE(testing::Message() << "every skill at level " << level);
        std::vector<std::pair<int, int>> levels;
        for (const Ref<BaseSkill>& skill : tree->skills) levels.emplace_back(skill->id, level);
        // The record is stored under the same id that SetSkillInfo is given below; with a
        // different id the call would return false.
        const _PlayerZivadSkillData records = Records(StaticValue::ZIVAD_ID_RUVE, levels);
        ASSERT_TRUE(tree->SetSkillInfo(StaticValue::ZIVAD_ID_RUVE, &records, &*table));
        for (const Ref<BaseSkill>& skill : tree->skills) {
            const StaticZivadSkillData* row = table->GetData(skill->id);
            ASSERT_NE(row, nullptr) << "skill " << skill->id;
            EXPECT_EQ(skill->type, row->type) << row->skillName;
            EXPECT_FLOAT_EQ(skill->value, level == 1 ? row->values.front() : row->values.back())
                << row->skillName;
        }
        // With every skill learnt, the three active ones compete and the bomb in slot 5 comes
        // first.
        EXPECT_EQ(tree->activeSkill.Get(), tree->activeBomb.Get());
    }
}

// ---- regeneration at low health ----

class Regeneration : public Skills {
protected:
    void SetUp() override {
        // Has to run first, because it makes the tree that the skill below is taken from.
        Skills::SetUp();
        soldier = MakeUnit("soldier", 20.f, 100.f);
        skill = tree->recoverAtLowHP.Get();
        // With 100 max HP a value of 6 makes each heal 6 HP, and the starting 20 HP lies exactly
        // on the threshold of a fifth.
        Learn(skill, 6.f);
        skill->cooldown = 3;
    }
    std::function<void(float)> Heal() {
        return [this](float amount) {
            heals.push_back(amount);
            times.push_back(Time::time());
            // The callback really raises the health, stopped at the maximum. After the first heal
            // the soldier has 26 HP and is above the threshold, so a full burst also shows that
            // the threshold matters only at the start.
            soldier->stats.hp = std::min(soldier->stats.maxHp, soldier->stats.hp + amount);
        };
    }
    StunRecordingUnit* soldier = nullptr;
    S_RecoverAtLowHP* skill = nullptr;
    std::vector<float> heals;
    std::vector<double> times;
};

TEST_F(Regeneration, StartsOnlyWhenLearntReadyAliveAndAtAFifthOfHealthOrLess) {
    struct Case {
        const char* name;
        float hp;
        int level;
        bool ready, dead, starts;
    };
    // Each refused case breaks a single condition and meets the others, so a failure points at the
    // check that went wrong.
    const Case cases[] = {
        {"at 20 %", 20.f, 1, true, false, true},    {"above 20 %", 20.5f, 1, true, false, false},
        {"not learnt", 5.f, 0, true, false, false}, {"cooling down", 5.f, 1, false, false, false},
        {"dead", 0.f, 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A burst started by the previous case would otherwise still be attached to the soldier
        // when the next case begins.
        soldier->StopAllRoutines();
        soldier->stats.hp = c.hp;
        soldier->isDead = c.dead;
        skill->level = c.level;
        // Set anew each time, since a successful TryStart clears it.
        skill->isReady = c.ready;
        heals.clear();
        EXPECT_EQ(skill->TryStart(*soldier, Heal()), c.starts);
        EXPECT_EQ(heals.size(), c.starts ? 1u : 0u) << "the first heal comes at once";
    }
}

TEST_F(Regeneration, FiveHealsOneSecondApartThenTheCooldown) {
    ASSERT_TRUE(skill->TryStart(*soldier, Heal()));
    EXPECT_FALSE(skill->isReady);
    EXPECT_FALSE(skill->TryStart(*soldier, Heal())) << "one burst at a time";
    // The first heal comes at 0 s and the others at about 1, 2, 3 and 4 s, so 4.5 s covers all
    // five.
    Seconds(4.5);
    ASSERT_EQ(heals, std::vector<float>(5, 6.f)) << "6 % of max HP, fixed at the start";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0, 1.0 / 60.0);
    // Five heals have brought him to 50 HP. Low health is put back so that the last TryStart can
    // succeed, and so that the unchanged count of five shows the cooldown holding back a new
    // burst.
    soldier->stats.hp = 10.f;
    Seconds(3.0);
    EXPECT_FALSE(skill->isReady) << "5 s of heals and 3 s of rest have not passed yet";
    // Brings the total to 8.1 s, just past the 8 s of burst and cooldown.
    Seconds(0.6);
    EXPECT_TRUE(skill->isReady);
    EXPECT_EQ(heals.size(), 5u);
    EXPECT_TRUE(skill->TryStart(*soldier, Heal()));
}

TEST_F(Regeneration, ADeadSoldierIsNotHealedButTheCooldownStillRuns) {
    ASSERT_TRUE(skill->TryStart(*soldier, Heal()));
    soldier->isDead = true;
    // Just over the full 8 s. Death skips the remaining heals, but the routine must still run to
    // its end, or the skill would never be ready again.
    Seconds(8.6);
    EXPECT_EQ(heals.size(), 1u);
    EXPECT_TRUE(skill->isReady);
}

TEST_F(Regeneration, StopsWithTheSoldiersObject) {
    ASSERT_TRUE(skill->TryStart(*soldier, Heal()));
    soldier->gameObject()->SetActive(false);
    Seconds(2.0);
    EXPECT_EQ(heals.size(), 1u);
}

}  // namespace
}  // namespace zivad::test
