#pragma once
// The cannon tank's shell: lobbed on the grenade's ballistic arc at the
// target point, it keeps turning its nose to that point, and any contact but
// its own side's blows it up, hurting the player with the grenade's
// fall-off.
#include <array>
#include <cstdint>
#include <string>

#include "engine/physics/Physics2D.h"
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

class BulletTankCannon : public BaseBulletEnemy {
public:
    static constexpr int MAX_VICTIMS = 5;
    // How fast the nose turns to the destination (a vector step per second).
    static constexpr float TURN_SPEED = 4.f;

    // A sound name; empty for none.
    std::string soundExplode;
    uint32_t layerVictim = Physics2D::DEFAULT_RAYCAST_LAYERS;
    Vec2 destinationRocket;
    std::array<Collider2D*, MAX_VICTIMS> victims{};

    BulletTankCannon();

    // From the start point (its position and rotation) under the bullet
    // group, launched along direction to land on the end point. moveSpeed
    // stays the template's.
    void Active(const AttackData& data, const Transform& startPoint, Vec2 endPoint, Vec2 direction);
    void Move() override;
    void SpawnHitEffect() override;

protected:
    void OnContact(Collider2D& other) override;
    void ReturnToPool() override;
};

}  // namespace zivad
