#pragma once
// The P100's bullet: a plain flight whose picture spins as it goes.
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletP100 : public BaseBullet {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = 1000.f;

    // On a child object, so that spinning it leaves the flight alone.
    Ref<SpriteRenderer> sprRenderer;

    void Update() override;

protected:
    void ReturnToPool() override;
};

}  // namespace zivad
