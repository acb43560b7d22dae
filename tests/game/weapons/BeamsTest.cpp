// The continuous guns' beams driven by a stand-in gun: the laser's ticks
// and ammunition, the flame's, and the chain lightning's reach, chain order
// and branches.
#include "ProjectileTestSupport.h"
#include "game/weapons/projectiles/Flame.h"
#include "game/weapons/projectiles/LaserByGun.h"
#include "game/weapons/projectiles/LightningBolt.h"
#include "game/weapons/projectiles/Tesla.h"

namespace zivad::test {
namespace {

class Beams : public ProjectileTest {
protected:
    // Hangs the beam under the gun, places it and hands it the gun before any Active call. Flame
    // already holds the gun's tick length at that point, so a test sets gun->tick before calling
    // this.
    template <typename T>
    T* Beam(const char* name, FakeBeamGun* gun, Vec2 at = {0.f, 0.f}) {
        GameObject* object = Prefabs::Instantiate(name, &gun->transform());
        EXPECT_NE(object, nullptr);
        object->transform().SetPosition(at);
        T* beam = object->GetComponent<T>();
        beam->SetGun(gun);
        return beam;
    }
};

TEST_F(Beams, TheLaserHurtsWhatItTouchesOnScreenEachTickAndDrainsWhileTouchingAnything) {
    Dummy* soldier = Soldier({-1.f, -3.f});
    FakeBeamGun* gun = Gun(soldier);
    // Sits just under six frames of 1/60 s, so rounding can't push a tick to the seventh frame.
    // The 33 frames in 0.55 s then hold five ticks.
    gun->tick = 0.095f;  // every sixth frame
    // The pattern repeats, so five rolls give plain, critical, plain, critical, plain; a critical
    // doubles the damage from 2 to 4.
    gun->crits = {false, true};
    Dummy* enemy = Enemy({3.f, 0.f});
    auto* laser = Beam<LaserByGun>("LaserByGun", gun);
    laser->Active(true);
    Seconds(0.55);
    // Five ticks, each a fresh record with its own critical roll.
    EXPECT_EQ(enemy->taken, (std::vector<float>{2.f, 4.f, 2.f, 4.f, 2.f}));
    EXPECT_EQ(gun->gunRecords, 5);
    EXPECT_EQ(gun->cartridges, 5);
    EXPECT_NEAR(laser->hitPoint.x, 2.6f, 0.02f) << "the beam stops on the enemy";

    // Off screen the enemy takes nothing, but the beam still uses ammunition.
    enemy->transform().SetPosition({HALF_WIDTH + 0.8f, 0.f});
    Seconds(0.35);
    EXPECT_EQ(enemy->taken.size(), 5u);
    EXPECT_GE(gun->cartridges, 8);
    const int drained = gun->cartridges;

    // Touching nothing it could hurt costs nothing; a wall shields what is behind it.
    enemy->transform().SetPosition({4.f, 0.f});
    // The wall's near face is at x 1.9, which is where the beam must end, short of the enemy at 4.
    GameObject* wall = Block({2.f, 0.f}, {0.2f, 2.f});
    Seconds(0.35);
    EXPECT_EQ(enemy->taken.size(), 5u);
    EXPECT_EQ(gun->cartridges, drained);
    EXPECT_NEAR(laser->hitPoint.x, 1.9f, 0.02f);

    laser->Active(false);
    // With the wall gone and the enemy back in the line of fire, a beam that still ran would hit
    // and drain, so the unchanged count really shows that it is off.
    wall->SetActive(false);
    enemy->transform().SetPosition({3.f, 0.f});
    Seconds(0.35);
    EXPECT_EQ(gun->cartridges, drained);
    EXPECT_FALSE(laser->gameObject()->activeSelf());
}

TEST_F(Beams, TheLaserShimmersAlongItsWholeLength) {
    FakeBeamGun* gun = Gun(Soldier());
    auto* laser = Beam<LaserByGun>("LaserByGun", gun);
    laser->Active(true);
    Frames(2);
    const std::vector<Vec2>& noise = laser->laserNoise->positions;
    // Dividing the beam into noiseCount pieces takes one point more than there are pieces.
    ASSERT_EQ(noise.size(), static_cast<size_t>(laser->noiseCount) + 1);
    EXPECT_EQ(noise.front(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(noise.back(), laser->hitPoint);
    // Skips the two ends, which stay exactly on the muzzle and the hit point; the points between
    // are evenly spaced in x and stray only in y, by at most noiseRandomOffset.
    for (size_t i = 1; i + 1 < noise.size(); ++i) {
        EXPECT_NEAR(noise[i].x, laser->laserRange * static_cast<float>(i) / laser->noiseCount, 1e-4f);
        EXPECT_LE(std::fabs(noise[i].y), laser->noiseRandomOffset);
    }
}

TEST_F(Beams, TheFlameBurnsWhatIsInsideAndCostsNothingWhenEmpty) {
    Dummy* soldier = Soldier({-5.f, -3.f});
    FakeBeamGun* gun = Gun(soldier);
    gun->tick = 0.19f;  // every twelfth frame
    gun->plainDamage = 1.5f;
    auto* flame = Beam<Flame>("Flame", gun);
    EXPECT_FLOAT_EQ(flame->timeApplyDamage, 0.19f);
    flame->Active();
    // Long enough for two ticks with no one inside, so the zero count means empty ticks are free,
    // not that none came due.
    Seconds(0.5);
    EXPECT_EQ(gun->cartridges, 0) << "nothing inside";
    EXPECT_TRUE(flame->subFlame1->activeSelf() && flame->subFlame2->activeSelf());

    // Still enemies walking into a flame held still (asleep, to the physics).
    Dummy* a = Enemy({1.f, 0.f}, 0.3f);
    Dummy* b = Enemy({2.f, 0.f}, 0.3f);
    // These 27 frames hold two full ticks of twelve frames. Each tick burns both enemies but takes
    // a single cartridge.
    Seconds(0.45);
    EXPECT_EQ(a->taken.size(), 2u);
    EXPECT_EQ(b->taken.size(), 2u);
    for (float d : a->taken) EXPECT_FLOAT_EQ(d, 1.5f);
    EXPECT_EQ(gun->cartridges, 2) << "one per tick, however many burn";
    EXPECT_EQ(gun->gunRecords, 0) << "the plain record, no critical roll";

    // The enemies haven't moved, so the emptied victim list comes from Deactive itself and not
    // from anyone leaving the flame.
    flame->Deactive();
    EXPECT_TRUE(flame->victims.empty());
    EXPECT_FALSE(flame->gameObject()->activeSelf());
    Seconds(0.45);
    EXPECT_EQ(gun->cartridges, 2);
}

TEST_F(Beams, TheBoltReachesTheScreenEdgeTheSoldierAimsAt) {
    FakeBeamGun* gun = Gun(Soldier());
    auto* tesla = Beam<Tesla>("Tesla", gun);
    struct Case {
        const char* aim;
        bool up, downInAir, right;
        float reach;
    };
    // Lies off the screen's centre so that all four distances differ; a mixed-up direction or sign
    // can't pass by chance. The up and down cases also face right, which shows that vertical aim
    // goes before facing.
    const Vec2 origin{1.f, -1.f};
    const Case cases[] = {
        {"up", true, false, true, HALF_HEIGHT - origin.y},
        {"down in the air", false, true, true, origin.y + HALF_HEIGHT},
        {"right", false, false, true, HALF_WIDTH - origin.x},
        {"left", false, false, false, origin.x + HALF_WIDTH},
    };
    for (const Case& c : cases) {
        gun->aimingUp = c.up;
        gun->aimingDownInAir = c.downInAir;
        gun->facingRight = c.right;
        EXPECT_NEAR(tesla->Reach(origin), c.reach, 1e-4f) << c.aim;
    }
}

TEST_F(Beams, TheBoltChainsToTheNearestEnemiesAheadOnScreenAtMostThree) {
    Dummy* soldier = Soldier({-1.f, -3.f});
    FakeBeamGun* gun = Gun(soldier);
    gun->tick = 0.095f;
    // Allows all five eligible enemies into the chain, so the limit of three shown below comes
    // from MAX_BRANCHES and not from the gun.
    gun->chain = 5;
    Dummy* struck = Enemy({3.f, 0.f}, 0.3f);
    Dummy* second = Enemy({5.f, 2.f}, 0.2f);   // 2.83 from the struck one
    Dummy* tieA = Enemy({6.f, 0.f}, 0.2f);     // 3
    Dummy* tieB = Enemy({3.f, 3.f}, 0.2f);     // 3, made later
    Dummy* first = Enemy({4.f, -1.f}, 0.2f);   // 1.41
    Dummy* fourth = Enemy({7.f, 1.f}, 0.2f);   // 4.12: chained, no branch
    Dummy* behind = Enemy({-2.f, 1.f}, 0.2f);  // behind the soldier
    Dummy* off = Enemy({HALF_WIDTH + 1.f, 1.f}, 0.2f);
    // Only about 1.12 from the struck enemy, nearer than any other, so nothing but the dead flag
    // keeps it out of first place.
    Dummy* dead = Enemy({3.5f, 1.f}, 0.2f);
    dead->isDead = true;
    auto* tesla = Beam<Tesla>("Tesla", gun);
    tesla->Active(true);
    Frames(2);
    ASSERT_EQ(tesla->victim.Get(), struck);
    std::vector<BaseUnit*> order;
    for (const Ref<BaseUnit>& t : tesla->chainTargets()) order.push_back(t.Get());
    // Sorted by distance from the struck enemy rather than from the gun. Equal distances keep the
    // order of creation, so tieA comes before tieB.
    EXPECT_EQ(order, (std::vector<BaseUnit*>{first, second, tieA, tieB, fourth}));
    for (int i = 0; i < Tesla::MAX_BRANCHES; ++i) {
        ASSERT_TRUE(tesla->subs[static_cast<size_t>(i)]);
        EXPECT_TRUE(tesla->subs[static_cast<size_t>(i)]->isShown());
    }
    // Branch i follows chain target i, so the three branches take first, second and tieA.
    EXPECT_EQ(tesla->subs[0]->target.Get(), first);
    EXPECT_EQ(tesla->subs[2]->target.Get(), tieA);

    // Each tick: one record for the struck enemy and the three branches; an
    // immortal branch target is spared.
    second->isImmortal = true;
    // Set after two frames, before the first tick is due on the sixth, so every logged hit must be
    // critical.
    gun->crits = {true};
    Seconds(0.25);
    // The struck enemy's hits serve as the tick count for the checks below, which then don't
    // depend on the exact number of ticks. One gun record and one cartridge per tick show that the
    // branches share the main hit's record.
    const size_t ticks = struck->taken.size();
    EXPECT_GE(ticks, 2u);
    EXPECT_EQ(static_cast<size_t>(gun->gunRecords), ticks);
    EXPECT_EQ(static_cast<size_t>(gun->cartridges), ticks);
    EXPECT_EQ(first->taken.size(), ticks);
    EXPECT_EQ(tieA->taken.size(), ticks);
    EXPECT_TRUE(second->taken.empty());
    // tieB and fourth are in the chain but have no branch, and only a branch passes damage on.
    for (Dummy* d : {tieB, fourth, behind, off, dead}) EXPECT_TRUE(d->taken.empty());
    for (const HitLog::Entry& hit : hits.entries) EXPECT_TRUE(hit.isCritical);

    // Fewer allowed than found: fewer branches.
    gun->chain = 1;
    // One tenth of a second is one more tick, enough for the lowered limit to take effect and hide
    // the second branch.
    Seconds(0.1);
    EXPECT_TRUE(tesla->subs[0]->isShown());
    EXPECT_FALSE(tesla->subs[1]->isShown());
}

TEST_F(Beams, WithoutAVictimTheBoltHurtsNobodyAndUsesNoAmmunition) {
    FakeBeamGun* gun = Gun(Soldier({-1.f, -3.f}));
    Block({3.f, 0.f}, {0.2f, 2.f});
    auto* tesla = Beam<Tesla>("Tesla", gun);
    tesla->Active(true);
    Seconds(0.5);
    EXPECT_FALSE(tesla->victim);
    EXPECT_EQ(gun->cartridges, 0);
    // The bolt ends on the wall's near face, half the wall's width of 0.2 before its centre at 3.
    EXPECT_NEAR(tesla->endPoint->transform().position().x, 2.9f, 0.02f);
    for (const Ref<TeslaSub>& sub : tesla->subs) EXPECT_FALSE(sub->isShown());
}

TEST(LightningBoltShape, SplitsEveryPassAndKeepsItsEnds) {
    LightningBolt bolt;
    // A fixed seed gives the same offsets on every run.
    Random random(7);
    struct Case {
        int generations;
        size_t points;
    };
    // Each pass splits every segment in two, so n passes give 2^n + 1 points: 6 give 65 and 8 give
    // 257. Twelve give 257 as well, so the passes are capped at eight.
    const Case cases[] = {{0, 2}, {1, 3}, {6, 65}, {8, 257}, {12, 257}};
    for (const Case& c : cases) {
        // The first pass may offset a point by 4 * 0.15 = 0.6. With the offset halved each time,
        // the sum 0.6 + 0.3 + 0.15 and so on stays below 1.2, however many passes are run.
        const auto& points = bolt.Generate({0.f, 0.f}, {4.f, 0.f}, c.generations, 0.15f, random);
        ASSERT_EQ(points.size(), c.points) << c.generations;
        EXPECT_EQ(points.front(), (Vec2{0.f, 0.f}));
        EXPECT_EQ(points.back(), (Vec2{4.f, 0.f}));
        // The offsets halve every pass: together under twice the first.
        for (Vec2 p : points) EXPECT_LE(std::fabs(p.y), 4.f * 0.15f * 2.f) << c.generations;
    }
}

}  // namespace
}  // namespace zivad::test
