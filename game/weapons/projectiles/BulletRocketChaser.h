#pragma once
// The homing rocket: it pops out to its ready position, locks on the
// nearest enemy and steers at it. A hit on a body part hurts that part's
// unit; a hit on an enemy sets off a blast whose damage falls with distance
// from the rocket, each victim's cut taken from what the one before it got.
#include <array>
#include <cstdint>

#include "engine/physics/Physics2D.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletRocketChaser : public BaseBullet {
public:
    static constexpr float READY_MOVE_DURATION = 0.2f;
    static constexpr int MAX_VICTIMS = 10;
    // Inside this distance of the rocket a victim takes the full blast.
    static constexpr float FULL_DAMAGE_DISTANCE = 0.5f;
    // The most the blast loses at its rim.
    static constexpr float MAX_FALLOFF = 0.4f;

    float turnSpeed = 50.f;
    uint32_t layerVictim = Physics2D::DEFAULT_RAYCAST_LAYERS;
    Vec2 readyPosition;
    bool isReady = false;
    bool isPreparing = false;
    bool isFacingRight = true;

    BulletRocketChaser() { lifeTime = 2.f; }

    void Active(const AttackData& data, const Transform& releasePoint, Vec2 ready, float speed,
                Transform* parent = nullptr);
    void Update() override;
    void SpawnHitEffect() override;

    // The share of the blast lost at distance d: 0 within half a unit,
    // rising to 1 at the radius.
    static float Falloff(float d, float radius);

protected:
    void OnContact(Collider2D& other) override;
    void OnDeactive() override;
    void ReturnToPool() override;

private:
    void Blast();
    void SteerAtTarget(float dt);

    std::array<Collider2D*, MAX_VICTIMS> victims_{};
};

}  // namespace zivad
