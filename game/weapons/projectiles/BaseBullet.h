#pragma once
// The base of every projectile that flies and carries a hit: the soldier's
// bullets, rockets and bombs and the enemies' shots. It holds the record it
// was fired with, moves itself each frame, finds its victim on contact,
// hands over the hit, shows its impact and goes back to its pool.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "game/core/AttackData.h"
#include "game/core/EffectController.h"
#include "game/core/PoolingController.h"

namespace zivad {

class AudioSource;
class BaseUnit;
class Collider2D;
class Rigidbody2D;

class BaseBullet : public Component {
public:
    // How far past the camera's left, right and top edges a projectile may go.
    static constexpr float SCREEN_MARGIN = 0.7f;

    // Expires after lifeTime seconds, counted in survival runs only.
    bool isTrackingLifeTime = false;
    bool isDeactiveWhenOutScreen = true;
    float lifeTime = 2.f;
    float timerLifeTime = 0.f;
    float moveSpeed = 0.f;
    // What a homing projectile steers at; empty for none.
    Ref<GameObject> target;
    // Handed to every victim. Each victim gets its own copy, so what one
    // victim does to a hit (a shield zeroing it, a debuff raising it) never
    // reaches the next; only the projectile's own rules change this one.
    AttackData attackData;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    virtual void Move();
    // The survival life time, then the screen test.
    virtual void TrackingDeactive();
    virtual void SpawnHitEffect();
    // Tag and layer by the attacker: the soldier's or the enemies' bullets.
    virtual void SetTagAndLayer();
    // Starts at the release point's position and direction under the parent
    // (nullptr: the scene's root) and switches the projectile on.
    virtual void Active(const AttackData& data, const Transform& releasePoint, float speed,
                        Transform* parent = nullptr);
    // Ends the flight: switched off and stored in its pool. Only the first
    // call of a flight counts; two contacts in one step, or the life time and
    // the screen test in one frame, end it once.
    void Deactive();
    void SetTarget(Transform* point);

    // Between Active and Deactive.
    bool isFlying() const { return isFlying_; }
    Rigidbody2D* rigid() const { return rigid_.Get(); }
    AudioSource* audioSource() const { return audioSource_.Get(); }

    // The unit a player projectile hurts through this collider: a body part
    // or breakable obstacle gives its own object's unit, else a root tagged
    // "Enemy" gives the root's. nullptr for anything else.
    static BaseUnit* FindVictim(const Collider2D& other);
    // The victim takes its own copy of the record.
    static void Strike(BaseUnit& victim, const AttackData& record);
    // Past the camera's left or right edge or above its top by margin. There
    // is no bottom test: bombs fall in from above and bullets may drop.
    static bool IsOutOfScreenEdges(Vec2 point, float margin);

protected:
    // A contact while flying; the base rules by the projectile's tag.
    virtual void OnContact(Collider2D& other);
    // Counts the survival life time; true when it ended the flight.
    bool TrackLifeTime();
    // Each member resets its own flight state here.
    virtual void OnDeactive() {}
    // Each pooled member stores itself in its class's pool.
    virtual void ReturnToPool() {}
    template <typename T>
    static void StoreInPool(T* self) {
        if (PoolingController* pools = PoolingController::Current()) pools->Pool<T>().Store(self);
    }
    void PlayHitEffect(EffectObjectName effect) const;
    // Places the projectile at the release point under the parent.
    void Place(const Transform& releasePoint, Transform* parent);
    void Place(Vec2 position, float rotation, Transform* parent);
    void StartFlight();

    Ref<Rigidbody2D> rigid_;
    Ref<AudioSource> audioSource_;
    bool isFlying_ = false;
};

// Units of one blast or one beam tick, each hit once even when several of
// its colliders are caught. Fixed size: hits never allocate.
template <size_t N>
class UnitSet {
public:
    // False when already in (or the set is full).
    bool Add(const BaseUnit* unit) {
        for (size_t i = 0; i < count_; ++i)
            if (units_[i] == unit) return false;
        if (count_ == N) return false;
        units_[count_++] = unit;
        return true;
    }
    void Clear() { count_ = 0; }

private:
    const BaseUnit* units_[N] = {};
    size_t count_ = 0;
};

}  // namespace zivad
