#include "game/stage/drops/ItemDropController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/Singleton.h"
#include "game/core/Utility.h"
#include "game/stage/drops/ItemDropCoin.h"
#include "game/stage/drops/ItemDropGun.h"
#include "game/stage/drops/ItemDropHealth.h"

namespace zivad {

namespace {

// The pool's newest, else a fresh copy of the template. With no stage pools
// (a scene built without them) every drop is a fresh copy that is destroyed
// when it ends.
template <typename T>
T* TakeDrop(const std::string& templateName) {
    T* drop = nullptr;
    if (PoolingController* pools = PoolingController::Current()) {
        drop = pools->Take<T>(templateName);
    } else if (GameObject* made = Prefabs::Instantiate(templateName)) {
        drop = made->GetComponent<T>();
        if (!drop) GameObject::Destroy(made);
    }
    if (!drop) DebugCustom::LogError("no item drop template '" + templateName + "'");
    return drop;
}

}  // namespace

ItemDropController& ItemDropController::Instance() {
    return Singleton<ItemDropController>::Instance();
}

ItemDropController* ItemDropController::Current() {
    ItemDropController* controller = current_.Get();
    return controller && !controller->isPendingDestroy() ? controller : nullptr;
}

void ItemDropController::Awake() {
    current_ = this;
    Singleton<ItemDropController>::Hold(this);
    EnemyDropHandler::Set(this);
}

void ItemDropController::OnDestroy() {
    // A newer controller may have taken the slot already.
    if (&EnemyDropHandler::Current() == this) EnemyDropHandler::Set(nullptr);
}

bool ItemDropController::IsGunDropAllowed(GameMode mode, Difficulty difficulty) {
    return mode == GameMode::Survival || difficulty == Difficulty::Normal;
}

CoinSplit ItemDropController::SplitCoins(float value, int drawn) {
    if (!(value >= 1.f)) return {};
    const int count = static_cast<float>(drawn) <= value ? drawn : static_cast<int>(value);
    if (count < 1) return {};
    // The default rounding mode rounds halves to even.
    return {count, std::nearbyint(value / static_cast<float>(count))};
}

void ItemDropController::Spawn(std::span<const ItemDropData> items, Vec2 position, BaseUnit* /*unitDrop*/) {
    for (const ItemDropData& item : items) {
        switch (item.type) {
            case ItemDropType::Coin:
                SpawnCoin(item, position);
                break;
            case ItemDropType::Ammo:
                break;
            case ItemDropType::Health:
                SpawnHealth(item, position);
                break;
            default:
                // A number that names no gun would lie on the ground and
                // give nothing when picked up: it is not spawned.
                if (!ItemDropGunId(item.type)) break;
                if (IsGunDropAllowed(GameData::mode, GameData::currentStage.difficulty))
                    SpawnGun(item, position);
                break;
        }
    }
}

ItemDropHealth* ItemDropController::SpawnHealth(const ItemDropData& data, Vec2 position) {
    ItemDropHealth* kit = TakeDrop<ItemDropHealth>(itemHealthPrefab);
    if (kit) kit->Active(data, position);
    return kit;
}

ItemDropGun* ItemDropController::SpawnGun(const ItemDropData& data, Vec2 position) {
    ItemDropGun* gun = TakeDrop<ItemDropGun>(itemDropGunPrefab);
    if (gun) gun->Active(data, position);
    return gun;
}

ItemDropController::SpawnedCoins ItemDropController::SpawnCoin(const ItemDropData& data, Vec2 position) {
    const int drawn = Random::Game().Range(MIN_COINS, MAX_COINS);
    const CoinSplit split = SplitCoins(data.value, drawn);
    SpawnedCoins spawned;
    for (int i = 0; i < split.count; ++i) {
        ItemDropCoin* coin = TakeDrop<ItemDropCoin>(itemCoinPrefab);
        if (!coin) break;
        coin->Active(ItemDropData{ItemDropType::Coin, split.each, 100.f}, position);
        spawned.coins[static_cast<size_t>(spawned.count++)] = coin;
    }
    return spawned;
}

}  // namespace zivad
