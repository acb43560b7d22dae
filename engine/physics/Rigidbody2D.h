#pragma once
// A body of the physics world. Colliders on its object and on children
// without a body of their own move with it.
//
// Transform writes (teleports, tweens, per-frame moves) reach the body before
// the next step; after the step, bodies the simulation moved write their pose
// back to the transform. Velocities are world units per second, angular
// velocity degrees per second, torque in newton metres.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

class b2Body;

namespace zivad {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };

enum class ForceMode2D : uint8_t {
    Force,    // spread over the next fixed step (newtons)
    Impulse,  // changes the velocity at once (newton seconds)
};

// Bit flags; combine with |.
enum RigidbodyConstraints2D : uint8_t {
    CONSTRAINTS_NONE = 0,
    FREEZE_POSITION_X = 1,
    FREEZE_POSITION_Y = 2,
    FREEZE_ROTATION = 4,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y,
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Keeps the pose; a static body loses its velocity. Contacts that still
    // hold go on as "stay".
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // Off: the body and its colliders leave the simulation (their contacts
    // end with an exit at the next step) and the transform is left alone.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise on screen
    void SetAngularVelocity(float degreesPerSecond);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // With automatic mass off (the default) the body weighs mass() whatever
    // its colliders' size; with it on, the colliders' densities decide.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    // World-space centre of mass.
    Vec2 worldCenterOfMass() const;

    uint8_t constraints() const { return constraints_; }
    void SetConstraints(uint8_t constraints);
    bool freezeRotation() const { return (constraints_ & FREEZE_ROTATION) != 0; }
    void SetFreezeRotation(bool freeze);

    // Dynamic bodies only; ignored for the others and while not simulated.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body to the target during the next step with the velocity
    // that gets it there (riders are carried along), instead of teleporting.
    // Box2D moves a body at most 2 units and a quarter turn per step; a
    // longer move is a teleport.
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float worldDegrees);

    // Pose of the body in the simulation: the transform's after each step,
    // until something moves the transform again.
    Vec2 position() const;
    float rotation() const;  // degrees, as Transform::rotation()

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // The colliders attached to it right now.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class Collider2D;

    bool InWorld() const { return body_ != nullptr; }

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    uint8_t constraints_ = CONSTRAINTS_NONE;
    Vec2 velocity_{};  // kept while out of the world
    float angularVelocity_ = 0.f;
    float linearDamping_ = 0.f;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1.f;
    float mass_ = 1.f;

    // Simulation state, owned by PhysicsSystem.
    PhysicsSystem* system_ = nullptr;
    int32_t index_ = -1;
    b2Body* body_ = nullptr;     // holds the solid colliders, and all of them unless carrier_ exists
    b2Body* carrier_ = nullptr;  // the triggers of a kinematic or static body that also has solid colliders
    bool driven_ = false;        // body_ is a dynamic body standing in for a kinematic/static one
    bool layoutDirty_ = false;
    std::vector<Collider2D*> colliders_;
    uint64_t syncedVersion_ = 0;
    float syncedX_ = 0.f, syncedY_ = 0.f, syncedAngle_ = 0.f;  // body pose when last synced
    float mirrorSign_ = 1.f;                                   // -1 when the transform is mirrored
    float rotationOffset_ = 0.f;  // transform rotation minus mirrorSign * body angle (degrees)
    Vec2 pendingForce_{};
    float pendingTorque_ = 0.f;
    Vec2 preStepVelocity_{};
    bool hasMoveTarget_ = false, hasRotationTarget_ = false;
    Vec2 moveTarget_{};
    float rotationTarget_ = 0.f;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0.f;
    float frozenX_ = 0.f, frozenY_ = 0.f;
};

}  // namespace zivad
