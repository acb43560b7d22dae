#pragma once
// The sniper's laser sight: a line from the sight along its direction to
// the first thing it meets, or to its full range.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

namespace zivad {

class SniperLaser : public Component {
public:
    Ref<LineRenderer> laserRender;
    uint32_t collisionMask = Physics2D::DEFAULT_RAYCAST_LAYERS;
    float laserWidth = 0.3f;
    float laserRange = 10.f;
    // The last cast's hit; empty when it met nothing.
    RaycastHit2D hit;

    void Awake() override;
    void Start() override;
    // After the skeletons have moved the gun this frame.
    void LateUpdate() override;

    // Casts now and lays the line.
    void UpdateLaser();

private:
    Vec2 points_[2];
};

}  // namespace zivad
