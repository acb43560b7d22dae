/*
 * Moves a helicopter between hover points and fires homing salvos while it hovers. Attack is the
 * whole cycle: fly to destinationMove, stop, wait for ReadyToAttack, fire at the attack rate until
 * timeIdle has passed, then ask for the next point. isMovingToDestination and isReadyAttack mark
 * the phase, and only the timer set on arrival leads from flying to firing. Points come from the
 * current HelicopterRoute, or from DefaultDestination when there is none.
 */
#include "game/enemies/EnemyHelicopter.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemyVehiclesTemplates.h"
#include "game/enemies/projectiles/BaseBulletEnemy.h"

namespace zivad {

// Contacts with its own side are dropped before the base missile can react to them.
void EnemyHomingMissile::OnContact(Collider2D& other) {
    if (BaseBulletEnemy::IsOwnSide(other)) return;
    HomingMissile::OnContact(other);
}

void EnemyHelicopter::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyHelicopterStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_HELICOPTER, level))
        baseStats = *asset;
}

void EnemyHelicopter::Renew() {
    EnemyAircraft::Renew();
    isEffectMeleeWeapon = false;
    indexMove = 0;
    indexRotate = -1;
    // Rolled once per renew, so every stop in one life lasts equally long.
    timeIdle = Random::Game().Range(MIN_TIME_IDLE, MAX_TIME_IDLE);
    isMovingToDestination = true;
    lastTimeIdle = 0.f;
    // Until the spawner asks for a route point it holds where it is.
    destinationMove = transform().position();
}

void EnemyHelicopter::GetNextDestination() {
    destinationMove = HelicopterRoute::Current() ? HelicopterRoute::Current()->GetNextDestination(*this)
                                                 : DefaultDestination();
}

// Alternates sides by the parity of indexMove. With edges at 0 and 20 the points lie at x = 5,
// then 15, then 5 again; without edges it swings left and right of where it is.
Vec2 EnemyHelicopter::DefaultDestination() {
    const bool isLeftSide = indexMove % 2 == 0;
    ++indexMove;
    if (auto edges = StageCamera::Edges()) {
        const float width = edges->right - edges->left;
        return {edges->left + width * (isLeftSide ? 0.25f : 0.75f), edges->top - DEFAULT_ROUTE_DEPTH};
    }
    const Vec2 at = transform().position();
    return {at.x + (isLeftSide ? -DEFAULT_ROUTE_SWING : DEFAULT_ROUTE_SWING), at.y};
}

void EnemyHelicopter::Update() {
    if (isDead || state == EnemyState::None) {
        EnemyAircraft::Update();
        return;
    }
    UpdateDirection();
    Attack();
}

void EnemyHelicopter::UpdateDirection() {
    const float x = transform().position().x;
    if (isMovingToDestination) {
        // Equal x keeps the present facing, so it does not flip when straight above or below its
        // goal.
        if (destinationMove.x != x) SetFacingRight(!(destinationMove.x < x));
    } else if (BaseUnit* unit = target.Get()) {
        SetFacingRight(!(unit->transform().position().x < x));
    }
    UpdateTransformPoints();
}

void EnemyHelicopter::ReadyToAttack() {
    EnemyAircraft::ReadyToAttack();
    // The hover time counts from readiness, not from arrival, so READY_DELAY does not shorten the
    // firing phase.
    lastTimeIdle = vehicles::Now();
}

void EnemyHelicopter::Attack() {
    if (state == EnemyState::Attack && (!target || target->isDead)) return;
    const float now = vehicles::Now();
    if (isMovingToDestination) {
        const Vec2 at = transform().position();
        // Arrival is judged on x alone; the snap below then settles both coordinates exactly.
        if (std::fabs(destinationMove.x - at.x) > ARRIVE_DISTANCE_X) {
            transform().SetPosition(
                Vec2::MoveTowards(at, destinationMove, stats.MoveSpeed() * Time::deltaTime()));
            return;
        }
        transform().SetPosition(destinationMove);
        isMovingToDestination = false;
        EnableAudioMove(false);
        ResetSkeletonRotation();
        DelayAction([this] { ReadyToAttack(); }, READY_DELAY);
        return;
    }
    if (!isReadyAttack) return;
    if (now - lastTimeIdle > timeIdle) {
        GetNextDestination();
        // The tilt is applied only to a skeleton on an object of its own, since turning this
        // object would turn everything attached to it.
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get();
            skeleton && skeleton->gameObject() != gameObject())
            skeleton->transform().SetLocalRotation(IsFacingRight() ? -TILT_DEGREES : TILT_DEGREES);
        // Holds fire during the flight and after arrival, until the ready timer runs.
        isReadyAttack = false;
        isMovingToDestination = true;
        EnableAudioMove(true);
        PlayAnimationIdle();
        return;
    }
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationShoot(1);
        PlaySound(soundAttack);
        FireSalvo();
    }
}

void EnemyHelicopter::FireSalvo() {
    const auto* asset = dynamic_cast<const SO_EnemyHelicopterStats*>(baseStats.get());
    // Without helicopter stats there is no missile count or speed, so nothing is fired.
    if (!asset) return;
    GameObject* point = missileReleasePoint.Get();
    const Transform& from = point ? point->transform() : transform();
    const AttackData record(Ref<BaseUnit>(this), asset->projectileDamage, asset->projectileDamageRadius);
    for (int i = 0; i < asset->numberOfProjectilePerShot; ++i) {
        HomingMissile* missile = vehicles::TakeProjectile<EnemyHomingMissile>(bombPrefab);
        // When no missile can be had the salvo ends short, and indexRotate stays at the value that
        // was due.
        if (!missile) break;
        missile->Active(record, from, asset->projectileSpeed, vehicles::BulletGroup());
        missile->Rotate(indexRotate);
        missile->target = target ? target->gameObject() : nullptr;
        // Steps through -1, 0, 1 and carries over between salvos: four missiles get -1, 0, 1, -1,
        // and the next salvo starts at 0.
        indexRotate = indexRotate >= 1 ? -1 : indexRotate + 1;
    }
    // The muzzle effect is made on the first salvo that needs it and then reused.
    if (!dustMuzzle && !dustMuzzlePrefab.empty()) {
        if (GameObject* made =
                Prefabs::Instantiate(dustMuzzlePrefab, point ? &point->transform() : &transform())) {
            made->SetActive(true);
            dustMuzzle = made->GetComponent<BaseMuzzle>();
        }
    }
    if (BaseMuzzle* dust = dustMuzzle.Get()) dust->Active();
}

void EnemyHelicopter::Die() {
    EnemyAircraft::Die();
    // Bomber and helicopter kills post the same event, so listeners count them together as flying
    // enemies.
    PostEvent(this, EventID::KillEnemyFlying);
}

}  // namespace zivad
