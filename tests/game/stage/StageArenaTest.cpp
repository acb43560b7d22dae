// The stage with real templates: the jet entry, the trigger points that
// release enemies, the end of the stage clearing the enemies, and the
// "GamePlay" scene on the practice stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/core/AttackData.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticTables.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyBomber.h"
#include "game/enemies/EnemyHelicopter.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/weapons/EnemyWeaponTemplates.h"
#include "game/profile/MapUtils.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/soldier/Zivad.h"
#include "game/soldier/ZivadTemplate.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/hud/UIController.h"
#include "game/stage/GamePlayScene.h"
#include "game/stage/Map.h"
#include "game/stage/StageRig.h"
#include "game/stage/WarningBoss.h"
#include "game/stage/camera/CameraFollow.h"
#include "game/stage/drops/DropTemplates.h"
#include "game/stage/triggers/TriggerPointBomber.h"
#include "game/stage/triggers/TriggerPointBoss.h"
#include "game/stage/triggers/TriggerPointHelicopter.h"
#include "game/stage/triggers/TriggerPointSpawnWaveEnemy.h"
#include "game/units/UnitRegistry.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/projectiles/ProjectileTemplates.h"

namespace zivad::test {
namespace {

using S = StaticValue;

// Counts how often the event given to Listen is posted. Listen adds to one shared total, so a test
// that needs two events told apart needs two of these components. Only posts made after Listen are
// counted, so create it before the step under test.
class Count : public Component {
public:
    void Listen(EventID id) {
        RegisterListener(this, id, [this](Component*, const EventParam&) { count += 1; });
    }
    int count = 0;
};

// Fixture on real static tables and registered templates, so enemies, weapons and the soldier come
// from their ids as in play. A test shapes a map with Flat, hands it to Start, then drives the
// stage by posting events, calling trigger points directly or letting time run.
class StageArenaTest : public GameTest {
protected:
    void SetUp() override {
        S::RegisterLayers();
        OpenProfile();
        // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs on
        // half-loaded tables. The loads stay ahead of the template registrations and the stage
        // defaults below.
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        RegisterProjectileTemplates();
        RegisterWeaponTemplates();
        RegisterEnemyWeaponTemplates();
        RegisterEnemyTemplates();
        RegisterDropTemplates();
        RegisterZivadTemplates();
        RegisterVehicleTemplates();
        SoundManager::Instance();
        EffectController::Instance();
        GameData::mode = GameMode::Campaign;
        // Flat copies this id into the map's stageNameId. A test about another stage therefore
        // sets currentStage before it builds its map and calls Start.
        GameData::currentStage = {"1.1", Difficulty::Normal};
        // A fixed seed makes the draws from the game's random source repeat from run to run, so
        // spawn spreads and picks cannot make a test pass one time and fail the next.
        Random::Game().Seed(11);
        MapDataCache::Clear();
        // The margins are reached through static calls and belong to no object of the test, so
        // what an earlier test locked has to be reset here.
        StageRig::ResetMargins();
        CreateStageCamera(4.f)->transform().SetPosition({0.f, 3.f});
        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(S::LAYER_GROUND);
        ground->transform().SetPosition({0.f, -0.5f});
        ground->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        // The box is 1 high around y = -0.5, so its top lies at y = 0, and it spans x from -100 to
        // 100. That covers Flat's margins of -20 to 60, and the tests' spawn heights of 0.2 to 1
        // lie just above it.
        ground->AddComponent<BoxCollider2D>()->SetSize({200.f, 1.f});
    }
    void TearDown() override {
        // Start stores layouts under a stage id, and several tests use "1.1". Clearing the cache
        // keeps one test's enemies out of the next; the templates go as well, since SetUp
        // registers them anew.
        MapDataCache::Clear();
        Prefabs::Clear();
    }

