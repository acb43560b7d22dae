/*
 * Flies a rocket in two stages: a tween glides it to readyPosition, then it steers at an enemy
 * under its own speed. Active only sets the flags; the first Update starts the tween, whose
 * completion sets isReady and picks the target. The life time and screen tests run in both stages,
 * and a contact can end either one. OnDeactive clears the stage flags, the target and the tween
 * before the rocket is pooled.
 */
#include "game/weapons/projectiles/BulletRocketChaser.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/projectiles/RegisteredUnits.h"

namespace zivad {

void BulletRocketChaser::Active(const AttackData& data, const Transform& releasePoint, Vec2 ready,
                                float speed, Transform* parent) {
    // A new flight starts without a target; one is chosen only once the glide is over.
    target = nullptr;
    attackData = data;
    moveSpeed = speed;
    readyPosition = ready;
    SetTagAndLayer();
    Place(releasePoint, parent);
    isReady = false;
    isPreparing = true;
    isFacingRight = ready.x > releasePoint.position().x;
    StartFlight();
}

void BulletRocketChaser::Update() {
    if (isPreparing) {
        // Cleared at once so that the tween is started only once per flight.
        isPreparing = false;
        Tween::Move(gameObject(), readyPosition, READY_MOVE_DURATION)
            .SetEase(Ease::OutQuad)
            .OnComplete([this] {
                isReady = true;
                // The search runs from the point reached, and only once. If it finds no enemy, or
                // the target is later gone, the rocket keeps its heading.
                if (BaseUnit* enemy = RegisteredUnits::NearestEnemy(transform().position())) {
                    Transform* centre = enemy->bodyCenterPoint;
                    target = centre ? centre->gameObject() : enemy->gameObject();
                }
            });
    }
    if (isReady) {
        const float dt = Time::deltaTime();
        SteerAtTarget(dt);
        transform().Translate(transform().right() * (moveSpeed * dt));
    }
    TrackingDeactive();
}

void BulletRocketChaser::SteerAtTarget(float dt) {
    GameObject* aim = target.Get();
    if (!aim) return;
    const Vec2 toTarget = (aim->transform().position() - transform().position()).Normalized();
    if (toTarget.SqrLength() == 0.f) return;
    // The heading moves in a straight line towards the wanted direction by at most turnSpeed * dt.
    // From (1, 0) towards (0, 1), a step of 0.1 gives about (0.93, 0.07), a turn of a little over
    // 4 degrees. Only the angle of the result is used, so its shorter length does not slow the
    // rocket.
    const Vec2 right = Vec2::MoveTowards(transform().right(), toTarget, turnSpeed * dt);
    // A step straight back through zero would leave no direction to take.
    if (right.SqrLength() > 1e-8f) transform().SetRotation(right.Angle());
}

float BulletRocketChaser::Falloff(float d, float radius) {
    // A blast no wider than the full-damage core has no falloff (and must
    // not divide by its zero or negative width).
    if (radius <= FULL_DAMAGE_DISTANCE) return 0.f;
    // Gives 0 up to FULL_DAMAGE_DISTANCE, 1 at the radius and beyond, and a straight rise between:
    // halfway gives 0.5, which Blast turns into a loss of half of MAX_FALLOFF.
    return Mathf::Clamp01((d - FULL_DAMAGE_DISTANCE) / (radius - FULL_DAMAGE_DISTANCE));
}

void BulletRocketChaser::OnContact(Collider2D& other) {
    UnitRegistry* registry = UnitRegistry::Current();
    // A crate or barrel in the way is hit like any shot hits it; it used to
    // swallow every rocket aimed past it and stay whole.
    if (other.gameObject()->CompareTag(StaticValue::TAG_ENEMY_BODY_PART) ||
        other.gameObject()->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE)) {
        // A part or obstacle takes the direct hit alone, with no blast and no falloff.
        if (BaseUnit* unit = registry ? registry->GetUnit(other.gameObject()) : nullptr)
            Strike(*unit, attackData);
    } else if (other.rootObject()->CompareTag(StaticValue::TAG_ENEMY)) {
        Blast();
    }
    SpawnHitEffect();
    Deactive();
}

void BulletRocketChaser::Blast() {
    UnitRegistry* registry = UnitRegistry::Current();
    if (!registry) return;
    const Vec2 centre = transform().position();
    const float radius = attackData.radiusDealDamage;
    const int found = Physics2D::OverlapCircle(centre, radius, victims_, layerVictim);
    UnitSet<MAX_VICTIMS> struck;
    for (int i = 0; i < found; ++i) {
        Collider2D* collider = victims_[i];
        // Body parts are skipped because the blast counts units by their root; struck then drops a
        // unit's further colliders.
        if (collider->gameObject()->CompareTag(StaticValue::TAG_ENEMY_BODY_PART)) continue;
        BaseUnit* unit = registry->GetUnitOfRoot(collider->gameObject());
        if (!unit || !struck.Add(unit)) continue;
        const float d = Vec2::Distance(centre, unit->BodyCenterPoint());
        attackData.damage *= 1.f - MAX_FALLOFF * Falloff(d, radius);
        Strike(*unit, attackData);
    }
    victims_.fill(nullptr);
}

void BulletRocketChaser::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactExplodeMedium);
}

void BulletRocketChaser::OnDeactive() {
    // The tween's callback holds this rocket, so a glide left running could set isReady and a
    // target on it after it has been pooled or fired again.
    Tween::KillAll(gameObject());
    isReady = false;
    isPreparing = false;
    target = nullptr;
}

void BulletRocketChaser::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
