// How each gun turns a hit into projectiles: scatter, the spread's fan, the
// mini tesla's stun roll, the members' own projectiles, the charged gun's
// button-driven shots and the beams switched by the shoot button.
#include "WeaponTestSupport.h"
#include "game/core/StageCamera.h"
#include "game/weapons/guns/BaseBeamGun.h"
#include "game/weapons/guns/GunFlame.h"
#include "game/weapons/guns/GunKamePower.h"
#include "game/weapons/guns/GunLaser.h"
#include "game/weapons/guns/GunRocketChaser.h"
#include "game/weapons/guns/GunTesla.h"
#include "game/weapons/guns/GunTeslaMini.h"
#include "game/weapons/projectiles/BulletKamePower.h"
#include "game/weapons/projectiles/BulletRocketChaser.h"
#include "game/weapons/projectiles/BulletScarHGun.h"
#include "game/weapons/projectiles/BulletShotgun.h"
#include "game/weapons/projectiles/BulletSplitGun.h"
#include "game/weapons/projectiles/BulletSpreadGun.h"
#include "game/weapons/projectiles/BulletTeslaMini.h"
#include "game/weapons/projectiles/BulletUzi.h"
#include "game/weapons/projectiles/FireBall.h"

namespace zivad::test {
namespace {

using GunReleases = WeaponTest;

// Where a bullet sits across the fire point's line, along its up.
float Across(const BaseGun& gun, const BaseBullet& bullet) {
    // The dot product with the fire point's unit up vector gives a signed distance. With the gun
    // aimed straight up, `up` is (-1, 0), so a bullet 0.15 to the left of the muzzle measures
    // +0.15.
    const Transform& fire = gun.firePoint->transform();
    return Vec2::Dot(bullet.transform().position() - fire.position(), fire.up());
}

TEST_F(GunReleases, ScatteringGunsShiftBulletsAlongTheFirePointsUpWithinItsSpread) {
    auto* uzi = MakeGun(StaticValue::GUN_ID_UZI);
    // A gun aimed straight up: "up" for its fire point is the screen's left.
    uzi->transform().SetLocalRotation(90.f);
    // Scripting the next three draws fixes the offsets, so each bullet can be matched with its own
    // number.
    Random::Game().Script({0.15, -0.15, 0.07});
    for (int i = 0; i < 3; ++i) uzi->Attack(Shot(soldier));
    std::vector<BulletUzi*> shots = InFlight<BulletUzi>();
    ASSERT_EQ(shots.size(), 3u);
    const float scripted[] = {0.15f, -0.15f, 0.07f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Across(*uzi, *shots[i]), scripted[i], 1e-4f);
        // The same offset projected on the firing direction must be 0, or bullets would start
        // ahead of or behind the muzzle.
        EXPECT_NEAR(Vec2::Dot(shots[i]->transform().position() - uzi->firePoint->transform().position(),
                              uzi->firePoint->transform().right()),
                    0.f, 1e-4f)
            << "never along the shot";
    }
    // These shots use unscripted draws. The loop below also sees the first three bullets, which
    // are still in flight.
    for (int i = 0; i < 60; ++i) uzi->Attack(Shot(soldier));
    // The limits start the wrong way round so that the first bullet replaces both.
    float lowest = 1.f, highest = -1.f;
    for (BulletUzi* bullet : InFlight<BulletUzi>()) {
        lowest = std::min(lowest, Across(*uzi, *bullet));
        highest = std::max(highest, Across(*uzi, *bullet));
    }
    EXPECT_GE(lowest, -BaseGun::SCATTER - 1e-4f);
    EXPECT_LE(highest, BaseGun::SCATTER + 1e-4f);
    EXPECT_GT(highest - lowest, BaseGun::SCATTER) << "the draws do spread";

