#pragma once
// Where a dying enemy hands its drops: the stage's item drop controller
// registers itself here while it is up. Without one (tests, a stage built
// without drops) the drops go to a handler that spawns nothing, so enemies
// never check.
#include <span>

#include "engine/core/Math.h"
#include "game/data/ItemDropData.h"

namespace zivad {

class BaseUnit;

class EnemyDropHandler {
public:
    virtual ~EnemyDropHandler() = default;

    static EnemyDropHandler& Current();
    // nullptr when the handler goes.
    static void Set(EnemyDropHandler* handler);

    // The rolled drops of one death, at the enemy's body centre.
    virtual void SpawnItemDrops(std::span<const ItemDropData> /*drops*/, Vec2 /*position*/,
                                BaseUnit* /*enemy*/) {}
};

}  // namespace zivad
