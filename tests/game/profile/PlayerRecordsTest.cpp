// The player records: their stored text to the byte, strict reading that names
// the key and field, the currency rules and their events, and that every
// change is stored and flushed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticGunData.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerCampaignProgressData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerMeleeWeaponData.h"
#include "game/profile/records/PlayerProfile.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "game/profile/records/PlayerZivadData.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

// Writes the record, reads the text back and writes it again.
template <typename T>
std::pair<std::string, std::string> RoundTrip(const T& record) {
    std::string text = RecordToText(record);
    auto back = RecordFromText<T>(text, T::KEY);
    // A read that fails returns its error as the second text, so the comparison with the expected
    // JSON fails and prints the reader's message instead of dereferencing an empty result.
    if (!back) return {text, "unreadable: " + back.error()};
    return {text, RecordToText(*back)};
}

TEST(PlayerRecordText, DefaultShapeToTheByteAndBack) {
    _PlayerGunData guns;
    guns.Insert(0, {0, 3, 0, false});
    guns.Insert(107, {107, 1, 250, true});
    _PlayerZivadData zivads;
    zivads.Insert(0, {0, 2});
    _PlayerGrenadeData grenades;
    grenades.Insert(500, {500, 1, 12, true});
    _PlayerMeleeWeaponData melee;
    melee.Insert(600, {600, 4, false});
    _PlayerCampaignStageProgressData stages;
    stages.Insert("1.1", {true, true, false});
    stages.Insert("1.2", {false, true, false});
    _PlayerCampaignRewardProgressData boxes;
    boxes.Insert(MapType::Map_2_Lab, {true, false, false});
    _PlayerCampaignProgressData earlier;
    // The entry goes in empty and is then filled through the pointer from FindEntry, so the nested
    // stage map is changed inside the outer record, not in a copy.
    earlier.Insert(Difficulty::Hard, {});
    FindEntry(earlier, Difficulty::Hard)->stageProgress.Insert("1.3", {false, true});
    _PlayerBoosterData boosters;
    boosters.Insert(BoosterType::Hp, 2);
    boosters.Insert(BoosterType::CoinMagnet, 1);
    _PlayerSelectingBooster selecting;
    // The same enum has two stored forms. In this list the values are written as numbers, Critical
    // then Hp giving [5,0], while as a map key in the booster record Hp is written by name.
    // Renumbering the enum would therefore change the meaning of stored selections, and renaming a
    // value would break stored keys.
    selecting.push_back(BoosterType::Critical);
    selecting.push_back(BoosterType::Hp);
    _PlayerTutorialData tutorials;
    tutorials.Insert(TutorialType::WorldMap, true);
    tutorials.Insert(TutorialType::DropGun, false);

    // The texts are produced while the table is being built, so each record must be completely
    // filled before that point.
    struct Case {
        const char* name;
        std::pair<std::string, std::string> texts;
        const char* expected;
    };
    const Case cases[] = {
        {"profile", RoundTrip(_PlayerProfile{4, 1200}), R"({"level":4,"exp":1200})"},
        {"resources", RoundTrip(_PlayerResourcesData{300, 15, 5, 7, 2}),
         R"({"coin":300,"gem":15,"stamina":5,"medal":7,"tournamentTicket":2})"},
        {"guns", RoundTrip(guns),
         R"({"0":{"id":0,"level":3,"ammo":0,"isNew":false},"107":{"id":107,"level":1,"ammo":250,"isNew":true}})"},
        {"zivads", RoundTrip(zivads), R"({"0":{"id":0,"level":2}})"},
        {"grenades", RoundTrip(grenades), R"({"500":{"id":500,"level":1,"quantity":12,"isNew":true}})"},
        {"melee", RoundTrip(melee), R"({"600":{"id":600,"level":4,"isNew":false}})"},
        {"stages", RoundTrip(stages), R"({"1.1":[true,true,false],"1.2":[false,true,false]})"},
        {"boxes", RoundTrip(boxes), R"({"Map_2_Lab":[true,false,false]})"},
        {"earlier progress", RoundTrip(earlier), R"({"Hard":{"stageProgress":{"1.3":[false,true]}}})"},
        {"boosters", RoundTrip(boosters), R"({"Hp":2,"CoinMagnet":1})"},
        {"selecting", RoundTrip(selecting), R"([5,0])"},
        {"tutorials", RoundTrip(tutorials), R"({"WorldMap":true,"DropGun":false})"},
        {"empty guns", RoundTrip(_PlayerGunData{}), R"({})"},
    };
    for (const Case& c : cases) {
        // Both texts are held against the literal, not against each other. The first check pins
        // the writer. The second shows that reading lost or reordered nothing, since the record
        // read back must write the same bytes.
        EXPECT_EQ(c.texts.first, c.expected) << c.name;
        EXPECT_EQ(c.texts.second, c.expected) << c.name;
    }
}

