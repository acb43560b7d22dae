#pragma once
// Colliders: the shapes of the physics world. A collider joins the body of the
// nearest Rigidbody2D on its object or up its parent chain; with none it gets
// a body of its own that follows its transform. The collider's transform
// (position, rotation, lossy scale, mirroring) places and sizes the shape.
//
// Changing a shape, the trigger flag or the object's layer at run time
// rebuilds the shape with every other setting kept. Contacts reach the
// collider's object and its body's object; see engine/physics/README.md.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"

class b2Body;
class b2Fixture;

namespace zivad {

class Rigidbody2D;
class PhysicsSystem;
class ShapeBuilder;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Shape offset in the collider's local space (mirrored with the object).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    int layer() const { return gameObject()->layer(); }
    // The object at the top of this collider's hierarchy.
    GameObject* rootObject() const { return transform().root()->gameObject(); }
    // The Rigidbody2D this collider belongs to, nullptr when it has its own body.
    Rigidbody2D* attachedRigidbody() const { return rb_; }
    // True while its shape is in the simulation (enabled, active, simulated,
    // and the shape is valid). Like queries, it sees changes made this frame.
    bool inSimulation() const;
    // Why the shape could not be built (zero size, degenerate polygon...);
    // empty when it is fine.
    const std::string& shapeError() const { return shapeError_; }

    // World-space bounding box of the shape as simulated; empty at the
    // transform's position when not in the simulation.
    Rect bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Currently in contact (trigger or solid) with other, as of the last step.
    bool IsTouching(const Collider2D& other) const;

    // Lifecycle: entering and leaving the simulation. Shapes are final
    // classes; there is nothing to override here.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // Adds this collider's convex pieces, in local coordinates (offset
    // included); the builder maps them into body space.
    virtual void BuildShapes(ShapeBuilder& out) const = 0;
    // The shape changed: rebuild it before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    Vec2 offset_{};
    bool isTrigger_ = false;
    float density_ = 1.f;
    float friction_ = 0.4f;
    float bounciness_ = 0.f;

    // Simulation state, owned by PhysicsSystem.
    PhysicsSystem* system_ = nullptr;  // set while registered
    uint32_t id_ = 0;                  // creation serial; orders contacts
    int32_t index_ = -1;               // in the system's collider list
    int32_t pairCount_ = 0;            // live contact pairs involving it
    bool dirty_ = false;               // queued for re-attachment and rebuild
    bool ownTrigger_ = false;          // kind of ownBody_: trigger carrier or static
    Rigidbody2D* rb_ = nullptr;
    b2Body* ownBody_ = nullptr;  // when no Rigidbody2D owns it
    std::vector<b2Fixture*> fixtures_;
    Transform::Matrix builtToBody_{};  // collider space -> body space, as built
    uint64_t syncedVersion_ = 0;
    std::string shapeError_;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    Vec2 size_{1.f, 1.f};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    float radius_ = 0.5f;
};

// Any simple polygon (convex or not, either winding); it is split into convex
// pieces of at most eight corners. Self-crossing outlines are refused.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    // Fails (keeping the old outline) when the outline is unusable.
    Status SetPoints(std::vector<Vec2> points);
    // The convex pieces the outline was split into, for tests and tools.
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
};

// An open polyline, solid from both sides. Edges never touch other edges.
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    // Needs two or more finite points, not all in one place; fails (keeping
    // the old points) otherwise.
    Status SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace zivad
