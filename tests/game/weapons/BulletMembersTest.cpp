// The bullets that do more than fly and stop: piercing rifle bullets,
// shotgun pellets, charged shots, homing rockets with their blast, and the
// splitting shot.
#include <algorithm>
#include <cmath>

#include "ProjectileTestSupport.h"
#include "game/weapons/projectiles/BulletAWP.h"
#include "game/weapons/projectiles/BulletKamePower.h"
#include "game/weapons/projectiles/BulletRocketChaser.h"
#include "game/weapons/projectiles/BulletShotgun.h"
#include "game/weapons/projectiles/BulletSniperRifle.h"
#include "game/weapons/projectiles/BulletSplitGun.h"
#include "game/weapons/projectiles/RegisteredUnits.h"

namespace zivad::test {
namespace {

using Members = ProjectileTest;

TEST_F(Members, RifleBulletsPierceThreeEnemiesWeakeningAndPassWalls) {
    // Runs the same scene for both bullet types; the pointer argument is null and serves only to
    // select T.
    auto pierce = [this]<typename T>(const char* name, T*) {
        Dummy* soldier = Soldier();
        std::vector<Dummy*> row;
        // The row stands at x 1.5, 3, 4.5 and 6, with the wall at 2.25 between the first two, so
        // any hit on the second enemy means the bullet went through the wall.
        for (int i = 0; i < 4; ++i) row.push_back(Enemy({1.5f + 1.5f * i, 0.f}, 0.3f));
        GameObject* wall = Block({2.25f, 0.f}, {0.2f, 2.f});
        T* bullet = Take<T>(name);
        bullet->Active(Shot(soldier), Point({0.f, 0.f}), 12.f);
        // At 12 units a second the bullet would cover 7.2 units, past the fourth enemy at 6; that
        // one is spared because the bullet has ended, not because time ran out.
        Seconds(0.6);
        EXPECT_EQ(row[0]->taken, (std::vector<float>{10.f})) << name;
        EXPECT_EQ(row[1]->taken, (std::vector<float>{8.5f})) << name;
        ASSERT_EQ(row[2]->taken.size(), 1u) << name;
        // The losses multiply: 10 * 0.85 = 8.5 for the second enemy, then 8.5 * 0.7 = 5.95 for the
        // third. The tolerance is for the rounding of that second product.
        EXPECT_NEAR(row[2]->taken[0], 5.95f, 1e-5f) << name;
        EXPECT_TRUE(row[3]->taken.empty()) << name << ": it stops in the third";
        EXPECT_FALSE(bullet->isFlying()) << name;
        EXPECT_TRUE(Playing(EffectObjectName::BulletImpactExplodeSmall)) << name;
        EXPECT_EQ(PoolingController::Instance().Pool<T>().Count(), 1u) << name;
        // Clears the lane before the next bullet type is tried in the same place.
        for (Dummy* d : row) d->gameObject()->SetActive(false);
        wall->SetActive(false);
        soldier->gameObject()->SetActive(false);
    };
    pierce("BulletSniperRifle", static_cast<BulletSniperRifle*>(nullptr));
    pierce("BulletAWP", static_cast<BulletAWP*>(nullptr));
}

TEST_F(Members, ShotgunPelletsHurtAllTheyPassAndEndAtTheirRange) {
    Dummy* soldier = Soldier();
    Dummy* near = Enemy({1.f, 0.f}, 0.3f);
    Dummy* far = Enemy({2.5f, 0.f}, 0.3f);
    Dummy* beyond = Enemy({5.f, 0.f}, 0.3f);
    // An impact effect still playing from before would spoil the last check, so it is stopped
    // first.
    EffectController::Instance().GetEffect(EffectObjectName::BulletImpactNormal)->Stop(true);
    BulletShotgun* pellet = Take<BulletShotgun>("BulletShotgun");
    pellet->distance = 3.f;
    pellet->Active(Shot(soldier), Point({0.f, 0.f}), 6.f);
    // At 6 units a second the pellet is at 2.7 here, short of its range of 3. A further 0.2 s
    // would take it to 3.9, so it must end in between.
    Seconds(0.45);
    EXPECT_TRUE(pellet->isFlying()) << "not at its range yet";
    Seconds(0.2);
    EXPECT_FALSE(pellet->isFlying());
    // The range is checked once a frame, so the pellet may overshoot by one step of 6 / 60 = 0.1
    // units; the tolerance is just above that.
    EXPECT_NEAR(pellet->transform().position().x, 3.f, 0.11f);
    EXPECT_EQ(near->taken, (std::vector<float>{10.f}));
    // The second enemy takes the full 10 as well: unlike a rifle bullet, a pellet loses nothing by
    // passing through.
    EXPECT_EQ(far->taken, (std::vector<float>{10.f}));
    EXPECT_TRUE(beyond->taken.empty());
    EXPECT_FALSE(Playing(EffectObjectName::BulletImpactNormal)) << "pellets show no impact";
}

TEST_F(Members, AChargedShotIgnoresAllButEnemiesAndBurstsByItsCharge) {
    struct Case {
        float charge;
        EffectObjectName effect;
        bool shakes;
    };
    // The pairs sit on either side of the two limits: 0.69 is still normal and 0.7 medium, 0.94
    // still medium and 0.95 large. A limit therefore belongs to the stronger burst, and only the
    // large one shakes the camera.
    const Case cases[] = {
        {0.5f, EffectObjectName::BulletImpactNormal, false},
        {0.69f, EffectObjectName::BulletImpactNormal, false},
        {0.7f, EffectObjectName::BulletImpactExplodeMedium, false},
        {0.94f, EffectObjectName::BulletImpactExplodeMedium, false},
        {0.95f, EffectObjectName::BulletImpactExplodeLarge, true},
        {1.f, EffectObjectName::BulletImpactExplodeLarge, true},
    };
    Dummy* soldier = Soldier();
    Dummy* enemy = Enemy({3.f, 0.f});
    Block({1.5f, 0.f}, {0.2f, 3.f});
    for (const Case& c : cases) {
        // All cases share one enemy, one camera and the same effects, so the shake, the effects
        // and the damage list are reset, or a result could come from the case before.
        Camera::Main()->StopShake();
        for (EffectObjectName e :
             {EffectObjectName::BulletImpactNormal, EffectObjectName::BulletImpactExplodeMedium,
              EffectObjectName::BulletImpactExplodeLarge})
            EffectController::Instance().GetEffect(e)->Stop(true);
        enemy->taken.clear();
        BulletKamePower* shot = Take<BulletKamePower>("BulletKamePower");
        // The damage in the record is already scaled by the charge. The enemy must take exactly
        // that amount, so the shot uses the charge for its size and burst and doesn't apply it to
        // the damage again.
        shot->Active(Shot(soldier, 10.f * c.charge), Point({0.f, 0.f}), 10.f, c.charge);
        EXPECT_EQ(shot->transform().localScale(), (Vec2{c.charge, c.charge}));
        // Covers 3.5 units at speed 10, through the wall at 1.5 and into the enemy at 3.
        Seconds(0.35);
        EXPECT_FALSE(shot->isFlying()) << c.charge;
        EXPECT_EQ(enemy->taken, (std::vector<float>{10.f * c.charge})) << c.charge << ": through the wall";
        EXPECT_TRUE(Playing(c.effect)) << c.charge;
        EXPECT_EQ(Shaking(), c.shakes) << c.charge;
    }
}

TEST_F(Members, TheRocketLocksOnTheNearestLiveEnemyWithinRangeLaterWinningATie) {
    struct Case {
        const char* what;
        std::vector<Vec2> enemies;
        int dead;      // index of a dead one, -1 none
        int expected;  // index, -1 none
    };
    const float r = RegisteredUnits::NEAREST_ENEMY_RANGE;
    // In the tie both enemies are 4 units away and index 1 wins, so a later unit replaces an
    // equally near one. The range itself is inclusive: exactly r is found, r + 0.1 is not.
    const Case cases[] = {
        {"nearest", {{5.f, 0.f}, {3.f, 0.f}, {-4.f, 0.f}}, -1, 1},
        {"tie goes to the later", {{0.f, 4.f}, {4.f, 0.f}}, -1, 1},
        {"just in range", {{r, 0.f}}, -1, 0},
        {"out of range", {{r + 0.1f, 0.f}}, -1, -1},
        {"dead are passed over", {{2.f, 0.f}, {6.f, 0.f}}, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<Dummy*> made;
        // Created in the order of the case, so an index into made is also the order of
        // registration on which the tie rests.
        for (Vec2 at : c.enemies) made.push_back(Enemy(at, 0.2f));
        if (c.dead >= 0) made[static_cast<size_t>(c.dead)]->isDead = true;
        Unit(StaticValue::TAG_PLAYER, {1.f, 0.f});  // not an enemy, nearest of all
        BaseUnit* found = RegisteredUnits::NearestEnemy({0.f, 0.f});
        EXPECT_EQ(found, c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)]) << c.what;
        // Takes this case's enemies out of the registry, or they would be candidates in the next
        // one. The players stay, as the search passes over them.
        for (Dummy* d : made) UnitRegistry::Instance().RemoveUnit(d->gameObject());
    }
}

TEST_F(Members, TheRocketPopsOutThenSteersIntoItsTarget) {
    Dummy* soldier = Soldier({-3.f, -3.f});
    Dummy* target = Enemy({4.f, 3.f}, 0.3f);
    Enemy({-7.f, 0.f}, 0.3f);  // further
    BulletRocketChaser* rocket = Take<BulletRocketChaser>("BulletRocketChaser");
    AttackData shot = Shot(soldier);
    shot.radiusDealDamage = 1.f;
    // The second point is where the rocket pops out to before it steers. It lies to the left of
    // the start, so the rocket faces left at first even though its target is on the right.
    rocket->Active(shot, Point({0.f, 0.5f}), {-0.5f, 1.5f}, 6.f);
    EXPECT_FALSE(rocket->isFacingRight);
    Frames(3);
    EXPECT_FALSE(rocket->isReady);
    // By now the rocket has popped out. From around (-0.5, 1.5) the target is about 4.7 units away
    // and the other enemy about 6.7, so it locks on the nearer one.
    Seconds(0.2);
    EXPECT_TRUE(rocket->isReady);
    EXPECT_EQ(rocket->target.Get(), target->gameObject());
    // At speed 6 this allows 7.2 units of flight, which leaves room for the curve the rocket needs
    // to turn around.
    Seconds(1.2);
    EXPECT_EQ(target->taken.size(), 1u) << "steered into it";
    EXPECT_FALSE(rocket->isFlying());
}

TEST_F(Members, ARocketBlastFallsOffWithDistanceAndCompoundsOverVictims) {
    Dummy* soldier = Soldier();
    const float radius = 3.f;
    Dummy* first = Enemy({3.f, 0.f}, 0.3f);
    Enemy({3.f, 1.5f}, 0.3f);
    Enemy({3.f, -2.5f}, 0.3f);
    Enemy({3.f, 3.5f}, 0.3f);  // outside the blast
    BulletRocketChaser* rocket = Take<BulletRocketChaser>("BulletRocketChaser");
    AttackData shot = Shot(soldier, 10.f);
    shot.radiusDealDamage = radius;
    // Start and pop-out point are the same and the speed is zero, so the rocket bursts where it
    // stands and the victims' distances are known.
    rocket->Active(shot, Point({3.f, 0.f}), {3.f, 0.f}, 0.f);
    Seconds(0.3);
    ASSERT_FALSE(rocket->isFlying());
    ASSERT_EQ(hits.entries.size(), 3u);
    // Each victim's damage is the one before it cut by its own distance.
    float running = 10.f;
    bool belowDistanceAlone = false;
    for (const HitLog::Entry& hit : hits.entries) {
        const float d = Vec2::Distance({3.f, 0.f}, hit.unit->BodyCenterPoint());
        // Damage is whole up to 0.5 units and falls in a straight line to 60 percent at the
        // radius. At 1.5 units the factor is 1 - 0.4 * (1 / 2.5) = 0.84, and at 2.5 units it is
        // 0.68.
        const float factor = 1.f - 0.4f * Mathf::Clamp01((d - 0.5f) / (radius - 0.5f));
        running *= factor;
        EXPECT_NEAR(hit.damage, running, 1e-4f);
        // Notes whether a hit is lower than its own distance explains. In the order the enemies
        // were made, the third would take 10 * 0.84 * 0.68 = 5.71 instead of 6.8. The loop follows
        // the logged order, so the check holds whichever way the blast visits its victims.
        belowDistanceAlone |= hit.damage < 10.f * factor - 1e-4f;
    }
    EXPECT_TRUE(belowDistanceAlone);
    // The enemy struck directly is also inside the blast, but must be hurt once, not twice.
    EXPECT_EQ(first->taken.size(), 1u);
    EXPECT_TRUE(Playing(EffectObjectName::BulletImpactExplodeMedium));
}

// A body part, and a crate or barrel in the way, take the rocket whole, with
// no blast; a barrel used to swallow every rocket steered past it unhurt.
TEST_F(Members, ARocketOnABodyPartOrABreakableHurtsItAloneAndOnTheGroundNobody) {
    Dummy* soldier = Soldier();
    Dummy* owner = Enemy({3.f, 5.f}, 0.2f);
    // The offset of -5 from an owner at y 5 puts the arm at (3, 0), the same spot as the barrel,
    // while the owner itself stays out of the blast's reach.
    Dummy* arm = BodyPart(owner, {0.f, -5.f});
    Dummy* barrel =
        Unit(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, {3.f, 0.f}, 0.3f, StaticValue::LAYER_OBSTACLE);
    // One unit from the burst and well inside the radius of 3, so a blast would be sure to show on
    // this enemy.
    Dummy* bystander = Enemy({3.f, 1.f}, 0.3f);
    AttackData shot = Shot(soldier);
    shot.radiusDealDamage = 3.f;
    BulletRocketChaser* rocket = nullptr;
    for (Dummy* struck : {arm, barrel}) {
        // The arm and the barrel share one place, so just the one being tested is switched on.
        for (Dummy* d : {arm, barrel}) d->gameObject()->SetActive(d == struck);
        rocket = Take<BulletRocketChaser>("BulletRocketChaser");
        rocket->Active(shot, Point({3.f, 0.f}), {3.f, 0.f}, 0.f);
        Seconds(0.3);
        EXPECT_FALSE(rocket->isFlying()) << struck->gameObject()->name();
        EXPECT_EQ(struck->taken, (std::vector<float>{10.f})) << struck->gameObject()->name();
        EXPECT_TRUE(bystander->taken.empty()) << "no blast from " << struck->gameObject()->name();
    }

    arm->gameObject()->SetActive(false);
    barrel->gameObject()->SetActive(false);
    bystander->gameObject()->SetActive(false);
    Block({-3.f, 0.f}, {1.f, 1.f});
    Dummy* aside = Enemy({-3.f, 1.2f}, 0.2f);
    aside->gameObject()->SetActive(false);  // no target to steer at
    rocket = Take<BulletRocketChaser>("BulletRocketChaser");
    rocket->Active(shot, Point({-3.f, 0.f}), {-3.f, 0.f}, 0.f);
    // Switched on again before any frame runs: the rocket was launched without a target, yet the
    // enemy stands 1.2 units away, where a blast would reach it.
    aside->gameObject()->SetActive(true);
    Seconds(0.3);
    EXPECT_FALSE(rocket->isFlying());
    EXPECT_TRUE(aside->taken.empty()) << "no blast from the ground";
}

TEST_F(Members, ABlastNoWiderThanItsCoreStaysWhole) {
    // The falloff divides by radius - 0.5, which is zero for the first radius and negative for the
    // second. At distance 0.5 and radius 0.5 that would be 0 / 0, so such small blasts need their
    // own answer: no loss at all.
    for (float radius : {0.5f, 0.3f}) {
        EXPECT_EQ(BulletRocketChaser::Falloff(0.4f, radius), 0.f) << radius;
        EXPECT_FALSE(std::isnan(BulletRocketChaser::Falloff(0.5f, radius))) << radius;
    }
}

TEST_F(Members, TheSplitShotFansFiveFragmentsThatSpareItsFirstVictim) {
    Dummy* soldier = Soldier();
    Dummy* first = Enemy({3.f, 0.f}, 0.3f);
    Dummy* above = Enemy({2.9f, 2.5f}, 0.3f);
    Dummy* ahead = Enemy({6.f, 0.f}, 0.3f);
    BulletSplitGun* shot = Take<BulletSplitGun>(BulletSplitGun::TEMPLATE_NAME);
    // The arguments after the speed make this a shot that splits, set the fragments' damage to 3
    // and name no unit to spare, since nothing has been hit yet.
    shot->Active(Shot(soldier, 10.f), Point({0.f, 0.f}), 8.f, true, 3.f, nullptr);
    EXPECT_EQ(shot->sprRenderer->transform().localScale().x, BulletSplitGun::MAIN_SHOT_SCALE);
    // The shot reaches the first enemy's near side, 2.7 units away, after about 0.34 s. The
    // fragments are then only a few frames old and still in flight when they are inspected.
    Seconds(0.4);
    EXPECT_FALSE(shot->isFlying());
    EXPECT_EQ(first->taken, (std::vector<float>{10.f}));

    std::vector<BulletSplitGun*> fragments;
    Engine::Current().world().FindObjectsOfType(fragments);
    std::vector<float> angles;
    for (BulletSplitGun* fragment : fragments) {
        // The search also finds the main shot, which has already ended, so whatever isn't flying
        // is skipped.
        if (!fragment->isFlying()) continue;
        EXPECT_FALSE(fragment->isSplit);
        EXPECT_FLOAT_EQ(fragment->attackData.damage, 3.f);
        EXPECT_EQ(fragment->firstHitUnit.Get(), first);
        EXPECT_EQ(fragment->transform().parent(), PoolingController::Instance().groupBullet());
        // Rounded to whole degrees because the angle comes from a direction vector and the list
        // below is compared exactly.
        angles.push_back(std::round(fragment->transform().right().Angle()));
    }
    // The order in which the world returns objects isn't part of the check, so the angles are
    // sorted before comparing.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{-90.f, -45.f, 0.f, 45.f, 90.f}));

    Seconds(0.6);
    EXPECT_EQ(first->taken.size(), 1u) << "fragments fly through the first victim";
    EXPECT_EQ(above->taken, (std::vector<float>{3.f}));
    // The fragment flying straight on must cross the first enemy to get here, so this hit also
    // shows that it isn't stopped by the unit it spares.
    EXPECT_EQ(ahead->taken, (std::vector<float>{3.f}));
}

}  // namespace
}  // namespace zivad::test
