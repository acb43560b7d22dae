// Pick-ups on the ground: the coin's pop, blinking, loss and magnet flight,
// collection by the soldier's body, the pools, and the gun drops' looks and
// their end with a survival wave.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/stage/DropTestSupport.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

using T = ItemDropType;

ItemDropCoin* OneCoin(ItemDropController& controller, Vec2 at) {
    const auto spawned = controller.SpawnCoin({T::Coin, 1.f, 100.f}, at);
    return spawned.count == 1 ? spawned.coins[0] : nullptr;
}

TEST_F(DropTest, ACoinPopsUpAndSidewaysWithTheDrawnForceAndFallsBackToTheFloor) {
    // The split roll, then the force: x at its right end, y at its top.
    Random::Game().Script({2, 80, 250});
    ItemDropCoin* coin = OneCoin(*controller, {0.f, 1.f});
    ASSERT_NE(coin, nullptr);
    float highest = 1.f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        highest = std::max(highest, coin->transform().position().y);
    }
    EXPECT_GT(highest, 1.4f) << "it pops up";
    Seconds(2.5);
    const Vec2 rest = coin->transform().position();
    EXPECT_GT(rest.x, 0.3f) << "pushed right";
    EXPECT_NEAR(rest.y, FLOOR_TOP + 0.15f, 0.05f) << "lying on the floor";
    EXPECT_TRUE(coin->isActive());
}

// One touch of the soldier's body (his box and his boots at once) collects
// each kind once, with the record it dropped with, and its own sound.
TEST_F(DropTest, TouchingTheSoldiersBodyPicksADropUpOnceWithItsRecord) {
    struct Case {
        ItemDropData dropped;
        ItemDropData heard;
        const char* sound;
    } cases[] = {
        {{T::Health, 35.f, 12.f}, {T::Health, 35.f, 12.f}, "sfx_pickup_health"},
        {{T::Coin, 1.f, 40.f}, {T::Coin, 1.f, 100.f}, "sfx_pickup_coin"},
        {{T::GunFamas, 0.f, 3.f}, {T::GunFamas, 0.f, 3.f}, "sfx_pickup_gun"},
    };
    Soldier(0.f);
    Frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dropped.type));
        log->records.clear();
        const std::vector<ItemDropData> items = {c.dropped};
        // Low enough to touch his boots and his body box together.
        controller->Spawn(items, {0.f, 0.15f});
        Frames(10);
        ASSERT_EQ(log->records.size(), 1u);
        EXPECT_EQ(log->records[0], c.heard);
        EXPECT_EQ(LastSfx(), c.sound);
    }
    EXPECT_TRUE(Live<ItemDropHealth>().empty());
    EXPECT_TRUE(Live<ItemDropCoin>().empty());
    EXPECT_TRUE(Live<ItemDropGun>().empty());
    EXPECT_EQ(Stored<ItemDropHealth>(), 1u);
    EXPECT_EQ(Stored<ItemDropCoin>(), 1u);
    EXPECT_EQ(Stored<ItemDropGun>(), 1u);
}

TEST_F(DropTest, OnlyTheSoldiersBodyCollectsNotHisSensorsNorOtherUnits) {
    Soldier(0.f);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetTag(StaticValue::TAG_ENEMY);
    enemy->transform().SetPosition({-2.f, 0.5f});
    enemy->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    enemy->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.f});
    Frames(2);
    // Inside his aim sensor, two units from his body; and on the enemy.
    ItemDropHealth* nearSoldier = controller->SpawnHealth({T::Health, 10.f, 10.f}, {2.f, 0.2f});
    ItemDropHealth* onEnemy = controller->SpawnHealth({T::Health, 10.f, 10.f}, {-2.f, 1.2f});
    Seconds(1.0);
    EXPECT_TRUE(log->records.empty());
    EXPECT_TRUE(nearSoldier->isActive());
    EXPECT_TRUE(onEnemy->isActive());
}

