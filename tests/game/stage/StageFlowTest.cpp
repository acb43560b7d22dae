// The campaign stage's rules on a small hand-built map: coins, rewards, the
// stage's end, the round timer, the zone flow and the trigger points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/AttackData.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/enemies/BaseEnemy.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/StageReport.h"
#include "game/stage/StageRig.h"
#include "game/stage/Zone.h"
#include "game/stage/triggers/TriggerLockType2.h"
#include "game/stage/triggers/TriggerPointActiveAutoSpawn.h"
#include "game/stage/triggers/TriggerPointBoss.h"
#include "game/stage/triggers/TriggerPointHelicopter.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {
namespace {

// The map, the cached layout, the reward table and currentStage all use this one id. They have to
// agree, or the stage would not find the layout or rewards a test has set up for it.
constexpr const char* STAGE = "9.1";

// Keeps each time the HUD is told to show, turned into whole seconds, so that 1 minute 5 seconds
// is stored as 65. The list shows the order and the number of updates as well as the last value.
class TimeHud : public IngameHud {
public:
    void UpdateGameTime(int minutes, int seconds) override { shown.push_back(minutes * 60 + seconds); }
    std::vector<int> shown;
};

// Counts posts of the event given to Listen. It hears nothing from before that call, so the tests
// attach it ahead of the zone entry or kill that they watch.
class EventCount : public Component {
public:
    void Listen(EventID id) {
        RegisterListener(this, id, [this](Component*, const EventParam&) { count += 1; });
    }
    int count = 0;
};

// A wall 0.5 wide and 4 high at x. The same x becomes a camera margin when the zone is locked, so
// zone 1's end wall at 10 gives a right margin of exactly 10.
StageWall WallAt(float x) {
    return {{}, {{x, 2.f}, {0.5f, 4.f}}};
}

StageZone MakeZone(int id, float from, bool isFinal) {
    StageZone zone;
    zone.id = id;
    zone.isFinalZone = isFinal;
    zone.wallStart = WallAt(from);
    zone.wallEnd = WallAt(from + 10.f);
    return zone;
}

// Builds three zones side by side, at x 0 to 10, 10 to 20 and 20 to 30, of which only zone 3 is
// final. The map's margins are 0 and 30, so a locked zone 1 and an opened map differ in the right
// margin.
StageMapData TwoZones() {
    StageMapData map;
    map.stageNameId = STAGE;
    map.playerSpawnPoint = {1.f, 1.f};
    map.marginLeft = {0.f, 0.f};
    map.marginRight = {30.f, 0.f};
    map.marginTop = {0.f, 10.f};
    map.marginBottom = {0.f, -1.f};
    map.enemyPrefabs = {StaticValue::ID_ENEMY_RIFLE};
    map.mainZones = {MakeZone(1, 0.f, false), MakeZone(2, 10.f, false), MakeZone(3, 20.f, true)};
    return map;
}

// The bounty of 99 is a marker. The coin test gives out shares of 10 or 1, so an entry still at 99
// is one that the sharing did not touch.
EnemySpawnData Entry(int index, int zone, bool isMain) {
    EnemySpawnData e;
    e.index = index;
    e.id = StaticValue::ID_ENEMY_RIFLE;
    e.zoneId = zone;
    e.isMainUnit = isMain;
    e.bounty = 99;
    return e;
}

// Fixture for the stage's rules alone. Its SetUp registers no templates; tests make bare enemies
// and report their deaths as events, and Start collects the stage's results in reports and
// lastRewards.
class StageFlowTest : public GameTest {
protected:
    void SetUp() override {
        StaticValue::RegisterLayers();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {STAGE, Difficulty::Normal};
        Random::Game().Seed(3);
        MapDataCache::Clear();
        StageRig::ResetMargins();
        // The HUD is a member of the fixture and is handed over by address. TearDown sets it back
        // to null, or the global pointer would outlast the object.
        IngameHud::Set(&hud);
    }
    void TearDown() override {
        IngameHud::Set(nullptr);
        MapDataCache::Clear();
    }

