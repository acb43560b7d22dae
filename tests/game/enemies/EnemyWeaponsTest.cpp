// The enemies' guns, grenades and flame.
#include <cmath>
#include <functional>
#include <limits>

#include "EnemyWeaponTestSupport.h"
#include "engine/physics/Physics2D.h"
#include "game/data/StaticGunData.h"
#include "game/enemies/projectiles/BulletBazooka.h"
#include "game/enemies/projectiles/BulletRifle.h"
#include "game/enemies/projectiles/BulletSniper.h"
#include "game/enemies/weapons/BaseGrenadeEnemy.h"
#include "game/enemies/weapons/BaseMeleeWeaponEnemy.h"
#include "game/enemies/weapons/Fire.h"
#include "game/enemies/weapons/GunEnemyAWP.h"
#include "game/enemies/weapons/GunEnemyBazooka.h"
#include "game/enemies/weapons/GunEnemyRifle.h"

namespace zivad::test {
namespace {

// Fires the enemies' weapons for real and reads the outcome from the live world: bullets in
// flight, effects, damage taken by dummies and modifiers on the soldier. Weapon() hangs a prefab
// under an owner, the test attacks with it, and InFlight() then picks the flying bullets out of
// the world's objects. The grenade's launch speed is checked by flying the throw again with
// separate arithmetic in LandingX(). FireTest builds on the same fixture and moves a soldier in
// and out of a flame. Pools, the unit registry and GameData are shared state, so tests that loop
// or load data put back what they used.
class EnemyWeaponsTest : public EnemyWeaponTest {
protected:
    // Returns null after a failed EXPECT, since a fatal ASSERT cannot be used in a function that
    // returns a value. The default offset puts the weapon beside and above its owner's origin;
    // tests that work out positions from the owner pass {0, 0} instead.
    template <typename T>
    T* Weapon(const char* name, Dummy* owner, Vec2 local = {0.3f, 0.5f}) {
        GameObject* made = Prefabs::Instantiate(name, &owner->transform());
        EXPECT_NE(made, nullptr) << name;
        if (!made) return nullptr;
        made->transform().SetLocalPosition(local);
        T* weapon = made->GetComponent<T>();
        EXPECT_NE(weapon, nullptr) << name;
        return weapon;
    }
    // A bullet counts only while isFlying() is true, so one that was deactivated drops out of the
    // next call. The result is a snapshot: call it again after each shot.
    template <typename T>
    std::vector<T*> InFlight() const {
        std::vector<T*> found;
        for (const auto& object : Engine::Current().world().objects())
            if (T* bullet = object->GetComponent<T>(); bullet && bullet->isFlying()) found.push_back(bullet);
        return found;
    }
};

TEST_F(EnemyWeaponsTest, AGunFiresOneShotAlongItsFirePointWithTheShootersPlainHit) {
    struct Row {
        bool mirrored;
        float expectedDirectionX;
    };
    // A shooter facing left is turned by a yaw of 180 degrees, not by a negative scale, so its
    // local right becomes world -x. That is why the expected direction goes from 1 to -1.
    for (const Row row : {Row{false, 1.f}, Row{true, -1.f}}) {
        SCOPED_TRACE(row.mirrored);
        Dummy* shooter = Shooter({0.f, 0.f});
        shooter->transform().SetLocalYaw(row.mirrored ? 180.f : 0.f);
        auto* gun = Weapon<GunEnemyRifle>("GunEnemyRifle", shooter);
        ASSERT_NE(gun, nullptr);
        // No skeleton to follow: it is still shown.
        EXPECT_FALSE(gun->Active(shooter, "gun"));
        EXPECT_TRUE(gun->gameObject()->activeSelf());

        gun->Attack(shooter);
        std::vector<BulletRifle*> shots = InFlight<BulletRifle>();
        // A fatal check, because the next line takes element 0.
        ASSERT_EQ(shots.size(), 1u);
        BulletRifle* shot = shots[0];
        EXPECT_EQ(shot->moveSpeed, BULLET_SPEED);
        EXPECT_EQ(shot->attackData.damage, shooter->stats.damage);
        EXPECT_EQ(shot->attackData.attacker.Get(), shooter);
        // The shot hangs under the shared bullet group and not under the gun, so the shooter's
        // later moves and turns do not carry it along.
        EXPECT_EQ(shot->transform().parent(), PoolingController::Instance().groupBullet());
        EXPECT_NEAR(Vec2::Distance(shot->transform().position(), gun->firePoint->transform().position()), 0.f,
                    1e-5f);
        EXPECT_NEAR(shot->transform().right().x, row.expectedDirectionX, 1e-5f);
        EXPECT_EQ(shot->gameObject()->tag(), StaticValue::TAG_BULLET_ENEMY);

        // The flash is made once, under the muzzle point's parent, and shown on every shot.
        BaseMuzzle* flash = gun->muzzle.Get();
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->isActive);
        EXPECT_EQ(flash->transform().parent(), gun->muzzlePoint->transform().parent());
        // The first shot is still in flight, so a second one must make the count 2 while the flash
        // stays the same object.
        gun->Attack(shooter);
        EXPECT_EQ(gun->muzzle.Get(), flash);
        EXPECT_EQ(InFlight<BulletRifle>().size(), 2u);

        // Each round starts from an empty sky: the bullets are put away, the shooter leaves the
        // registry before it is destroyed, and one frame lets the destruction happen. Otherwise
        // the next row would count old shots.
        for (BulletRifle* bullet : InFlight<BulletRifle>()) bullet->Deactive();
        UnitRegistry::Instance().RemoveUnit(shooter->gameObject());
        GameObject::Destroy(shooter->gameObject());
        Frames(1);
    }
}

TEST_F(EnemyWeaponsTest, AGunWithoutAShooterFiresNothing) {
    Dummy* owner = Shooter({0.f, 0.f});
    auto* gun = Weapon<GunEnemyRifle>("GunEnemyRifle", owner);
    // The damage and the attacker come from the shooter, so a null one has to be turned away
    // before a bullet is taken.
    gun->Attack(nullptr);
    EXPECT_TRUE(InFlight<BulletRifle>().empty());
}

TEST_F(EnemyWeaponsTest, TheBazookaRocketHomesOnTheTargetsBodyCentre) {
    Dummy* shooter = Shooter({-3.f, 0.f});
    SlowableSoldier* player = Player({2.f, 0.f});
    GameObject* centre = GameObject::Create("BodyCenter", &player->transform());
    // With the player at (2, 0) the centre is at (2, 0.6). The rocket must hold this child object
    // and not the soldier, whose own origin is lower.
    centre->transform().SetLocalPosition({0.f, 0.6f});
    player->bodyCenterPoint = &centre->transform();
    auto* gun = Weapon<GunEnemyBazooka>("GunEnemyBazooka", shooter);
    gun->Attack(shooter, player);
    std::vector<BulletBazooka*> rockets = InFlight<BulletBazooka>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->target.Get(), centre);

