#pragma once
// What a solid contact hook receives. Everything is a copy or a pointer that
// stays valid for the rest of the frame; keep a Ref<> to hold on longer.
#include <array>

#include "engine/core/Math.h"

namespace zivad {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;              // world space
    Vec2 normal;             // unit, from the other collider towards the receiver's
    float separation = 0.f;  // negative while the shapes overlap
};

struct Collision2D {
    static constexpr int MAX_CONTACTS = 4;

    Collider2D* collider = nullptr;         // the other party's collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other party's body, nullptr when it has none
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, nullptr when it has none
    GameObject* gameObject = nullptr;       // the other collider's object
    Transform* transform = nullptr;         // its transform
    std::array<ContactPoint2D, MAX_CONTACTS> contacts{};
    int contactCount = 0;  // 0 on exit
    // The other body's linear velocity minus the receiver's, as they were
    // before the step that produced the contact (the approach speed on enter).
    Vec2 relativeVelocity;
};

}  // namespace zivad