    // Builds a map with a single final zone, its walls at x = -10 and x = 30 inside margins of -20
    // and 60. The gap between walls and margins lets a test tell a locked area from an open map.
    // The enemy list holds rifle and knife only, which the test with an unlisted kind relies on.
    StageMapData Flat() {
        StageMapData map;
        map.stageNameId = GameData::currentStage.id;
        map.playerSpawnPoint = {0.f, 0.2f};
        map.marginLeft = {-20.f, 0.f};
        map.marginRight = {60.f, 0.f};
        map.marginTop = {0.f, 12.f};
        map.marginBottom = {0.f, -1.f};
        map.enemyPrefabs = {S::ID_ENEMY_RIFLE, S::ID_ENEMY_KNIFE};
        StageZone zone;
        zone.id = 1;
        zone.isFinalZone = true;
        zone.wallStart = {{}, {{-10.f, 2.f}, {0.5f, 4.f}}};
        zone.wallEnd = {{}, {{30.f, 2.f}, {0.5f, 4.f}}};
        map.mainZones = {zone};
        return map;
    }

    // Puts up a controller with the campaign mode as its child and selects that mode. The order
    // matters: the layout has to be cached and both stageMapSource and the wrapper's pointer set
    // before SelectMode, because the map and its first enemies are there when Start returns.
    CampaignModeController* Start(const StageMapData& map, const MapData& layout = {}) {
        MapDataCache::Put(map.stageNameId, layout);
        GameObject* root = GameObject::Create("GameController");
        game = root->AddComponent<GameController>();
        auto* campaign =
            GameObject::Create("Campaign", &root->transform())->AddComponent<CampaignModeController>();
        // The map is captured by value, so the source stays valid after the caller's local map is
        // gone. It gives back this map whatever stage name it is asked for.
        campaign->stageMapSource = [map](const std::string&) -> Result<StageMapData> { return map; };
        game->modeControllerWrapper.campaignModeController = campaign;
        game->SelectMode(GameMode::Campaign);
        return campaign;
    }

    // Gathers the enemies that take part in the stage. Finding the components is not enough, since
    // an enemy object can exist without being in the stage; IsInStage makes the difference.
    std::vector<BaseEnemy*> LiveEnemies() {
        std::vector<BaseEnemy*> found, live;
        engine.world().FindObjectsOfType<BaseEnemy>(found);
        for (BaseEnemy* e : found)
            if (e->IsInStage()) live.push_back(e);
        return live;
    }

