// Which pick-ups a death leaves: the dispatch by kind, mode and difficulty,
// and how a bounty is split into coins.
#include <cmath>
#include <limits>
#include <vector>

#include "game/enemies/EnemyDropHandler.h"
#include "game/stage/DropTestSupport.h"

namespace zivad::test {
namespace {

using T = ItemDropType;

// The cases share one stage, so each must start with nothing live: the counts below cover the
// whole world, not just what this case spawned.
TEST_F(DropTest, EachRolledEntryBecomesItsPickUpWhereTheModeAndDifficultyAllow) {
    struct Case {
        const char* what;
        GameMode mode;
        Difficulty difficulty;
        std::vector<ItemDropData> items;
        // Expected numbers of live drops after the spawn. In the last case four entries give one
        // kit and one coin: ammo makes nothing and Hard refuses the gun.
        size_t kits, coins, guns;
    } cases[] = {
        {"kit", GameMode::Campaign, Difficulty::Normal, {{T::Health, 20.f, 10.f}}, 1, 0, 0},
        {"ammo spawns nothing", GameMode::Campaign, Difficulty::Normal, {{T::Ammo, 5.f, 50.f}}, 0, 0, 0},
        {"gun on normal", GameMode::Campaign, Difficulty::Normal, {{T::GunLaser, 0.f, 5.f}}, 0, 0, 1},
        {"gun on hard", GameMode::Campaign, Difficulty::Hard, {{T::GunLaser, 0.f, 5.f}}, 0, 0, 0},
        {"gun on crazy", GameMode::Campaign, Difficulty::Crazy, {{T::GunFlame, 0.f, 5.f}}, 0, 0, 0},
        {"survival gun on hard", GameMode::Survival, Difficulty::Hard, {{T::GunLaser, 0.f, 5.f}}, 0, 0, 1},
        {"survival gun on crazy", GameMode::Survival, Difficulty::Crazy, {{T::GunSpread, 0.f, 5.f}}, 0, 0, 1},
        {"a kind that names no gun",
         GameMode::Survival,
         Difficulty::Normal,
         {{static_cast<T>(42), 0.f, 5.f}},
         0,
         0,
         0},
        {"a whole list on hard",
         GameMode::Campaign,
         Difficulty::Hard,
         {{T::Ammo, 1.f, 10.f}, {T::Health, 5.f, 10.f}, {T::GunTesla, 0.f, 10.f}, {T::Coin, 1.f, 100.f}},
         1,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both globals must be set before the spawn, since the gun cases differ only through them.
        // SetUp puts them back to Campaign and Normal for the next test.
        GameData::mode = c.mode;
        GameData::currentStage.difficulty = c.difficulty;
        // Through the handler a dying enemy calls: the controller holds it.
        EnemyDropHandler::Current().SpawnItemDrops(c.items, {0.f, 1.f}, nullptr);
        EXPECT_EQ(Live<ItemDropHealth>().size(), c.kits);
        EXPECT_EQ(Live<ItemDropCoin>().size(), c.coins);
        EXPECT_EQ(Live<ItemDropGun>().size(), c.guns);
        // Live returns a separate vector, so ending drops while walking it does not disturb the
        // loop. Without these three loops a kit from the first case would be counted again in the
        // second.
        for (auto* kit : Live<ItemDropHealth>()) kit->Deactive();
        for (auto* coin : Live<ItemDropCoin>()) coin->Deactive();
        for (auto* gun : Live<ItemDropGun>()) gun->Deactive();
    }
}

// Asks the static rule directly, with no spawn: only Campaign above Normal refuses guns.
TEST_F(DropTest, GunDropRuleByModeAndDifficulty) {
    struct Case {
        GameMode mode;
        Difficulty difficulty;
        bool allowed;
    } cases[] = {
        {GameMode::Campaign, Difficulty::Normal, true}, {GameMode::Campaign, Difficulty::Hard, false},
        {GameMode::Campaign, Difficulty::Crazy, false}, {GameMode::Survival, Difficulty::Normal, true},
        {GameMode::Survival, Difficulty::Hard, true},   {GameMode::Survival, Difficulty::Crazy, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemDropController::IsGunDropAllowed(c.mode, c.difficulty), c.allowed)
            << static_cast<int>(c.mode) << "/" << static_cast<int>(c.difficulty);
}

// The count is the smaller of the roll and the whole part of the bounty, and the share is bounty
// over count, rounded. Shares need not add up to the bounty: 10 rolled 3 gives three coins of 3,
// and 3 rolled 2 gives two coins of 2.
TEST(CoinSplitTest, TheRollCapsAtTheBountyAndSharesRoundHalfToEven) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        int drawn;
        int count;
        float each;
    } cases[] = {
        {1.f, 2, 1, 1.f},
        {1.f, 4, 1, 1.f},
        {3.f, 2, 2, 2.f},  // 1.5 rounds to 2
        {3.f, 3, 3, 1.f},
        {3.f, 4, 3, 1.f},
        {10.f, 2, 2, 5.f},
        {10.f, 3, 3, 3.f},
        {10.f, 4, 4, 2.f},  // 2.5 rounds to 2
        {7.f, 2, 2, 4.f},   // 3.5 rounds to 4
        {2.9f, 4, 2, 1.f},  // two coins of 1.45
        // Less than one coin, or no number at all: no coins, never a
        // division by zero.
        {0.5f, 2, 0, 0.f},
        {0.f, 3, 0, 0.f},
        {-5.f, 2, 0, 0.f},
        {nan, 2, 0, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " rolled " + std::to_string(c.drawn));
        const CoinSplit split = ItemDropController::SplitCoins(c.value, c.drawn);
        EXPECT_EQ(split.count, c.count);
        // With no coins there is no share to speak of, so only the count is checked.
        if (c.count > 0) {
            EXPECT_EQ(split.each, c.each);
        }
    }
}

TEST_F(DropTest, EveryCoinOfABountyCarriesItsOwnShare) {
    // The split roll is drawn before the coins' forces, so this one value fixes the count: 10 / 3
    // = 3.33, rounded to 3 each.
    Random::Game().Script({3});
    const auto spawned = controller->SpawnCoin({T::Coin, 10.f, 100.f}, {1.f, 2.f});
    // Has to stop the test on failure, because the lines below index coins 0 to 2.
    ASSERT_EQ(spawned.count, 3);
    for (int i = 0; i < spawned.count; ++i) {
        const ItemDropCoin* coin = spawned.coins[static_cast<size_t>(i)];
        EXPECT_EQ(coin->data, (ItemDropData{T::Coin, 3.f, 100.f}));
        EXPECT_TRUE(coin->isActive());
    }
    // Three distinct objects, all at the death's place.
    EXPECT_NE(spawned.coins[0], spawned.coins[1]);
    EXPECT_NE(spawned.coins[1], spawned.coins[2]);
    // Exact equality holds only because no frame has run since the spawn; physics would already
    // have moved the coin.
    EXPECT_EQ(spawned.coins[2]->transform().position(), (Vec2{1.f, 2.f}));
}

TEST_F(DropTest, AMissingTemplateSpawnsNothingAndLeavesTheRestOfTheList) {
    // Changed after SetUp registered the templates, so the name is one that no template has. The
    // gun comes second in the list to show that the failed kit does not end the loop.
    controller->itemHealthPrefab = "NoSuchTemplate";
    const std::vector<ItemDropData> items = {{T::Health, 5.f, 10.f}, {T::GunSplit, 0.f, 10.f}};
    controller->Spawn(items, {0.f, 1.f});
    EXPECT_TRUE(Live<ItemDropHealth>().empty());
    EXPECT_EQ(Live<ItemDropGun>().size(), 1u);
}

TEST_F(DropTest, TheControllerHoldsTheEnemiesDropSlotWhileItIsUp) {
    EXPECT_EQ(&EnemyDropHandler::Current(), controller);
    EXPECT_EQ(ItemDropController::Current(), controller);
    // Kept for comparing addresses only. Once the controller is destroyed this pointer and the
    // fixture's own dangle, so neither may be dereferenced.
    const EnemyDropHandler* held = controller;
    GameObject::Destroy(controller->gameObject());
    // Destruction is completed by running a frame, so the slot is checked only after it.
    Frames(1);
    EXPECT_EQ(ItemDropController::Current(), nullptr);
    // The handler's Current returns a reference, so there is no null to test for; a different
    // address shows that the slot was given up.
    EXPECT_NE(&EnemyDropHandler::Current(), held);
    // The handler left behind spawns nothing and does not crash.
    const std::vector<ItemDropData> items = {{T::Health, 5.f, 10.f}};
    EnemyDropHandler::Current().SpawnItemDrops(items, {}, nullptr);
    EXPECT_TRUE(Live<ItemDropHealth>().empty());
}

}  // namespace
}  // namespace zivad::test
