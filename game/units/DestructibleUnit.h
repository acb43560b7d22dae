#pragma once
// A breakable obstacle: a crate or a barrel. It flashes red when hit, and
// when destroyed plays its effect and, for barrels, blasts what is around
// it: enemies and other obstacles (never the soldier), so barrels set each
// other off in a chain within the same frame.
#include <array>
#include <cstdint>

#include "engine/render/SpriteRenderer.h"
#include "game/core/EffectController.h"
#include "game/units/BaseUnit.h"

namespace zivad {

class Collider2D;

class DestructibleUnit : public BaseUnit {
public:
    static constexpr float EXPLOSION_RADIUS = 1.f;
    static constexpr size_t MAX_VICTIMS = 5;
    static constexpr float SHAKE_AMOUNT = 0.15f;
    static constexpr float SHAKE_DURATION = 0.3f;
    static constexpr float FLASH_SECONDS = 0.1f;

    bool isDealDamageAround = false;
    uint32_t layerVictimExplode = 0;
    EffectObjectName destructEffect = EffectObjectName::None;
    float yOffsetSpawnEffect = 0.f;
    Ref<SpriteRenderer> render;
    bool isBlinkingEffect = false;

    // Leaves its parent, fills its stats from baseStats and registers itself.
    void Start() override;
    void TakeDamage(AttackData& attackData) override;
    // Plain damage does not break obstacles.
    void TakeDamage(float) override {}
    void EffectTakeDamage() override;
    void Die() override;
    bool IsObstacle() const override { return true; }

private:
    std::array<Collider2D*, MAX_VICTIMS> victims_{};
};

}  // namespace zivad
