#pragma once
// The enemies' hand grenade: thrown on a ballistic arc that lands on the
// target point, it flies on through enemy bodies and goes off on the first
// other thing it touches, hurting the player with a fall-off. The launch
// speed is shared with the other lobbed shots (the cannon tank's shell).
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/AttackData.h"

namespace zivad {

class BaseUnit;
class Collider2D;
struct Collision2D;

class BaseGrenadeEnemy : public Component {
public:
    static constexpr int MAX_VICTIMS = 10;
    // Inside this distance a victim takes the full blast.
    static constexpr float FULL_DAMAGE_DISTANCE = 0.5f;
    // The most a blast loses at its rim.
    static constexpr float MAX_FALLOFF = 0.4f;
    // The launch speed when the arc cannot be solved: a target above the
    // launch line, straight below or above, or a throw straight up.
    static constexpr float FALLBACK_LAUNCH_SPEED = 5.f;
    // No solved throw is faster: a nearly flat arc would ask for any speed.
    static constexpr float MAX_LAUNCH_SPEED = 40.f;

    // Carried by the template; nothing reads it.
    Ref<GameObject> groundCheck;
    uint32_t layerVictim = Physics2D::DEFAULT_RAYCAST_LAYERS;
    bool isExploding = false;
    AttackData attackData;
    std::array<Collider2D*, MAX_VICTIMS> victims{};
    Ref<Rigidbody2D> rigid;

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Keeps the record, places it at the start under the parent, switches it
    // on and launches it along the direction so it lands on the end point.
    virtual void Active(const AttackData& data, Vec2 startPoint, Vec2 endPoint, Vec2 throwDirection,
                        Transform* parent);
    // Cancels its pending calls, hides it and stores it in its pool; only the
    // first call of a throw counts.
    virtual void Deactive();
    virtual void Explode();

    // Between Active and Deactive.
    bool isThrown() const { return isThrown_; }

    // The speed along direction (not normalised: the velocity is direction
    // times this) that lands a body under the physics gravity on end. Always
    // finite and positive: unsolvable throws get FALLBACK_LAUNCH_SPEED.
    static float LaunchSpeed(Vec2 start, Vec2 end, Vec2 direction);
    static float LaunchSpeed(Vec2 start, Vec2 end, Vec2 direction, float gravity);
    // The share of a blast lost at distance d from its centre: 0 within
    // FULL_DAMAGE_DISTANCE, rising to 1 at the radius.
    static float Falloff(float d, float radius);
    // Hurts each player unit whose collider is in the circle once, the
    // record's damage cut in place by the fall-off before each.
    static void BlastPlayers(Vec2 centre, AttackData& record, uint32_t layerMask,
                             std::span<Collider2D*> buffer);

private:
    void OnContact(GameObject& other);

    bool isThrown_ = false;
};

}  // namespace zivad
