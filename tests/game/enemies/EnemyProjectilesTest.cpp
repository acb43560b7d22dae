// The enemies' shots: whom they hurt, what they pass through, their impact,
// and their return to their pools.
#include <cmath>
#include <functional>
#include <string>

#include "EnemyWeaponTestSupport.h"
#include "engine/core/Random.h"
#include "game/enemies/projectiles/Bomb.h"
#include "game/enemies/projectiles/BulletBazooka.h"
#include "game/enemies/projectiles/BulletPistol.h"
#include "game/enemies/projectiles/BulletPlasma.h"
#include "game/enemies/projectiles/BulletRifle.h"
#include "game/enemies/projectiles/BulletSniper.h"
#include "game/enemies/projectiles/BulletSpider.h"
#include "game/enemies/projectiles/BulletTank.h"
#include "game/enemies/projectiles/BulletTankCannon.h"
#include "game/enemies/projectiles/Torpedo.h"
#include "game/enemies/weapons/BaseGrenadeEnemy.h"

namespace zivad::test {
namespace {

// One row of the shot table. The two functions hide the bullet's class, so a single loop can run
// classes that each have their own typed pool.
struct ShotCase {
    const char* name;
    EffectObjectName effect;
    bool shakes;
    std::string sound;
    // Takes one from its class's pool (or the template) and tells how many
    // its pool holds.
    std::function<BaseBullet*(PoolingController&)> take;
    std::function<size_t(PoolingController&)> pooled;
};

// The name serves both as the trace label and as the key given to Take, while T selects the pool
// that is counted. The lambda keeps just the pointer to the name, so the name must outlive the
// row, as a string literal does.
template <typename T>
ShotCase Case(const char* name, EffectObjectName effect, bool shakes, std::string sound) {
    return {name,
            effect,
            shakes,
            std::move(sound),
            [name](PoolingController& pools) -> BaseBullet* { return pools.Take<T>(name); },
            [](PoolingController& pools) { return pools.Pool<T>().Count(); }};
}

class EnemyProjectilesTest : public EnemyWeaponTest {};

// Each row fires one shot along a line of shooter, fellow enemy and player. It has to pass the
// fellow, hurt the player once with its full 7, show its own effect, shake and sound, and then lie
// in its pool exactly once.
TEST_F(EnemyProjectilesTest, EachShotHurtsThePlayerNotEnemiesAndGoesBackToItsPoolOnce) {
    const ShotCase cases[] = {
        Case<BulletRifle>("BulletRifle", EffectObjectName::BulletImpactNormal, false, "sfx_impact_metal"),
        Case<BulletPistol>("BulletPistol", EffectObjectName::BulletImpactNormal, false, "sfx_impact_metal"),
        Case<BulletSniper>("BulletSniper", EffectObjectName::BulletImpactExplodeSmall, false,
                           "sfx_explosion_small"),
        Case<BulletTank>("BulletTank", EffectObjectName::BulletImpactExplodeMedium, true, "sfx_explosive"),
        Case<BulletBazooka>("BulletBazooka", EffectObjectName::BulletImpactExplodeMedium, true,
                            "sfx_explosive"),
        Case<BulletPlasma>("BulletPlasma", EffectObjectName::BulletImpactExplodeMedium, true,
                           "sfx_explosive"),
        Case<Torpedo>("Torpedo", EffectObjectName::BulletImpactExplodeMedium, true, "sfx_explosive"),
        Case<Bomb>("Bomb", EffectObjectName::ExplosionBomb, true, "sfx_explosive"),
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the recorders are emptied first; otherwise the single hit
        // event expected below would be added to those of earlier rows.
        hits.entries.clear();
        hitEvents = 0;
        // A bomb drops, so its row stands upright: the shooter at height 3, the fellow at 1.6, the
        // player at 0. The name is wrapped in a std::string because == on two char pointers would
        // compare addresses, not text.
        const bool falls = std::string(c.name) == "Bomb";
        // The shooter, a fellow enemy in the way, then the player.
        Dummy* shooter = Shooter(falls ? Vec2{0.f, 3.f} : Vec2{-3.f, 0.f});
        Dummy* fellow = Enemy(falls ? Vec2{0.f, 1.6f} : Vec2{-1.5f, 0.f});
        SlowableSoldier* player = Player({0.f, 0.f});
        PoolingController& pools = PoolingController::Instance();
        BaseBullet* shot = c.take(pools);
        ASSERT_NE(shot, nullptr);
        // The bomb is pushed straight down.
        Random::Game().Script({270.0});
        // The -90 degrees given here and the scripted 270 are the same direction, so the push and
        // the starting angle agree and the bomb falls on the player's column.
        shot->Active(AttackData(shooter, 7.f), Point(shooter->transform().position(), falls ? -90.f : 0.f),
                     6.f, pools.groupBullet());
        RunUntil([&] { return !shot->isFlying(); });

        EXPECT_FALSE(shot->isFlying());
        EXPECT_EQ(player->taken, std::vector<float>{7.f});
        EXPECT_TRUE(fellow->taken.empty());
        EXPECT_TRUE(shooter->taken.empty());
        EXPECT_EQ(hitEvents, 1);
        EXPECT_TRUE(Playing(c.effect));
        EXPECT_EQ(Shaking(), c.shakes);
        EXPECT_EQ(LastSfx(), c.sound);
        EXPECT_EQ(c.pooled(pools), 1u);
        // The impact has already stored the shot. A second Deactive must not store it again, or
        // two later shooters would be given the same object.
        shot->Deactive();
        EXPECT_EQ(c.pooled(pools), 1u);

        // The registry is a singleton that outlasts the row, so the units are taken out before
        // their objects are destroyed. Otherwise it would keep entries for dead objects, and old
        // units would stand in the next shot's way.
        for (GameObject* object : {shooter->gameObject(), fellow->gameObject(), player->gameObject()}) {
            UnitRegistry::Instance().RemoveUnit(object);
            GameObject::Destroy(object);
        }
        // A shake still running would make Shaking() true for the next row, whatever its own shot
        // did. The extra frame lets the destroyed objects go before new ones take their places.
        Camera::Main()->StopShake();
        Frames(1);
    }
}

// The wall stands between the spider and the player and reaches 1.5 above and below the line of
// fire, yet the player takes the full 4. The shot still ends on the player and returns to its
// pool; just the hit event is left out.
TEST_F(EnemyProjectilesTest, ASpiderShotPassesWallsAndPostsNoHitEvent) {
    Dummy* spider = Shooter({-3.f, 0.f});
    Block({-1.5f, 0.f}, {0.4f, 3.f});
    SlowableSoldier* player = Player({0.f, 0.f});
    auto* shot = Take<BulletSpider>("BulletSpider");
    shot->Active(AttackData(spider, 4.f), Point({-3.f, 0.f}), 6.f);
    Seconds(1.0);
    EXPECT_EQ(player->taken, std::vector<float>{4.f});
    EXPECT_EQ(hitEvents, 0);
    EXPECT_FALSE(shot->isFlying());
    EXPECT_EQ(PoolingController::Instance().Pool<BulletSpider>().Count(), 1u);
}

// A rate of 0 must not end up as a divisor: the position would become infinite or not a number.
// Both coordinates are checked for that, and y must stay at exactly 1, the height of the starting
// point, not of the shooter.
TEST_F(EnemyProjectilesTest, ASpiderShotWithoutARateFliesStraight) {
    Dummy* spider = Shooter({-3.f, 0.f});
    auto* shot = Take<BulletSpider>("BulletSpider");
    shot->rate = 0.f;
    shot->Active(AttackData(spider, 4.f), Point({-3.f, 1.f}), 6.f);
    Frames(10);
    const Vec2 at = shot->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_FLOAT_EQ(at.y, 1.f);
}

// The bomb lands on a block 1.2 to the side of the player, well within the record's radius of 5,
// and still does no damage. The radius in the record has no effect for this shot.
TEST_F(EnemyProjectilesTest, ABombHurtsOnlyByDirectHitWhateverItsRadius) {
    Dummy* bomber = Shooter({0.f, 3.f});
    SlowableSoldier* player = Player({1.2f, -1.f});
    Block({0.f, -1.f}, {1.f, 0.4f});
    auto* bomb = Take<Bomb>("Bomb");
    Random::Game().Script({270.0});
    bomb->Active(AttackData(bomber, 7.f, 5.f), Point({0.f, 2.f}, -90.f), 0.f);
    Seconds(1.5);
    EXPECT_FALSE(bomb->isFlying());
    EXPECT_TRUE(player->taken.empty());
}

TEST_F(EnemyProjectilesTest, ABazookaRocketStopsChasingAfterItsTimeOut) {
    Dummy* shooter = Shooter({-6.f, 0.f});
    GameObject* aim = GameObject::Create("aim");
    aim->transform().SetPosition({-6.f, 4.f});
    auto* rocket = Take<BulletBazooka>("BulletBazooka");
    // The rocket flies on for the whole chase and half a second more. If leaving the screen
    // retired it, the heading compared at the end would be that of a pooled object.
    rocket->isDeactiveWhenOutScreen = false;
    rocket->Active(AttackData(shooter, 1.f), Point({-6.f, 0.f}), 1.f);
    rocket->target = aim;
    // Past the delay and the whole chase: it turned up toward the aim and
    // then flies on, no longer turning however the aim moves.
    Seconds(rocket->delayBeforeChase + rocket->timeOutChase + 0.1);
    const float heading = rocket->transform().right().Angle();
    EXPECT_GT(heading, 10.f);
    // The aim jumps from above the rocket to far below it, so a rocket that was still chasing
    // would have to turn clearly within the half second. The heading may differ by no more than a
    // rounding error.
    aim->transform().SetPosition({0.f, -4.f});
    Seconds(0.5);
    EXPECT_NEAR(rocket->transform().right().Angle(), heading, 1e-3f);
}

TEST_F(EnemyProjectilesTest, ALobbedCannonShellLandsOnThePlayerAndIsPooled) {
    Dummy* tank = Shooter({-4.f, 0.f});
    SlowableSoldier* player = Player({0.f, 0.f});
    auto* shell = Take<BulletTankCannon>("BulletTankCannon");
    // With no speed of its own, the shell's arc has to come from the target position and the 45
    // degree launch direction passed to Active.
    shell->moveSpeed = 0.f;
    shell->Active(AttackData(tank, 10.f, 1.f), Point({-4.f, 0.f}), player->transform().position(),
                  Vec2::FromAngle(45.f));
    RunUntil([&] { return !shell->isFlying(); });
    EXPECT_FALSE(shell->isFlying());
    // Just the number of hits is checked, because the blast scales the damage with the distance
    // from the player's body centre.
    ASSERT_EQ(player->taken.size(), 1u);
    EXPECT_TRUE(tank->taken.empty());
    EXPECT_EQ(PoolingController::Instance().Pool<BulletTankCannon>().Count(), 1u);
    EXPECT_TRUE(Playing(EffectObjectName::BulletImpactExplodeMedium));
}

// The blast of grenades and cannon shells, by distance from the player's body centre.
TEST_F(EnemyProjectilesTest, BlastFalloffFromFullAtHalfAUnitToSixtyPercentAtTheRim) {
    struct Row {
        float distance;
        float share;
    };
    const Row rows[] = {{0.f, 1.f}, {0.5f, 1.f}, {1.25f, 0.8f}, {1.999f, 0.6f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        SlowableSoldier* player = Player({row.distance, 0.f});
        // The attacker stands inside its own blast, and the mask passed below is Layers::ALL, so
        // no layer filter keeps it out. It must be spared because it is not a player.
        Dummy* enemy = Enemy({0.2f, 0.f});
        enemy->gameObject()->SetLayer(StaticValue::LAYER_DEFAULT);
        AttackData record(enemy, 10.f, 2.f);
        std::array<Collider2D*, 5> buffer{};
        BaseGrenadeEnemy::BlastPlayers({0.f, 0.f}, record, Layers::ALL, buffer);
        ASSERT_EQ(player->taken.size(), 1u);
        EXPECT_NEAR(player->taken[0], 10.f * row.share, 1e-2f);
        // The call writes the reduced damage back into the record, so the caller's record is
        // changed afterwards. Each row therefore builds a new one with the full 10.
        EXPECT_NEAR(record.damage, 10.f * row.share, 1e-2f);
        EXPECT_TRUE(enemy->taken.empty());
        for (GameObject* object : {player->gameObject(), enemy->gameObject()}) {
            UnitRegistry::Instance().RemoveUnit(object);
            GameObject::Destroy(object);
        }
        Frames(1);
    }
}

}  // namespace
}  // namespace zivad::test