    // Without a target it flies straight on.
    rockets[0]->Deactive();
    // The first rocket was put away just before, so the one found now is the new shot. If the pool
    // hands out the same object again, a target left over from the first flight would show here.
    gun->Attack(shooter);
    rockets = InFlight<BulletBazooka>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->target.Get(), nullptr);
}

TEST_F(EnemyWeaponsTest, TheSniperRifleFiresSniperBulletsAndShowsItsSight) {
    Dummy* sniper = Shooter({0.f, 0.f});
    auto* gun = Weapon<GunEnemyAWP>("GunEnemyAWP", sniper);
    gun->Active(sniper, "gun");
    ASSERT_NE(gun->laserAim.Get(), nullptr);
    // Active() provides the sight but leaves it hidden; ActiveLaserAim() is what turns it on.
    EXPECT_FALSE(gun->laserAim->gameObject()->activeSelf());
    gun->ActiveLaserAim(true);
    // Checked through the hierarchy, because a sight that is on under a hidden parent would still
    // not be seen.
    EXPECT_TRUE(gun->laserAim->gameObject()->activeInHierarchy());
    gun->Attack(sniper);
    EXPECT_EQ(InFlight<BulletSniper>().size(), 1u);
}

TEST_F(EnemyWeaponsTest, TheLaserSightStopsOnWhatItMeets) {
    Dummy* sniper = Shooter({0.f, 0.f});
    auto* gun = Weapon<GunEnemyAWP>("GunEnemyAWP", sniper, {0.f, 0.f});
    gun->Active(sniper, "gun");
    gun->ActiveLaserAim(true);
    SniperLaser* laser = gun->laserAim.Get();
    Frames(2);
    const Vec2 from = laser->transform().position();
    ASSERT_EQ(laser->laserRender->positionCount(), 2);
    // With nothing in the way the line's second point lies at the full range to the right of the
    // sight.
    EXPECT_NEAR(laser->laserRender->positions[1].x, from.x + laser->laserRange, 1e-4f);
    EXPECT_FALSE(laser->hit);

    // The block is 1 wide around x = 4, so its near face is at 4 - 0.5 = 3.5, where the line has
    // to end.
    Block({4.f, from.y}, {1.f, 2.f});
    Frames(2);
    EXPECT_TRUE(laser->hit);
    EXPECT_NEAR(laser->laserRender->positions[1].x, 3.5f, 1e-3f);
    EXPECT_EQ(laser->laserRender->startWidth, laser->laserWidth);
}

