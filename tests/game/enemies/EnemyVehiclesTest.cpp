// The bomber, helicopter, tank and cannon tank from their templates: each
// finds a soldier, hurts it its own way, dies once and comes back out of its
// pool renewed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyTestSupport.h"
#include "EnemyWeaponTestSupport.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemyBomber.h"
#include "game/enemies/EnemyHelicopter.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/EnemyTankCannon.h"
#include "game/enemies/EnemyVehiclesTemplates.h"
#include "game/enemies/projectiles/Bomb.h"

namespace zivad::test {
namespace {

constexpr float GROUND_TOP = 0.f;

// Adds the vehicle templates, a wide floor and kill counters to the weapon scene. Hits on soldiers
// are read from the hits log of the base fixture, and kills from the event counters below.
class VehiclesTest : public EnemyWeaponTest {
protected:
    void SetUp() override {
        EnemyWeaponTest::SetUp();
        RegisterEnemyVehiclesTemplates();
        EnemyDropHandler::Set(&drops);
        GameObject* g = GameObject::Create("ground");
        g->SetLayer(StaticValue::LAYER_GROUND);
        g->transform().SetPosition({0.f, GROUND_TOP - 0.5f});
        g->AddComponent<BoxCollider2D>()->SetSize({80.f, 1.f});
        auto& bus = EventDispatcher::Instance();
        // The base SetUp creates the ear object, so it must have run by now.
        Component* listener = ear->GetComponent<Ear>();
        bus.RegisterListener<UnitDieData>(EventID::UnitDie, listener,
                                          [this](Component*, const UnitDieData&) { ++deaths; });
        // The inner lambda holds a reference to the counter itself, a member of the fixture, so it
        // stays valid after this helper has returned. Passing a local variable of SetUp instead
        // would leave it dangling.
        const auto count = [&](EventID id, int& counter) {
            bus.RegisterListener(id, listener, [&counter](Component*, const EventParam&) { ++counter; });
        };
        count(EventID::KillEnemyFlying, flyingKills);
        count(EventID::KillEnemyTank, tankKills);
        count(EventID::KillTankByGrenade, grenadeKills);
    }
    void TearDown() override {
        // The route a test sets is a local of that test and is already gone by now, so the pointer
        // must not be carried into the next test.
        HelicopterRoute::Set(nullptr);
        EnemyDropHandler::Set(nullptr);
        EnemyWeaponTest::TearDown();
    }

    // Take, Active and AddUnit in that order, with null returned after the failure is recorded, so
    // callers assert on the result. The default level of 3 is the one the tests load their
    // comparison assets with.
    template <typename T>
    T* Spawn(const char* name, int id, Vec2 at, int level = 3) {
        T* enemy = EnemyPool::Take<T>(name);
        EXPECT_NE(enemy, nullptr) << name;
        if (!enemy) return nullptr;
        enemy->Active(id, level, at);
        UnitRegistry::Instance().AddUnit(enemy->gameObject(), enemy);
        return enemy;
    }
    // A soldier standing on the ground; wide is a broad target for things
    // falling from above.
    SlowableSoldier* Soldier(Vec2 at, float width = 0.f) {
        // Player() puts a circle of radius 0.4 on the unit, so a height of 0.4 rests it on the
        // floor. The optional box is added to that circle, and SetPlayer is the step Player()
        // leaves out.
        SlowableSoldier* unit = Player(at);
        if (width > 0.f) unit->gameObject()->AddComponent<BoxCollider2D>()->SetSize({width, 1.f});
        UnitRegistry::Instance().SetPlayer(unit);
        return unit;
    }
    // The damage is far above the health in play, so one blow kills at the levels used here. It
    // goes through TakeDamage, so the ordinary death path runs, and the weapon type travels in the
    // AttackData for the grenade count.
    void Kill(BaseEnemy& enemy, BaseUnit& by, WeaponType weapon = WeaponType::NormalGun) {
        AttackData hit(Ref<BaseUnit>(&by), 100000.f, 0.f, false, weapon);
        enemy.TakeDamage(hit);
    }
    // Works for units whose log points at hits, as Player() arranges. A unit that is not wired to
    // it would always sum to 0.
    float Taken(const BaseUnit* unit) const {
        float sum = 0.f;
        for (const auto& e : hits.entries)
            if (e.unit == unit) sum += e.damage;
        return sum;
    }
    // Looks through the shared bullet group for projectiles of one type. Those that are no longer
    // flying are skipped, and without a group the result is simply empty.
    template <typename T>
    std::vector<T*> Flying() {
        std::vector<T*> found;
        if (Transform* group = vehicles::BulletGroup())
            for (Transform* child : group->children())
                if (T* p = child->gameObject()->GetComponent<T>(); p && p->isFlying()) found.push_back(p);
        return found;
    }

