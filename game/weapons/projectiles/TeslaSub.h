#pragma once
// One branch of the chain lightning: a bolt from the struck enemy to the
// next one, which takes the same hit on each tick.
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "game/core/AttackData.h"
#include "game/weapons/projectiles/LightningBolt.h"

namespace zivad {

class BaseUnit;

class TeslaSub : public Component {
public:
    Ref<LineRenderer> lineRenderer;
    int generations = 5;
    float chaosFactor = 0.15f;
    Ref<BaseUnit> target;

    void Awake() override;

    // Shown, drawn from the point to the target's body centre.
    void Aim(Vec2 from, BaseUnit& unit);
    void Hide();
    bool isShown() const { return gameObject()->activeSelf(); }
    // The target takes its copy of the hit unless it is dead or immortal.
    void Strike(const AttackData& record);
    void SetSeed(uint64_t seed) { random_.Seed(seed); }

private:
    LightningBolt bolt_;
    Random random_{0x7e51a};
};

}  // namespace zivad
