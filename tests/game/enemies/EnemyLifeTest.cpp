// An enemy's lives: campaign activation with the stage's level, reuse from
// the pool with everything reset, the close-up range of each life, the
// self-hiding bar, fade-in and skins.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/enemies/EnemyTestSupport.h"

namespace zivad::test {
namespace {

// These tests follow one enemy object through Take, Active and Deactive. Because the pool hands
// the same object out again, anything a life leaves behind would show up in the next one.
class EnemyLife : public EnemyTest {};

// Hard adds 2 to the stage's level and Crazy adds 7: 5 becomes 7 or 12. The result is capped,
// since 15 + 7 would be 22 but 20 is expected. A stage missing from the table gives level 1 on any
// difficulty tried here; the raise is not applied to that fallback.
TEST_F(EnemyLife, CampaignLevelIsTheStagesLevelRaisedByDifficulty) {
    GameData::campaignStageLevelData =
        std::make_shared<std::map<std::string, int>>(std::map<std::string, int>{{"1.1", 5}, {"3.8", 15}});
    struct Case {
        const char* stage;
        Difficulty difficulty;
        int level;
    };
    const Case cases[] = {{"1.1", Difficulty::Normal, 5}, {"1.1", Difficulty::Hard, 7},
                          {"1.1", Difficulty::Crazy, 12}, {"3.8", Difficulty::Crazy, 20},
                          {"9.9", Difficulty::Normal, 1}, {"9.9", Difficulty::Crazy, 1}};
    for (const Case& c : cases) {
        GameData::currentStage = {c.stage, c.difficulty};
        EnemySpawnData data;
        data.id = StaticValue::ID_ENEMY_RIFLE;
        data.level = 3;  // the layout's own level is not used
        data.position = {2.f, 1.f};
        // Taken straight from the pool, so that Active(data) is the call that starts this life and
        // sets its level.
        auto* enemy = EnemyPool::Take<TestEnemy>(TEST_ENEMY);
        enemy->Active(data);
        EXPECT_EQ(enemy->level, c.level) << c.stage << " difficulty " << static_cast<int>(c.difficulty);
        enemy->Deactive();
    }
}

// The survival call comes first on the same object: it must leave the enemy in state None and off
// the stage, and must not stop the campaign call that follows. isCanMove is the one flag set to
// false, so mixing it up with another flag would show.
TEST_F(EnemyLife, CampaignActivationCopiesTheLayoutAndDoesNothingInSurvival) {
    EnemySpawnData data;
    data.id = StaticValue::ID_ENEMY_KNIFE;
    data.position = {2.f, 1.f};
    data.zoneId = 3;
    data.packId = 2;
    data.isMainUnit = true;
    data.isCanMove = false;
    data.isCanJump = true;
    data.isRunPassArea = true;
    data.bounty = 7;
    data.items = {{ItemDropType::Health, 0.f, 20.f}};

    GameData::mode = GameMode::Survival;
    auto* enemy = EnemyPool::Take<TestEnemy>(TEST_ENEMY);
    enemy->Active(data);
    EXPECT_EQ(enemy->state, EnemyState::None);
    EXPECT_FALSE(enemy->IsInStage());

    GameData::mode = GameMode::Campaign;
    enemy->Active(data);
    EXPECT_EQ(enemy->id, StaticValue::ID_ENEMY_KNIFE);
    EXPECT_EQ(enemy->transform().position(), (Vec2{2.f, 1.f}));
    EXPECT_EQ(enemy->zoneId, 3);
    EXPECT_EQ(enemy->packId, 2);
    EXPECT_TRUE(enemy->isMainUnit);
    EXPECT_FALSE(enemy->canMove);
    EXPECT_TRUE(enemy->canJump);
    EXPECT_TRUE(enemy->isRunPassArea);
    EXPECT_EQ(enemy->bounty, 7);
    EXPECT_EQ(enemy->itemDropList, data.items);
}

// The first life is left as dirty as possible: a target, a ready attack, a bounty, a running fade
// and a running flash at the moment of death. The second life on the same object must show none of
// it.
TEST_F(EnemyLife, AnEnemyFromThePoolStartsAFreshLife) {
    PlayerDummy* player = Player({1.f, 0.5f});
    TestEnemy* enemy = Spawn();
    enemy->bounty = 4;
    // A rate of 0 can never drop, so the death yields just the bounty's coins, 4 of them. Both
    // fields are set again so that the next life has something to clear.
    enemy->itemDropList = {{ItemDropType::Health, 0.f, 0.f}};
    Frames(2);
    ASSERT_EQ(enemy->target.Get(), player);
    enemy->isReadyAttack = true;
    enemy->isFinalBoss = false;
    enemy->isInvisibleWhenActive = true;
    enemy->FadeIn();
    Frames(5);
    enemy->isImmortal = false;
    AttackData hit(nullptr, 100.f);
    enemy->TakeDamage(hit);  // dies mid-flash and mid-fade
    ASSERT_TRUE(enemy->isBlinkingEffect);
    EXPECT_EQ(drops.spawned.back(), (std::vector<ItemDropData>{{ItemDropType::Coin, 4.f, 100.f}}));
    Seconds(0.6);
    ASSERT_EQ(PoolCount(), 1u);
    // Moved out of reach before the next life starts. Left at its old place, the player could be
    // picked up again, and the null target expected below would say nothing about the reset.
    player->transform().SetPosition({40.f, 0.f});

    BaseEnemy* again = enemy->GetFromPool();
    ASSERT_EQ(again, enemy) << "the pooled one is reused";
    EXPECT_EQ(PoolCount(), 0u);
    again->Active(StaticValue::ID_ENEMY_RIFLE, 1, {5.f, 0.1f});
    EXPECT_EQ(again->state, EnemyState::Idle);
    EXPECT_FALSE(again->isDead);
    EXPECT_FLOAT_EQ(again->stats.hp, TEST_ENEMY_HP);
    EXPECT_EQ(again->target.Get(), nullptr);
    EXPECT_TRUE(again->itemDropList.empty());
    EXPECT_EQ(again->bounty, 0);
    EXPECT_TRUE(again->nearbyVictims.empty());
    // The logical facing and the skeleton's flip have to be reset together: a new life faces left,
    // which is flipX true. If just one were reset, the enemy would be drawn looking away from
    // where it acts.
    EXPECT_FALSE(again->IsFacingRight());
    EXPECT_TRUE(again->skeletonAnimation->flipX());
    EXPECT_FALSE(again->healthBar->transform().parent()->gameObject()->activeSelf());
    // Death moved the body to the default layer and switched the far sensor off. Without this
    // reset a reused enemy would let bullets through and would not notice the player.
    EXPECT_EQ(again->bodyCollider->layer(), int(StaticValue::LAYER_BODY_ENEMY));
    EXPECT_EQ(again->footCollider->layer(), int(StaticValue::LAYER_FOOT_ENEMY));
    EXPECT_TRUE(again->farSensor->gameObject()->activeSelf());
    EXPECT_EQ(again->skeletonAnimation->tint(), Color::White()) << "no red, fully opaque";
    EXPECT_FALSE(again->isBlinkingEffect);
    EXPECT_FALSE(again->isReadyAttack);
    EXPECT_FALSE(again->isInvisibleWhenActive) << "cleared on leaving";
    EXPECT_FLOAT_EQ(again->Rigid()->angularDamping(), BaseEnemy::DEFAULT_ANGULAR_DRAG);
    EXPECT_EQ(again->skeletonAnimation->CurrentAnimationName(0), "idle");
    EXPECT_TRUE(again->IsInStage());

    // The next hit flashes again: the flash was not left stuck on.
    AttackData scratch(nullptr, 1.f);
    again->TakeDamage(scratch);
    // The flag alone could be a leftover, so the tint is checked one frame later too: green below
    // 1 shows that a new flash is really running.
    EXPECT_TRUE(again->isBlinkingEffect);
    Frames(1);
    EXPECT_LT(again->skeletonAnimation->tint().g, 1.f);
}

// Deactive has to be repeatable, because an object stored twice could be handed to two owners at
// once. It also cancels delayed calls: the 0.1 s action would otherwise fire in the pool or in the
// next life.
TEST_F(EnemyLife, DeactiveStoresAnEnemyOnceAndStopsItsPendingCalls) {
    TestEnemy* enemy = Spawn();
    AttackData hit(nullptr, 1.f);
    enemy->TakeDamage(hit);  // schedules the bar's hide
    bool fired = false;
    enemy->DelayAction([&fired] { fired = true; }, 0.1f);
    enemy->Deactive();
    enemy->Deactive();
    EXPECT_EQ(enemy->stores, 1) << "the second call does nothing at all";
    EXPECT_EQ(PoolCount(), 1u);
    Seconds(0.3);
    EXPECT_FALSE(fired);
    // Stored once, handed out once.
    EXPECT_EQ(EnemyPool::Take<TestEnemy>(TEST_ENEMY), enemy);
    EXPECT_NE(EnemyPool::Take<TestEnemy>(TEST_ENEMY), enemy);
}

// The near sensor's radius is overwritten by each life's draw, so the upper limit has to be
// remembered apart from it. The first life sets 1.6; the second draws 5 and is cut to
// TEST_NEAR_RADIUS. If the limit were read from the sensor, it would be cut to 1.6, and ranges
// would shrink from life to life.
TEST_F(EnemyLife, EachLifeDrawsItsCloseRangeUnderTheTemplatesRadius) {
    TestEnemy* enemy = EnemyPool::Take<TestEnemy>(TEST_ENEMY);
    // Renew draws the idle pause, then the range.
    Random::Game().Script({1.0, 1.6});
    enemy->Active(StaticValue::ID_ENEMY_RIFLE, 1, {0.f, 0.f});
    EXPECT_FLOAT_EQ(enemy->closeUpRange, 1.6f);
    EXPECT_FLOAT_EQ(enemy->nearSensor->Radius(), 1.6f) << "the near circle is this life's range";
    enemy->Deactive();
    Random::Game().Script({1.0, 5.0});
    enemy->GetFromPool()->Active(StaticValue::ID_ENEMY_RIFLE, 1, {0.f, 0.f});
    EXPECT_FLOAT_EQ(enemy->closeUpRange, TEST_NEAR_RADIUS)
        << "the top is the template's radius, not the last life's";
    EXPECT_FLOAT_EQ(enemy->MaxCloseUpRange(), TEST_NEAR_RADIUS);
}

// A hit of 2.5 leaves three quarters of the bar. The hits come at 0 and 1.5 s: at 3.0 s the first
// hit's hide, due at 2.0 s, must have been cancelled, and at 3.6 s the second's, due at 3.5 s, has
// run.
TEST_F(EnemyLife, TheBarShowsOnAHitAndHidesTwoSecondsAfterTheLast) {
    TestEnemy* enemy = Spawn();
    GameObject* frame = enemy->healthBar->transform().parent()->gameObject();
    AttackData hit(nullptr, 2.5f);
    enemy->TakeDamage(hit);
    EXPECT_TRUE(frame->activeSelf());
    EXPECT_FLOAT_EQ(enemy->healthBar->size.x, 0.75f);
    Seconds(1.5);
    AttackData more(nullptr, 2.5f);
    enemy->TakeDamage(more);
    Seconds(1.5);
    EXPECT_TRUE(frame->activeSelf()) << "the second hit restarted the wait";
    Seconds(0.6);
    EXPECT_FALSE(frame->activeSelf());
}

// The body and the health bar fade together from alpha 0. Half opacity at 1.25 s puts the full
// fade at about 2.5 s, so the check at 2.65 s falls just after its end. The tolerance at the
// halfway point allows for the fade moving in whole frames.
TEST_F(EnemyLife, AnInvisibleEnemyFadesIn) {
    auto* enemy = EnemyPool::Take<TestEnemy>(TEST_ENEMY);
    enemy->isInvisibleWhenActive = true;
    enemy->Active(StaticValue::ID_ENEMY_RIFLE, 1, {0.f, 0.f});
    EXPECT_FLOAT_EQ(enemy->skeletonAnimation->tint().a, 0.f);
    EXPECT_FLOAT_EQ(enemy->healthBar->color.a, 0.f);
    Seconds(1.25);
    EXPECT_NEAR(enemy->skeletonAnimation->tint().a, 0.5f, 0.05f);
    Seconds(1.4);
    EXPECT_FLOAT_EQ(enemy->skeletonAnimation->tint().a, 1.f);
    EXPECT_FLOAT_EQ(enemy->healthBar->color.a, 1.f);
}

// The skin is chosen when the prefab is instantiated, not in Active, so mode and stage must be set
// before that. The part of the stage id before the dot selects the map; a map without a skin, or a
// part that is no number, leaves the default and does not fail.
TEST_F(EnemyLife, TheSkinFollowsTheCampaignMap) {
    struct Case {
        GameMode mode;
        const char* stage;
        const char* skin;
    };
    // Map 3 has no skin of its own in this kind: the default stays.
    const Case cases[] = {{GameMode::Campaign, "1.4", "desert"},
                          {GameMode::Campaign, "2.1", "lab"},
                          {GameMode::Campaign, "3.8", "default"},
                          {GameMode::Campaign, "x.1", "default"}};
    for (const Case& c : cases) {
        GameData::mode = c.mode;
        GameData::currentStage.id = c.stage;
        GameObject* made = Prefabs::Instantiate(TEST_ENEMY);
        EXPECT_EQ(made->GetComponent<SkeletonAnimation>()->skinName(), c.skin) << c.stage;
        GameObject::Destroy(made);
    }
    GameData::mode = GameMode::Survival;
    Random::Game().Script({2});
    GameObject* made = Prefabs::Instantiate(TEST_ENEMY);
    EXPECT_EQ(made->GetComponent<SkeletonAnimation>()->skinName(), "lab")
        << "survival draws one of the three";
}

// The callback empties the list while it is being walked. Walking the list itself would skip b or
// use an invalid iterator; with the copy both are still visited. A callback can therefore receive
// a victim that has already left the circle, and removing one that is gone must do no harm.
TEST_F(EnemyLife, VictimsAreWalkedAsACopy) {
    TestEnemy* enemy = Spawn();
    PlayerDummy* a = Player({1.f, 0.5f});
    PlayerDummy* b = Player({-1.f, 0.5f});
    enemy->OnUnitGetInNearSensor(a);
    enemy->OnUnitGetInNearSensor(b);
    enemy->OnUnitGetInNearSensor(a);
    ASSERT_EQ(enemy->nearbyVictims.size(), 2u) << "no duplicates";
    std::vector<BaseUnit*> hit;
    enemy->ForEachNearbyVictim([&](BaseUnit& victim) {
        hit.push_back(&victim);
        // The first victim's death takes it (and, say, its neighbour) out of the circle mid-walk.
        enemy->OnUnitGetOutNearSensor(a);
        enemy->OnUnitGetOutNearSensor(b);
    });
    EXPECT_EQ(hit, (std::vector<BaseUnit*>{a, b}));
    EXPECT_TRUE(enemy->nearbyVictims.empty());
}

}  // namespace
}  // namespace zivad::test