    // A stage table with one record: its coin drop, completion coins and first-time list.
    void StageTable(int coinDrop, std::vector<RewardData> firstTime) {
        StaticCampaignStageData record;
        record.stageNameId = STAGE;
        // One value for each difficulty. Normal takes the first, which is why the coin test
        // expects a CoinCompleteStage of 7.
        record.coinCompleteStage = {7, 8, 9};
        record.rewards.Insert(Difficulty::Normal, {RewardData{RewardType::Coin, coinDrop}});
        record.firstTimeRewards.Insert(Difficulty::Normal, std::move(firstTime));
        auto table = std::make_shared<_StaticCampaignStageData>();
        table->stages.push_back(record);
        GameData::staticCampaignStageData = table;
    }

    // The game controller with the campaign mode on `map`, its layout given.
    CampaignModeController* Start(StageMapData map, std::optional<MapData> layout = std::nullopt) {
        // The layout must be in the cache before SelectMode loads the stage. Passing none differs
        // from passing an empty MapData: the first caches nothing, the second caches a layout
        // without enemies.
        if (layout) MapDataCache::Put(STAGE, *layout);
        GameObject* root = GameObject::Create("GameController");
        game = root->AddComponent<GameController>();
        auto* campaign =
            GameObject::Create("Campaign", &root->transform())->AddComponent<CampaignModeController>();
        campaign->stageMapSource = [map](const std::string&) -> Result<StageMapData> { return map; };
        // Reports are appended and not overwritten, so a stage that paid twice would show as a
        // second entry. lastRewards keeps only the latest payout.
        campaign->onResult = [this](const StageReport& report, const std::vector<RewardData>& rewards) {
            reports.push_back(report);
            lastRewards = rewards;
        };
        game->modeControllerWrapper.campaignModeController = campaign;
        game->SelectMode(GameMode::Campaign);
        return campaign;
    }

    // An enemy of the zone, as the map hears of its death.
    BaseEnemy* Enemy(int zone, bool isMain) {
        // A bare enemy with just the two fields the zone count depends on. It is not part of the
        // layout, so creating it raises no count; only its reported death lowers one.
        auto* enemy = GameObject::Create("enemy")->AddComponent<BaseEnemy>();
        enemy->zoneId = zone;
        enemy->isMainUnit = isMain;
        return enemy;
    }
    // Posts the death without harming or destroying the enemy. The map works from the zone and
    // main-unit flag carried by the event's unit, so this is enough to move the zone flow.
    void Kill(BaseEnemy* enemy) {
        const UnitDieData data{Ref<BaseUnit>(enemy), AttackData{}, false};
        EventDispatcher::Instance().PostEvent(EventID::UnitDie, nullptr, data);
    }