    auto* scar = MakeGun(StaticValue::GUN_ID_SCAR_H);
    // A draw of 0.15 is queued so that a gun that did scatter would put its bullet visibly off the
    // line.
    Random::Game().Script({0.15});
    scar->Attack(Shot(soldier));
    ASSERT_EQ(InFlight<BulletScarHGun>().size(), 1u);
    EXPECT_NEAR(Across(*scar, *InFlight<BulletScarHGun>()[0]), 0.f, 1e-4f) << "the Scar-H does not scatter";
}

TEST_F(GunReleases, TheSpreadFansFiveBulletsTenDegreesApartForOneCartridge) {
    Own(StaticValue::GUN_ID_SPREAD, 4);
    auto* spread = MakeGun(StaticValue::GUN_ID_SPREAD);
    // Turning the fire point by 15 degrees makes sure the fan is built around its direction and
    // not around the gun's or the world's axis.
    spread->firePoint->transform().SetLocalRotation(15.f);
    spread->Attack(Shot(soldier));
    std::vector<float> angles;
    const float base = spread->firePoint->transform().right().Angle();
    for (BulletSpreadGun* bullet : InFlight<BulletSpreadGun>())
        angles.push_back(Mathf::DeltaAngle(base, bullet->transform().right().Angle()));
    // Sorting makes the check independent of the order in which the five bullets are launched.
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), 5u);
    const float expected[] = {-20.f, -10.f, 0.f, 10.f, 20.f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f);
    // The whole fan costs one cartridge, so 4 becomes 3.
    EXPECT_EQ(spread->ammo, 3);
    ASSERT_TRUE(spread->muzzle);
    EXPECT_TRUE(spread->muzzle->isActive);
}

TEST_F(GunReleases, TheMiniTeslaStunsWhenTheDrawIsWithinItsChance) {
    struct Case {
        float chance;
        double draw;
        bool stuns;
    };
    // The chance is in percent and the draw runs from 0 to 1, with the limit included: at 30 %, a
    // draw of 0.3 stuns and 0.31 does not. A chance of 0 or less needs its own rule, because a
    // draw of 0 would otherwise satisfy 0 <= 0.
    const Case cases[] = {
        {30.f, 0.3, true},  {30.f, 0.31, false},
        {100.f, 1.0, true}, {250.f, 1.0, true},  // the chance is capped at certain
        {0.f, 0.0, false},                       // no chance is no chance, even on a draw of 0
        {-5.f, 0.0, false},
    };
    for (const Case& c : cases) {
        Random::Game().Script({c.draw});
        EXPECT_EQ(GunTeslaMini::RollStun(c.chance), c.stuns) << c.chance << " % with " << c.draw;
        // An empty script shows that the draw was taken even when the chance is 0 or certain, so
        // the number of draws per shot does not depend on the chance.
        EXPECT_EQ(Random::Game().ScriptedLeft(), 0u) << "one draw per shot";
    }

    auto* gun = MakeGun<GunTeslaMini>(StaticValue::GUN_ID_TESLA_MINI);
    auto asset = std::dynamic_pointer_cast<const SO_GunTeslaMiniStats>(gun->baseStats);
    ASSERT_TRUE(asset);
    // The lowest and the highest draw, one per shot: the first spark must carry the stun and the
    // second must not.
    Random::Game().Script({0.0, 1.0});
    gun->Attack(Shot(soldier));
    gun->Attack(Shot(soldier));
    std::vector<BulletTeslaMini*> sparks = InFlight<BulletTeslaMini>();
    ASSERT_EQ(sparks.size(), 2u);
    ASSERT_EQ(sparks[0]->attackData.debuffs.size(), 1u);
    // The debuff is copied out and compared with the asset's duration, so the test follows the
    // asset when its numbers are changed.
    const DebuffData stun = *sparks[0]->attackData.debuffs.begin();
    EXPECT_EQ(stun.type, DebuffType::Stun);
    EXPECT_FLOAT_EQ(stun.duration, asset->stunDuration);
    EXPECT_TRUE(sparks[1]->attackData.debuffs.empty());
}

