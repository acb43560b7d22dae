#include "game/enemies/weapons/SniperLaser.h"

namespace zivad {

void SniperLaser::Awake() {
    if (!laserRender) laserRender = GetComponent<LineRenderer>();
}

void SniperLaser::Start() {
    if (LineRenderer* line = laserRender.Get()) {
        line->startWidth = laserWidth;
        line->endWidth = laserWidth;
    }
}

void SniperLaser::LateUpdate() {
    UpdateLaser();
}

void SniperLaser::UpdateLaser() {
    const Vec2 from = transform().position();
    const Vec2 direction = transform().right();
    QueryOptions options;
    // The sight passes through sensors (other sights, flames, pick-ups).
    options.hitTriggers = false;
    // Nor is it stopped by the body it starts in (the sniper's own).
    options.startInColliders = false;
    hit = Physics2D::Raycast(from, direction, laserRange, collisionMask, options);
    points_[0] = from;
    points_[1] = hit ? hit.point : from + direction * laserRange;
    if (LineRenderer* line = laserRender.Get()) {
        line->useWorldSpace = true;
        line->SetPositions(points_, 2);
    }
}

}  // namespace zivad