TEST_F(EnemyWeaponsTest, WeaponTemplateIndexOutOfRangeEitherWayIsTheFirst) {
    struct Row {
        int index, count, expected;
    };
    // An index outside the list goes to the first entry and not to the nearest end: 3 of 3 gives
    // 0, not 2. An empty list has no first entry, so the answer is -1, which must not be used as
    // an index.
    for (const Row row :
         {Row{-1, 3, 0}, Row{-7, 1, 0}, Row{3, 3, 0}, Row{2, 3, 2}, Row{0, 0, -1}, Row{-1, 0, -1}}) {
        EXPECT_EQ(BaseGunEnemy::ClampTemplateIndex(row.index, row.count), row.expected)
            << row.index << " of " << row.count;
    }
}

TEST_F(EnemyWeaponsTest, TheAWPLookUpAnswersNoForAnAbsentRecord) {
    AttackData hit(nullptr, 1.f, 0.f, false, WeaponType::NormalGun, StaticValue::GUN_ID_AWP);
    // The hit carries the AWP's own id, so the first answer is no purely because there is no table
    // to look it up in.
    GameData::staticGunData.reset();
    EXPECT_FALSE(GunEnemyAWP::IsFromGunAWP(hit));
    auto table = _StaticGunData::Load();
    ASSERT_TRUE(table) << table.error();
    GameData::staticGunData = std::make_shared<_StaticGunData>(std::move(*table));
    EXPECT_TRUE(GunEnemyAWP::IsFromGunAWP(hit));
    hit.weaponId = StaticValue::GUN_ID_UZI;
    EXPECT_FALSE(GunEnemyAWP::IsFromGunAWP(hit));
    // Ids far above and below the real ones must answer no as well, without reading outside the
    // table.
    hit.weaponId = 9999;
    EXPECT_FALSE(GunEnemyAWP::IsFromGunAWP(hit));
    hit.weaponId = -1;
    EXPECT_FALSE(GunEnemyAWP::IsFromGunAWP(hit));
    // The table is global, so it is dropped again and later tests do not find it loaded.
    GameData::staticGunData.reset();
}