TEST_F(GunReleases, MembersLaunchTheirOwnProjectilesWithTheAssetsNumbers) {
    // Special guns need recorded cartridges, or Attack would refuse and there would be no
    // projectile to look at.
    Own(StaticValue::GUN_ID_ROCKET_CHASER, 9);
    auto* rocketGun = MakeGun<GunRocketChaser>(StaticValue::GUN_ID_ROCKET_CHASER);
    rocketGun->Attack(Shot(soldier));
    ASSERT_EQ(InFlight<BulletRocketChaser>().size(), 1u);
    BulletRocketChaser* rocket = InFlight<BulletRocketChaser>()[0];
    auto rocketAsset = std::dynamic_pointer_cast<const SO_GunRocketChaserStats>(rocketGun->baseStats);
    EXPECT_FLOAT_EQ(rocket->attackData.radiusDealDamage, rocketAsset->radiusDealDamage);
    // The rocket must take its ready position from the gun's own marker, which the test reads in
    // world space.
    EXPECT_EQ(rocket->readyPosition, rocketGun->rocketReadyPosition->transform().position());

    Own(StaticValue::GUN_ID_SPLIT, 9);
    auto* split = MakeGun(StaticValue::GUN_ID_SPLIT);
    split->Attack(Shot(soldier));
    ASSERT_EQ(InFlight<BulletSplitGun>().size(), 1u);
    BulletSplitGun* shot = InFlight<BulletSplitGun>()[0];
    EXPECT_TRUE(shot->isSplit);
    // The damage of the split parts travels with the shot, so it must be copied from the asset at
    // launch.
    EXPECT_FLOAT_EQ(shot->splitDamage,
                    std::dynamic_pointer_cast<const SO_GunSplitStats>(split->baseStats)->damageSplit);
    EXPECT_EQ(shot->transform().parent(), PoolingController::Instance().groupBullet());

    Own(StaticValue::GUN_ID_FIRE_BALL, 9);
    auto* fireGun = MakeGun(StaticValue::GUN_ID_FIRE_BALL);
    fireGun->Attack(Shot(soldier));
    ASSERT_EQ(InFlight<FireBall>().size(), 1u);
    auto fireAsset = std::dynamic_pointer_cast<const SO_GunFireBallStats>(fireGun->baseStats);
    EXPECT_FLOAT_EQ(InFlight<FireBall>()[0]->timeApplyDamage, fireAsset->timeApplyDamage);
    EXPECT_FLOAT_EQ(InFlight<FireBall>()[0]->distance, fireAsset->distance);

    // No cartridges are recorded for the shotgun, and it is still expected to fire.
    auto* shotgun = MakeGun(StaticValue::GUN_ID_SHOTGUN);
    shotgun->Attack(Shot(soldier));
    EXPECT_EQ(InFlight<BulletShotgun>().size(), 1u);
    EXPECT_TRUE(Shaking()) << "the shotgun kicks the camera";
    EXPECT_FLOAT_EQ(InFlight<BulletShotgun>()[0]->moveSpeed, shotgun->bulletSpeed);
}

