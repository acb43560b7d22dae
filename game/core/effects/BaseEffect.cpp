/*
 * Runs one reusable world text from showing to hand-back. Active resets age, scale and alpha,
 * Update moves it and ends the life by calling Deactive, and shown_ keeps Update and a repeated
 * Deactive from acting on a hidden effect.
 */
#include "game/core/effects/BaseEffect.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace zivad {

TextMesh* BaseEffect::text() {
    TextMesh* mesh = gameObject()->GetComponent<TextMesh>();
    return mesh ? mesh : gameObject()->AddComponent<TextMesh>();
}

void BaseEffect::Active(Vec2 position, Transform* parent) {
    transform().SetParent(parent, true);
    transform().SetPosition(position);
    transform().SetLocalScale({popScale, popScale});
    age_ = 0.f;
    shown_ = true;
    text()->alpha = 1.f;
    gameObject()->SetActive(true);
}

void BaseEffect::Deactive() {
    if (!shown_) return;
    shown_ = false;
    gameObject()->SetActive(false);
    // Last step, as StoreSelf may hand the object to a pool and a false result destroys it.
    if (!StoreSelf()) GameObject::Destroy(gameObject());
}

void BaseEffect::Update() {
    if (!shown_) return;
    const float dt = Time::deltaTime();
    age_ += dt;
    Vec2 p = transform().position();
    transform().SetPosition({p.x, p.y + riseSpeed * dt});
    // Keeps a zero lifetime from dividing by zero below.
    const float life = std::max(lifetime, 1e-3f);
    const float t = age_ / life;
    // With popScale 1.6, t = 0.05 gives pop 0.5 and scale 1.3; from t = 0.1 on the scale is 1.
    const float pop = std::clamp(t / 0.1f, 0.f, 1.f);
    const float scale = popScale + (1.f - popScale) * pop;
    transform().SetLocalScale({scale, scale});
    if (TextMesh* mesh = gameObject()->GetComponent<TextMesh>())
        mesh->alpha = t <= fadeFrom ? 1.f : std::clamp(1.f - (t - fadeFrom) / (1.f - fadeFrom), 0.f, 1.f);
    if (age_ >= life) Deactive();
}

}  // namespace zivad
