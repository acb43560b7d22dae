/*
 * Redraws a beam every frame and deals its damage on a timer. Aim casts from the muzzle to find
 * hitPoint and lays the beam, the end effect and the noise line along it; ApplyDamageTick then
 * casts over the same stretch for victims. The gun supplies the tick time, the attack records and
 * the ammunition.
 */
#include "game/weapons/projectiles/LaserByGun.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

namespace {
// The damage cast runs a little past the stop point, so that the unit the
// beam stops on is not lost to rounding at the very end of the cast.
constexpr float VICTIM_CAST_SLACK = 0.05f;
}  // namespace

void LaserByGun::Awake() {
    audio_ = GetComponent<AudioSource>();
    if (AudioSource* audio = audio_.Get()) {
        if (!soundLaser.empty()) audio->SetClip(soundLaser);
        audio->SetLoop(true);
    }
    // Aim divides by this count, so it must be at least 1. A count of 10 gives 11 points, both
    // ends included.
    noiseCount = std::max(noiseCount, 1);
    noisePoints_.assign(static_cast<size_t>(noiseCount) + 1, transform().position());
    if (LineRenderer* noise = laserNoise.Get()) {
        noise->startWidth = noise->endWidth = noiseWidth;
        noise->SetPositions(noisePoints_.data(), static_cast<int>(noisePoints_.size()));
    }
    if (LineRenderer* beam = laserRender.Get()) {
        // Two points must exist before Aim can move them by index; until then the line has no
        // length.
        const Vec2 ends[2] = {transform().position(), transform().position()};
        beam->SetPositions(ends, 2);
    }
}

void LaserByGun::Active(bool isActive) {
    timerApplyDamage = 0.f;
    gameObject()->SetActive(isActive);
    if (AudioSource* audio = audio_.Get()) {
        if (isActive)
            audio->Play();
        else
            audio->Stop();
    }
    // Aiming at once keeps the beam from showing its old line until the next LateUpdate. Aim fills
    // noisePoints_, so Awake must have sized it by then.
    if (isActive) Aim();
}

void LaserByGun::LateUpdate() {
    // Aim comes first because the damage cast takes its length from hitPoint.
    Aim();
    ApplyDamageTick(Time::deltaTime());
}

void LaserByGun::Aim() {
    const Vec2 origin = transform().position();
    const Vec2 direction = transform().right();
    RaycastHit2D stop = Physics2D::Raycast(origin, direction, laserRange, stopLayerMask);
    hitPoint = stop ? stop.point : origin + direction * laserRange;

    if (LineRenderer* beam = laserRender.Get()) {
        beam->SetPosition(0, origin);
        beam->SetPosition(1, hitPoint);
    }
    if (GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(hitPoint);

    if (LineRenderer* noise = laserNoise.Get()) {
        // The beam direction turned by 90 degrees, so offsets push the noise points sideways and
        // never along the beam.
        const Vec2 side{-direction.y, direction.x};
        // A hit 5 units away with a count of 10 gives steps of 0.5, so point 3 lies 1.5 units
        // along. The two end points are not displaced, which keeps the line tied to the muzzle and
        // the hit.
        const float step = Vec2::Distance(origin, hitPoint) / static_cast<float>(noiseCount);
        noisePoints_.front() = origin;
        noisePoints_.back() = hitPoint;
        for (int i = 1; i < noiseCount; ++i) {
            const float offset = noiseRandom_.Range(-noiseRandomOffset, noiseRandomOffset);
            noisePoints_[static_cast<size_t>(i)] =
                origin + direction * (step * static_cast<float>(i)) + side * offset;
        }
        noise->SetPositions(noisePoints_.data(), static_cast<int>(noisePoints_.size()));
    }
}

void LaserByGun::ApplyDamageTick(float dt) {
    BeamGun* owner = gun.Get();
    if (!owner) return;
    timerApplyDamage += dt;
    // The tick time is read from the gun each time, so a change there takes effect without setting
    // the gun again.
    if (timerApplyDamage < owner->TimeApplyDamage()) return;
    timerApplyDamage = 0.f;

    const Vec2 origin = transform().position();
    const Vec2 direction = transform().right();
    const float length = Vec2::Distance(origin, hitPoint) + VICTIM_CAST_SLACK;
    const int found = Physics2D::RaycastAll(origin, direction, victims_, length, victimLayerMask);
    UnitRegistry* registry = UnitRegistry::Current();
    // A unit met through more than one collider is struck once per tick.
    UnitSet<MAX_VICTIMS> struck;
    for (int i = 0; i < found && registry; ++i) {
        BaseUnit* unit = registry->GetUnitOfRoot(victims_[static_cast<size_t>(i)].collider->gameObject());
        // Skipped units still count in found, so they use ammunition without taking damage.
        if (!unit || unit->IsOutOfScreen() || !struck.Add(unit)) continue;
        // The record is requested inside the loop, one per struck unit, rather than shared as a
        // single one.
        BaseBullet::Strike(*unit, owner->GetGunAttackData());
    }
    // The stored hits hold collider pointers that may not outlive this tick, so they are wiped.
    victims_.fill({});
    // The beam drains the gun whenever it touches anything it could hurt,
    // whether or not that took damage.
    if (found > 0) owner->ConsumeCartridge();
}

}  // namespace zivad
