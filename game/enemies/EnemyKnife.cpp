/*
 * Runs a melee soldier whose stab is paced by animation. Attack closes in, then starts the stab
 * animation and raises flagKnife, which blocks further stabs and further approach. The damage
 * comes later, from the animation's own event, and the completed animation lowers the flag again.
 * InitSkin picks the look and, for one skin, swaps in the shield animation names that the other
 * methods then play and compare against.
 */
#include "game/enemies/EnemyKnife.h"

#include <charconv>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySoldierKit.h"

namespace zivad {

void EnemyKnife::LoadScriptableObject() {
    if (auto asset = GameResourcesUtils::GetEnemyStats<SO_BaseUnitStats>(
            StaticValue::FORMAT_PATH_BASE_STATS_ENEMY_KNIFE, level))
        baseStats = *asset;
}

void EnemyKnife::Attack() {
    if (state != EnemyState::Attack) return;
    if (!target || target->isDead) {
        CancelCombat();
        return;
    }
    if (flagKnife) return;
    GetCloseToTarget();
    const float now = soldier::Now();
    // The interval must be exceeded, not just met: with an AttackRate() of 2 and a last stab at
    // 10, time 12 still waits and 12.1 stabs.
    if (!flagGetCloseToTarget && now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        flagKnife = true;
        PlayAnimationMeleeAttack();
        if (WindBlade* swing = windEffect.Get()) swing->Play();
    }
}

void EnemyKnife::HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) {
    BaseEnemy::HandleAnimationEvent(entry, event);
    if (isDead || eventMeleeAttack.empty() || event.name != eventMeleeAttack) return;
    PlaySound(soundAttack);
    // Victims are gathered when the event fires, so whoever has left reach since the swing began
    // is spared. The attack data is fetched anew for each of them.
    ForEachNearbyVictim([this](BaseUnit& victim) {
        AttackData hit = GetCurentAttackData();
        victim.TakeDamage(hit);
    });
}

void EnemyKnife::HandleAnimationCompleted(TrackEntry entry) {
    if (!meleeAttack.empty() && entry.animationName() == meleeAttack) {
        flagKnife = false;
        // Emptying track 1 stops the finished stab from covering the movement on track 0.
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEmptyAnimation(1, 0.f);
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void EnemyKnife::Die() {
    BaseEnemy::Die();
    PostEvent(this, EventID::KillEnemyKnife);
}

void EnemyKnife::Renew() {
    BaseEnemy::Renew();
    canJump = true;
    // A stab cut short by death must not freeze the next life.
    flagKnife = false;
}

void EnemyKnife::Active(const EnemySpawnData& spawnData) {
    BaseEnemy::Active(spawnData);
    canMove = canJump = true;
}

void EnemyKnife::InitSkin() {
    std::string chosen;
    if (GameData::mode == GameMode::Campaign) {
        const std::string& stage = GameData::currentStage.id;
        // The map number is the part before the first dot, or the whole id when there is none.
        // "2.5" gives 2, while "2a.5" stops short of the end and falls back to 0, which leads to
        // defaultSkin.
        const char* end = stage.data() + std::min(stage.find('.'), stage.size());
        int map = 0;
        auto [ptr, ec] = std::from_chars(stage.data(), end, map);
        if (ec != std::errc() || ptr != end) map = 0;
        chosen = map == 1 ? skinMap1 : map == 2 ? skinMap2 : map == 3 ? skinMap3 : std::string();
    } else if (GameData::mode == GameMode::Survival) {
        const int pick = Random::Game().Range(1, 3);
        chosen = pick == 1 ? skinMap1 : pick == 2 ? skinMap2 : skinMap3;
    }
    // Compared by skin name, so the shield set applies in both modes.
    if (!chosen.empty() && chosen == skinMap2) {
        idle = idleShield;
        meleeAttack = meleeAttackShield;
        move = walkShield;
        moveFast = runShield;
        dieAnimationNames = dieShieldAnimationNames;
    }
    if (chosen.empty()) chosen = defaultSkin;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !chosen.empty())
        skeleton->SetSkin(chosen);
}

void EnemyKnife::InitWeapon() {
    knife = soldier::CreateWeapon<BaseMeleeWeaponEnemy>(*this, knifePrefabs, knifeBone);
}

void EnemyKnife::SetCloseRange() {
    closeUpRange = Random::Game().Range(MIN_CLOSE_RANGE, MAX_CLOSE_RANGE);
    // The sensor must share this radius, since it reports when the target is within stabbing
    // distance.
    if (NearSensor* near = nearSensor.Get()) near->SetRadius(closeUpRange);
}

}  // namespace zivad