TEST(PlayerRecordText, AMalformedRecordNamesItsKeyAndField) {
    using Reader = std::function<std::string(const std::string&)>;
    // The tag's value is never used. Passing a default record only lets the compiler deduce T, and
    // the inner lambda then hides that type behind Reader, so readers of different record types
    // fit in one table.
    auto reader = [](auto tag) -> Reader {
        using T = decltype(tag);
        return [](const std::string& text) {
            auto read = RecordFromText<T>(text, T::KEY);
            // Input that is wrongly let through yields "accepted", which contains none of the
            // expected fragments, so the case fails instead of passing unnoticed.
            return read ? std::string("accepted") : read.error();
        };
    };
    struct Case {
        Reader read;
        const char* text;
        const char* expected;  // part of the message
    };
    // Each text has a single flaw, so the path in the message can only point at that one. The path
    // is the entry key, then a dot and the field, as in 3.id, or a zero-based index in brackets.
    // In 1.1[2] the key is the stage "1.1" and the third flag is the bad one. A lone "-" stands
    // for the record as a whole, here an array where an object is wanted.
    const Case cases[] = {
        {reader(_PlayerResourcesData{}), R"({"coin":"5","gem":0,"stamina":0,"medal":0,"tournamentTicket":0})",
         "player_resources_data: coin:"},
        {reader(_PlayerResourcesData{}), R"({"coin":5,"gem":0,"stamina":0,"medal":0})",
         "player_resources_data: tournamentTicket: missing"},
        {reader(_PlayerResourcesData{}), R"({"coin":5,"gem":-1,"stamina":0,"medal":0,"tournamentTicket":0})",
         "player_resources_data: gem: is negative"},
        {reader(_PlayerResourcesData{}), R"({"coin":5.5,"gem":0,"stamina":0,"medal":0,"tournamentTicket":0})",
         ": coin:"},
        {reader(_PlayerResourcesData{}), R"([1,2])", "player_resources_data: -:"},
        {reader(_PlayerProfile{}), R"({"level":1,"exp":)", "player_profile: not JSON"},
        {reader(_PlayerGunData{}), R"({"3":{"id":4,"level":1,"ammo":0,"isNew":false}})",
         "player_gun_data: 3.id: does not match its key"},
        {reader(_PlayerGunData{}), R"({"3":{"id":3,"level":1,"ammo":0,"isNew":1}})",
         "player_gun_data: 3.isNew:"},
        {reader(_PlayerGunData{}), R"({"x":{"id":3,"level":1,"ammo":0,"isNew":false}})",
         "player_gun_data: x:"},
        {reader(_PlayerZivadData{}), R"({"0":{"id":0,"level":0}})", "player_zivad_data: 0.level:"},
        {reader(_PlayerGrenadeData{}), R"({"500":{"id":500,"level":1,"isNew":false}})",
         "player_grenades_data: 500.quantity: missing"},
        {reader(_PlayerMeleeWeaponData{}), R"({"600":{"id":600,"isNew":false}})",
         "player_melee_weapon_data: 600.level: missing"},
        {reader(_PlayerCampaignStageProgressData{}), R"({"1.1":[true,false]})",
         "player_campaign_stage_progress_data: 1.1: expected 3 flags"},
        {reader(_PlayerCampaignStageProgressData{}), R"({"1.1":[true,false,0]})",
         "player_campaign_stage_progress_data: 1.1[2]:"},
        {reader(_PlayerCampaignRewardProgressData{}), R"({"Map_9":[true,false,false]})",
         "player_campaign_reward_progress_data: Map_9:"},
        {reader(_PlayerCampaignProgressData{}), R"({"Hard":{}})",
         "player_campaign_progress_data: Hard.stageProgress: missing"},
        {reader(_PlayerBoosterData{}), R"({"Hp":-2})", "player_booster_data: Hp: is negative"},
        {reader(_PlayerBoosterData{}), R"({"None":1})", "player_booster_data: None:"},
        {reader(_PlayerSelectingBooster{}), R"([0,42])", "player_selecting_booster: [1]:"},
        {reader(_PlayerTutorialData{}), R"({"WorldMap":"yes"})", "player_tutorial_data: WorldMap:"},
    };
    for (const Case& c : cases) {
        std::string message = c.read(c.text);
        // Only a fragment has to match. Where the fragment ends in a colon, the key and field are
        // fixed but the wording of the reason is free to change.
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
    }
}

