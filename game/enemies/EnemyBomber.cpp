/*
 * Flies a plane across the view and drops bombs on a timer. Update first retires it once it is
 * past the far edge, then hands a plane that is dead or in state None to the base class, and
 * otherwise calls Attack, which moves it and starts the throw clip. The bomb falls when that clip
 * completes, through HandleAnimationCompleted, or at once when there is no clip to play.
 */
#include "game/enemies/EnemyBomber.h"

#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemyVehiclesTemplates.h"
#include "game/enemies/projectiles/Bomb.h"

namespace zivad {

void EnemyBomber::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyHasProjectileStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_BOMBER, level))
        baseStats = *asset;
}

// UpdateDirection is empty for this class, so the facing is set here from isFromLeft, which must
// hold its value by then.
void EnemyBomber::Renew() {
    EnemyAircraft::Renew();
    SetFacingRight(isFromLeft);
    UpdateTransformPoints();
}

// With the right edge at 10, a plane from the left is gone once x exceeds 12. Without camera edges
// the answer is false.
bool EnemyBomber::IsGone() const {
    auto edges = StageCamera::Edges();
    if (!edges) return false;
    const float x = transform().position().x;
    return isFromLeft ? x - LEAVE_MARGIN > edges->right : x + LEAVE_MARGIN < edges->left;
}

void EnemyBomber::Update() {
    // Also while dead: a wreck that drifted off the far side is gone too.
    if (IsInStage() && IsGone()) {
        Deactive();
        return;
    }
    if (isDead || state == EnemyState::None) {
        EnemyAircraft::Update();
        return;
    }
    Attack();
}

void EnemyBomber::Attack() {
    const float step = stats.MoveSpeed() * Time::deltaTime();
    transform().Translate({isFromLeft ? step : -step, 0.f});
    const float now = vehicles::Now();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationThrow();
    }
}

void EnemyBomber::PlayAnimationThrow() {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton || throwGrenade.empty() || !skeleton->HasAnimation(throwGrenade)) {
        // Nothing to wait for: the bay opens at once.
        ReleaseBomb();
        return;
    }
    if (TrackEntry entry = skeleton->SetAnimation(1, throwGrenade, false)) {
        // At a time scale of 3, a 1.5 second clip completes after 0.5 seconds, and the bomb falls
        // then.
        entry.SetTimeScale(THROW_SPEED);
        entry.SetMixDuration(0.f);
    }
    // The bay closes only once the bomb is out: an empty entry queued behind
    // the throw would cut it short before it completes, and no bomb would fall.
}

void EnemyBomber::HandleAnimationCompleted(TrackEntry entry) {
    // A throw that completes after death releases nothing and goes on to the base handler.
    if (!isDead && !throwGrenade.empty() && entry.animationName() == throwGrenade) {
        ReleaseBomb();
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
            skeleton->SetEmptyAnimation(1, BAY_CLOSE_MIX);
        return;
    }
    EnemyAircraft::HandleAnimationCompleted(entry);
}

void EnemyBomber::ReleaseBomb() {
    PlaySound(soundAttack);
    // Stats of another type still give a bomb, with zero damage and radius.
    const auto* asset = dynamic_cast<const SO_EnemyHasProjectileStats*>(baseStats.get());
    Bomb* bomb = vehicles::TakeProjectile<Bomb>(bombPrefab);
    if (!bomb) return;
    const AttackData record(Ref<BaseUnit>(this), asset ? asset->projectileDamage : 0.f,
                            asset ? asset->projectileDamageRadius : 0.f);
    const GameObject* point = bombReleasePoint.Get();
    bomb->Active(record, point ? point->transform() : transform(), 0.f, vehicles::BulletGroup());
}

void EnemyBomber::Die() {
    EnemyAircraft::Die();
    PostEvent(this, EventID::KillEnemyFlying);
}

}  // namespace zivad