    TimeHud hud;
    GameController* game = nullptr;
    std::vector<StageReport> reports;
    std::vector<RewardData> lastRewards;
};

// ------------------------------------------------------------ coins

TEST_F(StageFlowTest, ComboBonusFollowsTheTable) {
    // The counts 10, 20 and 25 pay 5, 25 and 35, and those between them pay nothing. Past 25 each
    // kill pays one coin, so 26 and 30 both give 1.
    const std::pair<int, int> cases[] = {{9, 0},  {10, 5},  {11, 0}, {19, 0}, {20, 25},
                                         {24, 0}, {25, 35}, {26, 1}, {30, 1}};
    for (auto [count, bonus] : cases) EXPECT_EQ(CampaignModeController::ComboBonus(count), bonus) << count;
    // A run to 30 pays the milestones and one coin for each of 26..30.
    auto* campaign = GameObject::Create("c")->AddComponent<CampaignModeController>();
    for (int count = 1; count <= 30; ++count) campaign->OnGetComboKill(count);
    EXPECT_EQ(campaign->coinBonusComboKill, 5 + 25 + 35 + 5);
    EXPECT_EQ(campaign->highestComboKill, 30);
}

TEST_F(StageFlowTest, CoinPickUpsTruncateAndTheBonusRoundsHalfToEven) {
    auto* campaign = GameObject::Create("c")->AddComponent<CampaignModeController>();
    // A pick-up of 2.9 coins adds 2, as the fraction is cut off. The health drop goes through the
    // same method and must leave the coins alone.
    campaign->OnGetItemDrop({ItemDropType::Coin, 2.9f, 100.f});
    campaign->OnGetItemDrop({ItemDropType::Health, 50.f, 100.f});
    EXPECT_EQ(campaign->coinCollected, 2);
    campaign->coinCollected = 21;
    // The argument is a percentage of the coins held: 50 percent of 21 is 10.5, which makes 31.5
    // before rounding.
    campaign->OnBonusCoinCollected(50.f);
    EXPECT_EQ(campaign->coinCollected, 32);  // 31.5 to even
}

// ------------------------------------------------------------ rewards and the end

TEST_F(StageFlowTest, WinRewardsFirstClearReplayAndPractice) {
    // Two coin entries are listed on purpose. The 40 earned coins are added to both, giving 140
    // and 45, while the gem entry passes through unchanged.
    StageTable(10, {{RewardType::Gem, 3}, {RewardType::Coin, 100}, {RewardType::Coin, 5}});
    const auto first = CampaignModeController::WinRewards(STAGE, Difficulty::Normal, 40, false);
    EXPECT_EQ(first, (std::vector<RewardData>{
                         {RewardType::Gem, 3}, {RewardType::Coin, 140}, {RewardType::Coin, 45}}));
    // The table keeps its own numbers.
    EXPECT_EQ(GameData::staticCampaignStageData->GetFirstTimeRewards(STAGE, Difficulty::Normal)->at(1).value,
              100);
    // The last argument says whether the stage was passed before. With true the first-time list
    // drops out and only the earned coins are paid; a practice stage pays the same way even with
    // false.
    EXPECT_EQ(CampaignModeController::WinRewards(STAGE, Difficulty::Normal, 40, true),
              (std::vector<RewardData>{{RewardType::Coin, 40}}));
    EXPECT_TRUE(CampaignModeController::IsPracticeStage("0.1"));
    EXPECT_EQ(CampaignModeController::WinRewards("0.1", Difficulty::Normal, 12, false),
              (std::vector<RewardData>{{RewardType::Coin, 12}}));
}

TEST_F(StageFlowTest, PracticeStageLevelRisesWithDifficulty) {
    // Practice stages count from level 1, to which Hard adds 2 and Crazy adds 7. StageLevel reads
    // the current stage, so no stage has to be started here.
    const std::pair<Difficulty, int> cases[] = {
        {Difficulty::Normal, 1}, {Difficulty::Hard, 3}, {Difficulty::Crazy, 8}};
    for (auto [difficulty, level] : cases) {
        GameData::currentStage = {"0.1", difficulty};
        EXPECT_EQ(CampaignModeController::StageLevel(), level);
    }
}

TEST_F(StageFlowTest, TheStageEndsAndPaysOnceWhateverPostsGameEnd) {
    CampaignModeController* campaign = Start(TwoZones());
    campaign->coinCollected = 4;
    // The first post decides the result. Two more wins and a late loss follow, and neither a
    // second payout nor a changed outcome may come of them.
    for (int i = 0; i < 3; ++i) EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, true);
    EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].won);
    EXPECT_EQ(campaign->coinTotal, 4);
    EXPECT_EQ(lastRewards, (std::vector<RewardData>{{RewardType::Coin, 4}}));
}