// The charged gun: armed by the soldier's fire rate, fired by the button.
TEST_F(GunReleases, TheChargedGunFiresWhatWasChargedOnReleaseAndFullChargesWhileHeld) {
    // `charges` lists the expected shots in order, each as a share of a full charge; an empty list
    // means no shot at all.
    struct Case {
        const char* name;
        bool armed;
        double heldSeconds;  // before the release
        std::vector<float> charges;
    };
    // The level-1 charge time is 0.9 s.
    const Case cases[] = {
        {"unarmed: nothing", false, 0.3, {}},
        {"a tap fires half", true, 0.05, {0.5f}},
        {"two thirds", true, 0.6, {0.6f / 0.9f}},
        {"held past the charge: one full shot, the release finds it unarmed", true, 1.0, {1.f}},
    };
    // A tap of 0.05 s is only 0.05 / 0.9 = 0.06 of the charge but is raised to 0.5, and 0.6 s
    // gives 0.67. Held for 1.0 s, the gun fires by itself at 0.9 s and uses up its arming, so the
    // release 0.1 s later adds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Own(StaticValue::GUN_ID_KAME_POWER, 20);
        auto* gun = MakeGun<GunKamePower>(StaticValue::GUN_ID_KAME_POWER);
        ASSERT_FLOAT_EQ(gun->ChargeTime(), 0.9f);
        const float speed = gun->StatsAs<SO_GunKamePowerStats>()->bulletSpeed;
        Frames(1);
        const size_t before = InFlight<BulletKamePower>().size();
        // Attack only arms the gun. Its damage of 99 is a decoy: if it reached the shot, the
        // damage check below would fail.
        if (c.armed) gun->Attack(Shot(soldier, 99.f));
        PressShoot(true);
        // Charging begins with the button even when the gun is unarmed; only the shot depends on
        // the arming.
        ASSERT_TRUE(gun->isCharging);
        ASSERT_TRUE(gun->chargeEffect->activeSelf());
        Seconds(c.heldSeconds);
        PressShoot(false);
        EXPECT_FALSE(gun->chargeEffect->activeSelf());
        std::vector<BulletKamePower*> shots = InFlight<BulletKamePower>();
        ASSERT_EQ(shots.size() - before, c.charges.size());
        for (size_t i = 0; i < c.charges.size(); ++i) {
            BulletKamePower* shot = shots[before + i];
            // The tolerance of 0.02 is 18 ms of the 0.9 s charge, which leaves room for time being
            // counted in whole frames.
            EXPECT_NEAR(shot->percentCharge, c.charges[i], 0.02f);
            // Damage, speed and size all scale with the charge, so a half-charged shot has half of
            // each.
            EXPECT_NEAR(shot->attackData.damage, soldier->plainDamage * c.charges[i], 0.2f)
                << "the plain hit, never the gun's critical one";
            EXPECT_FALSE(shot->attackData.isCritical);
            EXPECT_NEAR(shot->moveSpeed, speed * c.charges[i], 0.2f);
            EXPECT_EQ(shot->transform().localScale().x, shot->percentCharge);
        }
        EXPECT_EQ(gun->ammo, 20 - static_cast<int>(c.charges.size()));
        // The soldier was never asked for a gun hit, which is the one that may be critical.
        EXPECT_EQ(soldier->gunRecords, 0);
        // The gun is destroyed and a frame is run before the next case, so that its listener does
        // not answer the next case's button as well.
        GameObject::Destroy(gun->gameObject());
        for (BulletKamePower* shot : shots) shot->Deactive();
        Frames(1);
    }
}

TEST_F(GunReleases, HoldingTheChargeFiresAFullShotEachTimeTheChargeFillsWhileArmed) {
    auto* gun = MakeGun<GunKamePower>(StaticValue::GUN_ID_KAME_POWER);
    // With unlimited cartridges, only the arming can limit the number of shots.
    gun->isInfinityAmmo = true;
    // Aimed at the ground the shots stay in flight: there is no bottom edge.
    gun->transform().SetLocalRotation(-90.f);
    Frames(1);
    PressShoot(true);
    for (int i = 0; i < 3; ++i) {
        // Each round arms the gun once and lasts 0.95 s, just over the 0.9 s charge, so one fill
        // falls into each round and uses up that round's arming.
        gun->Attack(Shot(soldier));  // the soldier's fire rate keeps arming it
        Seconds(0.95);
    }
    // A fourth fill passes without a new arming, so the count must stay at three although the
    // button is still held.
    Seconds(0.95);  // a fill while unarmed fires nothing
    EXPECT_EQ(InFlight<BulletKamePower>().size(), 3u);
    for (BulletKamePower* shot : InFlight<BulletKamePower>()) EXPECT_FLOAT_EQ(shot->percentCharge, 1.f);
    EXPECT_TRUE(gun->isCharging) << "charging goes on";

    gun->gameObject()->SetActive(false);
    EXPECT_FALSE(gun->isCharging) << "put away, the charge is lost";
    // Arming and releasing while the gun is put away must not fire either, so the count is still
    // three.
    gun->Attack(Shot(soldier));
    PressShoot(false);
    EXPECT_EQ(InFlight<BulletKamePower>().size(), 3u);
}