// An open profile on a counting memory store and a scene for the events.
class Records : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a profile that
    // did not open.
    void SetUp() override { ASSERT_TRUE(ProfileManager::Init(store, ProfileSecrets{})); }
    // This runs before the fixture's members are destroyed, so the store is still alive while the
    // profile shuts down.
    void TearDown() override { ProfileManager::Shutdown(); }

    template <typename T>
    std::string Stored() const {
        // The placeholder for a missing key is not valid JSON, so it can never equal a record's
        // text, and a change that was not written shows up as a mismatch.
        return StoredText(store.inner, T::KEY).value_or("<absent>");
    }
    void Listen(EventID id) {
        // The id is captured along with the amount, so one list keeps the events of several
        // listeners in the order they were raised, and a test can compare kind, amount and
        // sequence at once.
        RegisterListener<int32_t>(listener, id, [this, id](Component*, const int32_t& v) {
            events.push_back({id, v});
        });
    }

    // Members are initialised in declaration order, so the engine exists before the listener's
    // object is created and is destroyed after the other members. Keep it first.
    Engine engine{EngineConfig{}};
    Component* listener = GameObject::Create("listener")->AddComponent<Component>();
    CountingStore store;
    std::vector<std::pair<EventID, int32_t>> events;
};

TEST_F(Records, CurrenciesReceiveAndConsumeWithTheirEvents) {
    using Op = Status (_PlayerResourcesData::*)(int32_t);
    // Pointers to members let one loop body drive four currencies. A new currency with the same
    // rules needs only another row.
    struct Currency {
        const char* name;
        int32_t _PlayerResourcesData::*balance;
        Op receive, consume;
        EventID receiveEvent, consumeEvent;
    };
    const Currency currencies[] = {
        {"coin", &_PlayerResourcesData::coin, &_PlayerResourcesData::ReceiveCoin,
         &_PlayerResourcesData::ConsumeCoin, EventID::ReceiveCoin, EventID::ConsumeCoin},
        {"gem", &_PlayerResourcesData::gem, &_PlayerResourcesData::ReceiveGem,
         &_PlayerResourcesData::ConsumeGem, EventID::ReceiveGem, EventID::ConsumeGem},
        {"stamina", &_PlayerResourcesData::stamina, &_PlayerResourcesData::ReceiveStamina,
         &_PlayerResourcesData::ConsumeStamina, EventID::ReceiveStamina, EventID::ConsumeStamina},
        {"medal", &_PlayerResourcesData::medal, &_PlayerResourcesData::ReceiveMedal,
         &_PlayerResourcesData::ConsumeMedal, EventID::ReceiveMedal, EventID::ConsumeMedal},
    };
    for (const Currency& c : currencies) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so the events of the previous currency must be
        // dropped. Its flush counter also keeps growing, which is why the baseline is taken again
        // on each pass.
        events.clear();
        Listen(c.receiveEvent);
        Listen(c.consumeEvent);
        _PlayerResourcesData r;
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // r.*(c.balance). The calls below need their own parentheses because a call binds tighter
        // still.
        r.*c.balance = 300;

        // Nothing for 0 or less: no change, no write, no flush, no event.
        int flushes = store.flushes;
        // Zero and negative amounts still report success. Without the guard, consuming -5 would
        // raise the balance from 300 to 305.
        ASSERT_TRUE((r.*c.receive)(0));
        ASSERT_TRUE((r.*c.consume)(-5));
        EXPECT_EQ(r.*c.balance, 300);
        EXPECT_EQ(store.flushes, flushes);
        EXPECT_TRUE(events.empty());

        ASSERT_TRUE((r.*c.receive)(200));
        EXPECT_EQ(r.*c.balance, 500);
        EXPECT_EQ(Stored<_PlayerResourcesData>(), RecordToText(r));
        EXPECT_EQ(store.flushes, flushes + 1);

        // The balance goes from 500 to 300, and asking for 500 then stops at 0 instead of reaching
        // -200.
        ASSERT_TRUE((r.*c.consume)(200));
        ASSERT_TRUE((r.*c.consume)(500));  // more than held: 0, the event keeps the amount asked
        EXPECT_EQ(r.*c.balance, 0);
        EXPECT_EQ(Stored<_PlayerResourcesData>(), RecordToText(r));
        // One receive and two consumes make three flushes, so the consume that was cut short is
        // saved like any other.
        EXPECT_EQ(store.flushes, flushes + 3);
        const std::vector<std::pair<EventID, int32_t>> expected{
            {c.receiveEvent, 200}, {c.consumeEvent, 200}, {c.consumeEvent, 500}};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(Records, APurchaseNeedsOnlyAnEqualBalance) {
    Listen(EventID::ConsumeGem);
    _PlayerResourcesData r{0, 50, 0, 0, 0};
    auto buy = [&](int32_t price) {
        // The balance has to be asked first, because consuming does not refuse a price that is too
        // high: it would empty the balance and report success. With 50 gems and a price of 51, the
        // early return leaves all 50 in place.
        if (!r.CanAffordGem(price)) return false;
        return bool(r.ConsumeGem(price));
    };
    int flushes = store.flushes;
    EXPECT_FALSE(buy(51));  // too little changes nothing and posts nothing
    EXPECT_EQ(r.gem, 50);
    EXPECT_EQ(store.flushes, flushes);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(buy(50));
    EXPECT_EQ(r.gem, 0);
    EXPECT_EQ(events, (std::vector<std::pair<EventID, int32_t>>{{EventID::ConsumeGem, 50}}));
}

TEST_F(Records, TicketsPostNothingAndANewDayTopsThemUp) {
    Listen(EventID::ReceiveCoin);
    _PlayerResourcesData r;
    ASSERT_TRUE(r.ReceiveTournamentTicket(1));
    // The reset raises a low count to 2 and leaves a higher one alone. Here 1 becomes 2, then 3
    // more make 5, and the second reset keeps 5. It neither adds a fixed amount nor lowers the
    // count.
    ASSERT_TRUE(r.ResetTicketNewday());
    EXPECT_EQ(r.tournamentTicket, 2);
    ASSERT_TRUE(r.ReceiveTournamentTicket(3));
    ASSERT_TRUE(r.ResetTicketNewday());
    EXPECT_EQ(r.tournamentTicket, 5);
    ASSERT_TRUE(r.ConsumeTournamentTicket(9));
    EXPECT_EQ(r.tournamentTicket, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Stored<_PlayerResourcesData>(), RecordToText(r));
}

TEST_F(Records, EveryChangeIsStoredAndFlushedAndAbsentIdsDoNothing) {
    _PlayerGunData guns;
    guns.Insert(0, {0, 1, 0, true});
    _PlayerZivadData zivads;
    zivads.Insert(0, {0, 1});
    _PlayerGrenadeData grenades;
    grenades.Insert(500, {500, 1, 3, true});
    _PlayerMeleeWeaponData melee;
    melee.Insert(600, {600, 1, true});
    _PlayerBoosterData boosters;
    _PlayerCampaignRewardProgressData boxes;
    _PlayerTutorialData tutorials;

    // Stored and expected are functions, not strings, because the whole table is built before the
    // first change is applied. Strings would freeze the records as they were at the start.
    struct Change {
        const char* name;
        std::function<Status()> apply;
        std::function<std::string()> stored, expected;
        bool saves;
    };
    // The record is captured by reference, so the expected text is taken from its state after the
    // change. The decay strips const and the reference from the deduced type, which T::KEY needs.
    auto of = [this](const auto& record) {
        using T = std::decay_t<decltype(record)>;
        return std::make_pair(std::function<std::string()>([this] { return Stored<T>(); }),
                              std::function<std::string()>([&record] { return RecordToText(record); }));
    };
    auto change = [&](const char* name, auto& record, std::function<Status()> apply, bool saves = true) {
        auto [stored, expected] = of(record);
        return Change{name, std::move(apply), stored, expected, saves};
    };
    // The rows run in order on shared records, and later ones rely on earlier ones. Using 5 of 3
    // grenades leaves an entry with 0, which can still be levelled up and then removed. The
    // booster must be received before it is consumed, and the map's boxes must exist before one is
    // claimed. Box indexes run from 0 to 2, so 3 is out of range.
    std::vector<Change> changes{
        change("gun level", guns, [&] { return guns.IncreaseGunLevel(0); }),
        change("gun ammo", guns, [&] { return guns.SetGunAmmo(0, 40); }),
        change("gun new", guns, [&] { return guns.SetNew(0, false); }),
        change(
            "absent gun", guns, [&] { return guns.IncreaseGunLevel(9); }, false),
        change("zivad level", zivads, [&] { return zivads.IncreaseZivadLevel(0); }),
        change(
            "absent zivad", zivads, [&] { return zivads.IncreaseZivadLevel(3); }, false),
        change("grenade use", grenades, [&] { return grenades.Consume(500, 5); }),
        change("grenade level", grenades, [&] { return grenades.IncreaseGrenadeLevel(500); }),
        change("grenade removed", grenades, [&] { return grenades.RemoveGrenade(500); }),
        change(
            "absent grenade", grenades, [&] { return grenades.Consume(501, 1); }, false),
        change("melee level", melee, [&] { return melee.IncreaseMeleeWeaponLevel(600); }),
        change("melee new", melee, [&] { return melee.SetNew(600, false); }),
        change("booster in", boosters, [&] { return boosters.Receive(BoosterType::Hp, 2); }),
        change("booster out", boosters, [&] { return boosters.Consume(BoosterType::Hp, 5); }),
        change(
            "absent booster", boosters, [&] { return boosters.Consume(BoosterType::Speed, 1); }, false),
        change("map boxes", boxes, [&] { return boxes.AddNewProgress(MapType::Map_1_Desert); }),
        change("box claimed", boxes, [&] { return boxes.ClaimReward(MapType::Map_1_Desert, 1); }),
        change(
            "box out of range", boxes, [&] { return boxes.ClaimReward(MapType::Map_1_Desert, 3); }, false),
        change("tutorial step", tutorials, [&] { return tutorials.SetComplete(TutorialType::Weapon); }),
    };
    for (const Change& c : changes) {
        int flushes = store.flushes;
        // Absent ids and the bad index also return success, and only the unchanged flush count
        // tells them from a real change. A failed status ends the test, as the following rows
        // would start from the wrong state.
        ASSERT_TRUE(c.apply()) << c.name;
        EXPECT_EQ(store.flushes, flushes + (c.saves ? 1 : 0)) << c.name;
        if (c.saves) {
            EXPECT_EQ(c.stored(), c.expected()) << c.name;
        }
    }
    EXPECT_EQ(guns.GetGunLevel(0), 2);
    EXPECT_EQ(guns.GetGunAmmo(0), 40);
    // A gun that is not owned reads as level 1, so this value alone does not show ownership.
    EXPECT_EQ(guns.GetGunLevel(9), 1);
    EXPECT_EQ(zivads.GetZivadLevel(0), 2);
    EXPECT_EQ(grenades.GetQuantityHave(500), 0);
    // The level had been raised to 2 before the removal, so reading 1 here shows the entry is gone
    // and the default is returned.
    EXPECT_EQ(grenades.GetGrenadeLevel(500), 1);  // removed
    EXPECT_EQ(melee.GetMeleeWeaponLevel(600), 2);
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Hp), 0);
    EXPECT_EQ(Stored<_PlayerCampaignRewardProgressData>(), R"({"Map_1_Desert":[false,true,false]})");
}