TEST_F(StageFlowTest, AnUnknownModeLeavesNothingToRun) {
    GameObject* root = GameObject::Create("GameController");
    game = root->AddComponent<GameController>();
    auto* campaign =
        GameObject::Create("Campaign", &root->transform())->AddComponent<CampaignModeController>();
    game->modeControllerWrapper.campaignModeController = campaign;
    // A value outside the two modes the tests use, so no controller gets picked. The queries must
    // then give an empty result, and pausing, resuming and running frames must cope with there
    // being no mode.
    game->SelectMode(static_cast<GameMode>(7));
    EXPECT_EQ(game->modeController.Get(), nullptr);
    EXPECT_EQ(game->GetEnemyPrefab(StaticValue::ID_ENEMY_RIFLE), "");
    EXPECT_EQ(game->CampaignMap(), nullptr);
    game->PauseGame();
    game->ResumeGame();
    Frames(3);
}

TEST_F(StageFlowTest, RoundTimerShowsZeroFirstAndStandsWhilePaused) {
    CampaignModeController* campaign = Start(TwoZones());
    game->IsPaused = false;
    campaign->StartGame();
    // The 0.05 carries the clock just past its third tick. Each tick shows the time before it is
    // raised, so the HUD has seen 0, 1 and 2 while PlayTime already stands at 3.
    Seconds(3.05);
    EXPECT_EQ(hud.shown, (std::vector<int>{0, 1, 2}));
    game->IsPaused = true;
    Seconds(2.05);
    EXPECT_EQ(hud.shown.size(), 3u);
    EXPECT_EQ(game->PlayTime, 3);
}

// ------------------------------------------------------------ zones

TEST_F(StageFlowTest, ZoneFlowClearsEmptyZonesOnEntryAndCountsKillsPerZone) {
    MapData layout;
    // One main unit in zone 1 and two in zone 2, so that a kill counted in the wrong zone, or
    // counted twice, changes a number checked below.
    layout.enemyData = {Entry(0, 1, true), Entry(1, 2, true), Entry(2, 2, true)};
    Start(TwoZones(), layout);
    Map* map = game->CampaignMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->remainingMainUnit, 1);
    EXPECT_EQ(StageRig::Margins().left, 0.f);
    EXPECT_EQ(StageRig::Margins().right, 10.f);  // zone 1 locked between its walls

    map->Init();  // a second call changes nothing: each kill still counts once
    // A kill of zone 2 while in zone 1 lowers zone 2 only.
    Kill(Enemy(2, true));
    EXPECT_EQ(map->mainEnemies[2], 1);
    EXPECT_EQ(map->remainingMainUnit, 1);
    // One kill, one count: the map hears each death once.
    Kill(Enemy(1, true));
    EXPECT_EQ(map->remainingMainUnit, 0);
    // The last main unit of zone 1 opens its end wall. The right margin goes to the map's 30 and
    // not to zone 2's wall at 20, because zone 2 has not been entered yet.
    EXPECT_FALSE(map->mainZones[0]->wallEnd->gameObject()->activeSelf());
    EXPECT_EQ(StageRig::Margins().right, 30.f);

    EventDispatcher::Instance().PostEvent(EventID::EnterZone, nullptr, 2);
    // Zone 2 began with two main units and lost one while the player was still in zone 1. Entering
    // takes over the count already lowered, so one remains.
    EXPECT_EQ(map->remainingMainUnit, 1);
    EXPECT_EQ(map->passedZones, (std::vector<int>{1}));
}

