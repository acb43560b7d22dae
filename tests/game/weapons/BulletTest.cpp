// The common flight of every bullet: whom a hit reaches, which side a shot
// is on, where it stops (screen edges, survival life time), and that a
// flight ends once and lands in its pool once.
#include "ProjectileTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/stage/drops/BaseItemDrop.h"
#include "game/stage/drops/DropTemplates.h"
#include "game/weapons/projectiles/BulletUzi.h"

namespace zivad::test {
namespace {

class Bullets : public ProjectileTest {
protected:
    BulletUzi* Fire(BaseUnit* attacker, Vec2 from, float degrees = 0.f, float speed = 10.f,
                    float damage = 10.f) {
        BulletUzi* bullet = Take<BulletUzi>("BulletUzi");
        bullet->Active(Shot(attacker, damage), Point(from, degrees), speed);
        return bullet;
    }
    size_t Pooled() { return PoolingController::Instance().Pool<BulletUzi>().Count(); }
};

TEST_F(Bullets, ASoldiersBulletHurtsTheUnitOfWhatItHitsAndEndsOnAnything) {
    Dummy* soldier = Soldier();
    // A body part and a breakable obstacle are their own units; an enemy's
    // other colliders stand for the enemy; the ground and a friend are no victims.
    Dummy* owner = Enemy({3.f, 3.f}, 0.2f);
    Dummy* arm = BodyPart(owner, {0.f, -3.f});  // at (3, 0)
    Dummy* barrel =
        Unit(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, {3.f, 0.f}, 0.3f, StaticValue::LAYER_OBSTACLE);
    Dummy* enemy = Enemy({3.f, 0.f});
    Dummy* friendly = Unit(StaticValue::TAG_PLAYER, {3.f, 0.f});
    struct Case {
        const char* what;
        Dummy* target;
        Dummy* hurt;  // nullptr: nobody
    };
    const Case cases[] = {
        {"body part", arm, arm},      {"obstacle", barrel, barrel},  {"enemy", enemy, enemy},
        {"ground", nullptr, nullptr}, {"friend", friendly, nullptr},
    };
    GameObject* ground = Block({3.f, 0.f}, {0.5f, 0.5f});
    for (const Case& c : cases) {
        // Only the case's target stands in the line of fire.
        for (Dummy* d : {arm, barrel, enemy, friendly}) d->gameObject()->SetActive(d == c.target);
        ground->SetActive(c.target == nullptr);
        hits.entries.clear();
        EffectController::Instance().GetEffect(EffectObjectName::BulletImpactNormal)->Stop(true);
        BulletUzi* bullet = Fire(soldier, {0.f, 0.f});
        Seconds(0.35);
        EXPECT_FALSE(bullet->isFlying()) << c.what;
        EXPECT_FALSE(bullet->gameObject()->activeSelf()) << c.what;
        EXPECT_TRUE(Playing(EffectObjectName::BulletImpactNormal)) << c.what;
        ASSERT_EQ(hits.entries.size(), c.hurt ? 1u : 0u) << c.what;
        if (c.hurt) {
            EXPECT_EQ(hits.entries[0].unit, c.hurt) << c.what;
            EXPECT_FLOAT_EQ(hits.entries[0].damage, 10.f) << c.what;
        }
        EXPECT_EQ(owner->taken.size(), 0u) << c.what << ": a part's hit is not its owner's";
        EXPECT_EQ(Pooled(), 1u) << c.what;
    }
}

TEST_F(Bullets, AnEnemyBulletHurtsOnlyThePlayerAndTellsTheStage) {
    Dummy* shooter = Enemy({6.f, 3.f});
    Dummy* soldier = Soldier({0.f, 0.f});
    Dummy* comrade = Enemy({3.f, 0.f});
    comrade->gameObject()->SetActive(false);
    std::vector<float> told;
    EventDispatcher::Instance().RegisterListener<AttackData>(
        EventID::EnemyShootHitPlayer, soldier,
        std::function<void(Component*, const AttackData&)>(
            [&told](Component*, const AttackData& hit) { told.push_back(hit.damage); }));

    BulletUzi* bullet = Fire(shooter, {3.f, 0.f}, 180.f, 10.f, 4.f);
    EXPECT_EQ(bullet->tag(), StaticValue::TAG_BULLET_ENEMY);
    Seconds(0.5);
    EXPECT_EQ(soldier->taken, (std::vector<float>{4.f}));
    EXPECT_EQ(told, (std::vector<float>{4.f}));

    comrade->gameObject()->SetActive(true);
    Fire(shooter, {1.5f, 0.f}, 0.f, 10.f, 4.f);
    Seconds(0.5);
    EXPECT_TRUE(comrade->taken.empty()) << "enemies' shots spare enemies";
}

// Pick-ups lying in the line of fire (a coin, a health kit, a gun crate) stop
// no shot of either side: a coin beside a rifleman used to shield him.
TEST_F(Bullets, ShotsFlyOverPickUpsLyingInTheirWay) {
    RegisterDropTemplates();
    Block({0.f, -0.4f}, {12.f, 0.5f});  // a floor whose top (-0.15) the drops rest on
    float x = -1.f;
    for (const char* name : {"ItemDropCoin", "ItemDropHealth", "ItemDropGun"}) {
        GameObject* drop = Prefabs::Instantiate(name);
        ASSERT_NE(drop, nullptr) << name;
        drop->GetComponent<BaseItemDrop>()->Active({ItemDropType::Coin, 1.f, 100.f}, {x += 0.8f, 0.2f});
    }
    Seconds(1.0);  // settled: each drop spans the line y = 0

    Dummy* soldier = Soldier({-4.f, 0.f});
    Dummy* enemy = Enemy({4.f, 0.f});
    Fire(soldier, {-3.f, 0.f}, 0.f, 14.f, 2.f);
    Fire(enemy, {3.f, 0.f}, 180.f, 14.f, 3.f);
    Seconds(1.0);
    EXPECT_EQ(enemy->taken, (std::vector<float>{2.f})) << "the soldier's shot reached the enemy";
    EXPECT_EQ(soldier->taken, (std::vector<float>{3.f})) << "the enemy's shot reached the soldier";
    std::vector<BaseItemDrop*> drops;
    engine.world().FindObjectsOfType(drops);
    EXPECT_EQ(drops.size(), 3u);
    for (BaseItemDrop* drop : drops) EXPECT_TRUE(drop->isActive()) << "shots do not collect drops";
}

// A shot that starts inside its shooter's body (a rocket gliding to its start
// over the soldier's shoulder) flies on; it used to end on him at once.
TEST_F(Bullets, AShotPassesTheBodyOfItsShooter) {
    Dummy* soldier = Soldier({0.f, 0.f});
    Dummy* enemy = Enemy({4.f, 0.f});
    Fire(soldier, {-0.2f, 0.f}, 0.f, 10.f, 2.f);
    Seconds(0.7);
    EXPECT_EQ(enemy->taken, (std::vector<float>{2.f})) << "it ended on the shooter";

    // An enemy's shot passes its own shooter the same way.
    Fire(enemy, {4.2f, 0.f}, 180.f, 10.f, 3.f);
    Seconds(0.7);
    EXPECT_EQ(soldier->taken, (std::vector<float>{3.f})) << "it ended on the shooter";
}

TEST_F(Bullets, TagAndLayerFollowTheAttackersSide) {
    struct Case {
        const char* attackerTag;  // nullptr: no attacker
        const char* tag;
        int layer;
    };
    const Case cases[] = {
        {StaticValue::TAG_PLAYER, StaticValue::TAG_BULLET_ZIVAD, StaticValue::LAYER_BULLET_ZIVAD},
        {StaticValue::TAG_ENEMY, StaticValue::TAG_BULLET_ENEMY, StaticValue::LAYER_BULLET_ENEMY},
        {StaticValue::TAG_DESTRUCTIBLE_OBSTACLE, StaticValue::TAG_NONE, StaticValue::LAYER_DEFAULT},
        {nullptr, StaticValue::TAG_NONE, StaticValue::LAYER_DEFAULT},
    };
    for (const Case& c : cases) {
        Dummy* attacker = c.attackerTag ? Unit(c.attackerTag, {0.f, 4.f}) : nullptr;
        BulletUzi* bullet = Fire(attacker, {0.f, 0.f}, 0.f, 0.f);
        EXPECT_EQ(bullet->tag(), c.tag) << (c.attackerTag ? c.attackerTag : "none");
        EXPECT_EQ(bullet->gameObject()->layer(), c.layer) << (c.attackerTag ? c.attackerTag : "none");
        bullet->Deactive();
    }
}

TEST_F(Bullets, LeavesPastTheSideAndTopEdgesButNeverThroughTheBottom) {
    Dummy* soldier = Soldier({0.f, -20.f});
    struct Case {
        Vec2 at;
        bool flying;
    };
    const float m = BaseBullet::SCREEN_MARGIN;
    const Case cases[] = {
        {{-HALF_WIDTH - m + 0.02f, 0.f}, true}, {{-HALF_WIDTH - m - 0.02f, 0.f}, false},
        {{HALF_WIDTH + m - 0.02f, 0.f}, true},  {{HALF_WIDTH + m + 0.02f, 0.f}, false},
        {{0.f, HALF_HEIGHT + m - 0.02f}, true}, {{0.f, HALF_HEIGHT + m + 0.02f}, false},
        {{0.f, -HALF_HEIGHT - 10.f}, true},
    };
    for (const Case& c : cases) {
        BulletUzi* bullet = Fire(soldier, c.at, 0.f, 0.f);
        Frames(1);
        EXPECT_EQ(bullet->isFlying(), c.flying) << c.at.x << ", " << c.at.y;
        bullet->Deactive();
    }
}

TEST_F(Bullets, LifeTimeCountsOnlyInSurvival) {
    Dummy* soldier = Soldier();
    BulletUzi* campaign = Fire(soldier, {0.f, -20.f}, -90.f, 1.f);  // falling below the screen
    campaign->lifeTime = 0.5f;
    Seconds(1.0);
    EXPECT_TRUE(campaign->isFlying()) << "a campaign bullet below the screen flies on";
    campaign->Deactive();

    GameData::mode = GameMode::Survival;
    BulletUzi* survival = Fire(soldier, {0.f, -20.f}, -90.f, 1.f);
    survival->lifeTime = 0.5f;
    Seconds(0.4);
    EXPECT_TRUE(survival->isFlying());
    Seconds(0.2);
    EXPECT_FALSE(survival->isFlying());
    EXPECT_FLOAT_EQ(survival->timerLifeTime, 0.f);
}

TEST_F(Bullets, AFlightEndsOnceAndIsPooledOnce) {
    Dummy* soldier = Soldier();
    // Life time and screen test end it in the same frame.
    GameData::mode = GameMode::Survival;
    BulletUzi* bullet = Fire(soldier, {HALF_WIDTH + 2.f, 0.f}, 0.f, 0.f);
    bullet->lifeTime = 0.001f;
    Frames(1);
    EXPECT_FALSE(bullet->isFlying());
    bullet->Deactive();
    EXPECT_EQ(Pooled(), 1u);

    // Two enemies touched in one step: the first takes the hit, the second nothing.
    Dummy* a = Enemy({3.f, 0.f});
    Dummy* b = Enemy({3.f, 0.f});
    EXPECT_EQ(Take<BulletUzi>("BulletUzi"), bullet) << "the pool hands it out again";
    bullet->Active(Shot(soldier), Point({3.f, 0.f}), 0.f);
    Seconds(0.1);
    EXPECT_EQ(a->taken.size() + b->taken.size(), 1u);
    EXPECT_EQ(Pooled(), 1u);

    // Once ended, a contact reaching it does nothing.
    hits.entries.clear();
    bullet->OnTriggerEnter2D(*a->GetComponent<Collider2D>());
    EXPECT_TRUE(hits.entries.empty());
    EXPECT_EQ(Pooled(), 1u);
}

}  // namespace
}  // namespace zivad::test
