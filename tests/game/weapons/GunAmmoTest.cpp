// Cartridges: read once from the player's record, counted per release, the
// last one fired, OutOfAmmo on an empty gun, never below 0 whatever a burst
// asks; normal guns never run out. Guns' listeners die with them.
#include "WeaponTestSupport.h"
#include "game/core/SoundManager.h"
#include "game/weapons/guns/BaseBeamGun.h"
#include "game/weapons/guns/GunFamas.h"
#include "game/weapons/guns/GunSpread.h"
#include "game/weapons/guns/GunUzi.h"
#include "game/weapons/projectiles/BulletFamasGun.h"
#include "game/weapons/projectiles/BulletSpreadGun.h"
#include "game/weapons/projectiles/BulletUzi.h"

namespace zivad::test {
namespace {

using GunAmmo = WeaponTest;

// Each case is a magazine and a number of trigger pulls. With 1 cartridge and 2 pulls, the first
// fires and leaves 0, and the second fires nothing and raises OutOfAmmo once.
TEST_F(GunAmmo, SpecialGunsCountEachShotFireTheLastAndThenRefuse) {
    struct Case {
        int ammo;
        int shots;
        size_t fired;
        int left;
        int outOfAmmo;
    };
    const Case cases[] = {
        {3, 2, 2, 1, 0},
        {1, 1, 1, 0, 0},  // the last cartridge is fired
        {1, 2, 1, 0, 1},  // and the next attempt refuses
        {0, 3, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ammo << " cartridges, " << c.shots << " shots");
        // The record has to be in place before the gun is made, because the gun takes its
        // cartridges from it.
        Own(StaticValue::GUN_ID_FAMAS, c.ammo);
        auto* gun = MakeGun<GunFamas>(StaticValue::GUN_ID_FAMAS);
        ASSERT_NE(gun, nullptr);
        EXPECT_FALSE(gun->isInfinityAmmo);
        outOfAmmo = 0;
        // Bullets of earlier cases may still be in flight, so only the difference from this count
        // belongs to the case.
        const size_t before = InFlight<BulletFamasGun>().size();
        for (int i = 0; i < c.shots; ++i) gun->Attack(Shot(soldier));
        EXPECT_EQ(InFlight<BulletFamasGun>().size() - before, c.fired);
        EXPECT_EQ(gun->ammo, c.left);
        EXPECT_EQ(outOfAmmo, c.outOfAmmo);
        // A fresh record keeps this case's cartridges out of the next one.
        GameData::playerGuns = std::make_shared<_PlayerGunData>();
    }
}

TEST_F(GunAmmo, TheScreenShowsWhatIsLeftOfASpecialGunAndNothingOfANormalOne) {
    // Two cartridges and three pulls: the screen is told 1 and then 0, and the refused third pull
    // tells it nothing more.
    Own(StaticValue::GUN_ID_FAMAS, 2);
    auto* special = MakeGun(StaticValue::GUN_ID_FAMAS);
    special->Attack(Shot(soldier));
    special->Attack(Shot(soldier));
    special->Attack(Shot(soldier));
    EXPECT_EQ(hud.ammoShown, (std::vector<int>{1, 0}));
    EXPECT_EQ(hud.normalShown, (std::vector<bool>{false, false}));

    // Clearing the list makes any entry found later the normal gun's doing. The outOfAmmo count is
    // not cleared, so the 1 checked at the end is the Famas's third pull.
    hud.ammoShown.clear();
    auto* normal = MakeGun(StaticValue::GUN_ID_UZI);
    EXPECT_TRUE(normal->isInfinityAmmo);
    for (int i = 0; i < 20; ++i) normal->Attack(Shot(soldier));
    EXPECT_EQ(InFlight<BulletUzi>().size(), 20u);
    EXPECT_TRUE(hud.ammoShown.empty());
    EXPECT_EQ(outOfAmmo, 1) << "only the empty Famas said so";
}

TEST_F(GunAmmo, AmmunitionIsReadOnceAndABadRecordCountsAsEmpty) {
    Own(StaticValue::GUN_ID_FAMAS, 5);
    auto* gun = MakeGun(StaticValue::GUN_ID_FAMAS);
    gun->Attack(Shot(soldier));
    // The record is swapped for one of 50 cartridges after the gun has read 5 and fired one.
    // Running Init and ApplyOptions again must leave 5 - 1 = 4, because a second read would hand
    // back spent cartridges or overwrite the count.
    GameData::playerGuns = std::make_shared<_PlayerGunData>();
    Own(StaticValue::GUN_ID_FAMAS, 50);
    gun->Init(1);
    gun->ApplyOptions(*soldier);
    EXPECT_EQ(gun->ammo, 4) << "counted in memory after the first read";

    GameData::playerGuns = std::make_shared<_PlayerGunData>();
    // A negative count is brought up to 0 both when it comes from the record and when it is passed
    // to SetAmmo.
    Own(StaticValue::GUN_ID_SPREAD, -7);
    auto* broken = MakeGun(StaticValue::GUN_ID_SPREAD);
    EXPECT_EQ(broken->ammo, 0);
    broken->SetAmmo(-3);
    EXPECT_EQ(broken->ammo, 0);
}

TEST_F(GunAmmo, AGunTheTableLacksNeverRunsOut) {
    // The table is removed before the gun is made, so the gun finds no entry for itself. No
    // cartridges are recorded either, and it still fires without reporting OutOfAmmo.
    GameData::staticGunData.reset();
    auto* gun = MakeGun(StaticValue::GUN_ID_FAMAS);
    EXPECT_TRUE(gun->isInfinityAmmo);
    gun->Attack(Shot(soldier));
    EXPECT_EQ(InFlight<BulletFamasGun>().size(), 1u);
    EXPECT_EQ(outOfAmmo, 0);
}

// The fan of three leaves at 0, 22.5 and 45 degrees from the cross point,
// mirrored when the point is (the soldier facing left).
TEST_F(GunAmmo, TheCrossBurstFansAQuarterTurnFromTheCrossPoint) {
    auto* gun = MakeGun(StaticValue::GUN_ID_UZI);
    struct Case {
        float yaw;
        float sign;
    };
    // `sign` gives the direction of the fan: offsets run from 0 to +45 degrees facing right and
    // from 0 to -45 degrees facing left.
    for (const Case c : {Case{0.f, 1.f}, Case{180.f, -1.f}}) {
        SCOPED_TRACE(c.yaw);
        GameObject* cross = GameObject::Create("cross");
        cross->transform().SetPosition({1.f, 2.f});
        cross->transform().SetLocalYaw(c.yaw);
        cross->transform().SetLocalRotation(20.f);
        // The base direction is read back from the transform, so yaw and tilt are already in it
        // and the offsets can be compared without working out the mirrored angle.
        const float base = cross->transform().right().Angle();
        const size_t before = InFlight<BulletUzi>().size();
        gun->ReleaseCrossBullets(Shot(soldier), &cross->transform(), c.sign > 0.f);
        std::vector<BulletUzi*> burst = InFlight<BulletUzi>();
        ASSERT_EQ(burst.size() - before, 3u);
        // Drops the bullets left from the case before. This relies on InFlight listing older
        // bullets first.
        burst.erase(burst.begin(), burst.begin() + static_cast<std::ptrdiff_t>(before));
        std::vector<float> offsets;
        for (BulletUzi* bullet : burst) {
            // DeltaAngle gives the signed shortest turn, so a fan that crosses the point where
            // angles wrap still yields small offsets.
            offsets.push_back(Mathf::DeltaAngle(base, bullet->transform().right().Angle()));
            // The bullets must hang under the shared bullet group and not under the cross point,
            // or they would move along with it.
            EXPECT_EQ(bullet->transform().parent(), PoolingController::Instance().groupBullet());
            EXPECT_EQ(bullet->transform().position(), (Vec2{1.f, 2.f}));
        }
        // Multiplying by the sign orders the offsets by their distance from the cross point on
        // either side. Facing left, the order is 0, -22.5, -45.
        std::sort(offsets.begin(), offsets.end(), [&c](float a, float b) { return a * c.sign < b * c.sign; });
        EXPECT_NEAR(offsets[0], 0.f, 1e-3f);
        EXPECT_NEAR(offsets[1], 22.5f * c.sign, 1e-3f);
        EXPECT_NEAR(offsets[2], 45.f * c.sign, 1e-3f);
    }
}

// A fan costs three cartridges but is refused only at 0. With 2 left, all three bullets leave and
// the count stops at 0 instead of -1.
TEST_F(GunAmmo, ACrossBurstNeverTakesAmmunitionBelowZeroNorFromAGunWithout) {
    struct Case {
        int ammo;
        size_t fired;
        int left;
        int outOfAmmo;
    };
    const Case cases[] = {
        {5, 3, 2, 0},
        {2, 3, 0, 0},  // a short magazine still fires the whole fan, and is empty
        {0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ammo);
        GameData::playerGuns = std::make_shared<_PlayerGunData>();
        Own(StaticValue::GUN_ID_FAMAS, c.ammo);
        auto* gun = MakeGun(StaticValue::GUN_ID_FAMAS);
        outOfAmmo = 0;
        hud.ammoShown.clear();
        const size_t before = InFlight<BulletFamasGun>().size();
        // No cross point is given here, and the burst must still go out.
        gun->ReleaseCrossBullets(Shot(soldier), nullptr, true);
        EXPECT_EQ(InFlight<BulletFamasGun>().size() - before, c.fired);
        EXPECT_EQ(gun->ammo, c.left);
        EXPECT_EQ(outOfAmmo, c.outOfAmmo);
        for (int shown : hud.ammoShown) EXPECT_GE(shown, 0);
        // One normal shot afterwards shows that the count is still usable: 2 becomes 1, and 0
        // stays 0.
        gun->Attack(Shot(soldier));
        EXPECT_EQ(gun->ammo, std::max(c.left - 1, 0));
    }

    GameData::playerGuns = std::make_shared<_PlayerGunData>();
    Own(StaticValue::GUN_ID_SPREAD, 5);
    auto* spread = MakeGun<GunSpread>(StaticValue::GUN_ID_SPREAD);
    // The magazine is full enough for a fan, so the missing bullets are due to the gun itself and
    // not to a lack of cartridges.
    spread->ReleaseCrossBullets(Shot(soldier), nullptr, true);
    EXPECT_EQ(spread->ammo, 5) << "a gun without a fan uses nothing for it";
    EXPECT_TRUE(InFlight<BulletSpreadGun>().empty());
}

TEST_F(GunAmmo, ReleasingTheTriggerDropsACaseOnlyFromAGunInHandThatHasThem) {
    SoundManager::Instance();
    auto* uzi = MakeGun(StaticValue::GUN_ID_UZI);
    ASSERT_TRUE(uzi->hasCartouche);
    PressShoot(true);
    // Pressing makes no sound; the case falls on release.
    EXPECT_EQ(LastSfx(), "");
    PressShoot(false);
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_CARTOUCHE);
    EXPECT_FLOAT_EQ(MixerDb(SoundManager::SFX_PARAMETER_NAME), BaseGun::CARTOUCHE_DECIBEL);

