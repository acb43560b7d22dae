#pragma once
// The stage's one item-drop controller: a dying enemy hands it the drops it
// rolled and it turns each into a pooled pick-up at the enemy's body centre.
// It takes the enemies' drop handler slot while it is up.
#include <array>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"
#include "game/data/ItemDropData.h"
#include "game/enemies/EnemyDropHandler.h"

namespace zivad {

class BaseUnit;
class ItemDropCoin;
class ItemDropGun;
class ItemDropHealth;

// How a bounty is split into coins.
struct CoinSplit {
    int count = 0;
    float each = 0.f;
};

class ItemDropController : public Component, public EnemyDropHandler {
public:
    static constexpr int MIN_COINS = 2;
    static constexpr int MAX_COINS = 4;

    // The templates used when the matching pool has nothing free.
    std::string itemHealthPrefab = "ItemDropHealth";
    std::string itemCoinPrefab = "ItemDropCoin";
    std::string itemDropGunPrefab = "ItemDropGun";

    // The stage's controller, made on a new object when there is none.
    static ItemDropController& Instance();
    // The stage's controller or nullptr; never makes one.
    static ItemDropController* Current();

    void Awake() override;
    void OnDestroy() override;

    // Every entry of a death's rolled list in order: coins, a health kit, a
    // gun where the mode and difficulty allow one; ammo spawns nothing.
    // unitDrop (the enemy) is not read.
    void Spawn(std::span<const ItemDropData> items, Vec2 position, BaseUnit* unitDrop = nullptr);
    void SpawnItemDrops(std::span<const ItemDropData> drops, Vec2 position, BaseUnit* enemy) override {
        Spawn(drops, position, enemy);
    }

    // The pick-up put out, or nullptr when its template is missing (logged).
    ItemDropHealth* SpawnHealth(const ItemDropData& data, Vec2 position);
    ItemDropGun* SpawnGun(const ItemDropData& data, Vec2 position);
    struct SpawnedCoins {
        std::array<ItemDropCoin*, MAX_COINS> coins{};
        int count = 0;
    };
    // 2 to 4 coins (never more than the bounty) sharing the bounty, each
    // with a fresh record (Coin, its share, 100).
    SpawnedCoins SpawnCoin(const ItemDropData& data, Vec2 position);

    // A gun drops in survival, and in campaign only on Normal: harder
    // stages keep the special guns out of reach.
    static bool IsGunDropAllowed(GameMode mode, Difficulty difficulty);
    // drawn is the 2..4 roll. The count is the roll unless the bounty is
    // smaller, then the bounty truncated; each share is rounded half to
    // even. A bounty below one coin (or not a number) gives no coins.
    static CoinSplit SplitCoins(float value, int drawn);

private:
    static inline Ref<ItemDropController> current_;
};

}  // namespace zivad