TEST_F(StageFlowTest, FinalZoneClearedByAKillSlowsTimeThenFinishes) {
    StageMapData data = TwoZones();
    MapData layout;
    // The only main unit is in zone 3, which leaves zones 1 and 2 empty. The walk through them
    // must not count as the end of the stage.
    layout.enemyData = {Entry(0, 3, true)};
    Start(data, layout);
    auto* finished = GameObject::Create("log")->AddComponent<EventCount>();
    finished->Listen(EventID::FinishStage);
    Map* map = game->CampaignMap();
    EventDispatcher::Instance().PostEvent(EventID::EnterZone, nullptr, 2);
    EXPECT_EQ(finished->count, 0);  // zone 2 is empty: cleared, not the end
    EventDispatcher::Instance().PostEvent(EventID::EnterZone, nullptr, 3);
    Kill(Enemy(3, true));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // The finish has to fall between 3.3 and 3.7 seconds after the kill. Checking both sides shows
    // that it waits for the slow motion and also that it does come, with the time scale back at 1.
    Seconds(3.3);
    EXPECT_EQ(finished->count, 0);
    Seconds(0.4);
    EXPECT_EQ(finished->count, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(map->mainZones[2]->wallEnd->gameObject()->activeSelf());  // the final zone stays closed
}

TEST_F(StageFlowTest, FinalZoneWithoutMainUnitsFinishesOnEntry) {
    std::vector<int> cleared;
    std::vector<StageReport> heard;
    // The listener is held statically while its lambdas refer to the vectors of this test. The
    // empty listener set at the end drops those references before the vectors go.
    StageReports::SetListener(
        {[&](const StageReport& r) { heard.push_back(r); }, [&](int id) { cleared.push_back(id); }});
    Start(TwoZones(), MapData{});
    auto* finished = GameObject::Create("log")->AddComponent<EventCount>();
    finished->Listen(EventID::FinishStage);
    EventDispatcher::Instance().PostEvent(EventID::EnterZone, nullptr, 3);
    EXPECT_EQ(finished->count, 1);
    // With no soldier to play his victory, the stage ends a moment later, won.
    Seconds(1.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].won);
    // The bot's hooks: the zone cleared (zone 1 was open from the start), then the one result.
    EXPECT_EQ(cleared, (std::vector<int>{3}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].stage, STAGE);
    StageReports::SetListener({});
}

TEST_F(StageFlowTest, AutoAimMarkerAppearsThenGlides) {
    Start(TwoZones());
    GameObject* marker = GameObject::Create("marker");
    // Hidden at first, because ShowAutoAim treats a hidden marker differently: it puts it straight
    // on the target, here x = 4.
    marker->SetActive(false);
    game->autoAimIcon = marker;
    game->ShowAutoAim({4.f, 1.f});
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform().position(), (Vec2{4.f, 1.f}));
    Frames(1);
    game->ShowAutoAim({14.f, 1.f});
    // Once visible, the marker only moves towards the target. From 4 to 14 it covers 10 times the
    // frame's time, so a frame of 0.02 seconds would bring it to x = 4.2.
    EXPECT_NEAR(marker->transform().position().x, 4.f + 10.f * Time::deltaTime(), 1e-4f);
    game->HideAutoAim();
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(StageFlowTest, CoinSharesGoToMainUnitsAndSeventyPercent) {
    struct Case {
        int budget;
        int coin;
    };
    // Seven of the ten entries carry coins. A budget of 70 gives each of them 10; a budget of 3
    // would divide to 0, and each still gets 1.
    for (Case c : {Case{70, 10}, Case{3, 1}}) {
        MapDataCache::Clear();
        StageTable(c.budget, {});
        MapData layout;
        for (int i = 0; i < 10; ++i) layout.enemyData.push_back(Entry(i, 1, i < 2));
        MapDataCache::Put(STAGE, layout);
        auto* map = GameObject::Create("map")->AddComponent<Map>();
        map->layout = TwoZones();
        // The shares are written into the loaded entries, so LoadMapData has to come before
        // SetCoinDrop. The map stands alone here, without a controller, so nothing else works on
        // those entries.
        map->LoadMapData();
        map->SetCoinDrop();
        int carriers = 0, kept = 0;
        for (const EnemySpawnData& e : map->mapData.enemyData) {
            if (e.bounty == c.coin) carriers += 1;
            if (e.bounty == 99) kept += 1;
        }
        EXPECT_EQ(carriers, 7) << c.budget;
        EXPECT_EQ(kept, 3) << c.budget;
        // Entries 0 and 1 are the main units and must be among the seven. Which five of the others
        // get a share is left open, so only their number is checked.
        EXPECT_EQ(map->mapData.enemyData[0].bounty, c.coin);
        EXPECT_EQ(map->mapData.enemyData[1].bounty, c.coin);
        EXPECT_EQ(map->CoinCompleteStage, 7);
        // The cached layout is untouched: a replay starts from the file's bounties.
        for (const EnemySpawnData& e : MapDataCache::Get(STAGE)->enemyData) EXPECT_EQ(e.bounty, 99);
    }
}

