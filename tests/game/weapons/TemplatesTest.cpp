// Every projectile template builds its class switched off, and a warm stage
// of flying bullets and beams allocates nothing per frame.
#include "ProjectileTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/projectiles/BulletUzi.h"
#include "game/weapons/projectiles/Flame.h"
#include "game/weapons/projectiles/LaserByGun.h"
#include "game/weapons/projectiles/Tesla.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

using Templates = ProjectileTest;

// Instantiates the templates directly instead of taking them from the pool, so what is checked is
// the state the template itself leaves.
TEST_F(Templates, EachBuildsItsClassSwitchedOffWithALookAndABody) {
    const char* bullets[] = {
        "BulletUzi",           "BulletMachineGunM4", "BulletScarHGun",     "BulletAWP",
        "BulletShotgun",       "BulletP100",         "BulletBullpup",      "BulletSniperRifle",
        "BulletTeslaMini",     "BulletSpreadGun",    "BulletRocketChaser", "BulletFamasGun",
        "BulletSplitGun",      "FireBall",           "BulletKamePower",    "BombSupportSkill",
        "BombSupportSurvival", "HomingMissile"};
    for (const char* name : bullets) {
        GameObject* made = Prefabs::Instantiate(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_FALSE(made->activeSelf()) << name;
        EXPECT_NE(made->GetComponent<BaseBullet>(), nullptr) << name;
        auto* trigger = made->GetComponent<Collider2D>();
        ASSERT_NE(trigger, nullptr) << name;
        EXPECT_TRUE(trigger->isTrigger()) << name;
        // The true includes inactive objects, which is needed because the bullet has just been
        // checked to be switched off.
        EXPECT_NE(made->GetComponentInChildren<SpriteRenderer>(true), nullptr) << name;
    }
    struct Beam {
        const char* name;
        bool found;
    };
    // The lookups run while the array is filled; the loop below only reports, so a missing class
    // is named by its template.
    const Beam beams[] = {
        {"LaserByGun", Prefabs::Instantiate("LaserByGun")->GetComponent<LaserByGun>() != nullptr},
        {"Flame", Prefabs::Instantiate("Flame")->GetComponent<Flame>() != nullptr},
        {"Tesla", Prefabs::Instantiate("Tesla")->GetComponent<Tesla>() != nullptr},
        {"TeslaSub", Prefabs::Instantiate("TeslaSub")->GetComponent<TeslaSub>() != nullptr},
    };
    for (const Beam& b : beams) EXPECT_TRUE(b.found) << b.name;
}

TEST_F(Templates, AWarmFightAllocatesNothingPerFrame) {
    Dummy* soldier = Soldier({-1.f, -3.f});
    Dummy* enemy = Enemy({4.f, 0.f});
    // The recorders' own vectors would otherwise grow during the measured frames and be counted as
    // allocations.
    enemy->taken.reserve(4096);
    hits.entries.reserve(4096);
    FakeBeamGun* gun = Gun(soldier);
    // Half the default interval, so more hits fall inside the measured frames.
    gun->tick = 0.05f;
    auto* laser = Prefabs::Instantiate("LaserByGun", &gun->transform())->GetComponent<LaserByGun>();
    laser->SetGun(gun);
    laser->Active(true);
    auto* tesla = Prefabs::Instantiate("Tesla", &gun->transform())->GetComponent<Tesla>();
    tesla->transform().SetPosition({0.f, 0.1f});
    tesla->SetGun(gun);
    tesla->Active(true);
    Enemy({6.f, 1.f})->taken.reserve(4096);
    std::vector<BulletUzi*> flying;
    for (int i = 0; i < 8; ++i) {
        BulletUzi* bullet = Take<BulletUzi>("BulletUzi");
        // Eight rows from y = 3 down to y = -0.5, starting just inside the left edge. The low
        // speed keeps them all in flight to the end, which the last loop checks.
        bullet->Active(Shot(soldier), Point({-8.f, 3.f - 0.5f * i}), 0.5f);
        flying.push_back(bullet);
    }
    // First-time allocations happen in these frames, before the count is taken.
    Frames(30);
    const uint64_t before = AllocationCount();
    Frames(60);
    EXPECT_EQ(AllocationCount() - before, 0u);
    // Without this, a scene in which the beams hit nothing would also pass the allocation check.
    EXPECT_GT(enemy->taken.size(), 10u) << "the beams kept hitting";
    for (BulletUzi* b : flying) EXPECT_TRUE(b->isFlying());
}

}  // namespace
}  // namespace zivad::test
