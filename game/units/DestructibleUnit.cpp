/*
 * Runs an obstacle from registration to destruction. Start makes it findable by contacts,
 * TakeDamage lowers its hit points and starts the flash, and Die plays the effect, deals the
 * optional blast and takes the unit out of the registry. A blast calls TakeDamage on its victims
 * directly, so another obstacle's Die can run nested inside this one.
 */
#include "game/units/DestructibleUnit.h"

#include "engine/anim/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

void DestructibleUnit::Start() {
    if (!render) render = GetComponent<SpriteRenderer>();
    // The unit is registered under its own object but looked up by a collider's root, so it must
    // be a root itself or GetUnitOfRoot would miss it.
    transform().SetParent(nullptr, true);
    stats.Init(baseStats);
    UnitRegistry::Instance().AddUnit(gameObject(), this);
}

void DestructibleUnit::TakeDamage(AttackData& attackData) {
    if (isDead || IsAttackerDead(attackData)) return;
    stats.hp = std::max(0.f, stats.hp - attackData.damage);
    EffectTakeDamage();
    if (stats.hp <= 0.f) Die();
}

void DestructibleUnit::EffectTakeDamage() {
    SpriteRenderer* sprite = render.Get();
    // Hits during a running flash do not restart it; the flag is cleared only when the tween
    // completes.
    if (!sprite || isBlinkingEffect) return;
    isBlinkingEffect = true;
    Ref<DestructibleUnit> self = this;
    Tween::ColorTo(
        this, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, Color(1.f, 0.f, 0.f),
        FLASH_SECONDS)
        .OnComplete([self, sprite] {
            // The unit may be gone by the time the tween ends, so the Ref is asked before anything
            // is touched.
            if (DestructibleUnit* unit = self.Get()) {
                sprite->color = Color::White();
                unit->isBlinkingEffect = false;
            }
        });
}

void DestructibleUnit::Die() {
    BaseUnit::Die();
    const Vec2 at = transform().position();
    EffectController::Instance().SpawnParticleEffect(destructEffect, at + Vec2{0.f, yOffsetSpawnEffect});
    if (isDealDamageAround) {
        const int found = Physics2D::OverlapCircle(at, EXPLOSION_RADIUS, victims_, layerVictimExplode);
        UnitRegistry* registry = UnitRegistry::Current();
        // One blast hits a unit once, however many of its colliders it reaches.
        std::array<BaseUnit*, MAX_VICTIMS> hit{};
        size_t hitCount = 0;
        for (int i = 0; i < found && registry; ++i) {
            Collider2D* collider = victims_[static_cast<size_t>(i)];
            BaseUnit* victim = collider ? registry->GetUnitOfRoot(collider->gameObject()) : nullptr;
            if (!victim || victim == this) continue;
            if (std::find(hit.begin(), hit.begin() + hitCount, victim) != hit.begin() + hitCount) continue;
            const std::string& tag = victim->gameObject()->tag();
            if (tag != StaticValue::TAG_ENEMY && tag != StaticValue::TAG_DESTRUCTIBLE_OBSTACLE) continue;
            // Noted before the damage is dealt, so a second collider of the same unit is skipped.
            // Each collider adds at most one entry, so the array, as large as victims_, has room.
            hit[hitCount++] = victim;
            AttackData blast = GetCurentAttackData();
            victim->TakeDamage(blast);
        }
        // The raw collider pointers are good only for this search and are not kept past it.
        victims_.fill(nullptr);
        StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_DURATION);
    }
    gameObject()->SetActive(false);
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->RemoveUnit(gameObject());
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE, 0.f);
}

}  // namespace zivad