TEST_F(DropTest, AnUncollectedCoinBlinksFromFourSecondsAndIsLostAtSeven) {
    ItemDropCoin* coin = OneCoin(*controller, {0.f, 0.5f});
    ASSERT_NE(coin, nullptr);
    const Ref<ItemDropCoin> kept = coin;
    int frame = 0;
    bool blinkedEarly = false, seenHidden = false;
    int toggles = 0;
    float lastAlpha = 1.f;
    while (coin->isActive() && frame < 10 * 60) {
        Frames(1);
        ++frame;
        const float alpha = coin->spr->color.a;
        if (frame < 4 * 60 && alpha != 1.f) blinkedEarly = true;
        if (alpha == 0.f) seenHidden = true;
        if (alpha != lastAlpha) ++toggles;
        lastAlpha = alpha;
    }
    EXPECT_FALSE(blinkedEarly);
    EXPECT_TRUE(seenHidden);
    // Three seconds of 0.2 s blinks.
    EXPECT_GE(toggles, 12);
    EXPECT_NEAR(frame / 60.f, 7.f, 0.05f) << "lost at seven seconds";
    EXPECT_TRUE(log->records.empty()) << "a lost coin is not picked up";
    EXPECT_EQ(Stored<ItemDropCoin>(), 1u);

    // Reused from the pool with its timers, blink and look reset.
    ItemDropCoin* again = OneCoin(*controller, {0.f, 0.5f});
    EXPECT_EQ(again, kept.Get());
    EXPECT_FALSE(again->flagFlash);
    EXPECT_EQ(again->timerDisappear, 0.f);
    EXPECT_EQ(again->spr->color.a, 1.f);
    Seconds(3.5);
    EXPECT_TRUE(again->isActive());
}

