/*
 * Brings a marine up from the water and then has it chase and strike one target. The entrance is a
 * chain: fade in, leap animation, then a tween up to underWaterY, and its last step makes the
 * marine vulnerable and ready to fight. Until then isAppearDone holds Attack back. A strike raises
 * flagAttack, deals its damage on the animation event, and lowers the flag when the animation
 * completes.
 */
#include "game/enemies/EnemyMarine.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySpecialsTemplates.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

// The surface height is stored before the base activation, so it is in place by the time Rise
// reads it.
void EnemyMarine::Active(int unitLevel, Vec2 position, float surfaceY) {
    underWaterY = surfaceY;
    BaseEnemy::Active(StaticValue::ID_ENEMY_MARINE, unitLevel, position);
    // Without the fade it must still leap, or it would wait immortal forever.
    if (!isInvisibleWhenActive) FadeInDone();
}

void EnemyMarine::Start() {
    BaseEnemy::Start();
    if (isListening_) return;
    isListening_ = true;
    // Marines do not outlive the submarine that brought them.
    RegisterListener(this, EventID::BossSubmarineDie, [this](Component*, const EventParam&) {
        // Marines waiting in the pool hear the event too, so those out of the stage are skipped.
        if (IsInStage()) Deactive();
    });
}

void EnemyMarine::Update() {
    if (isDead || !isReadyAttack) return;
    Attack();
}

void EnemyMarine::LoadScriptableObject() {
    if (auto asset =
            GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_MARINE, level))
        baseStats = *asset;
}

// These values are set after the base reset so that they win over it. The old tween is killed
// first: finishing in the new life, it would end the immortality and switch the sensors on too
// early.
void EnemyMarine::Renew() {
    BaseEnemy::Renew();
    riseTween_.Kill();
    ActiveSensor(false);
    isAppearDone = flagAttack = false;
    isImmortal = true;
}

void EnemyMarine::FadeIn(float) {
    BaseEnemy::FadeIn(APPEAR_FADE_DURATION);
}

void EnemyMarine::FadeInDone() {
    if (isDead) return;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !jumpForward.empty()) {
        skeleton->SetAnimation(0, jumpForward, false);
    } else {
        // With no leap animation there is no completion to wait for, so the rise starts at once.
        Rise();
    }
}

void EnemyMarine::Rise() {
    PlayAnimationIdle();
    if (Rigidbody2D* body = Rigid()) {
        // Physics lets go of the body while the tween moves it, and the colliders stay off so that
        // nothing blocks the way up.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({0.f, 0.f});
    }
    EnableColliders(false);
    riseTween_ = Tween::MoveY(gameObject(), underWaterY, RISE_DURATION).OnComplete([this] {
        if (Rigidbody2D* body = Rigid()) body->SetBodyType(RigidbodyType2D::Dynamic);
        EnableColliders(true);
        isAppearDone = isReadyAttack = true;
        isImmortal = false;
        ActiveSensor(true);
    });
}

void EnemyMarine::EnableColliders(bool isEnabled) {
    if (Collider2D* body = bodyCollider.Get()) body->SetEnabled(isEnabled);
    if (Collider2D* foot = footCollider.Get()) foot->SetEnabled(isEnabled);
}

void EnemyMarine::Attack() {
    if (state != EnemyState::Attack || !isAppearDone) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    if (flagAttack) return;
    UpdateDirection();
    if (!IsTargetInCloseRange()) {
        PlayAnimationMove();
        Move();
        return;
    }
    const float now = soldier::Now();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationIdle();
        StopMoving();
        flagAttack = true;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !meleeAttack.empty())
            skeleton->SetAnimation(1, meleeAttack, false);
    }
}

// Two tests must pass: straight distance from the body centre, and height between the two origins.
// With the marine at (0, 0) and its centre at (0, 1), a target at (0.5, 0) is about 1.12 away and
// in range; one at (1, 0) is about 1.41 away and is not.
bool EnemyMarine::IsTargetInCloseRange() const {
    const BaseUnit* unit = target.Get();
    if (!unit) return false;
    const Vec2 d = unit->transform().position() - BodyCenterPoint();
    return std::sqrt(d.x * d.x + d.y * d.y) < CLOSE_DISTANCE &&
           std::fabs(unit->transform().position().y - transform().position().y) < CLOSE_HEIGHT;
}

void EnemyMarine::HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) {
    BaseEnemy::HandleAnimationEvent(entry, event);
    if (isDead || eventMeleeAttack.empty() || event.name != eventMeleeAttack) return;
    BaseUnit* unit = target.Get();
    // Range is checked again at the moment of impact, because the target may have moved off since
    // the swing began.
    if (!unit || !IsTargetInCloseRange()) return;
    if (!unit->transform().root()->gameObject()->CompareTag(StaticValue::TAG_PLAYER)) return;
    PlaySound(soundAttack);
    UnitRegistry* registry = UnitRegistry::Current();
    BaseUnit* player = registry ? registry->GetUnitOfRoot(unit->gameObject()) : unit;
    if (!player) return;
    AttackData hit = GetCurentAttackData();
    player->TakeDamage(hit);
}

void EnemyMarine::HandleAnimationCompleted(TrackEntry entry) {
    BaseEnemy::HandleAnimationCompleted(entry);
    // A marine killed during its leap must not go on to rise and become ready.
    if (isDead) return;
    const std::string& name = entry.animationName();
    if (!jumpForward.empty() && name == jumpForward) {
        Rise();
    } else if (!meleeAttack.empty() && name == meleeAttack) {
        flagAttack = false;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
    }
}

}  // namespace zivad
