/*
 * Builds a weapon's look from child objects: each helper creates a child under the given parent,
 * places it in the parent's local space and returns the new part, so the caller can adjust it or
 * keep a reference. Renderers and particles sort at the shared base plus the caller's offset,
 * which lets one part of a weapon lie above another.
 */
#pragma once
// Drawing helpers the weapon templates share: weapons are drawn from
// coloured shapes on child objects of the template.
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace zivad::looks {

// Weapons draw over the soldier's body, under projectiles.
inline constexpr int SORTING_ORDER = 15;

struct Shape {
    const char* name;
    SpriteShape shape;
    Vec2 size;
    Vec2 at;
    float rotation;
    Color color;
};

inline SpriteRenderer* AddShape(GameObject& parent, const Shape& s, int orderOffset = 0) {
    GameObject* child = GameObject::Create(s.name, &parent.transform());
    child->transform().SetLocalPosition(s.at);
    child->transform().SetLocalRotation(s.rotation);
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->shape = s.shape;
    sprite->size = s.size;
    sprite->color = s.color;
    // A quarter of the shorter side: a shape of 0.08 by 0.05 gets a corner radius of 0.0125.
    sprite->cornerRadius = std::min(s.size.x, s.size.y) * 0.25f;
    sprite->SetSortingOrder(SORTING_ORDER + orderOffset);
    return sprite;
}

inline ParticleSystem* AddParticles(GameObject& parent, const char* name, const ParticleSettings& settings,
                                    Vec2 at = {}, int orderOffset = 0) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    auto* particles = child->AddComponent<ParticleSystem>();
    particles->Configure(settings);
    particles->SetSortingOrder(SORTING_ORDER + orderOffset);
    return particles;
}

// An empty child that only marks a place, with nothing to draw.
inline GameObject* AddPoint(GameObject& parent, const char* name, Vec2 at) {
    GameObject* point = GameObject::Create(name, &parent.transform());
    point->transform().SetLocalPosition(at);
    return point;
}

}  // namespace zivad::looks