TEST_F(Records, StageProgressLookUpsAndTutorialSteps) {
    _PlayerCampaignStageProgressData stages;
    stages.Insert("1.1", {false, true, false});
    EXPECT_EQ(stages.GetProgress("1.1"), (std::vector<bool>{false, true, false}));
    // An unknown stage yields three false flags, the same length as a stored entry, so a caller
    // can index the result without checking first.
    EXPECT_EQ(stages.GetProgress("2.4"), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(stages.Contains("2.4"));  // the look-up stores nothing

    _PlayerTutorialData tutorials;
    int flushes = store.flushes;
    // Unlike the stage look-up, asking about an unknown step adds an entry for it in memory. That
    // entry reaches the store only with the next saving change, here the skip.
    EXPECT_FALSE(tutorials.IsCompletedStep(TutorialType::Mission));
    EXPECT_TRUE(tutorials.Contains(TutorialType::Mission));
    EXPECT_EQ(store.flushes, flushes);  // asking does not save
    ASSERT_TRUE(tutorials.SkipTutorial(TutorialType::Mission));
    EXPECT_TRUE(tutorials.IsCompletedStep(TutorialType::Mission));
    EXPECT_EQ(Stored<_PlayerTutorialData>(), R"({"Mission":true})");
}

TEST_F(Records, ReceivingGrenadesAndMeleeWeaponsFollowsTheirTables) {
    _StaticGrenadeData grenadeTable;
    StaticGrenadeData f1;
    f1.id = 500;
    grenadeTable.grenades.Insert(500, f1);
    _StaticMeleeWeaponData meleeTable;
    StaticMeleeWeaponData pan;
    pan.id = 601;
    // These five entries go with the five levels at which the last receive below stops.
    pan.upgradeInfo = {1, 2, 3, 4, 5};
    meleeTable.weapons.Insert(601, pan);

    _PlayerGrenadeData grenades;
    // This baseline serves the whole test. The two grenade and two melee receives that take effect
    // give the 4 flushes checked at the end, and the refused ones add none.
    int flushes = store.flushes;
    ASSERT_TRUE(grenades.Receive(501, 3, grenadeTable));  // not in the table: nothing
    ASSERT_TRUE(grenades.Receive(500, 0, grenadeTable));
    EXPECT_EQ(store.flushes, flushes);
    ASSERT_TRUE(grenades.Receive(500, 3, grenadeTable));
    // A second receive adds to the same entry, 3 + 2 = 5, and leaves its level at 1.
    ASSERT_TRUE(grenades.Receive(500, 2, grenadeTable));
    EXPECT_EQ(Stored<_PlayerGrenadeData>(), R"({"500":{"id":500,"level":1,"quantity":5,"isNew":false}})");

    _PlayerMeleeWeaponData melee;
    ASSERT_TRUE(melee.ReceiveNewMeleeWeapon(602, meleeTable));  // not in the table
    EXPECT_TRUE(melee.empty());
    ASSERT_TRUE(melee.ReceiveNewMeleeWeapon(601, meleeTable));
    EXPECT_EQ(melee.GetMeleeWeaponLevel(601), 1);
    // The level is set straight in memory, which neither saves nor flushes. The next receive
    // writes it out together with its own change.
    FindEntry(melee, 601)->level = 4;
    ASSERT_TRUE(melee.ReceiveNewMeleeWeapon(601, meleeTable));  // 4 + 2, capped at 5 levels
    EXPECT_EQ(melee.GetMeleeWeaponLevel(601), 5);
    EXPECT_EQ(Stored<_PlayerMeleeWeaponData>(), R"({"601":{"id":601,"level":5,"isNew":false}})");
    EXPECT_EQ(store.flushes, flushes + 4);
}

// This is a plain TEST without the fixture, so no profile is open when the booster is received.
TEST(PlayerRecordSave, BeforeTheProfileOpensIsAnErrorNotACrash) {
    _PlayerBoosterData boosters;
    Status saved = boosters.Receive(BoosterType::Speed, 1);
    EXPECT_FALSE(saved);
    // The change is made in memory before the save is tried and is not rolled back when that
    // fails. A caller that gets a false status must not assume the record is unchanged, and
    // repeating the call would add the booster again.
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Speed), 1);
}

}  // namespace
}  // namespace zivad::test