TEST_F(StageFlowTest, BadIndicesAndZonesFromTheFileAreSkipped) {
    StageTable(70, {});
    MapData layout;
    // The indices 57 and -3 lie outside this list of four, and zone 42 is not on the map. Zone 1
    // is left with a single main unit from the first entry.
    layout.enemyData = {Entry(0, 1, true), Entry(57, 1, false), Entry(-3, 1, false), Entry(3, 42, true)};
    Start(TwoZones(), layout);
    Map* map = game->CampaignMap();
    ASSERT_NE(map, nullptr);
    // Uses count and not the index operator, which would insert zone 42 into the map by asking for
    // it.
    EXPECT_EQ(map->mainEnemies.count(42), 0u);
    EXPECT_EQ(map->mainEnemies[1], 1);
    // Shares went to the entries that exist, none past the list.
    EXPECT_EQ(map->mapData.enemyData.size(), 4u);
}

// ------------------------------------------------------------ trigger points

class TriggerTest : public StageFlowTest {
protected:
    // A body tagged as `tag` whose collider touches the trigger on the next steps.
    void Touch(Collider2D& trigger, const char* tag) {
        // The body is placed right on the trigger and given three frames for the contact to be
        // reported. It is then destroyed and one more frame run, so a following touch starts with
        // nothing left on the sensor.
        GameObject* body = GameObject::Create("toucher");
        body->SetTag(tag);
        body->transform().SetPosition(trigger.transform().position());
        body->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        body->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        Frames(3);
        GameObject::Destroy(body);
        Frames(1);
    }
    // Gives the object a static body and a trigger collider of 1 by 1. The tests call it before
    // adding the trigger component, and use the returned collider both for its col field and for
    // Touch.
    Collider2D* Sensor(GameObject* object) {
        object->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize({1.f, 1.f});
        box->SetTrigger(true);
        return box;
    }
};

TEST_F(TriggerTest, LockType2IsSpentOnlyByThePlayer) {
    GameObject* object = GameObject::Create("lock");
    Collider2D* sensor = Sensor(object);
    auto* lock = object->AddComponent<TriggerLockType2>();
    lock->col = sensor;
    lock->cameraMarginPoint = {12.f, 0.f};
    GameObject* shown = GameObject::Create("shown");
    shown->SetActive(false);
    lock->objShow = {shown};
    Frames(1);
    // The enemy goes first on purpose: its touch must leave the sensor usable, or the player's
    // touch after it could not lock the margin at 12 and show the object.
    Touch(*sensor, StaticValue::TAG_ENEMY);
    EXPECT_TRUE(sensor->enabled());
    EXPECT_FALSE(shown->activeSelf());
    Touch(*sensor, StaticValue::TAG_PLAYER);
    EXPECT_FALSE(sensor->enabled());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(StageRig::Margins().left, 12.f);
}

TEST_F(TriggerTest, AutoSpawnSwitchSetsTheSidePermission) {
    CampaignModeController* campaign = Start(TwoZones());
    for (bool on : {true, false}) {
        // A switch turns itself off once used, so each pass needs a new one. The second pass then
        // has to clear the permission that the first has set.
        GameObject* object = GameObject::Create("switch");
        Collider2D* sensor = Sensor(object);
        object->AddComponent<TriggerPointActiveAutoSpawn>()->isActiveAutoSpawn = on;
        Frames(1);
        Touch(*sensor, StaticValue::TAG_PLAYER);
        EXPECT_EQ(campaign->IsAllowSpawnSideEnemy, on);
        EXPECT_FALSE(object->activeSelf());
    }
}

