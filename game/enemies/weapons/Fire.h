#pragma once
// The flame-thrower's flame. While it burns, the player inside it is slowed
// and burnt by its owner's asset every few tenths of a second. Its slow
// never outlives it: leaving the flame, the flame switched off for any
// reason (its owner's death or pooling, the player's death) removes it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/units/UnitStats.h"

namespace zivad {

class AudioSource;
class BaseUnit;
class Collider2D;
class Rigidbody2D;
struct SO_EnemyFireStats;

class Fire : public Component {
public:
    static constexpr size_t VICTIM_CAPACITY = 4;

    // A resource path under Resources ("Sounds/...").
    std::string soundFire;
    Ref<AudioSource> aud;
    Ref<Collider2D> col;
    // The unit on the flame's root object.
    Ref<BaseUnit> owner;
    bool isActive = false;
    float timeApplyDamage = 0.3f;
    double lastTimeDealDamage = 0.0;
    // A fraction: 0.1 slows by 10 %.
    float slowPercent = 0.1f;
    // Reset on activation; nothing reads it.
    float timeOut = 0.f;

    Fire();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void Active();
    void Deactive();

    // The units now slowed by this flame.
    size_t VictimCount() const { return victims_.size(); }
    bool IsVictim(const BaseUnit* unit) const;

private:
    struct Victim {
        Ref<BaseUnit> unit;
        // The slow it was given, removed exactly as given.
        ModifierData slow;
        // Its colliders inside the flame: it leaves when the last one does.
        int contacts = 0;
    };

    // The tick time and slow from the owner's asset, when it has one.
    void ReadOwnerStats();
    void DealDamage();
    // Every victim loses its slow and is forgotten.
    void ReleaseVictims();
    BaseUnit* PlayerOf(const Collider2D& other) const;

    std::vector<Victim> victims_;
    std::vector<Ref<BaseUnit>> tickVictims_;
    Ref<Rigidbody2D> body_;
};

}  // namespace zivad