    // Set by Start and null before it. A test that calls Start repeatedly finds the latest
    // controller here, so it destroys the old one through this pointer before the next round.
    GameController* game = nullptr;
};

TEST_F(StageArenaTest, JetEntryLandsTheSoldierAndStartsOnce) {
    StageMapData map = Flat();
    map.isZivadStartOnJet = true;
    map.jetStartPoint = Vec2{-12.f, 6.f};
    map.jetDestination = Vec2{0.f, 6.f};
    CampaignModeController* campaign = Start(map);
    // The counter is in place before SelectBoosterDone is posted, so a GameStart sent too early,
    // during the flight, would show up in the count.
    auto* started = GameObject::Create("log")->AddComponent<Count>();
    started->Listen(EventID::GameStart);
    // This event puts the soldier on the jet. Until he lands he is a child of another transform,
    // his component is disabled and IsGameStarted stays false, which the checks below read before
    // any time has run.
    EventDispatcher::Instance().PostEvent(EventID::SelectBoosterDone, nullptr);
    ASSERT_TRUE(campaign->jet);
    auto* zivad = dynamic_cast<Zivad*>(game->Player());
    ASSERT_NE(zivad, nullptr);
    EXPECT_EQ(zivad->transform().parent() != nullptr, true);
    EXPECT_FALSE(zivad->enabled());
    EXPECT_FALSE(game->IsGameStarted);
    // The jet has 12 units to cover, from x = -12 to x = 0. After 4.5 seconds the soldier must be
    // off the jet; the start of the game is checked only after the further 1.2 seconds for his
    // landing.
    Seconds(4.5);  // the flight
    EXPECT_EQ(zivad->transform().parent(), nullptr);
    Seconds(1.2);  // the landing
    EXPECT_EQ(started->count, 1);
    EXPECT_TRUE(game->IsGameStarted);
    EXPECT_TRUE(zivad->enabled());
    EXPECT_NEAR(zivad->transform().position().x, 0.f, 0.3f);
    EXPECT_TRUE(campaign->isRoundTimerRunning());
    // A second arrival report changes nothing.
    EventDispatcher::Instance().PostEvent(EventID::TransportJetDone, nullptr);
    Seconds(1.2);
    EXPECT_EQ(started->count, 1);
}

// Zone 1's enemies come with Start itself, with no EnterZone event. Three listed rifles at x = 5,
// 7 and 9 must appear and the fourth entry must not; FinishStage then empties the stage and holds
// the game.
TEST_F(StageArenaTest, ZoneEnemiesSpawnAndFinishStageClearsThem) {
    MapData layout;
    for (int i = 0; i < 3; ++i) {
        EnemySpawnData e;
        e.index = i;
        e.id = S::ID_ENEMY_RIFLE;
        e.zoneId = 1;
        e.position = {5.f + 2.f * static_cast<float>(i), 0.5f};
        e.isMainUnit = i == 0;
        layout.enemyData.push_back(e);
    }
    // Copied from entry 0, so zone, position and main-unit flag are all valid. Only the index and
    // the kind differ, which leaves the kind as the reason this entry yields no enemy.
    EnemySpawnData unknown = layout.enemyData[0];
    unknown.index = 3;
    unknown.id = S::ID_ENEMY_TANK;  // not a kind this map lists: skipped
    layout.enemyData.push_back(unknown);
    Start(Flat(), layout);
    EXPECT_EQ(LiveEnemies().size(), 3u);
    EventDispatcher::Instance().PostEvent(EventID::FinishStage, nullptr, 0.5f);
    Frames(2);
    EXPECT_TRUE(LiveEnemies().empty());
    EXPECT_TRUE(game->IsPaused);
}

// Nothing ran the side spawns before: the map's period and its switch points
// were read and never used.
TEST_F(StageArenaTest, SideSpawnsComeEveryPeriodOfPlayWhileAllowed) {
    StageMapData map = Flat();
    map.enemyAutoSpawnPrefabs = {S::ID_ENEMY_KNIFE};
    map.timeAutoSpawn = 2.f;
    map.enemyPerSpawn = 1;
    CampaignModeController* campaign = Start(map);
    // GameStart is posted directly, so the side-spawn clock starts without the booster step or a
    // landing.
    EventDispatcher::Instance().PostEvent(EventID::GameStart, nullptr);
    Frames(1);
    ASSERT_TRUE(campaign->isSideSpawnClockRunning());
    game->IsPaused = false;

    // With a period of 2 seconds, 2.5 seconds of play hold one full round. An empty stage
    // afterwards is therefore due to the missing permission and not to a wait that was too short.
    campaign->IsAllowSpawnSideEnemy = false;
    Seconds(2.5);
    EXPECT_TRUE(LiveEnemies().empty()) << "no side spawns until a trigger allows them";

    campaign->IsAllowSpawnSideEnemy = true;
    // About 2.5 seconds of play have passed, so 1.7 more cross the 4-second mark, a multiple of
    // the period. The wait alone is shorter than a period: the clock has to keep its phase while
    // spawning is not allowed.
    Seconds(1.7);
    const size_t first = LiveEnemies().size();
    EXPECT_GE(first, 1u) << "a round within the period";
    for (BaseEnemy* e : LiveEnemies()) {
        EXPECT_EQ(e->id, S::ID_ENEMY_KNIFE);
        EXPECT_FALSE(e->isMainUnit) << "side spawns never hold a zone shut";
    }
    // Four seconds would be two whole periods, so an unchanged count shows that held time does not
    // feed the clock. The 2.2 seconds after the release exceed one period and must bring a new
    // round.
    game->IsPaused = true;
    Seconds(4.0);
    EXPECT_EQ(LiveEnemies().size(), first) << "the clock stands while the game is held";
    game->IsPaused = false;
    Seconds(2.2);
    EXPECT_GT(LiveEnemies().size(), first);
}

TEST_F(StageArenaTest, PracticeStageEnemiesTakeLevelOneRaisedByDifficulty) {
    // Practice stages start from level 1 and Crazy adds 7, which gives the 8 expected below. The
    // stage has to be set before Start, because the enemy gets its level as it spawns there.
    GameData::currentStage = {"0.9", Difficulty::Crazy};
    StageMapData map = Flat();
    map.stageNameId = "0.9";
    MapData layout;
    EnemySpawnData e;
    e.id = S::ID_ENEMY_RIFLE;
    e.zoneId = 1;
    e.position = {4.f, 0.5f};
    layout.enemyData.push_back(e);
    Start(map, layout);
    const auto live = LiveEnemies();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->level, 8);
}

TEST_F(StageArenaTest, WaveSpawnsItsCountAroundTheCentreOnce) {
    Start(Flat());
    GameObject* object = GameObject::Create("wave");
    object->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    auto* wave = object->AddComponent<TriggerPointSpawnWaveEnemy>();
    // The wave's fields are filled by hand and SpawnWave is called directly, so no player has to
    // touch the collider. The layout is empty, so all six live enemies come from the wave.
    wave->totalEnemies = 6;
    wave->spawnPointCenter = {10.f, 1.f};
    wave->enemyPrefabs = {S::ID_ENEMY_RIFLE, S::ID_ENEMY_KNIFE};
    wave->col = box;
    wave->SpawnWave();
    const auto live = LiveEnemies();
    ASSERT_EQ(live.size(), 6u);
    for (BaseEnemy* e : live) {
        // Enemies may land up to 5 units to either side of the centre at x = 10; the extra 0.01
        // only takes up float rounding.
        EXPECT_NEAR(e->transform().position().x, 10.f, 5.01f);
        EXPECT_EQ(e->level, CampaignModeController::StageLevel());
        // Looking the unit up by its game object must give back this same enemy, so a wave enemy
        // is registered like one from the layout.
        EXPECT_EQ(UnitRegistry::Instance().GetUnit(e->gameObject()), e);
    }
}

TEST_F(StageArenaTest, BomberComesFromItsSide) {
    Start(Flat());
    for (bool fromLeft : {true, false}) {
        auto* trigger = GameObject::Create("bomber")->AddComponent<TriggerPointBomber>();
        trigger->isFromLeft = fromLeft;
        EnemyBomber* bomber = trigger->Release();
        ASSERT_NE(bomber, nullptr);
        EXPECT_EQ(bomber->isFromLeft, fromLeft);
        const Vec2 expected = fromLeft ? StageRig::AirSpawnLeft() : StageRig::AirSpawnRight();
        EXPECT_NEAR(bomber->transform().position().x, expected.x, 0.01f);
        // The comparison above uses StageRig's own points, so it would still hold if left and
        // right were swapped there. This check ties the left side to negative x on its own.
        EXPECT_EQ(fromLeft, bomber->transform().position().x < 0.f);
    }
}

TEST_F(StageArenaTest, HelicopterHoldsTheAreaUntilShotDown) {
    GameData::currentStage.difficulty = Difficulty::Hard;
    Start(Flat());
    Map* map = game->CampaignMap();
    ASSERT_NE(map, nullptr);
    const int before = map->remainingMainUnit;
    // Created inactive so the walls and the level can be assigned before the trigger wakes.
    // SetActive(true) below then lets it start with its walls known, and the first check finds
    // them switched off.
    GameObject* object = GameObject::Create("helicopter trigger", nullptr, false);
    auto* trigger = object->AddComponent<TriggerPointHelicopter>();
    // Makes a wall as a child of the trigger object. Its x matters twice: it places the collider,
    // and it becomes the camera margin once the area is locked.
    auto wall = [&](float x) {
        GameObject* w = GameObject::Create("wall", &object->transform());
        w->transform().SetPosition({x, 2.f});
        w->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        return static_cast<Collider2D*>(w->AddComponent<BoxCollider2D>());
    };
    trigger->wallStart = wall(2.f);
    trigger->wallEnd = wall(16.f);
    trigger->levelInNormal = 4;
    object->SetActive(true);
    EXPECT_FALSE(trigger->wallStart->gameObject()->activeSelf());
    EnemyHelicopter* helicopter = trigger->Release();
    ASSERT_NE(helicopter, nullptr);
    // Release and LockArea are called directly in place of a player's touch. The level is 4 for
    // Normal plus 2 for Hard, so 6, and the helicopter adds one main unit to the map's remaining
    // count.
    trigger->LockArea(true);
    EXPECT_EQ(helicopter->level, 6);
    EXPECT_TRUE(helicopter->isMainUnit);
    EXPECT_EQ(map->remainingMainUnit, before + 1);
    EXPECT_TRUE(trigger->wallEnd->gameObject()->activeSelf());
    EXPECT_EQ(StageRig::Margins().left, 2.f);
    EXPECT_EQ(StageRig::Margins().right, 16.f);
    // The death is only reported: the helicopter takes no damage. The event alone must take the
    // wall away and bring back the map's margins of -20 and 60, not the zone walls at -10 and 30.
    const UnitDieData death{Ref<BaseUnit>(helicopter), AttackData{}, false};
    EventDispatcher::Instance().PostEvent(EventID::UnitDie, nullptr, death);
    EXPECT_FALSE(trigger->wallEnd->gameObject()->activeSelf());
    EXPECT_EQ(StageRig::Margins().left, -20.f);
    EXPECT_EQ(StageRig::Margins().right, 60.f);
}

TEST_F(StageArenaTest, BossComesAfterTheWarningAsTheFinalBoss) {
    Start(Flat());
    GameObject* object = GameObject::Create("boss trigger");
    auto* trigger = object->AddComponent<TriggerPointBoss>();
    trigger->bossId = S::ID_ENEMY_GENERAL;  // standing in for a boss
    trigger->levelInNormal = 3;
    trigger->spawnPosition = {8.f, 0.5f};
    // Entering shows the warning first and leaves the boss reference empty. The boss must be there
    // once 2.7 seconds have passed, and at Normal difficulty its level stays at the given 3.
    trigger->OnPlayerEnter();
    EXPECT_TRUE(WarningBoss::Instance().isShowing());
    EXPECT_FALSE(trigger->boss);
    Seconds(2.7);
    ASSERT_TRUE(trigger->boss);
    EXPECT_TRUE(trigger->boss->isFinalBoss);
    EXPECT_EQ(trigger->boss->level, 3);
    EXPECT_EQ(UnitRegistry::Instance().GetUnit(trigger->boss->gameObject()), trigger->boss.Get());
}

TEST_F(StageArenaTest, WinPaysFirstClearThenReplayAndRecordsProgress) {
    const std::vector<RewardData>* table =
        GameData::staticCampaignStageData->GetFirstTimeRewards("1.1", Difficulty::Normal);
    ASSERT_NE(table, nullptr);
    // A copy, since the pointer above reads the shared table itself. The last check of the test
    // compares the two to show that adding coins to a payout leaves the table's own numbers alone.
    const std::vector<RewardData> tableBefore = *table;
    const int complete = GameData::staticCampaignStageData->GetCoinCompleteStage("1.1", Difficulty::Normal);
    // The order of the cases carries meaning. They share one profile, so the win of the first case
    // is the record that turns the second into a replay.
    struct Case {
        const char* stage;
        bool expectFirstTime;
        bool expectPassed;
    };
    // First clear, the replay of it, and a practice stage (no record, no progress).
    for (Case c : {Case{"1.1", true, true}, Case{"1.1", false, true}, Case{"0.1", false, false}}) {
        GameData::currentStage = {c.stage, Difficulty::Normal};
        StageMapData map = Flat();
        map.stageNameId = c.stage;
        CampaignModeController* campaign = Start(map);
        std::vector<RewardData> paid;
        // Holds paid by reference, so the campaign must not report after this round. The
        // controller is destroyed at the end of the loop body, while paid still exists.
        campaign->onResult = [&](const StageReport&, const std::vector<RewardData>& rewards) {
            paid = rewards;
        };
        campaign->coinCollected = 10;
        EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, true);
        // The 10 collected coins are joined by the stage's completion coins on "1.1" and by
        // nothing on the practice stage. On a first clear this total is added to the coin entries
        // of the first-time list, and its other rewards stay as they are.
        const int total = 10 + (std::string(c.stage) == "1.1" ? complete : 0);
        std::vector<RewardData> expected{{RewardType::Coin, total}};
        if (c.expectFirstTime) {
            expected = tableBefore;
            for (RewardData& r : expected)
                if (r.type == RewardType::Coin) r.value += total;
        }
        EXPECT_EQ(paid, expected) << c.stage;
        EXPECT_EQ(MapUtils::IsStagePassed(c.stage, Difficulty::Normal), c.expectPassed) << c.stage;
        // The old campaign listens for GameEnd too. It is destroyed and given a frame to go, so
        // the next round's event reaches only the new one.
        GameObject::Destroy(game->gameObject());
        Frames(1);
    }
    EXPECT_EQ(*table, tableBefore);
}

