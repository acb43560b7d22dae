/*
 * Keeps a body's settings in plain fields and passes changes on to the Box2D body or to the
 * PhysicsSystem when they exist. Setters check their input first, then store it, then apply it, so
 * a refused value changes nothing and a setting made outside the world is kept in its field.
 * Velocity and pose getters prefer the live body and fall back to the field or the transform.
 * Continuous forces and move targets are only recorded here, in the pending and target fields
 * shared with the PhysicsSystem, while impulses go straight to the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsSystem.h"

namespace zivad {

namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    // With no current system the component stays out of the world and works from its fields alone.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    // Read the live velocity while type_ still has its old value, since velocity() answers by
    // type: coming from Static it gives zero, and going to Static the values are cleared below.
    // The body's motion has usually drifted from velocity_, which SetVelocity() last wrote.
    if (body_) {
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    type_ = type;
    if (type_ == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0.f;
    }
    // A body that is not simulated has nothing to rebuild; SetSimulated(true) does it later with
    // the new type.
    if (system_ && simulated_) system_->RebuildBody(this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    // Save the motion before DestroyBodies() so that it is still known when the simulation is
    // switched on again.
    if (body_) {
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    simulated_ = simulated;
    if (!system_) return;
    if (simulated_)
        system_->RebuildBody(this);
    else
        system_->DestroyBodies(this);
}

Vec2 Rigidbody2D::velocity() const {
    if (type_ == RigidbodyType2D::Static) return {};
    if (body_) {
        b2Vec2 v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) return PhysicsSystem::Error("velocity must be finite; kept the old one");
    if (type_ == RigidbodyType2D::Static) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    if (type_ == RigidbodyType2D::Static) return 0.f;
    // Box2D works in radians per second and the field in degrees: 180 here is about 3.14 in the
    // body.
    return body_ ? body_->GetAngularVelocity() * RAD2DEG : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return PhysicsSystem::Error("angular velocity must be finite");
    if (type_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    // The finite test is needed beside the sign test because NaN < 0 is false. Zero is accepted
    // and means no damping.
    if (!std::isfinite(damping) || damping < 0)
        return PhysicsSystem::Error("linear damping must be finite and >= 0");
    linearDamping_ = damping;
    if (system_) system_->ApplyBodySettings(this);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    if (!std::isfinite(damping) || damping < 0)
        return PhysicsSystem::Error("angular damping must be finite and >= 0");
    angularDamping_ = damping;
    if (system_) system_->ApplyBodySettings(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return PhysicsSystem::Error("gravity scale must be finite");
    gravityScale_ = scale;
    if (system_) system_->ApplyBodySettings(this);
}

// Only a dynamic body with automatic mass asks Box2D. Flush() comes first so the answer follows
// pending changes, and body_ is tested again because it is not assumed to survive the flush.
float Rigidbody2D::mass() const {
    if (useAutoMass_ && system_ && body_ && type_ == RigidbodyType2D::Dynamic) {
        system_->Flush();
        return body_ ? body_->GetMass() : mass_;
    }
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0)
        return PhysicsSystem::Error("mass must be finite and > 0; kept the old one");
    // Tiny positive masses are raised to a floor: 0.00001 is stored as 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (system_) system_->ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    if (system_) system_->ApplyMass(this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return transform().position();
    if (system_) system_->Flush();
    if (!body_) return transform().position();
    b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

void Rigidbody2D::SetConstraints(uint8_t constraints) {
    // Unknown bits are dropped: 12 (8 + 4) is stored as 4, which is FREEZE_ROTATION.
    constraints_ = constraints & FREEZE_ALL;
    if (system_) system_->ApplyBodySettings(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Changes one bit and leaves the position flags alone: 5 (X and rotation) becomes 1 when
    // rotation is released.
    SetConstraints(freeze ? (constraints_ | FREEZE_ROTATION) : (constraints_ & ~FREEZE_ROTATION));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Finite(force)) return PhysicsSystem::Error("force must be finite; ignored");
    // Tests type_ and not the Box2D body's own type, since a kinematic body can be represented by
    // a dynamic one (see driven_).
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(B2(force), true);
    else
        pendingForce_ += force;
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!Finite(force) || !Finite(worldPoint))
        return PhysicsSystem::Error("force and point must be finite; ignored");
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
        return;
    }
    // An off-centre force is split into the same force at the centre plus a torque, the cross
    // product of arm and force. A point 2 units right of the centre pushed by (0, 5) adds 2 * 5 -
    // 0 = 10. The centre is the one at the time of the call.
    b2Vec2 c = body_->GetWorldCenter();
    pendingForce_ += force;
    pendingTorque_ += (worldPoint.x - c.x) * force.y - (worldPoint.y - c.y) * force.x;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) return PhysicsSystem::Error("torque must be finite; ignored");
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        pendingTorque_ += torque;
}

// Stores the target without touching the body. A later call replaces an earlier target, while a
// refused one leaves it in place.
void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!Finite(worldPosition)) return PhysicsSystem::Error("MovePosition target must be finite; ignored");
    if (type_ == RigidbodyType2D::Static) return;
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
    if (!std::isfinite(worldDegrees))
        return PhysicsSystem::Error("MoveRotation target must be finite; ignored");
    if (type_ == RigidbodyType2D::Static) return;
    hasRotationTarget_ = true;
    rotationTarget_ = worldDegrees;
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform().rotation();
    // Turns the body angle back into a transform rotation. With mirrorSign_ -1, a body angle of 30
    // degrees and an offset of 10, the result is -30 + 10 = -20.
    return mirrorSign_ * body_->GetAngle() * RAD2DEG + rotationOffset_;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D zeroes the velocity of a body put to sleep, so velocity() reads zero afterwards.
    if (body_ && type_ != RigidbodyType2D::Static) body_->SetAwake(false);
}

}  // namespace zivad
