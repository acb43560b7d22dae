/*
 * Drives a close fighter whose blows land by contact. Attack approaches the target, raises
 * flagAttack and switches on the arm's collider together with a random blow animation. The arm
 * component turns a touch into damage while that flag is up, and EndBlow closes both when the
 * animation completes or the enemy is renewed. Animation events here add the attack sound and deal
 * no damage.
 */
#include "game/enemies/EnemyMonkey.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySoldierKit.h"
#include "game/enemies/EnemySpecialsTemplates.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

void EnemyMonkey::LoadScriptableObject() {
    if (auto asset =
            GameResourcesUtils::GetEnemyStats(StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_MONKEY, level))
        baseStats = *asset;
}

void EnemyMonkey::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    if (flagAttack) return;
    GetCloseToTarget();
    const float now = soldier::Now();
    if (!flagGetCloseToTarget && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        flagAttack = true;
        // The collider is switched on after flagAttack is raised, since the arm ignores contacts
        // while the flag is down.
        if (Collider2D* arm = colliderArm.Get()) arm->SetEnabled(true);
        PlayAnimationMeleeAttack();
    }
}

void EnemyMonkey::Renew() {
    BaseEnemy::Renew();
    // A blow cut short by death would otherwise leave the arm live and the next life unable to
    // attack.
    EndBlow();
    canJump = true;
}

void EnemyMonkey::Active(const EnemySpawnData& spawnData) {
    BaseEnemy::Active(spawnData);
    // The base activation may leave it outside the stage; the movement flags are then not touched.
    if (!IsInStage()) return;
    canMove = canJump = true;
}

void EnemyMonkey::SetCloseRange() {
    closeUpRange = Random::Game().Range(MIN_CLOSE_RANGE, MAX_CLOSE_RANGE);
    if (NearSensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

void EnemyMonkey::PlayAnimationMeleeAttack() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    // The draw is 0 or 1, as the upper bound is excluded: 0 punches, 1 smashes.
    const std::string& blow = Random::Game().RangeExclusive(0, 2) == 0 ? punch : smash;
    if (skeleton && !blow.empty()) skeleton->SetAnimation(1, blow, false);
}

void EnemyMonkey::PlayAnimationIdle() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    const std::string& now = skeleton->CurrentAnimationName(0);
    // An idle already playing is kept. Without this check, repeated calls would restart it and
    // could keep switching between the two.
    if ((!idleNormal.empty() && now == idleNormal) || (!idleRoar.empty() && now == idleRoar)) return;
    const std::string& pick = Random::Game().RangeExclusive(0, 2) == 0 ? idleNormal : idleRoar;
    if (!pick.empty()) skeleton->SetAnimation(0, pick, true);
}

// The bar's parent frame is moved to the anchor on the side it faces. It is reparented just when
// the anchor changes, then centred on it; a bar without a parent frame stays where it is.
void EnemyMonkey::UpdateTransformPoints() {
    BaseEnemy::UpdateTransformPoints();
    Transform* anchor = IsFacingRight() ? healthBarRight : healthBarLeft;
    SpriteRenderer* bar = healthBar.Get();
    if (!anchor || !bar) return;
    if (Transform* frame = bar->transform().parent(); frame && frame->parent() != anchor) {
        frame->SetParent(anchor, false);
        frame->SetLocalPosition({0.f, 0.f});
    }
}

void EnemyMonkey::HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) {
    BaseEnemy::HandleAnimationEvent(entry, event);
    if (isDead) return;
    if ((!eventPunch.empty() && event.name == eventPunch) ||
        (!eventSmash.empty() && event.name == eventSmash))
        PlaySound(soundAttack);
}

void EnemyMonkey::HandleAnimationCompleted(TrackEntry entry) {
    BaseEnemy::HandleAnimationCompleted(entry);
    const std::string& name = entry.animationName();
    // The blow is closed even for a dead enemy, so the arm does not stay switched on.
    if ((!punch.empty() && name == punch) || (!smash.empty() && name == smash)) {
        EndBlow();
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
    }
}

void EnemyMonkey::EndBlow() {
    flagAttack = false;
    if (Collider2D* arm = colliderArm.Get()) arm->SetEnabled(false);
}

void EnemyMonkeyColliderArm::OnTriggerEnter2D(Collider2D& other) {
    EnemyMonkey* owner = monkey.Get();
    if (!owner || !owner->flagAttack || owner->isDead) return;
    GameObject* root = other.transform().root()->gameObject();
    if (!root->CompareTag(StaticValue::TAG_PLAYER)) return;
    UnitRegistry* registry = UnitRegistry::Current();
    // The player is looked up through the registry, so without one the blow does no damage.
    BaseUnit* player = registry ? registry->GetUnitOfRoot(other.gameObject()) : nullptr;
    if (!player || player->isDead) return;
    AttackData hit = owner->GetCurentAttackData();
    player->TakeDamage(hit);
}

}  // namespace zivad
