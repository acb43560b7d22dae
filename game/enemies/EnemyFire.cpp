/*
 * Runs a ground enemy whose attack is a separate Fire object that burns while a target is in far
 * range. The far sensor lights and puts out the flame, and the near sensor switches between
 * walking up and standing still. Both steer the approach through flagGetCloseToTarget, while
 * Attack only drops a lost target or calls GetCloseToTarget. The shoot clip loops on track 1 over
 * the walk and on track 0 when standing.
 */
#include "game/enemies/EnemyFire.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySensor.h"

namespace zivad {

void EnemyFire::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_EnemyFireStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_FIRE, level))
        baseStats = *asset;
}

void EnemyFire::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    GetCloseToTarget();
}

void EnemyFire::Die() {
    // The flame must not keep burning (and slowing) after its owner.
    if (Fire* flame = fire.Get()) flame->Deactive();
    BaseEnemy::Die();
    PostEvent(this, EventID::KillEnemyFire);
}

void EnemyFire::Deactive() {
    if (Fire* flame = fire.Get()) flame->Deactive();
    BaseEnemy::Deactive();
}

void EnemyFire::SetCloseRange() {
    // One roll feeds both closeUpRange and the sensor radius, so the two agree.
    closeUpRange = Random::Game().Range(MIN_CLOSE_RANGE, MAX_CLOSE_RANGE);
    if (NearSensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

void EnemyFire::UpdateTransformPoints() {
    BaseEnemy::UpdateTransformPoints();
    // The nozzle may already turn with the skeleton: flip the flame only
    // when it would still point the wrong way.
    if (Fire* flame = fire.Get()) {
        Transform& t = flame->transform();
        const Vec2 scale = t.localScale();
        // Resetting x to 1 first keeps a flip left by an earlier call out of the test below.
        t.SetLocalScale({1.f, scale.y});
        if ((t.right().x > 0.f) != IsFacingRight()) t.SetLocalScale({-1.f, scale.y});
    }
}

void EnemyFire::PlayAnimationShoot(int trackIndex) {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !shoot.empty())
        skeleton->SetAnimation(trackIndex, shoot, true);
}

void EnemyFire::OnUnitGetInFarSensor(BaseUnit* unit) {
    SetTarget(unit);
    BaseUnit* held = target.Get();
    if (!held) return;
    if (Fire* flame = fire.Get()) flame->Active();
    const float nearRadius = nearSensor ? nearSensor->Radius() : closeUpRange;
    const Vec2 d = held->transform().position() - BodyCenterPoint();
    // Squared lengths avoid a root: with a near radius of 2.5, an offset of (3, 1) gives 10 >
    // 6.25, so it walks; (1.5, 1) gives 3.25, so it fires from where it stands.
    if (d.x * d.x + d.y * d.y > nearRadius * nearRadius && canMove) {
        flagGetCloseToTarget = true;
        PlayAnimationMoveFast();
        PlayAnimationShoot(1);
    } else {
        PlayAnimationShoot(0);
    }
}

void EnemyFire::OnUnitGetOutFarSensor(BaseUnit* unit) {
    // While a target is held, another unit leaving changes nothing.
    if (target && target.Get() != unit) return;
    if (Fire* flame = fire.Get()) flame->Deactive();
    if (!canMove) {
        CancelCombat();
        return;
    }
    if (FarSensor* far = farSensor.Get()) {
        far->gameObject()->SetActive(false);
        // The timer looks the sensor up again through its Ref, since it may be gone when the delay
        // ends.
        DelayAction(
            [this] {
                if (FarSensor* again = farSensor.Get()) again->gameObject()->SetActive(true);
            },
            SENSOR_REARM_DELAY);
    }
    flagGetCloseToTarget = false;
    StartChasingTarget();
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
}

void EnemyFire::OnUnitGetInNearSensor(BaseUnit* unit) {
    if (canMove) {
        flagGetCloseToTarget = false;
        PlayAnimationIdle();
        StopMoving();
        PlayAnimationShoot(0);
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
    }
    // A unit is listed once, however often it enters; null is not added.
    if (unit && std::none_of(nearbyVictims.begin(), nearbyVictims.end(),
                             [unit](const Ref<BaseUnit>& v) { return v.Get() == unit; }))
        nearbyVictims.emplace_back(unit);
}

void EnemyFire::OnUnitGetOutNearSensor(BaseUnit* unit) {
    if (canMove) {
        if (NearSensor* near = nearSensor.Get()) {
            near->gameObject()->SetActive(false);
            // The approach resumes from this timer, together with the sensor, not at the moment
            // the unit leaves.
            DelayAction(
                [this] {
                    if (NearSensor* again = nearSensor.Get()) again->gameObject()->SetActive(true);
                    PlayAnimationMoveFast();
                    PlayAnimationShoot(1);
                    flagGetCloseToTarget = true;
                },
                SENSOR_REARM_DELAY);
        }
    }
    // Entries whose unit no longer exists are swept out along with the one that left.
    std::erase_if(nearbyVictims, [unit](const Ref<BaseUnit>& v) { return !v || v.Get() == unit; });
}

}  // namespace zivad
