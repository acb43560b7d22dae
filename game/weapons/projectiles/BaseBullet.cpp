/*
 * Carries a projectile through one flight. Active stores the hit record, sets the tag, places the
 * object and starts it; Update then moves it and checks whether it should end. A contact goes
 * through OnContact to the hit, the effect and Deactive. isFlying_ ties these together: contacts
 * and Deactive do nothing unless StartFlight has set it. Subclasses change single steps by
 * overriding the virtual methods.
 */
#include "game/weapons/projectiles/BaseBullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

void BaseBullet::Awake() {
    rigid_ = GetComponent<Rigidbody2D>();
    audioSource_ = GetComponent<AudioSource>();
}

void BaseBullet::Update() {
    // Moving first lets the screen test see this frame's position.
    Move();
    TrackingDeactive();
}

void BaseBullet::Move() {
    transform().Translate(transform().right() * (moveSpeed * Time::deltaTime()));
}

bool BaseBullet::TrackLifeTime() {
    // Outside survival the timer stands still, so lifeTime has no effect there.
    if (!isTrackingLifeTime || GameData::mode != GameMode::Survival) return false;
    timerLifeTime += Time::deltaTime();
    if (timerLifeTime < lifeTime) return false;
    timerLifeTime = 0.f;
    Deactive();
    return true;
}

bool BaseBullet::IsOutOfScreenEdges(Vec2 point, float margin) {
    auto edges = StageCamera::Edges();
    // With no camera edges to compare with, the point counts as inside. With a right edge at 10
    // and a margin of 0.7, x = 10.6 is still inside and x = 10.8 is out.
    if (!edges) return false;
    return point.x < edges->left - margin || point.x > edges->right + margin || point.y > edges->top + margin;
}

void BaseBullet::TrackingDeactive() {
    if (TrackLifeTime()) return;
    if (isDeactiveWhenOutScreen && IsOutOfScreenEdges(transform().position(), SCREEN_MARGIN)) Deactive();
}

void BaseBullet::OnTriggerEnter2D(Collider2D& other) {
    // Contacts reach switched-off objects' components too: a projectile that
    // has ended (or not started) hurts nothing.
    if (!isFlying_ || !gameObject()->activeInHierarchy()) return;
    // A shot passes the body of the one who fired it: a rocket gliding to
    // its start above the soldier used to end on his own shoulder.
    if (const BaseUnit* shooter = attackData.attacker.Get())
        if (other.rootObject() == shooter->gameObject()->transform().root()->gameObject()) return;
    OnContact(other);
}

BaseUnit* BaseBullet::FindVictim(const Collider2D& other) {
    UnitRegistry* registry = UnitRegistry::Current();
    if (!registry) return nullptr;
    const GameObject* object = other.gameObject();
    // This test comes before the root test, so a body part under an enemy root gives the part's
    // own unit, not the root's.
    if (object->CompareTag(StaticValue::TAG_ENEMY_BODY_PART) ||
        object->CompareTag(StaticValue::TAG_DESTRUCTIBLE_OBSTACLE))
        return registry->GetUnit(object);
    GameObject* root = other.rootObject();
    if (root->CompareTag(StaticValue::TAG_ENEMY)) return registry->GetUnit(root);
    return nullptr;
}

void BaseBullet::Strike(BaseUnit& victim, const AttackData& record) {
    AttackData hit = record;
    victim.TakeDamage(hit);
}

void BaseBullet::OnContact(Collider2D& other) {
    if (gameObject()->CompareTag(StaticValue::TAG_BULLET_ZIVAD)) {
        if (BaseUnit* victim = FindVictim(other)) Strike(*victim, attackData);
    } else if (gameObject()->CompareTag(StaticValue::TAG_BULLET_ENEMY)) {
        GameObject* root = other.rootObject();
        UnitRegistry* registry = UnitRegistry::Current();
        if (root->CompareTag(StaticValue::TAG_PLAYER) && registry) {
            if (BaseUnit* player = registry->GetUnit(root)) {
                AttackData hit = attackData;
                player->TakeDamage(hit);
                // Posted after TakeDamage with the same copy the player was given, while
                // attackData stays as it was fired.
                PostEvent(this, EventID::EnemyShootHitPlayer, hit);
            }
        }
    }
    // Reached whatever was touched, even when nobody was hurt. The effect comes before Deactive
    // because it reads the projectile's position, and Deactive hands the object to the pool.
    SpawnHitEffect();
    Deactive();
}

void BaseBullet::PlayHitEffect(EffectObjectName effect) const {
    EffectController::Instance().SpawnParticleEffect(effect, transform().position());
}

void BaseBullet::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactNormal);
}

// A reused projectile may still carry its last shooter's tag, so each branch sets both tag and
// layer. With no attacker, or one with another tag, it turns neutral and OnContact hurts nobody.
void BaseBullet::SetTagAndLayer() {
    const BaseUnit* attacker = attackData.attacker.Get();
    const GameObject* from = attacker ? attacker->gameObject() : nullptr;
    if (from && from->CompareTag(StaticValue::TAG_PLAYER)) {
        gameObject()->SetTag(StaticValue::TAG_BULLET_ZIVAD);
        gameObject()->SetLayer(StaticValue::LAYER_BULLET_ZIVAD);
    } else if (from && from->CompareTag(StaticValue::TAG_ENEMY)) {
        gameObject()->SetTag(StaticValue::TAG_BULLET_ENEMY);
        gameObject()->SetLayer(StaticValue::LAYER_BULLET_ENEMY);
    } else {
        gameObject()->SetTag(StaticValue::TAG_NONE);
        gameObject()->SetLayer(StaticValue::LAYER_DEFAULT);
    }
}

void BaseBullet::Place(Vec2 position, float rotation, Transform* parent) {
    // The parent is set first, so that changing it cannot shift the position and rotation given
    // below.
    transform().SetParent(parent, false);
    transform().SetLocalYaw(0.f);
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

void BaseBullet::Place(const Transform& releasePoint, Transform* parent) {
    // The direction the point shows on screen, mirroring included: a soldier
    // facing left fires to the left.
    Place(releasePoint.position(), releasePoint.right().Angle(), parent);
}

void BaseBullet::StartFlight() {
    timerLifeTime = 0.f;
    // Set before the object is switched on, so that a contact during activation already counts.
    isFlying_ = true;
    gameObject()->SetActive(true);
}

void BaseBullet::Active(const AttackData& data, const Transform& releasePoint, float speed,
                        Transform* parent) {
    // The record has to be stored before SetTagAndLayer, which reads the attacker from it.
    attackData = data;
    moveSpeed = speed;
    SetTagAndLayer();
    Place(releasePoint, parent);
    StartFlight();
}

void BaseBullet::Deactive() {
    if (!isFlying_) return;
    // Cleared first, so a Deactive call made from the steps below returns at once. OnDeactive runs
    // before ReturnToPool, so the pool receives an object whose flight state is already reset.
    isFlying_ = false;
    timerLifeTime = 0.f;
    OnDeactive();
    ReturnToPool();
    // Still needed when ReturnToPool stores nothing, as in the base class or when there are no
    // pools.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void BaseBullet::SetTarget(Transform* point) {
    target = point ? point->gameObject() : nullptr;
}

}  // namespace zivad
