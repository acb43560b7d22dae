#pragma once
// The flash at a gun's muzzle: shown on each shot, it switches itself off a
// moment later.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace zivad {

class BaseMuzzle : public Component {
public:
    bool isDeactiveByTime = true;
    // Seconds the flash stays.
    float timeDeactive = 0.1f;
    Ref<SpriteRenderer> sprite;
    float timer = 0.f;
    bool isActive = false;

    void Awake() override;
    void Update() override;

    virtual void Active();
    virtual void Deactive();
};

}  // namespace zivad
