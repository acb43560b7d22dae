#include "game/weapons/projectiles/FireBall.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/units/BaseUnit.h"

namespace zivad {

FireBall::FireBall() {
    victims.reserve(VICTIM_CAPACITY);
    tickVictims_.reserve(VICTIM_CAPACITY);
}

void FireBall::Active(const AttackData& data, const Transform& releasePoint, float speed, float tickTime,
                      float range, Transform* parent) {
    timeApplyDamage = tickTime;
    distance = range;
    timerDamage = 0.f;
    victims.clear();
    transform().SetLocalScale({1.f, 1.f});
    BaseBullet::Active(data, releasePoint, speed, parent);
    startPoint = transform().position();
}

void FireBall::Update() {
    const float dt = Time::deltaTime();
    Move();
    Vec2 scale = transform().localScale();
    if (scale.x <= MAX_SCALE) {
        const float grown = Mathf::MoveTowards(scale.x, MAX_SCALE, GROWTH_PER_SECOND * dt);
        transform().SetLocalScale({grown, grown});
    }
    ApplyDamageTick(dt);
    TrackingDeactive();
}

void FireBall::ApplyDamageTick(float dt) {
    timerDamage += dt;
    if (timerDamage < timeApplyDamage) return;
    timerDamage = 0.f;
    // Units destroyed while inside may never have said they left.
    std::erase_if(victims, [](const Ref<BaseUnit>& ref) { return !ref; });
    tickVictims_.assign(victims.begin(), victims.end());
    for (const Ref<BaseUnit>& ref : tickVictims_) {
        BaseUnit* unit = ref.Get();
        // A unit switched off while inside (back in its pool) is no victim.
        if (unit && unit->gameObject()->activeInHierarchy()) Strike(*unit, attackData);
    }
    tickVictims_.clear();
}

void FireBall::TrackingDeactive() {
    const Vec2 at = transform().position();
    if (Vec2::Distance(at, startPoint) >= distance || IsOutOfScreenEdges(at, SCREEN_MARGIN_FIRE_BALL))
        Deactive();
}

void FireBall::OnContact(Collider2D& other) {
    BaseUnit* unit = FindVictim(other);
    if (!unit) return;
    if (std::find(victims.begin(), victims.end(), Ref<BaseUnit>(unit)) == victims.end())
        victims.emplace_back(unit);
}

void FireBall::OnTriggerExit2D(Collider2D& other) {
    BaseUnit* unit = FindVictim(other);
    if (!unit) return;
    auto found = std::find(victims.begin(), victims.end(), Ref<BaseUnit>(unit));
    if (found != victims.end()) victims.erase(found);
}

void FireBall::OnDeactive() {
    victims.clear();
}

// The pool is what makes the next shot reuse this ball; a ball left out of
// it would be a new object every shot and never freed.
void FireBall::ReturnToPool() {
    StoreInPool(this);
}

}  // namespace zivad
