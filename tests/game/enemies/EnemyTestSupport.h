/*
 * Gives enemy tests a whole enemy built in code, so they need no game data files. EnemyTest::SetUp
 * registers the builder as a prefab and installs the recorders. Spawn then takes an enemy through
 * the real pool, activates it and adds it to UnitRegistry, while Player does the same registration
 * for a target. What a death sets off comes back two ways: events arrive in the log through
 * listeners, and HUD, camera and drop calls arrive in the recorders. Those recorders are members
 * of the fixture, so TearDown has to take them out of the globals before the fixture goes.
 */
#pragma once
// A small enemy kind for the enemy-base suites: a box on legs with a
// one-bone skeleton (idle, move, run, shoot, aim and two deaths), its two
// sensors and its probe points, standing on a strip of ground; a player
// dummy it can find; and recorders for the events, drops, HUD and camera
// calls a death makes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyDropHandler.h"
#include "game/enemies/EnemyPool.h"
#include "game/enemies/EnemySensor.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {

inline constexpr const char* TEST_ENEMY = "TestEnemy";
inline constexpr float TEST_ENEMY_HP = 10.f;
inline constexpr float TEST_FAR_RADIUS = 4.f;
inline constexpr float TEST_NEAR_RADIUS = 2.f;

// Passing its own type to PooledEnemy ties it to the pool kept for TestEnemy, the same one
// PoolCount asks about.
class TestEnemy : public PooledEnemy<TestEnemy> {
public:
    // Makes a new asset on each call instead of loading one, so a test that changes one enemy's
    // asset leaves the others alone. The level plays no part here: every level gets the same
    // numbers.
    void LoadScriptableObject() override {
        auto asset = std::make_shared<SO_BaseUnitStats>();
        asset->hp = TEST_ENEMY_HP;
        asset->damage = 1.f;
        asset->moveSpeed = 2.f;
        asset->attackTimePerSecond = 1.f;
        baseStats = asset;
    }
    // The shared building blocks only: lose a dead target, else approach.
    void Attack() override {
        if (state != EnemyState::Attack) return;
        // Tested before the approach, because GetCloseToTarget is only meant to run with a living
        // target. Leaving through CancelCombat ends the fight instead of waiting in it.
        if (!target || target->isDead) {
            CancelCombat();
            return;
        }
        GetCloseToTarget();
    }
    // Counts trips to the pool over the life of the object. Activating it again does not reset the
    // count here, so compare against an earlier value when an enemy is reused.
    int stores = 0;

protected:
    // The base call does the real storing; without it the enemy would be counted but never reach
    // the pool.
    void StoreInPool() override {
        ++stores;
        PooledEnemy<TestEnemy>::StoreInPool();
    }
};

// Parsed once and shared by every test enemy through the static. The three skins differ only in
// colour, and the animation, skin and event names here must match the strings BuildTestEnemy
// assigns.
inline std::shared_ptr<const SkeletonData> TestEnemySkeleton() {
    static std::shared_ptr<const SkeletonData> data = [] {
        auto parsed = SkeletonData::Parse(Json::parse(R"({
          "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 0.6}],
          "slots": [{"name": "torso", "bone": "root", "attachment": "box"}],
          "skins": {
            "default": {"torso": {"box": {"type": "rectangle", "y": 0.5, "width": 0.5, "height": 1, "color": "808080"}}},
            "desert": {"torso": {"box": {"type": "rectangle", "y": 0.5, "width": 0.5, "height": 1, "color": "c0a060"}}},
            "lab": {"torso": {"box": {"type": "rectangle", "y": 0.5, "width": 0.5, "height": 1, "color": "607080"}}}
          },
          "events": {"shoot": {}},
          "animations": {
            "idle": {"duration": 1}, "move": {"duration": 1}, "run": {"duration": 1},
            "aim": {"duration": 0.2}, "die": {"duration": 0.5}, "die_back": {"duration": 0.5},
            "shoot": {"duration": 0.3, "events": [{"time": 0.1, "name": "shoot"}]}
          }})"),
                                          "test enemy skeleton");
        // A function that returns a value cannot use ASSERT, so a bad parse is reported here and
        // yields null. The static keeps that null, and later calls return it without reporting
        // again.
        EXPECT_TRUE(parsed) << parsed.error();
        return parsed ? *parsed : nullptr;
    }();
    return data;
}

