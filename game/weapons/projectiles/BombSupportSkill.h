#pragma once
// A bomb of the bomb skill: it falls under gravity and blows up on the first
// thing it touches (passing through the floors of upper storeys), hurting
// every unit within 2.5 with plain damage.
#include <array>
#include <cstdint>

#include "engine/physics/Physics2D.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BombSupportSkill : public BaseBullet {
public:
    static constexpr float BLAST_RADIUS = 2.5f;
    static constexpr int MAX_VICTIMS = 10;
    static constexpr float SHAKE_AMOUNT = 0.15f;
    static constexpr float SHAKE_DURATION = 0.35f;
    // Floors of an upper storey that skill bombs fall through.
    static constexpr const char* TAG_GROUND_UPSTAIRS = "Ground Upstairs";

    uint32_t layerVictim = Physics2D::DEFAULT_RAYCAST_LAYERS;
    float damage = 0.f;

    // Placed at the position, still, under the parent (nullptr: the scene's root).
    void Active(Vec2 position, float bombDamage, Transform* parent = nullptr);
    // It falls; it does not fly.
    void Move() override {}
    void SpawnHitEffect() override;

protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override;
    virtual bool PassesThrough(const Collider2D& other) const;

private:
    void Explode();

    std::array<Collider2D*, MAX_VICTIMS> victims_{};
};

}  // namespace zivad
