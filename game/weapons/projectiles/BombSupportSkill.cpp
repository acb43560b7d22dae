/*
 * Drops a bomb and turns its first solid contact into a blast. Active skips the base launch, so no
 * attack record or tag is set and the damage is a plain number. OnContact then runs blast, effect
 * and pooling in that order, since the first two read the bomb's position.
 */
#include "game/weapons/projectiles/BombSupportSkill.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"

namespace zivad {

void BombSupportSkill::Active(Vec2 position, float bombDamage, Transform* parent) {
    damage = bombDamage;
    Place(position, 0.f, parent);
    // A reused bomb would keep the speed it hit the ground with.
    if (Rigidbody2D* body = rigid()) {
        body->SetVelocity({0.f, 0.f});
        body->SetAngularVelocity(0.f);
    }
    StartFlight();
}

bool BombSupportSkill::PassesThrough(const Collider2D& other) const {
    return other.gameObject()->CompareTag(TAG_GROUND_UPSTAIRS);
}

void BombSupportSkill::OnContact(Collider2D& other) {
    // Returning here leaves the flight running, so the next contact can still set the bomb off.
    if (PassesThrough(other)) return;
    Explode();
    SpawnHitEffect();
    Deactive();
}

void BombSupportSkill::Explode() {
    const int found = Physics2D::OverlapCircle(transform().position(), BLAST_RADIUS, victims_, layerVictim);
    UnitSet<MAX_VICTIMS> struck;
    for (int i = 0; i < found; ++i) {
        BaseUnit* unit = FindVictim(*victims_[i]);
        // A unit caught by two colliders fills two of the MAX_VICTIMS slots but is hurt once, as
        // the second Add returns false.
        if (unit && struck.Add(unit)) unit->TakeDamage(damage);
    }
    victims_.fill(nullptr);
}

void BombSupportSkill::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::ExplosionBomb);
    StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_DURATION);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
}

void BombSupportSkill::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