inline void BuildTestEnemy(GameObject& root) {
    root.SetTag(StaticValue::TAG_ENEMY);
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetFreezeRotation(true);
    auto* enemy = root.AddComponent<TestEnemy>();
    enemy->prefabName = TEST_ENEMY;
    enemy->skeletonAnimation = root.AddComponent<SkeletonAnimation>(TestEnemySkeleton());
    enemy->idle = "idle";
    enemy->move = "move";
    enemy->moveFast = "run";
    enemy->shoot = "shoot";
    enemy->aim = "aim";
    // This is the name of the event inside the animation, not the animation itself, though both
    // are spelled the same. It comes 0.1 s into the 0.3 s shoot animation.
    enemy->eventShoot = "shoot";
    enemy->dieAnimationNames = {"die", "die_back"};
    enemy->defaultSkin = "default";
    enemy->skinMap1 = "desert";
    enemy->skinMap2 = "lab";
    enemy->moveForce = {1.f, 0.f};
    enemy->jumpForce = {0.f, 4.f};
    // Ground and obstacles both count as something in the way, but only the obstacle layer is
    // looked at for jumping. A Wall() is therefore in both masks and a Ground() strip only in the
    // first.
    enemy->layerMaskCheckObstacle = StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
    enemy->layerMaskCheckJump = StaticValue::LAYER_OBSTACLE.Mask();

    GameObject* foot = GameObject::Create("foot", &root.transform());
    // The solid box that carries the enemy. It reaches 0.1 below the root, so Spawn's default
    // height of 0.1 puts its underside exactly on ground whose top is 0.
    foot->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.2f});
    enemy->footCollider = foot->GetComponent<BoxCollider2D>();
    GameObject* hitBox = GameObject::Create("body", &root.transform());
    hitBox->transform().SetLocalPosition({0.f, 0.6f});
    auto* box = hitBox->AddComponent<BoxCollider2D>();
    // Centred 0.6 up and 1 high, it covers 0.1 to 1.1 above the root and starts where the foot box
    // ends. Being a trigger, it can be hit without pushing anything.
    box->SetSize({0.5f, 1.f});
    box->SetTrigger(true);
    enemy->bodyCollider = box;
    enemy->bodyCenterPoint = &hitBox->transform();

    GameObject* points = GameObject::Create("points", &root.transform());
    enemy->groupTransformPoints = points;
    GameObject* front = GameObject::Create("front", &points->transform());
    // Just outside the body, whose half width is 0.25, and a little above the feet. The ground
    // probe below sits further out and lower: with the root at 0.1 it is at -0.2, inside a strip
    // whose top is 0, and it finds nothing once past the edge.
    front->transform().SetLocalPosition({0.3f, 0.05f});
    enemy->frontCheckPoint = front;
    GameObject* ground = GameObject::Create("ground check", &points->transform());
    ground->transform().SetLocalPosition({0.45f, -0.3f});
    enemy->groundCheckPoint = ground;

    for (float radius : {TEST_FAR_RADIUS, TEST_NEAR_RADIUS}) {
        GameObject* sensor =
            GameObject::Create(radius == TEST_FAR_RADIUS ? "far" : "near", &root.transform());
        auto* circle = sensor->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetTrigger(true);
        // Comparing floats with == is exact here, since radius is a copy of one of the two
        // constants. The constants must stay different, or both sensors would become far ones.
        if (radius == TEST_FAR_RADIUS)
            enemy->farSensor = sensor->AddComponent<FarSensor>();
        else
            enemy->nearSensor = sensor->AddComponent<NearSensor>();
    }
    GameObject* stars = GameObject::Create("stun stars", &root.transform());
    enemy->effectStun = stars;
    GameObject* barFrame = GameObject::Create("bar", &root.transform());
    auto* bar = GameObject::Create("fill", &barFrame->transform())->AddComponent<SpriteRenderer>();
    bar->size = {1.f, 0.1f};
    enemy->healthBar = bar;
}

// Serves as the soldier in Player() and, unregistered and untagged, as the component that owns the
// listeners in SetUp.
class PlayerDummy : public BaseUnit {};

struct EventLog {
    std::vector<UnitDieData> deaths;
    int criticals = 0;
    std::vector<float> finishStage;
    int bossSurvivalDie = 0;
    std::vector<int> finalBossDie;
};

class HudRecorder : public IngameHud {
public:
    void ActiveIngameUI(bool isActive) override { shown.push_back(isActive); }
    std::vector<bool> shown;
};

class CameraRecorder : public StageCameraDriver {
public:
    void SetSlowMotion(float duration) override { slowMotions.push_back(duration); }
    void SetGrayScaleEffect(bool) override {}
    void ResetCameraToPlayer() override {}
    std::vector<float> slowMotions;
};

