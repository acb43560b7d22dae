#pragma once
// A headless engine with the physics system, and a component that writes
// every contact hook it receives to a shared log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace zivad::test {

using ContactLogLines = std::vector<std::string>;

// Lines read "<receiver object>:<Hook>:<other object>".
class ContactLog : public Component {
public:
    ContactLog(ContactLogLines* log) : log_(log) {}
    // Runs after the line is written; tests put their mischief here.
    std::function<void(const std::string& hook, Collider2D& other)> then;

    void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        last = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        last = c;
        Note("CollisionStay", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        last = c;
        Note("CollisionExit", *c.collider);
    }
    Collision2D last;

private:
    void Note(const std::string& hook, Collider2D& other) {
        log_->push_back(gameObject()->name() + ":" + hook + ":" + other.gameObject()->name());
        if (then) then(hook, other);
    }
    ContactLogLines* log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
    PhysicsSystem* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    ContactLogLines log;

    // Exactly one fixed step per call.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Step(Time::fixedDeltaTime());
    }
    // The log lines since the last call.
    ContactLogLines Take() {
        ContactLogLines out;
        out.swap(log);
        return out;
    }

    GameObject* Make(const std::string& name, Vec2 pos, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        if (parent)
            o->transform().SetLocalPosition(pos);
        else
            o->transform().SetPosition(pos);
        return o;
    }
    Rigidbody2D* Body(GameObject* o, RigidbodyType2D type) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
    BoxCollider2D* Box(GameObject* o, Vec2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return c;
    }
    CircleCollider2D* Circle(GameObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return c;
    }
    ContactLog* Logged(GameObject* o) { return o->AddComponent<ContactLog>(&log); }
    // A wide static floor whose top is at y = 0.
    GameObject* Ground(const std::string& name = "ground") {
        GameObject* g = Make(name, {0, -0.5f});
        Box(g, {100, 1});
        return g;
    }
};

inline int Count(const ContactLogLines& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
}

}  // namespace zivad::test