TEST_F(StageArenaTest, EnteringAZoneRemovesPassedEnemiesOutOfView) {
    StageMapData map = Flat();
    map.mainZones[0].isFinalZone = false;
    // Zone 2 starts as a copy of zone 1 and differs only in its id and in being the final zone.
    StageZone second = map.mainZones[0];
    second.id = 2;
    second.isFinalZone = true;
    map.mainZones.push_back(second);
    MapData layout;
    // Two of zone 1, one in view and one far off; a main unit of zone 2 far off.
    for (auto [x, zone] : {std::pair{3.f, 1}, std::pair{60.f, 1}, std::pair{70.f, 2}}) {
        EnemySpawnData e;
        e.index = static_cast<int>(layout.enemyData.size());
        e.id = S::ID_ENEMY_RIFLE;
        e.zoneId = zone;
        e.isMainUnit = zone == 2;
        e.position = {x, 0.5f};
        layout.enemyData.push_back(e);
    }
    CampaignModeController* campaign = Start(map, layout);
    // Start brings only zone 1's enemies. Zone 2's is created by hand, so all three stand in the
    // stage before the event, and the enemy at x = 70 shows that distance alone does not remove
    // one.
    campaign->CreateEnemyInZone(2);
    ASSERT_EQ(LiveEnemies().size(), 3u);
    EventDispatcher::Instance().PostEvent(EventID::EnterZone, nullptr, 2);
    std::vector<float> xs;
    for (BaseEnemy* e : LiveEnemies()) xs.push_back(e->transform().position().x);
    std::sort(xs.begin(), xs.end());
    // Zone 1's far one left the stage; the one in view and zone 2's stay.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], 3.f, 1.f);
    EXPECT_NEAR(xs[1], 70.f, 1.f);
}