// The three beams behave alike toward the button and the magazine.
struct BeamCase {
    const char* name;
    int gunId;
};

// Runs each TEST_P below once per gun, so behaviour shared by all three beams is written down only
// once.
class GunBeams : public WeaponTest, public ::testing::WithParamInterface<BeamCase> {
protected:
    // The beam or flame object of the gun.
    static GameObject* Beam(BaseBeamGun* gun) {
        // Each gun type keeps its beam in a field of its own, so the type is tried in turn. The
        // result is null when the gun has not made its beam or is of another type, and callers
        // check it before using it where that matters.
        if (auto* laser = dynamic_cast<GunLaser*>(gun))
            return laser->laser ? laser->laser->gameObject() : nullptr;
        if (auto* tesla = dynamic_cast<GunTesla*>(gun))
            return tesla->tesla ? tesla->tesla->gameObject() : nullptr;
        if (auto* flame = dynamic_cast<GunFlame*>(gun))
            return flame->flame ? flame->flame->gameObject() : nullptr;
        return nullptr;
    }
};

TEST_P(GunBeams, TheShootButtonSwitchesTheBeamAndAnEmptyGunRefuses) {
    const int id = GetParam().gunId;
    // Two cartridges are enough to see both the ordinary drain and the last one.
    Own(id, 2);
    auto* gun = MakeGun<BaseBeamGun>(id);
    GameObject* beam = Beam(gun);
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->activeSelf()) << "made with the gun, kept off";
    gun->Attack(Shot(soldier));
    EXPECT_FALSE(beam->activeSelf()) << "Attack does nothing";

    PressShoot(true);
    // activeInHierarchy also requires the parents to be active, so this shows a beam that is
    // really on, while activeSelf is enough to show that it is off.
    EXPECT_TRUE(beam->activeInHierarchy());
    PressShoot(false);
    EXPECT_FALSE(beam->activeSelf());

    // It drains: the last cartridge puts it out and says so.
    PressShoot(true);
    // Cartridges are used up by hand instead of by a beam hitting something. The first call goes
    // from 2 to 1 and leaves the beam burning; the second reaches 0, puts it out and raises
    // OutOfAmmo at that moment, not at the next press.
    gun->ConsumeCartridge();
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_EQ(outOfAmmo, 0);
    gun->ConsumeCartridge();
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_FALSE(beam->activeSelf());
    EXPECT_EQ(outOfAmmo, 1);
    EXPECT_EQ(hud.ammoShown, (std::vector<int>{1, 0}));

    // The button is released first so that the next press is a new one. It is refused and reported
    // again, which brings the count to 2.
    PressShoot(false);
    PressShoot(true);
    EXPECT_FALSE(beam->activeSelf()) << "an empty gun will not start";
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(outOfAmmo, 2);
}

