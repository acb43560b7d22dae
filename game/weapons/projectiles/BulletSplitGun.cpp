/*
 * Runs one class in two roles, chosen by willSplit at activation: a main shot that bursts on its
 * first victim, and the fragments it bursts into. Contact strikes first, then splits, then ends
 * the shot. Fragments are activated with willSplit false, so they never burst again.
 */
#include "game/weapons/projectiles/BulletSplitGun.h"

#include "engine/resources/Resources.h"
#include "game/units/BaseUnit.h"

namespace zivad {

void BulletSplitGun::Active(const AttackData& data, const Transform& releasePoint, float speed,
                            bool willSplit, float damageOfFragments, BaseUnit* firstHit, Transform* parent) {
    isSplit = willSplit;
    splitDamage = damageOfFragments;
    firstHitUnit = firstHit;
    // A pooled object may have had the other role last time, so both pictures are set on every
    // activation.
    if (SpriteRenderer* main = sprRenderer.Get()) {
        main->gameObject()->SetActive(willSplit);
        main->transform().SetLocalScale(willSplit ? Vec2{MAIN_SHOT_SCALE, MAIN_SHOT_SCALE} : Vec2{1.f, 1.f});
    }
    if (SpriteRenderer* sub = sprBulletSub.Get()) {
        sub->gameObject()->SetActive(!willSplit);
        sub->transform().SetLocalScale({1.f, 1.f});
    }
    BaseBullet::Active(data, releasePoint, speed, parent);
    if (ParticleSystem* glow = trail.Get()) {
        if (willSplit)
            glow->Play();
        else
            glow->Stop(true);
    }
}

void BulletSplitGun::OnContact(Collider2D& other) {
    if (BaseUnit* victim = FindVictim(other)) {
        // Fragments are born at the victim, so this returns before the effect and Deactive;
        // otherwise they would end on the spot.
        if (!isSplit && firstHitUnit == victim) return;
        Strike(*victim, attackData);
        if (isSplit) Split(*victim);
    }
    SpawnHitEffect();
    Deactive();
}

void BulletSplitGun::Split(BaseUnit& victim) {
    // The main hit has already been dealt and the shot is about to end, so its own record can be
    // reused for the fragments.
    attackData.damage = splitDamage;
    PoolingController* pools = PoolingController::Current();
    Transform* group = pools ? pools->groupBullet() : nullptr;
    const Transform& from = splitPoint ? splitPoint->transform() : transform();
    // Integer division makes 5 / 2 = 2, so k runs from -2 to 2 and the turns are -90, -45, 0, 45
    // and 90 degrees.
    for (int k = -FRAGMENT_COUNT / 2; k <= FRAGMENT_COUNT / 2; ++k) {
        BulletSplitGun* fragment = nullptr;
        if (pools) {
            fragment = pools->Take<BulletSplitGun>(TEMPLATE_NAME, group);
        } else if (GameObject* made = Prefabs::Instantiate(TEMPLATE_NAME)) {
            fragment = made->GetComponent<BulletSplitGun>();
        }
        if (!fragment) return;
        fragment->Active(attackData, from, moveSpeed, false, 0.f, &victim, group);
        fragment->transform().SetRotation(fragment->transform().rotation() +
                                          FRAGMENT_STEP_DEGREES * static_cast<float>(k));
    }
}

void BulletSplitGun::SpawnHitEffect() {
    PlayHitEffect(EffectObjectName::BulletImpactSplitGun);
}

void BulletSplitGun::OnDeactive() {
    firstHitUnit = nullptr;
}

void BulletSplitGun::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