TEST_F(StageArenaTest, InterstitialGemsStopAtTheDailyLimitAndRateAsksOncePerMap) {
    UserProfile& profile = ProfileManager::Profile();
    struct Case {
        int countBefore;
        ShowResult answer;
        int gems;
    };
    // The limit is ten paid adverts a day. At 9 the advert still pays 5 gems and the count becomes
    // 10; at 10 it pays nothing and the count stays. A skipped advert neither pays nor counts.
    const Case cases[] = {{0, ShowResult::Finished, 5},
                          {9, ShowResult::Finished, 5},
                          {10, ShowResult::Finished, 0},
                          {0, ShowResult::Skipped, 0}};
    for (const Case& c : cases) {
        GameData::currentStage = {"1.8", Difficulty::Normal};
        ASSERT_TRUE(profile.countRewardInterstitialAds.Set(c.countBefore));
        StageMapData map = Flat();
        map.stageNameId = "1.8";
        CampaignModeController* campaign = Start(map);
        // Answers at once, inside the call, so the gems are already booked when PostEvent returns
        // and no frames have to run before the check.
        campaign->showInterstitial = [&](std::function<void(ShowResult)> answer) { answer(c.answer); };
        const int before = GameData::playerResources->gem;
        EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, false);
        EXPECT_EQ(GameData::playerResources->gem - before, c.gems) << c.countBefore;
        EXPECT_EQ(profile.countRewardInterstitialAds.Get(), c.countBefore + (c.gems > 0 ? 1 : 0));
        GameObject::Destroy(game->gameObject());
        Frames(1);
    }
    // A win of "1.8" asks for a rating once; the next win does not.
    ASSERT_TRUE(profile.isShowRateMap1.Set(false));
    // The stage is still "1.8" from the cases above. The flag lives in the profile and not in the
    // campaign, so it outlasts the controller destroyed after the first win.
    for (int round = 0; round < 2; ++round) {
        StageMapData map = Flat();
        map.stageNameId = "1.8";
        Start(map);
        EventDispatcher::Instance().PostEvent(EventID::GameEnd, nullptr, true);
        EXPECT_TRUE(profile.isShowRateMap1.Get());
        GameObject::Destroy(game->gameObject());
        Frames(1);
    }
}