TEST_P(GunBeams, ABeamFollowsTheGunInAndOutOfHandWhileTheSoldierFires) {
    const int id = GetParam().gunId;
    Own(id, 50);
    auto* gun = MakeGun<BaseBeamGun>(id);
    GameObject* beam = Beam(gun);
    gun->gameObject()->SetActive(false);
    // The soldier's held state is set along with the button event, because the gun misses the
    // event while it is put away and must find out from the soldier later.
    soldier->isFireHeld = true;
    PressShoot(true);
    EXPECT_FALSE(beam->activeSelf()) << "a gun not in hand has no trigger";
    // No new press is sent: being taken in hand while fire is held is enough to light the beam.
    gun->gameObject()->SetActive(true);
    EXPECT_TRUE(beam->activeInHierarchy()) << "in hand while firing: on at once";
    gun->gameObject()->SetActive(false);
    EXPECT_FALSE(beam->activeSelf());
    // The same step with fire not held must leave the beam dark, so taking the gun in hand is not
    // what lights it by itself.
    soldier->isFireHeld = false;
    gun->gameObject()->SetActive(true);
    EXPECT_FALSE(beam->activeSelf());

    // What the beam asks goes to the holder.
    soldier->aimingUp = true;
    // Both values are set to the opposite of a soldier aiming level to the right, so a gun that
    // answered with fixed defaults would fail.
    soldier->facingRight = false;
    EXPECT_TRUE(gun->IsAimingUp());
    EXPECT_FALSE(gun->IsFacingRight());
    EXPECT_EQ(gun->Shooter(), soldier);
    // The returned hits are not used. What counts is that each request reached the matching method
    // of the soldier exactly once.
    gun->GetGunAttackData();
    gun->GetPlainAttackData();
    EXPECT_EQ(soldier->gunRecords, 1);
    EXPECT_EQ(soldier->plainRecords, 1);
    EXPECT_GT(gun->TimeApplyDamage(), 0.f);
}

// The lambda appends the gun's name to each test's name, so a failure says which gun it was. gtest
// accepts only unique names made of letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Guns, GunBeams,
                         ::testing::Values(BeamCase{"Laser", StaticValue::GUN_ID_LASER},
                                           BeamCase{"Tesla", StaticValue::GUN_ID_TESLA},
                                           BeamCase{"Flame", StaticValue::GUN_ID_FLAME}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunReleases, TheLaserBurnsAnEnemyAndDrainsThroughTheRealBeam) {
    Own(StaticValue::GUN_ID_LASER, 30);
    auto* gun = MakeGun<GunLaser>(StaticValue::GUN_ID_LASER);
    // The enemy stands 3 units ahead at the height of the fire point, directly in the beam's path.
    Dummy* enemy =
        Enemy({gun->firePoint->transform().position().x + 3.f, gun->firePoint->transform().position().y});
    Frames(1);
    PressShoot(true);
    ASSERT_TRUE(gun->muzzle);
    EXPECT_TRUE(gun->muzzle->isActive) << "the laser's glow";
    // From here the real beam finds its victim and sets its own pace, unlike the tests above,
    // which call ConsumeCartridge by hand.
    Seconds(1.0);
    EXPECT_FALSE(enemy->taken.empty());
    EXPECT_FLOAT_EQ(enemy->taken.front(), soldier->gunDamage);
    // The drain is tied to the hits: each hit on the enemy costs one cartridge. The exact number
    // in a second is left open, so the laser's tick time can change without breaking the test.
    EXPECT_EQ(gun->ammo, 30 - static_cast<int>(enemy->taken.size()));
    PressShoot(false);
    // The glow has to go out together with the beam when the button is released.
    EXPECT_FALSE(gun->muzzle->isActive);
}

TEST_F(GunReleases, TheFlameTakesTheTickTimeOfItsLevel) {
    auto* gun = MakeGun<GunFlame>(StaticValue::GUN_ID_FLAME);
    ASSERT_TRUE(gun->flame);
    // The flame keeps its own copy of the tick time, so it must be filled from the gun when the
    // gun is set up. The check against 0 below rules out the two agreeing merely because neither
    // was set.
    EXPECT_FLOAT_EQ(gun->flame->timeApplyDamage, gun->TimeApplyDamage());
    EXPECT_GT(gun->flame->timeApplyDamage, 0.f);
}

}  // namespace
}  // namespace zivad::test