// Each call adds one entry to both vectors, so spawned[i] are the drops of from[i]. The drops are
// copied because a span does not own what it points at.
class DropRecorder : public EnemyDropHandler {
public:
    void SpawnItemDrops(std::span<const ItemDropData> drops, Vec2, BaseUnit* enemy) override {
        spawned.emplace_back(drops.begin(), drops.end());
        from.push_back(enemy);
    }
    std::vector<std::vector<ItemDropData>> spawned;
    std::vector<BaseUnit*> from;
};

class EnemyTest : public GameTest {
protected:
    void SetUp() override {
        // Has to come before anything reads a LAYER_ value, which the prefab builder, Ground and
        // Wall all do.
        StaticValue::RegisterLayers();
        if (!Prefabs::Has(TEST_ENEMY)) Prefabs::Register(TEST_ENEMY, BuildTestEnemy);
        UnitRegistry::Instance();
        PoolingController::Instance();
        IngameHud::Set(&hud);
        StageCamera::SetDriver(&camera);
        EnemyDropHandler::Set(&drops);
        GameObject* listener = GameObject::Create("event log");
        auto* owner = listener->AddComponent<PlayerDummy>();
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener<UnitDieData>(
            EventID::UnitDie, owner, [this](Component*, const UnitDieData& d) { log.deaths.push_back(d); });
        bus.RegisterListener(EventID::GetCriticalHit, owner,
                             [this](Component*, const EventParam&) { ++log.criticals; });
        bus.RegisterListener<float>(EventID::FinishStage, owner,
                                    [this](Component*, const float& v) { log.finishStage.push_back(v); });
        bus.RegisterListener(EventID::BossSurvivalDie, owner,
                             [this](Component*, const EventParam&) { ++log.bossSurvivalDie; });
        bus.RegisterListener<int>(EventID::FinalBossDie, owner,
                                  [this](Component*, const int& v) { log.finalBossDie.push_back(v); });
    }
    // Runs while the recorders still exist, so no global is left pointing at a destroyed fixture.
    // Seeding the shared generator again keeps one test's draws from changing the next.
    void TearDown() override {
        IngameHud::Set(nullptr);
        StageCamera::SetDriver(nullptr);
        EnemyDropHandler::Set(nullptr);
        Random::Game().Seed(1);
    }

    // A strip of ground from x0 to x1 with its top at y = top.
    GameObject* Ground(float x0 = -20.f, float x1 = 20.f, float top = 0.f) {
        GameObject* g = GameObject::Create("ground");
        g->SetLayer(StaticValue::LAYER_GROUND);
        // The strip is 1 thick, so its centre lies half a unit under the top. The defaults give a
        // centre of (0, -0.5) and a width of 40.
        g->transform().SetPosition({(x0 + x1) / 2.f, top - 0.5f});
        g->AddComponent<BoxCollider2D>()->SetSize({x1 - x0, 1.f});
        return g;
    }
    // Two units high, standing on y = bottom.
    GameObject* Wall(float x, float bottom = 0.f) {
        GameObject* w = GameObject::Create("wall");
        w->SetLayer(StaticValue::LAYER_OBSTACLE);
        w->transform().SetPosition({x, bottom + 1.f});
        w->AddComponent<BoxCollider2D>()->SetSize({0.5f, 2.f});
        return w;
    }

    TestEnemy* Spawn(Vec2 at = {0.f, 0.1f}, int level = 1) {
        auto* made = EnemyPool::Take<TestEnemy>(TEST_ENEMY);
        EXPECT_NE(made, nullptr);
        made->Active(StaticValue::ID_ENEMY_RIFLE, level, at);
        UnitRegistry::Instance().AddUnit(made->gameObject(), made);
        return made;
    }

    PlayerDummy* Player(Vec2 at) {
        GameObject* object = GameObject::Create("soldier");
        object->SetTag(StaticValue::TAG_PLAYER);
        object->transform().SetPosition(at);
        // Kinematic, so neither gravity nor a push moves it from where the test put it. Its hp is
        // set by hand below because Active is not called on it.
        object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        object->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* unit = object->AddComponent<PlayerDummy>();
        unit->stats.hp = unit->stats.maxHp = 10.f;
        UnitRegistry::Instance().AddUnit(object, unit);
        UnitRegistry::Instance().SetPlayer(unit);
        return unit;
    }

    static size_t PoolCount() { return PoolingController::Instance().Pool<TestEnemy>().Count(); }

    EventLog log;
    HudRecorder hud;
    CameraRecorder camera;
    DropRecorder drops;
};

}  // namespace zivad::test