TEST_F(StageArenaTest, GamePlaySceneStartsThePracticeStages) {
    for (const char* stage : {"0.1", "0.2"}) {
        GameData::currentStage = {stage, Difficulty::Normal};
        engine.scenes().Register(GAMEPLAY_SCENE, BuildGamePlayScene);
        engine.scenes().LoadScene(GAMEPLAY_SCENE);
        Frames(2);
        GameController* controller = GameController::Current();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->CampaignMap(), nullptr);
        EXPECT_FALSE(controller->IsPaused);
        Seconds(7.0);  // the jet's flight and the landing, if the stage starts in the air
        EXPECT_TRUE(controller->IsGameStarted);
        EXPECT_NE(controller->Player(), nullptr);
        auto* overlay = engine.world().FindObjectOfType<StageDebugOverlay>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_NE(overlay->text()->text().find("Zone 1"), std::string::npos);
        std::vector<Collider2D*> colliders;
        engine.world().FindObjectsOfType<Collider2D>(colliders);
        // Wants both the map tag and the ground layer. The fixture's own ground has the layer but
        // is given no tag here, so it cannot stand in for ground built by the scene.
        const bool hasGround = std::any_of(colliders.begin(), colliders.end(), [](Collider2D* c) {
            return c->gameObject()->CompareTag(S::TAG_MAP) && c->gameObject()->layer() == S::LAYER_GROUND;
        });
        EXPECT_TRUE(hasGround) << stage;
        if (std::string(stage) == "0.2") {
            // The boat stage: the player is the boat, the soldier rides it.
            ASSERT_NE(controller->Player(), nullptr);
            EXPECT_TRUE(controller->Player()->IsVehicle());
            const bool hasGetOut = std::any_of(colliders.begin(), colliders.end(), [](Collider2D* c) {
                return c->gameObject()->CompareTag(S::TAG_GETOUT_VEHICLE);
            });
            EXPECT_TRUE(hasGetOut);
            // The HUD's map marker follows the boat.
            const float before = UIController::PlayerMapProgress().value_or(-1.f);
            Seconds(3.0);
            // A missing progress value counts as -1, so if the marker gives nothing after the run
            // the comparison fails instead of passing by accident.
            EXPECT_GT(UIController::PlayerMapProgress().value_or(-1.f), before + 0.01f) << "the boat's run is progress";
        }
    }
}

}  // namespace
}  // namespace zivad::test