TEST_F(EnemyWeaponsTest, AMeleeWeaponOnlyShowsItselfWithoutASkeleton) {
    Dummy* knifer = Shooter({0.f, 0.f});
    auto* knife = Weapon<BaseMeleeWeaponEnemy>("BaseMeleeWeaponEnemy", knifer);
    EXPECT_FALSE(knife->Active(knifer, "hand"));
    EXPECT_TRUE(knife->gameObject()->activeSelf());
    // The bone is set even though Active() answered false, so a bone that is not null does not
    // mean the weapon is following a skeleton.
    EXPECT_NE(knife->bone.Get(), nullptr);
}

// Where a body launched at the speed lands when it comes back to the end's height.
float LandingX(Vec2 start, Vec2 end, Vec2 direction, float speed, float g) {
    const Vec2 v = direction * speed;
    // y(t) = start.y + v.y t - g t² / 2 = end.y, the later root.
    const float a = -0.5f * g, b = v.y, c = start.y - end.y;
    // a is negative, so subtracting the root gives the larger t, the crossing on the way down. For
    // a 45 degree throw over 4 units on the level, the speed is about 6.26 and v.y about 4.43; t
    // is then about 0.90 and x about 4. A speed too low to reach the end's height would give NaN.
    const float t = (-b - std::sqrt(b * b - 4.f * a * c)) / (2.f * a);
    return start.x + v.x * t;
}