TEST_F(StageFlowTest, HelicopterAndBossLevelsFollowTheDifficulty) {
    struct Case {
        int normal;
        GameMode mode;
        Difficulty difficulty;
        int level;
    };
    // Hard adds 2 and Crazy adds 7, within limits of 1 and 20: 15 on Crazy would be 22 and becomes
    // 20, and 0 becomes 1. In survival the difficulty adds nothing, so 5 stays 5.
    const Case cases[] = {
        {5, GameMode::Campaign, Difficulty::Normal, 5}, {5, GameMode::Campaign, Difficulty::Hard, 7},
        {5, GameMode::Campaign, Difficulty::Crazy, 12}, {15, GameMode::Campaign, Difficulty::Crazy, 20},
        {5, GameMode::Survival, Difficulty::Crazy, 5},  {0, GameMode::Campaign, Difficulty::Normal, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TriggerPointHelicopter::Level(c.normal, c.mode, c.difficulty), c.level) << c.normal;
        EXPECT_EQ(TriggerPointBoss::Level(c.normal, c.mode, c.difficulty), c.level) << c.normal;
    }
}

TEST_F(StageFlowTest, SideSpawningDoesNothingInSurvival) {
    StageMapData data = TwoZones();
    data.enemyAutoSpawnPrefabs = {StaticValue::ID_ENEMY_RIFLE};
    Start(data);
    // Switched only after Start, so that a campaign controller exists to be called. The side-spawn
    // list is filled, so an unchanged unit count is due to the mode and not to an empty list.
    GameData::mode = GameMode::Survival;
    const size_t before = UnitRegistry::Instance().Count();
    game->campaignModeController()->SpawnEnemyFromSide({3.f, 1.f});
    EXPECT_EQ(UnitRegistry::Instance().Count(), before);
}

TEST_F(StageFlowTest, PauseDuringSlowMotionHoldsZeroAndResumesAtTheSlowScale) {
    Start(TwoZones());
    game->IsPaused = false;
    game->IsGameStarted = true;
    StageRig::ShowSlowMotion(3.f, [] {});
    game->OnApplicationPause(true);
    EXPECT_TRUE(game->IsPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    Seconds(4.0);  // held: the slow motion does not run out meanwhile
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    game->ResumeGame();
    // Resuming must return to the scale that was in force before the pause, 0.2, and not to 1. The
    // slow motion then still has its 3 seconds to run, which the 3.1 below cover.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Seconds(3.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // A hold the stage made itself (death, the end) is not the menu's to lift.
    game->IsPaused = true;
    game->ResumeGame();
    EXPECT_TRUE(game->IsPaused);
}

// Dying holds the stage: the clock stands and the pause key does nothing over
// the revive offer or the lose screen; a revive lets the stage go again.
TEST_F(StageFlowTest, ADeathHoldsTheStageUntilARevive) {
    Start(TwoZones());
    game->IsPaused = false;
    game->IsGameStarted = true;
    // Both kinds of revive run on the same stage, one after the other. The second death therefore
    // also shows that the first revive left the stage in a state that can be held again.
    for (EventID revive : {EventID::ReviveByGem, EventID::ReviveByAds}) {
        SCOPED_TRACE(static_cast<int>(revive));
        PostEvent(game, EventID::PlayerDie);
        EXPECT_TRUE(game->IsPaused);
        // IsPaused is already true from the death, so it cannot show whether a menu pause came on
        // top. IsPausedByMenu tells the two apart and must stay false.
        game->OnApplicationPause(true);
        EXPECT_FALSE(game->IsPausedByMenu()) << "no pause menu over a death";
        PostEvent(game, revive);
        EXPECT_FALSE(game->IsPaused);
    }
}

}  // namespace
}  // namespace zivad::test
