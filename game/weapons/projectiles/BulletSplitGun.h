#pragma once
// The splitting shot: the main shot hurts the first enemy it meets and
// bursts into five fragments fanned from -90 to +90 degrees, each carrying
// the split damage. Fragments pass through that first enemy unharmed.
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class BulletSplitGun : public BaseBullet {
public:
    static constexpr const char* TEMPLATE_NAME = "BulletSplitGun";
    static constexpr int FRAGMENT_COUNT = 5;
    static constexpr float FRAGMENT_STEP_DEGREES = 45.f;
    static constexpr float MAIN_SHOT_SCALE = 0.75f;

    // Where fragments start (a point on the shot).
    Ref<GameObject> splitPoint;
    // The main shot's picture and its glowing trail; a fragment shows
    // sprBulletSub instead.
    Ref<SpriteRenderer> sprRenderer;
    Ref<SpriteRenderer> sprBulletSub;
    Ref<ParticleSystem> trail;
    Ref<BaseUnit> firstHitUnit;
    float splitDamage = 0.f;
    bool isSplit = false;

    void Active(const AttackData& data, const Transform& releasePoint, float speed, bool willSplit,
                float damageOfFragments, BaseUnit* firstHit, Transform* parent = nullptr);
    void SpawnHitEffect() override;

protected:
    void OnContact(Collider2D& other) override;
    void OnDeactive() override;
    void ReturnToPool() override;

private:
    void Split(BaseUnit& victim);
};

}  // namespace zivad