TEST_F(DropTest, WithTheMagnetACoinFliesToTheSoldierAfterTwoSecondsAndReachesHisBody) {
    GameData::isAutoCollectCoin = true;
    DropSoldier* soldier = Soldier(6.f);
    ItemDropCoin* coin = OneCoin(*controller, {0.f, 0.5f});
    ASSERT_NE(coin, nullptr);
    Seconds(1.9);
    EXPECT_FALSE(coin->isAutoMoveToPlayer);
    EXPECT_EQ(coin->rigid->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FALSE(coin->col->isTrigger());
    Seconds(0.2);
    ASSERT_TRUE(coin->isAutoMoveToPlayer);
    EXPECT_EQ(coin->rigid->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(coin->col->isTrigger());
    // Six units at 25 per second: well inside a second, and picked up at
    // his body, not at the edge of his aim sensor three units out.
    Seconds(1.0);
    ASSERT_EQ(log->records.size(), 1u);
    EXPECT_LT(Vec2::Distance(log->where[0], soldier->BodyCenterPoint()), 0.9f);
    EXPECT_FALSE(coin->isActive());
}

TEST_F(DropTest, AFlyingCoinIsNeverLost) {
    GameData::isAutoCollectCoin = true;
    Soldier(300.f);  // twelve seconds of flight away
    ItemDropCoin* coin = OneCoin(*controller, {0.f, 0.5f});
    ASSERT_NE(coin, nullptr);
    Seconds(9.0);
    EXPECT_TRUE(coin->isActive());
    EXPECT_TRUE(coin->isAutoMoveToPlayer);
    EXPECT_FALSE(coin->flagFlash);
    EXPECT_LT(coin->timerDisappear, 2.1f) << "no timer runs in flight";
}

TEST_F(DropTest, ACoinEndedBeforeTakeOffDoesNotTakeOffInItsNextLife) {
    GameData::isAutoCollectCoin = true;
    ItemDropCoin* coin = OneCoin(*controller, {0.f, 0.5f});
    ASSERT_NE(coin, nullptr);
    Seconds(1.0);
    coin->Deactive();
    GameData::isAutoCollectCoin = false;
    ItemDropCoin* again = OneCoin(*controller, {0.f, 0.5f});
    ASSERT_EQ(again, coin);
    Seconds(2.0);
    EXPECT_FALSE(again->isAutoMoveToPlayer);
    EXPECT_FALSE(again->col->isTrigger());
}

TEST_F(DropTest, DeactiveTwiceStoresOnceAndACollectedDropIsReusedNotRemade) {
    ItemDropHealth* kit = controller->SpawnHealth({T::Health, 10.f, 10.f}, {0.f, 0.5f});
    ASSERT_NE(kit, nullptr);
    kit->Deactive();
    kit->Deactive();
    EXPECT_EQ(Stored<ItemDropHealth>(), 1u);
    EXPECT_FALSE(kit->gameObject()->activeSelf());
    EXPECT_FALSE(kit->col->enabled());
    ItemDropHealth* next = controller->SpawnHealth({T::Health, 20.f, 10.f}, {3.f, 0.5f});
    EXPECT_EQ(next, kit);
    EXPECT_EQ(Stored<ItemDropHealth>(), 0u);
    EXPECT_TRUE(next->col->enabled());
    EXPECT_EQ(next->data.value, 20.f);
    EXPECT_EQ(next->transform().position(), (Vec2{3.f, 0.5f}));

    // Without stage pools an ended drop is destroyed instead.
    GameObject::Destroy(PoolingController::Instance().gameObject());
    Frames(1);
    ASSERT_EQ(PoolingController::Current(), nullptr);
    const Ref<ItemDropHealth> last = next;
    next->Deactive();
    Frames(1);
    EXPECT_FALSE(last);
}

TEST_F(DropTest, TheEndOfASurvivalWaveTakesEveryGunStillOnTheGround) {
    GameData::mode = GameMode::Survival;
    ItemDropGun* a = controller->SpawnGun({T::GunTesla, 0.f, 5.f}, {-3.f, 0.5f});
    ItemDropGun* b = controller->SpawnGun({T::GunSplit, 0.f, 5.f}, {3.f, 0.5f});
    ItemDropGun* stored = controller->SpawnGun({T::GunFlame, 0.f, 5.f}, {6.f, 0.5f});
    ItemDropHealth* kit = controller->SpawnHealth({T::Health, 10.f, 10.f}, {0.f, 0.5f});
    stored->Deactive();
    Frames(2);
    PostEvent(log, EventID::CompleteWave);
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
    EXPECT_EQ(Stored<ItemDropGun>(), 3u) << "each once";
    EXPECT_TRUE(kit->isActive()) << "kits stay";
    EXPECT_TRUE(log->records.empty());
}

TEST_F(DropTest, AGunDropShowsItsGunsIconOrACrateInTheGunsColour) {
    ItemDropGun* gun = controller->SpawnGun({T::GunLaser, 0.f, 5.f}, {0.f, 0.5f});
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gunImage->picture(), "Sprites/Gun/103");
    EXPECT_TRUE(gun->gunImage->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gun->spr->gameObject()->activeInHierarchy());
    gun->Deactive();

    // Content without gun pictures.
    TempDir empty;
    Resources::SetAssetsRoot(empty.str());
    GameResourcesUtils::ClearCache();
    ItemDropGun* crate = controller->SpawnGun({T::GunFireBall, 0.f, 5.f}, {0.f, 0.5f});
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    GameResourcesUtils::ClearCache();
    ASSERT_EQ(crate, gun);
    EXPECT_FALSE(crate->gunImage->gameObject()->activeInHierarchy());
    EXPECT_TRUE(crate->spr->gameObject()->activeInHierarchy());
    EXPECT_EQ(crate->spr->color, *ItemDropGun::GunColor(StaticValue::GUN_ID_FIRE_BALL));

    // A kind that names no gun keeps the look it has.
    crate->Deactive();
    ItemDropGun* odd = controller->SpawnGun({static_cast<T>(42), 0.f, 5.f}, {0.f, 0.5f});
    EXPECT_TRUE(odd->spr->gameObject()->activeInHierarchy());
    EXPECT_EQ(odd->spr->color, *ItemDropGun::GunColor(StaticValue::GUN_ID_FIRE_BALL));
}

}  // namespace
}  // namespace zivad::test
