#pragma once
// The fire ball: it grows to twice its size as it flies, burns every enemy
// inside it once per tick and passes through everything until its range
// runs out or it leaves the screen.
#include <vector>

#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

class FireBall : public BaseBullet {
public:
    static constexpr float MAX_SCALE = 2.f;
    static constexpr float GROWTH_PER_SECOND = 2.f;
    static constexpr float SCREEN_MARGIN_FIRE_BALL = 1.f;
    // Units inside at once that need no reallocation.
    static constexpr size_t VICTIM_CAPACITY = 16;

    float distance = 6.f;
    Vec2 startPoint;
    float timeApplyDamage = 0.3f;
    float timerDamage = 0.f;
    std::vector<Ref<BaseUnit>> victims;

    FireBall();

    void Active(const AttackData& data, const Transform& releasePoint, float speed, float tickTime,
                float range, Transform* parent = nullptr);
    void Update() override;
    void TrackingDeactive() override;
    void SpawnHitEffect() override {}
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void OnContact(Collider2D& other) override;
    void OnDeactive() override;
    void ReturnToPool() override;

private:
    void ApplyDamageTick(float dt);

    // The victims as they were when a tick began: a victim that dies and
    // leaves during the tick changes the list, never this copy.
    std::vector<Ref<BaseUnit>> tickVictims_;
};

}  // namespace zivad
