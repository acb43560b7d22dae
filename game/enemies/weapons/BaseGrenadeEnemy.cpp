/*
 * Throws a pooled grenade, waits for the first contact that is not an enemy, and turns it into one
 * circular blast. Active arms it and Deactive disarms it; between the two, isThrown_ and
 * isExploding let only one contact through. LaunchSpeed and BlastPlayers are static and keep no
 * state, so other lobbed shots can share them.
 */
#include "game/enemies/weapons/BaseGrenadeEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/EffectController.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

namespace {
// Below this the throw counts as straight up or down, or the arc as flat.
constexpr float EPSILON = 1e-4f;
}  // namespace

void BaseGrenadeEnemy::Awake() {
    if (!rigid) rigid = GetComponent<Rigidbody2D>();
}

float BaseGrenadeEnemy::LaunchSpeed(Vec2 start, Vec2 end, Vec2 direction) {
    return LaunchSpeed(start, end, direction, Physics2D::gravity().Length());
}

// Solves the drag-free arc for speed: v squared is gravity x distance squared / (cosTheta x
// denominator), theta being the throw's angle from the horizontal. With gravity 10, distance 10,
// 45 degrees and level ends, the denominator is 14.14 and the speed 10.
float BaseGrenadeEnemy::LaunchSpeed(Vec2 start, Vec2 end, Vec2 direction, float gravity) {
    const float distance = std::fabs(end.x - start.x);
    const float yOffset = start.y - end.y;
    const Vec2 side{direction.x > 0.f ? 1.f : -1.f, 0.f};
    const Vec2 unit = direction.Normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float theta = std::acos(Mathf::Clamp(Vec2::Dot(unit, side), -1.f, 1.f));
    const float cosTheta = std::cos(theta);
    const float denominator = 2.f * distance * std::sin(theta) + 2.f * yOffset * cosTheta;
    // Each of these would take a root of a negative number or divide by zero.
    if (!(gravity > 0.f) || distance < EPSILON || cosTheta < EPSILON || !(denominator > EPSILON))
        return FALLBACK_LAUNCH_SPEED;
    const float speed = std::sqrt(gravity) * distance * std::sqrt(1.f / cosTheta) / std::sqrt(denominator);
    if (!std::isfinite(speed) || speed <= 0.f) return FALLBACK_LAUNCH_SPEED;
    return std::min(speed, MAX_LAUNCH_SPEED);
}

// With radius 2.5, a distance of 1.5 gives (1.5 - 0.5) / (2.5 - 0.5) = 0.5, which BlastPlayers
// turns into a damage factor of 1 - 0.4 x 0.5 = 0.8.
float BaseGrenadeEnemy::Falloff(float d, float radius) {
    // A blast no wider than its full-damage core has no fall-off (and must
    // not divide by its zero or negative width).
    if (radius <= FULL_DAMAGE_DISTANCE) return 0.f;
    return Mathf::Clamp01((d - FULL_DAMAGE_DISTANCE) / (radius - FULL_DAMAGE_DISTANCE));
}

void BaseGrenadeEnemy::BlastPlayers(Vec2 centre, AttackData& record, uint32_t layerMask,
                                    std::span<Collider2D*> buffer) {
    const float radius = record.radiusDealDamage;
    UnitRegistry* registry = UnitRegistry::Current();
    if (!(radius > 0.f) || !registry) return;
    // Brings moved transforms into the physics world first, so the query sees the current
    // positions.
    Physics2D::SyncTransforms();
    const int found = Physics2D::OverlapCircle(centre, radius, buffer, layerMask);
    UnitSet<MAX_VICTIMS> struck;
    for (int i = 0; i < found; ++i) {
        Collider2D* collider = buffer[static_cast<size_t>(i)];
        BaseUnit* unit = collider ? registry->GetUnit(collider->rootObject()) : nullptr;
        // The set drops a unit already met through another of its colliders.
        if (!unit || !unit->gameObject()->CompareTag(StaticValue::TAG_PLAYER) || !struck.Add(unit)) continue;
        const float d = Vec2::Distance(centre, unit->BodyCenterPoint());
        record.damage *= 1.f - MAX_FALLOFF * Falloff(d, radius);
        BaseBullet::Strike(*unit, record);
    }
    // Leaves no pointers behind to colliders that may be destroyed before the next blast.
    std::fill(buffer.begin(), buffer.end(), nullptr);
}

void BaseGrenadeEnemy::Active(const AttackData& data, Vec2 startPoint, Vec2 endPoint, Vec2 throwDirection,
                              Transform* parent) {
    attackData = data;
    isExploding = false;
    isThrown_ = true;
    transform().SetParent(parent, false);
    transform().SetPosition(startPoint);
    transform().SetRotation(0.f);
    gameObject()->SetActive(true);
    if (Rigidbody2D* body = rigid.Get()) {
        body->SetAngularVelocity(0.f);
        body->SetVelocity(throwDirection * LaunchSpeed(startPoint, endPoint, throwDirection));
    }
}

void BaseGrenadeEnemy::Deactive() {
    if (!isThrown_) return;
    // Cleared first, so a repeated call returns above and cannot store the grenade in the pool
    // twice.
    isThrown_ = false;
    StopAllRoutines();
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    if (PoolingController* pools = PoolingController::Current()) pools->Pool<BaseGrenadeEnemy>().Store(this);
}

void BaseGrenadeEnemy::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void BaseGrenadeEnemy::OnTriggerEnter2D(Collider2D& other) {
    OnContact(*other.gameObject());
}

void BaseGrenadeEnemy::OnContact(GameObject& other) {
    if (!isThrown_ || isExploding || !gameObject()->activeInHierarchy()) return;
    if (other.transform().root()->gameObject()->CompareTag(StaticValue::TAG_ENEMY)) return;
    // Set before the blast, so that a further contact during it is ignored.
    isExploding = true;
    Explode();
}

void BaseGrenadeEnemy::Explode() {
    if (!isThrown_) return;
    // Read before Deactive, after which the pool may hand the grenade out again; the effect still
    // needs the place of the blast.
    const Vec2 at = transform().position();
    BlastPlayers(at, attackData, layerVictim, victims);
    Deactive();
    EffectController::Instance().SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, at);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
}

}  // namespace zivad
