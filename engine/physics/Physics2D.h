#pragma once
// Scene queries and world settings of the physics world in use (the
// PhysicsSystem added to the running engine). Queries write into buffers the
// caller owns and never allocate. With no PhysicsSystem they find nothing.
//
// Queries see colliders as they were after the last physics step; transform
// writes made since then reach the bodies at the next step (or at
// SyncTransforms). Colliders enabled, resized or re-layered since then are
// seen at once.
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace zivad {

class Collider2D;
class Rigidbody2D;
class Transform;
class PhysicsDebugSink;

struct QueryOptions {
    bool hitTriggers = true;       // false: trigger colliders are invisible to the query
    bool startInColliders = true;  // casts starting inside a collider hit it at distance 0
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // nullptr: no hit
    Vec2 point;                      // world space
    Vec2 normal;                     // surface normal; minus the direction for a hit at distance 0
    float distance = 0.f;            // from the origin
    float fraction = 0.f;            // distance / the cast length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

class Physics2D {
public:
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS = ~Layers::Bit(2);
    static constexpr uint32_t ALL_LAYERS = Layers::ALL;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    // Longer casts (and infinite ones) are cut to this length.
    static constexpr float MAX_CAST_DISTANCE = 100000.f;

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    // The collision matrix: pairs of ignored layers never touch nor report.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit b set: the layer collides with layer b.
    static uint32_t GetLayerCollisionMask(int layer);

    // Colliders overlapping the circle, each once, up to results.size().
    // Returns how many it wrote.
    static int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results,
                             uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, QueryOptions options = {});
    // The first collider found overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                     QueryOptions options = {});
    // A box of the given full size, turned by angleDegrees about its centre.
    static int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                          uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, QueryOptions options = {});
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                    QueryOptions options = {});

    // The nearest hit along the ray. direction need not be unit length.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE,
                                uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, QueryOptions options = {});
    // Every collider the ray hits (its nearest hit each), nearest first, up to
    // results.size() of the nearest. Returns how many it wrote.
    static int RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                          float distance = INFINITE_DISTANCE, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                          QueryOptions options = {});
    // The nearest hit on the segment from start to end.
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                 QueryOptions options = {});

    // Pushes every transform write made since the last step to the bodies now,
    // for queries that must see this frame's moves.
    static void SyncTransforms();
    // Outlines of every shape in the simulation, in world space. The sink
    // only draws; it must not change the physics world meanwhile.
    static void DebugDraw(PhysicsDebugSink& sink);
};

}  // namespace zivad
