/*
 * Shows and hides a gun's flash sprite. Active lights it and restarts the timer; Update adds frame
 * time until timeDeactive is reached and then calls Deactive.
 */
#include "game/weapons/guns/BaseMuzzle.h"

#include "engine/core/Time.h"

namespace zivad {

void BaseMuzzle::Awake() {
    if (!sprite) sprite = GetComponentInChildren<SpriteRenderer>(true);
    // A flash already activated before Awake runs keeps its sprite lit.
    if (!isActive)
        if (SpriteRenderer* flash = sprite.Get()) flash->SetEnabled(false);
}

void BaseMuzzle::Update() {
    if (!isActive || !isDeactiveByTime) return;
    timer += Time::deltaTime();
    if (timer >= timeDeactive) Deactive();
}

void BaseMuzzle::Active() {
    // Firing again while lit restarts the full stay.
    timer = 0.f;
    if (SpriteRenderer* flash = sprite.Get()) flash->SetEnabled(true);
    isActive = true;
}

void BaseMuzzle::Deactive() {
    timer = 0.f;
    if (SpriteRenderer* flash = sprite.Get()) flash->SetEnabled(false);
    isActive = false;
}

}  // namespace zivad