    // The hidden uzi still exists, so this checks that a gun out of hand ignores the release,
    // alongside a gun in hand that has no cases.
    uzi->gameObject()->SetActive(false);
    auto* rocket = MakeGun(StaticValue::GUN_ID_ROCKET_CHASER);
    EXPECT_FALSE(rocket->hasCartouche);
    // Throttled sounds are counted as well, so a sound that was requested but held back would
    // still show up as an attempt.
    auto attempts = [this] {
        return shell.audio->effects().playedCount() + shell.audio->effects().throttledCount();
    };
    const uint64_t before = attempts();
    PressShoot(false);
    EXPECT_EQ(attempts(), before) << "a hidden uzi and a caseless rocket: silence";
}

TEST_F(GunAmmo, AGunsListenersDieWithIt) {
    auto* first = MakeGun(StaticValue::GUN_ID_LASER);
    // Taken while only the first laser exists, this is the count to return to once the second is
    // gone.
    const size_t withOne = EventDispatcher::Instance().ListenerCount(EventID::ClickButtonShoot);
    Own(StaticValue::GUN_ID_LASER, 100);
    auto* replaced = MakeGun<BaseBeamGun>(StaticValue::GUN_ID_LASER);
    // The first gun is put away so that it does not answer the button presses below. Its listener
    // still counts, hence withOne + 1.
    first->gameObject()->SetActive(false);
    ASSERT_EQ(EventDispatcher::Instance().ListenerCount(EventID::ClickButtonShoot), withOne + 1);

    // Destruction is completed in the next frame, so `replaced` can still be read right after the
    // press but must not be touched once Frames(1) has run.
    GameObject::Destroy(replaced->gameObject());
    PressShoot(true);  // in the frame of its destruction
    EXPECT_FALSE(replaced->isBeamOn()) << "a gun being destroyed hears nothing";
    EXPECT_EQ(outOfAmmo, 0);
    Frames(1);
    // Only now is the listener gone. The press and release that follow would reach a stale one if
    // it had stayed registered.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::ClickButtonShoot), withOne);
    PressShoot(true);
    PressShoot(false);
    EXPECT_EQ(outOfAmmo, 0);
}

}  // namespace
}  // namespace zivad::test