TEST_F(EnemyWeaponsTest, TheLaunchSpeedLandsOnTheTargetAndFallsBackWhenUnsolvable) {
    const float g = 9.81f;
    struct Solvable {
        Vec2 start, end;
        float degrees;
    };
    const Solvable solvable[] = {
        {{0.f, 0.f}, {4.f, 0.f}, 45.f},
        {{0.f, 2.f}, {5.f, 0.f}, 30.f},     // thrown down from a height
        {{0.f, 0.f}, {3.f, 1.f}, 60.f},     // up onto a ledge below the throw's line
        {{0.f, 0.f}, {-4.f, -1.f}, 135.f},  // to the left
    };
    // No speeds are listed as expected values. Each result is flown through LandingX() and has to
    // come down at the target's x, so the formula may be rewritten freely as long as the throw
    // still lands.
    for (const Solvable& row : solvable) {
        SCOPED_TRACE(row.degrees);
        const Vec2 direction = Vec2::FromAngle(row.degrees);
        const float speed = BaseGrenadeEnemy::LaunchSpeed(row.start, row.end, direction, g);
        ASSERT_TRUE(std::isfinite(speed));
        EXPECT_NEAR(LandingX(row.start, row.end, direction, speed, g), row.end.x, 1e-3f);
    }

    struct Degenerate {
        const char* what;
        Vec2 start, end, direction;
        float g;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Gravity bends a throw below its launch line, so a target on or above that line cannot be hit
    // at any speed. At 20 degrees the line is only about 0.73 high at x = 2, far under the
    // target's 3. The other rows would divide by zero or bring in infinity.
    const Degenerate degenerate[] = {
        {"target above the launch line", {0.f, 0.f}, {2.f, 3.f}, Vec2::FromAngle(20.f), g},
        {"flat throw upward", {0.f, 0.f}, {2.f, 1.f}, {1.f, 0.f}, g},
        {"distance 0, below", {0.f, 2.f}, {0.f, 0.f}, Vec2::FromAngle(45.f), g},
        {"distance 0, same height", {0.f, 0.f}, {0.f, 0.f}, Vec2::FromAngle(45.f), g},
        {"straight up", {0.f, 0.f}, {3.f, 0.f}, {0.f, 1.f}, g},
        {"no direction", {0.f, 0.f}, {3.f, 0.f}, {0.f, 0.f}, g},
        {"no gravity", {0.f, 0.f}, {3.f, 0.f}, Vec2::FromAngle(45.f), 0.f},
        {"infinite target", {0.f, 0.f}, {inf, 0.f}, Vec2::FromAngle(45.f), g},
    };
    for (const Degenerate& row : degenerate) {
        SCOPED_TRACE(row.what);
        // Compared exactly, because the fallback is a constant handed back unchanged. NaN would
        // fail here too, as it equals nothing.
        EXPECT_EQ(BaseGrenadeEnemy::LaunchSpeed(row.start, row.end, row.direction, row.g),
                  BaseGrenadeEnemy::FALLBACK_LAUNCH_SPEED);
    }
    // A nearly flat arc onto a far target is capped, not thrown at any speed.
    EXPECT_EQ(BaseGrenadeEnemy::LaunchSpeed({0.f, 0.f}, {1000.f, 0.f}, Vec2::FromAngle(0.5f), g),
              BaseGrenadeEnemy::MAX_LAUNCH_SPEED);
}

TEST_F(EnemyWeaponsTest, AThrownGrenadeFliesThroughEnemiesAndBlastsThePlayerOnce) {
    Dummy* thrower = Shooter({-4.f, 0.f});
    // A 45 degree throw from (-4, 0) that lands at (0, -0.4) is at height 2 - 1.1 = 0.9 over x =
    // -2, close to this enemy. It stands near the path so that a grenade stopped by its own side
    // would be noticed.
    Dummy* fellow = Enemy({-2.f, 1.2f});
    SlowableSoldier* player = Player({0.f, -0.4f});
    Block({0.f, -1.f}, {6.f, 0.4f});
    auto* grenade = PoolingController::Instance().Take<BaseGrenadeEnemy>("BaseGrenadeEnemy");
    ASSERT_NE(grenade, nullptr);
    grenade->Active(AttackData(thrower, 10.f, 1.5f), {-4.f, 0.f}, {0.f, -0.4f}, Vec2::FromAngle(45.f),
                    nullptr);
    RunUntil([&] { return !grenade->isThrown(); });
    EXPECT_FALSE(grenade->isThrown());
    EXPECT_TRUE(fellow->taken.empty());
    ASSERT_EQ(player->taken.size(), 1u);
    // The grenade carries 10 damage. Only a lower bound is set, so the exact loss depends on where
    // it goes off.
    EXPECT_GT(player->taken[0], 5.9f);
    EXPECT_TRUE(Playing(EffectObjectName::BulletImpactExplodeLarge));
    EXPECT_EQ(LastSfx(), "sfx_explosive");
    EXPECT_EQ(PoolingController::Instance().Pool<BaseGrenadeEnemy>().Count(), 1u);
    grenade->Deactive();
    // The blast has already put the grenade back. A second Deactive() must not add it again, or
    // the pool would later hand the same grenade to two throwers.
    EXPECT_EQ(PoolingController::Instance().Pool<BaseGrenadeEnemy>().Count(), 1u);
}

// The owner stands at x = -2 with the flame on it, and the player waits far outside at x = 6. The
// tests switch the flame on themselves, so each can choose what comes first.
class FireTest : public EnemyWeaponsTest {
protected:
    void SetUp() override {
        EnemyWeaponsTest::SetUp();
        auto asset = std::make_shared<SO_EnemyFireStats>();
        asset->timeApplyDamage = 0.3f;
        asset->slowPercent = 30.f;
        owner = Shooter<SO_EnemyFireStats>({-2.f, 0.f}, asset);
        asset->damage = 2.f;
        fire = Weapon<Fire>("Fire", owner, {0.f, 0.f});
        ASSERT_NE(fire, nullptr);
        player = Player({6.f, 0.f});
    }
    // The player is set down 1.5 in front of the flame's origin without walking. The frames give
    // physics time to report the overlap; Leave() waits in the same way.
    void Enter() {
        player->transform().SetPosition({-0.5f, 0.f});
        Frames(2);
    }
    void Leave() {
        player->transform().SetPosition({6.f, 0.f});
        Frames(2);
    }
    // The asset's 30 percent as the soldier receives it: a fraction with a minus sign, since it
    // takes speed away.
    const ModifierData SLOW{StatsType::MoveSpeed, ModifierType::AddPercentBase, -0.3f};
    Dummy* owner = nullptr;
    Fire* fire = nullptr;
    SlowableSoldier* player = nullptr;
};

TEST_F(FireTest, ThePlayerInsideIsSlowedOnceAndBurntEveryTick) {
    fire->Active();
    Enter();
    EXPECT_EQ(player->modifiers, std::vector<ModifierData>{SLOW});
    EXPECT_GT(player->reloads, 0);
    // Counted after the entry, so damage dealt in the first frames inside does not blur the number
    // of ticks in the next second.
    const size_t before = player->taken.size();
    Seconds(1.0);
    // Three ticks of 0.3 s in a second, give or take the one at entry.
    const size_t ticks = player->taken.size() - before;
    EXPECT_GE(ticks, 3u);
    EXPECT_LE(ticks, 4u);
    for (float damage : player->taken) EXPECT_EQ(damage, 2.f);
    Leave();
    EXPECT_TRUE(player->modifiers.empty());
    // A full second is longer than three ticks, so a burn still running after the exit would be
    // caught.
    const size_t after = player->taken.size();
    Seconds(1.0);
    EXPECT_EQ(player->taken.size(), after);
}

TEST_F(FireTest, TheSlowIsRemovedWhenTheFlameStopsForAnyReason) {
    struct Row {
        const char* what;
        std::function<void()> stop;
    };
    // The owner's destruction takes the flame with it: it comes last.
    const Row rows[] = {
        {"switched off", [this] { fire->Deactive(); }},
        {"the player died", [this] { EventDispatcher::Instance().PostEvent(EventID::PlayerDie, player); }},
        {"its owner died",
         [this] {
             owner->isDead = true;
             Frames(1);
         }},
        {"its owner was pooled", [this] { owner->gameObject()->SetActive(false); }},
        {"its owner was destroyed",
         [this] {
             GameObject::Destroy(owner->gameObject());
             Frames(1);
         }},
    };
    // A reference that turns null when the flame is destroyed. The plain pointer cannot tell, and
    // the last row does destroy it.
    Ref<Fire> flame(fire);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The row before may have left the owner dead or inactive, so it is restored before the
        // flame is lit again.
        owner->isDead = false;
        owner->gameObject()->SetActive(true);
        fire->Active();
        Enter();
        ASSERT_EQ(player->modifiers, std::vector<ModifierData>{SLOW});
        row.stop();
        // Checked before Leave(), while the player still stands in the flame, so the slow was
        // lifted by the stop and not by walking out.
        EXPECT_TRUE(player->modifiers.empty());
        // After the last row owner and fire point to destroyed objects, so the loop must end
        // before it touches them.
        if (!flame) break;
        EXPECT_EQ(fire->VictimCount(), 0u);
        Leave();
        EXPECT_TRUE(player->modifiers.empty());
    }
    EXPECT_FALSE(flame);
}

TEST_F(FireTest, TheFlameTakesItsNumbersFromItsOwnersAsset) {
    fire->Active();
    EXPECT_FLOAT_EQ(fire->slowPercent, 0.3f);
    EXPECT_FLOAT_EQ(fire->timeApplyDamage, 0.3f);
    fire->Deactive();
    // The owner holds its stats as const, so the test edits a copy and swaps it in. The flame is
    // then switched on again, because it takes its numbers in Active().
    auto asset =
        std::make_shared<SO_EnemyFireStats>(*dynamic_cast<const SO_EnemyFireStats*>(owner->baseStats.get()));
    asset->slowPercent = 250.f;
    owner->baseStats = asset;
    fire->Active();
    // 250 percent would be 2.5 and turn the soldier's speed negative. It is held at 1, a full
    // stop.
    EXPECT_FLOAT_EQ(fire->slowPercent, 1.f);
}

}  // namespace
}  // namespace zivad::test