    DropRecorder drops;
    int deaths = 0;
    int flyingKills = 0;
    int tankKills = 0;
    int grenadeKills = 0;
};

// ---- the life every kind shares ----

struct KindCase {
    const char* templateName;
    int id;
    // Path pattern that is combined with a level to find the asset, so one case can check the
    // stats of two levels.
    const char* statsFormat;
    Vec2 at;
    bool isVehicleLayer;  // tanks; aircraft keep the enemy body layer
    bool isFlying;
};

class VehiclesLifeTest : public VehiclesTest {
public:
    // One life from start to finish: spawn at level 7, check the wiring, kill, wait for the pool,
    // then spawn again at level 2. The levels differ so that stats left over from the first life
    // would show. An ASSERT leaves only this function, which is the last thing each test calls.
    template <typename T>
    void Life(const KindCase& kind) {
        SCOPED_TRACE(kind.templateName);
        // Stands 30 units away, mainly to be named as the attacker in Kill.
        SlowableSoldier* soldier = Soldier({30.f, 0.4f});
        T* enemy = Spawn<T>(kind.templateName, kind.id, kind.at, 7);
        ASSERT_NE(enemy, nullptr);
        Frames(2);
        auto asset = GameResourcesUtils::GetEnemyStats(kind.statsFormat, 7);
        ASSERT_TRUE(asset) << asset.error();
        EXPECT_FLOAT_EQ(enemy->stats.maxHp, (*asset)->hp) << "the level's asset is loaded";
        EXPECT_EQ(enemy->gameObject()->tag(), StaticValue::TAG_ENEMY);
        ASSERT_TRUE(enemy->bodyCollider && enemy->footCollider && enemy->healthBar);
        // Tanks have body and feet on the same layer, while aircraft use two different ones. The
        // body value is checked again after the reuse.
        const int body =
            kind.isVehicleLayer ? int(StaticValue::LAYER_VEHICLE_ENEMY) : int(StaticValue::LAYER_BODY_ENEMY);
        const int foot =
            kind.isVehicleLayer ? int(StaticValue::LAYER_VEHICLE_ENEMY) : int(StaticValue::LAYER_FOOT_ENEMY);
        EXPECT_EQ(enemy->bodyCollider->gameObject()->layer(), body);
        EXPECT_EQ(enemy->footCollider->gameObject()->layer(), foot);
        // Fails only when a kind other than the bomber can be stunned by melee. For the bomber
        // either answer passes.
        EXPECT_FALSE(enemy->IsEffectMeleeWeapon() && kind.id != StaticValue::ID_ENEMY_BOMBER)
            << "vehicles shrug off melee stuns";

        Kill(*enemy, *soldier);
        // The second blow lands on a unit that is already dead and must raise no further events.
        // The counts below would read 2 if it did.
        Kill(*enemy, *soldier);
        EXPECT_TRUE(enemy->isDead);
        EXPECT_EQ(deaths, 1) << "one death for two killing blows";
        // The two checks swap the counters, so each kind must raise its own kill event and must
        // not raise the other one.
        EXPECT_EQ(kind.isFlying ? flyingKills : tankKills, 1);
        EXPECT_EQ(kind.isFlying ? tankKills : flyingKills, 0);
        EXPECT_EQ(grenadeKills, 0) << "not a grenade";
        // How long the fall takes depends on the height, so this polls in half-second steps, 8 s
        // at most, and stops once the object is inactive. A tank has no fall to wait for and gets
        // a flat 3 s.
        if (kind.isFlying) {
            // The wreck tumbles down after its death animation and blows up on the ground.
            for (int i = 0; i < 16 && enemy->gameObject()->activeSelf(); ++i) Seconds(0.5f);
        } else {
            Seconds(3.f);
        }
        EXPECT_FALSE(enemy->gameObject()->activeSelf());
        // One entry also shows that the two blows did not store the enemy twice.
        EXPECT_EQ(PoolingController::Instance().Pool<T>().Count(), 1u);

        T* again = Spawn<T>(kind.templateName, kind.id, kind.at + Vec2{2.f, 0.f}, 2);
        // The same pointer proves the pool was used. Without that, the checks below would say
        // nothing about renewal, as a newly built enemy would pass them too.
        EXPECT_EQ(again, enemy) << "the pooled one comes back";
        EXPECT_FALSE(again->isDead);
        auto lower = GameResourcesUtils::GetEnemyStats(kind.statsFormat, 2);
        ASSERT_TRUE(lower);
        EXPECT_FLOAT_EQ(again->stats.hp, (*lower)->hp) << "renewed at its new level";
        EXPECT_EQ(again->bodyCollider->gameObject()->layer(), body);
        if (kind.isFlying) {
            // What the falling wreck may have altered has to be put back on reuse: body type, tilt
            // and the trigger flag of the hull.
            ASSERT_NE(again->Rigid(), nullptr);
            EXPECT_EQ(again->Rigid()->bodyType(), RigidbodyType2D::Kinematic) << "a wreck no more";
            EXPECT_FLOAT_EQ(again->transform().rotation(), 0.f);
            // A kinematic hull in flight would shove soldiers off the ledges it passes.
            EXPECT_TRUE(again->footCollider->isTrigger()) << "in flight the hull touches nothing";
        }
    }
};

TEST_F(VehiclesLifeTest, Bomber) {
    // The last two fields are isVehicleLayer and isFlying, so aircraft pass false, true and the
    // tanks further down pass true, false. Aircraft start 3 above the floor and tanks just on it.
    Life<EnemyBomber>({"Enemy/enemy_bomber",
                       StaticValue::ID_ENEMY_BOMBER,
                       StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_BOMBER,
                       {0.f, 3.f},
                       false,
                       true});
}
TEST_F(VehiclesLifeTest, Helicopter) {
    Life<EnemyHelicopter>({"Enemy/enemy_helicopter",
                           StaticValue::ID_ENEMY_HELICOPTER,
                           StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER,
                           {0.f, 3.f},
                           false,
                           true});
}
TEST_F(VehiclesLifeTest, Tank) {
    Life<EnemyTank>({"Enemy/enemy_tank",
                     StaticValue::ID_ENEMY_TANK,
                     StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_TANK,
                     {0.f, 0.1f},
                     true,
                     false});
}
TEST_F(VehiclesLifeTest, TankCannon) {
    Life<EnemyTankCannon>({"Enemy/enemy_tank_cannon",
                           StaticValue::ID_ENEMY_TANK_CANNON,
                           StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_TANK_CANNON,
                           {0.f, 0.1f},
                           true,
                           false});
}

// ---- the bomber ----

TEST_F(VehiclesTest, BomberLeavesOnlyPastTheFarEdge) {
    const auto edges = StageCamera::Edges();
    ASSERT_TRUE(edges);
    // The second round takes the plane the first one stored, which is why the pool holds a single
    // plane at the end.
    for (const bool fromLeft : {true, false}) {
        SCOPED_TRACE(fromLeft ? "from the left" : "from the right");
        auto* plane = EnemyPool::Take<EnemyBomber>("Enemy/enemy_bomber");
        ASSERT_NE(plane, nullptr);
        plane->isFromLeft = fromLeft;
        // Mirrors the geometry so the same checks serve both directions. From the left the plane
        // starts at left - 3 and x must grow; from the right it starts at right + 3 and x must
        // shrink, which the sign turns into a positive number again.
        const float sign = fromLeft ? 1.f : -1.f;
        const float nearEdge = fromLeft ? edges->left : edges->right;
        const float farEdge = fromLeft ? edges->right : edges->left;
        // Well outside the edge it comes from: it must not be dropped there.
        plane->Active(StaticValue::ID_ENEMY_BOMBER, 3, {nearEdge - sign * 3.f, 4.f});
        const float x0 = plane->transform().position().x;
        Frames(10);
        ASSERT_TRUE(plane->gameObject()->activeSelf());
        EXPECT_EQ(plane->IsFacingRight(), fromLeft);
        EXPECT_GT(sign * (plane->transform().position().x - x0), 0.1f) << "it flies toward the far edge";
        // 1.8 and 2.2 lie on either side of the limit of 2, with 0.2 to spare for the distance
        // flown in the single frame that follows.
        plane->transform().SetPosition({farEdge + sign * 1.8f, 4.f});
        Frames(1);
        EXPECT_TRUE(plane->gameObject()->activeSelf()) << "still within 2 of the far edge";
        plane->transform().SetPosition({farEdge + sign * 2.2f, 4.f});
        Frames(1);
        EXPECT_FALSE(plane->gameObject()->activeSelf());
        EXPECT_FALSE(plane->audioMove->isPlaying()) << "its engine stops with it";
    }
    EXPECT_EQ(PoolingController::Instance().Pool<EnemyBomber>().Count(), 1u) << "one plane, stored once";
}

TEST_F(VehiclesTest, BomberDropsBombsOnTheBeatThatHurtWhatTheyHit) {
    SlowableSoldier* soldier = Soldier({0.f, 0.4f}, 4.f);
    // Taken directly instead of through Spawn, because isFromLeft has to be set between Take and
    // Active.
    auto* plane = EnemyPool::Take<EnemyBomber>("Enemy/enemy_bomber");
    ASSERT_NE(plane, nullptr);
    plane->isFromLeft = true;
    plane->Active(StaticValue::ID_ENEMY_BOMBER, 3, {0.f, 3.5f});
    ASSERT_TRUE(plane->audioMove && plane->audioMove->isPlaying()) << "the engine loops";
    auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyHasProjectileStats>(
        StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_BOMBER, 3);
    ASSERT_TRUE(asset);
    // Remembers bombs by address, so an object that is dropped a second time is not counted again.
    // The count can therefore fall short of the real drops, and the lower bound below is only 1.
    std::vector<Bomb*> seen;
    // Held over the soldier so every bomb falls on it.
    for (int i = 0; i < 240; ++i) {
        // Undoes the flight of the previous frame. The soldier's box is 4 wide, from -2 to 2, so a
        // bomb released at 0 has room to drift and still hit.
        plane->transform().SetPosition({0.f, 3.5f});
        Frames(1);
        for (Bomb* b : Flying<Bomb>())
            if (std::find(seen.begin(), seen.end(), b) == seen.end()) {
                seen.push_back(b);
                EXPECT_FLOAT_EQ(b->attackData.damage, (*asset)->projectileDamage);
                EXPECT_FLOAT_EQ(b->attackData.radiusDealDamage, (*asset)->projectileDamageRadius);
                EXPECT_EQ(b->attackData.attacker.Get(), plane);
            }
    }
    // Four seconds at one bomb per attack beat.
    const int beats = static_cast<int>(4.f / plane->stats.AttackRate());
    EXPECT_GE(static_cast<int>(seen.size()), 1);
    EXPECT_LE(static_cast<int>(seen.size()), beats + 1);
    EXPECT_GT(Taken(soldier), 0.f) << "a bomb landed on the soldier";
}

// ---- the helicopter ----

// A route of fixed points, for the camera's own.
class FixedRoute : public HelicopterRoute {
public:
    explicit FixedRoute(std::vector<Vec2> points) : points_(std::move(points)) {}
    Vec2 GetNextDestination(EnemyHelicopter& helicopter) override {
        // The place on the route is kept in the helicopter, not here, so the route itself never
        // changes. With two points, indexMove 0, 1, 2 gives the first, the second and the first
        // again. The list must not be empty, since the remainder is taken by its size.
        const Vec2 p = points_[static_cast<size_t>(helicopter.indexMove) % points_.size()];
        ++helicopter.indexMove;
        return p;
    }

private:
    std::vector<Vec2> points_;
};

TEST_F(VehiclesTest, HelicopterFiresOnlyWhileHoveringThenMovesOn) {
    FixedRoute route({{-3.f, 3.5f}, {3.f, 3.5f}});
    // Only a pointer is handed over, so the route has to outlive the frames run below.
    HelicopterRoute::Set(&route);
    SlowableSoldier* soldier = Soldier({0.f, 0.4f});
    auto* heli =
        Spawn<EnemyHelicopter>("Enemy/enemy_helicopter", StaticValue::ID_ENEMY_HELICOPTER, {0.f, 3.5f});
    ASSERT_NE(heli, nullptr);
    heli->GetNextDestination();
    EXPECT_GE(heli->timeIdle, 5.f);
    EXPECT_LE(heli->timeIdle, 7.f);
    auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyHelicopterStats>(
        StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER, 3);
    ASSERT_TRUE(asset);
    // The fan check compares salvo[0] with salvo[1], so it needs at least two missiles.
    ASSERT_GT((*asset)->numberOfProjectilePerShot, 1);

    // On its way: no missile.
    RunUntil([&] { return !heli->isMovingToDestination; });
    ASSERT_FALSE(heli->isMovingToDestination);
    EXPECT_NEAR(heli->transform().position().x, -3.f, 1e-4f) << "it settles on the route point";
    EXPECT_TRUE(Flying<EnemyHomingMissile>().empty()) << "nothing is fired on the way";
    EXPECT_FALSE(heli->audioMove->isPlaying()) << "the engine is quiet while it hovers";

    // Hovering: salvos of the asset's count, fanned out, aimed at the soldier.
    const float hoverStart = static_cast<float>(Time::time());
    int salvoSize = 0;
    // Stops at the first frame in which any missile flies, and the count taken then must already
    // be complete. This means the whole salvo has to leave within one frame. The 120 frames leave
    // room for the second it needs to get ready.
    for (int i = 0; i < 120 && salvoSize == 0; ++i) {
        Frames(1);
        salvoSize = static_cast<int>(Flying<EnemyHomingMissile>().size());
    }
    ASSERT_EQ(salvoSize, (*asset)->numberOfProjectilePerShot);
    std::vector<EnemyHomingMissile*> salvo = Flying<EnemyHomingMissile>();
    EXPECT_NE(salvo[0]->transform().rotation(), salvo[1]->transform().rotation()) << "a fan, not a line";
    for (EnemyHomingMissile* m : salvo) {
        EXPECT_EQ(m->target.Get(), soldier->gameObject());
        EXPECT_FLOAT_EQ(m->attackData.damage, (*asset)->projectileDamage);
    }

    // It stays put while it hovers, then leaves for the next point.
    while (heli->isReadyAttack && static_cast<float>(Time::time()) - hoverStart < 8.5f) {
        Frames(1);
        ASSERT_NEAR(heli->transform().position().x, -3.f, 1e-4f);
    }
    const float hovered = static_cast<float>(Time::time()) - hoverStart;
    // With an idle time of 6, for example, the hover must last between 6.9 and 7.2 s. The slack
    // covers whole-frame steps and the moment hoverStart was read.
    EXPECT_GE(hovered, heli->timeIdle + 0.9f) << "1 s to get ready, then its idle time";
    EXPECT_LE(hovered, heli->timeIdle + 1.2f);
    EXPECT_TRUE(heli->isMovingToDestination);
    EXPECT_TRUE(heli->audioMove->isPlaying());
    EXPECT_EQ(heli->destinationMove, Vec2(3.f, 3.5f));
    EXPECT_GT(Taken(soldier), 0.f) << "its missiles found the soldier";
}

TEST_F(VehiclesTest, HelicopterWithoutACameraRouteCrossesTheView) {
    const auto edges = StageCamera::Edges();
    ASSERT_TRUE(edges);
    auto* heli =
        Spawn<EnemyHelicopter>("Enemy/enemy_helicopter", StaticValue::ID_ENEMY_HELICOPTER, {0.f, 3.f});
    ASSERT_NE(heli, nullptr);
    // No route is set in this test, so the helicopter has to choose its own points. No frames run
    // between the two calls: only the chosen destinations are compared, not the flight.
    heli->GetNextDestination();
    const Vec2 first = heli->destinationMove;
    heli->GetNextDestination();
    const Vec2 second = heli->destinationMove;
    for (Vec2 p : {first, second}) {
        EXPECT_GT(p.x, edges->left);
        EXPECT_LT(p.x, edges->right);
        EXPECT_LT(p.y, edges->top);
        EXPECT_GT(p.y, edges->bottom);
    }
    EXPECT_LT(first.x, second.x) << "it alternates sides";
}

// ---- the tanks ----

TEST_F(VehiclesTest, TanksPatrolWithLongLegs) {
    auto* tank = Spawn<EnemyTank>("Enemy/enemy_tank", StaticValue::ID_ENEMY_TANK, {0.f, 0.1f});
    ASSERT_NE(tank, nullptr);
    const float x = tank->transform().position().x;
    // The first leg is exactly 2 long but may go either way, hence the absolute value.
    EXPECT_NEAR(std::fabs(tank->destinationMove.x - x), 2.f, 1e-4f) << "the first leg";
    // No frames run in this loop, so the tank stays at x and each distance is measured from the
    // same spot. Both directions are tried in turn, and repeating it 50 times gives leg lengths
    // that vary a chance to leave the range.
    for (int i = 0; i < 50; ++i) {
        tank->SetDestinationPatrol(i % 2 == 0);
        const float d = std::fabs(tank->destinationMove.x - x);
        ASSERT_GE(d, 2.f);
        ASSERT_LE(d, 4.5f);
    }
}

struct ShotCase {
    const char* templateName;
    int id;
    bool behindWall;
    bool expectHit;
};

// Runs one test body for both tank kinds, with and without cover. A case differs only in its
// template, the wall and whether a hit is expected.
class TankShotTest : public VehiclesTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(TankShotTest, ShootsTheSoldierUnlessItCannotSeeIt) {
    const ShotCase& c = GetParam();
    SlowableSoldier* soldier = Soldier({-5.f, 0.5f});
    if (c.behindWall) {
        GameObject* wall = GameObject::Create("wall");
        wall->SetLayer(StaticValue::LAYER_OBSTACLE);
        // Cover as high as the soldier: it hides the soldier, not the sky.
        wall->transform().SetPosition({-2.5f, 0.6f});
        // Covers 0 to 1.2 in height, halfway between tank and soldier. The soldier's circle tops
        // out at 0.5 + 0.4 = 0.9, so a level shot is blocked while a high arc can pass.
        wall->AddComponent<BoxCollider2D>()->SetSize({0.3f, 1.2f});
    }
    // Each pool belongs to a concrete type, so the id picks which Spawn to call, and the rest of
    // the test works through the base class.
    BaseEnemy* tank = nullptr;
    if (c.id == StaticValue::ID_ENEMY_TANK)
        tank = Spawn<EnemyTank>(c.templateName, c.id, {0.f, 0.1f});
    else
        tank = Spawn<EnemyTankCannon>(c.templateName, c.id, {0.f, 0.1f});
    ASSERT_NE(tank, nullptr);
    // A tank free to drive could change its range and its line of sight, and the wall cases would
    // no longer test the shot alone.
    tank->canMove = false;  // it holds where it stands
    // Ends at the first damage. A case that expects no hit runs the full 16 half-second steps, so
    // the soldier has to stay unhurt for 8 s.
    for (int i = 0; i < 16 && Taken(soldier) <= 0.f; ++i) Seconds(0.5f);
    EXPECT_EQ(Taken(soldier) > 0.f, c.expectHit);
    // Separates a blocked shot from a tank that never noticed anyone: behind the wall the soldier
    // is still the target and only the damage is missing.
    EXPECT_EQ(tank->target.Get(), soldier) << "it saw the soldier either way";
}

INSTANTIATE_TEST_SUITE_P(
    Tanks, TankShotTest,
    ::testing::Values(ShotCase{"Enemy/enemy_tank", StaticValue::ID_ENEMY_TANK, false, true},
                      ShotCase{"Enemy/enemy_tank", StaticValue::ID_ENEMY_TANK, true, false},
                      ShotCase{"Enemy/enemy_tank_cannon", StaticValue::ID_ENEMY_TANK_CANNON, false, true},
                      // A lob goes over the wall.
                      ShotCase{"Enemy/enemy_tank_cannon", StaticValue::ID_ENEMY_TANK_CANNON, true, true}),
    [](const auto& info) {
        // Builds names such as TankInTheOpen and CannonBehindWall. GoogleTest requires them to be
        // unique and made of letters, digits and underscores, so a new case that repeats a kind
        // and wall pair needs a further part in its name.
        return std::string(info.param.id == StaticValue::ID_ENEMY_TANK ? "Tank" : "Cannon") +
               (info.param.behindWall ? "BehindWall" : "InTheOpen");
    });

TEST_F(VehiclesTest, TankKilledByAGrenadeReportsBoth) {
    struct Case {
        WeaponType weapon;
        int grenadeKills;
    };
    for (const Case& c : {Case{WeaponType::Grenade, 1}, Case{WeaponType::NormalGun, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.weapon));
        // The listeners only ever add, so the counters are cleared for each weapon. The two kinds
        // share both counters, which is why the totals below are 2 and not 1.
        tankKills = grenadeKills = 0;
        SlowableSoldier* soldier = Soldier({20.f, 0.4f});
        auto* tank = Spawn<EnemyTank>("Enemy/enemy_tank", StaticValue::ID_ENEMY_TANK, {0.f, 0.1f});
        auto* cannon = Spawn<EnemyTankCannon>("Enemy/enemy_tank_cannon", StaticValue::ID_ENEMY_TANK_CANNON,
                                              {-6.f, 0.1f});
        ASSERT_TRUE(tank && cannon);
        Kill(*tank, *soldier, c.weapon);
        Kill(*cannon, *soldier, c.weapon);
        Kill(*cannon, *soldier, c.weapon);  // a second blow on the wreck counts nothing
        EXPECT_EQ(tankKills, 2);
        // Two tanks killed by grenade give 2 * 1 = 2, and two killed by gun give 2 * 0 = 0, while
        // tankKills is 2 in both rounds.
        EXPECT_EQ(grenadeKills, 2 * c.grenadeKills);
        // Gives both wrecks time to finish and leave the scene before the next round spawns at the
        // same places.
        Seconds(3.f);
    }
}

}  // namespace
}  // namespace zivad::test
