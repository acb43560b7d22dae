#pragma once
// The base of every fighting unit of a stage: the soldier, enemies, vehicles
// and breakable obstacles. It owns the unit's stats and per-life flags, its
// health bar, its sounds and damage numbers and its life cycle (Active →
// Renew → hits → Die → Deactive or reuse). The kinds fill in the virtual
// steps; the base bodies are mostly empty.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/stats/SO_UnitStats.h"
#include "game/core/AttackData.h"
#include "game/units/UnitStats.h"

namespace zivad {

class AudioSource;
class SpriteRenderer;
struct ItemDropData;

class BaseUnit : public Component {
public:
    // Per-level stats; set by the template or by LoadScriptableObject.
    std::shared_ptr<const SO_BaseUnitStats> baseStats;
    UnitStats stats;
    int id = 0;
    int level = 1;
    bool isDead = false;
    // Hits are blocked and it is no target. Renew leaves it alone.
    bool isImmortal = false;
    bool isStun = false;
    bool isKnockBack = false;
    bool isOnVehicle = false;

    // The bar whose width shows the health fraction; its parent is shown or hidden.
    Ref<SpriteRenderer> healthBar;
    // Points on the unit's own children: they go with it.
    Transform* bodyCenterPoint = nullptr;
    Transform* aimPoint = nullptr;
    // Where damage numbers appear; none are shown without it.
    Transform* showDamagePoint = nullptr;
    // Sound names; one is picked on death.
    std::vector<std::string> soundDie;
    float healthBarSizeX = 0.f;

    // ---- derived ----
    virtual float HpPercent() const;
    virtual bool IsMoving() const { return isMoving_; }
    virtual void SetIsMoving(bool moving) { isMoving_ = moving; }
    virtual bool IsFacingRight() const { return false; }
    bool IsDisableAction() const { return isStun || isKnockBack; }
    bool IsTargetable() const;
    Vec2 BodyCenterPoint() const;
    Vec2 AimPoint() const;
    // Found on first use too: a pooled unit's first Renew runs before its
    // object has been switched on, so before Awake.
    Rigidbody2D* Rigid() const;
    AudioSource* audioSource() const;
    // Vehicles keep running while the stage holds every other unit.
    virtual bool IsVehicle() const { return false; }

    // ---- creation: the body and audio source on the same object, the bar's width ----
    void Awake() override;

    // ---- the steps each kind fills in ----
    virtual void EffectTakeDamage() {}
    virtual void LoadScriptableObject() {}
    // Horizontal and angular velocity to 0, vertical kept.
    virtual void StopMoving();
    virtual void Idle() {}
    virtual void Move() {}
    virtual void UpdateDirection() {}
    virtual void Jump() {}
    virtual void Attack() {}
    // Marks the unit dead and plays a death sound.
    virtual void Die();
    virtual void ApplyDebuffs(AttackData&) {}
    // On the unit's own source at full volume when it has one.
    virtual void PlaySound(const std::string& clip);
    virtual void PlaySoundDie();
    // The hit's number (±15 %, ×10) scattered over the damage point.
    virtual void ShowTextDamageTaken(const AttackData& attackData);
    // Plain damage ×10 in red.
    virtual void ShowTextDamageTaken(float damage);
    virtual void AvoidSlideOnInclinedPlane() {}
    virtual void AddModifier(const ModifierData&) {}
    virtual void RemoveModifier(const ModifierData&) {}
    virtual void ApplyModifier() {}
    virtual void ReloadStats() {}
    virtual void TakeDamage(AttackData&) {}
    virtual void TakeDamage(float) {}
    // Clears the per-life flags, loads the level's asset and fills the stats.
    virtual void Renew();
    virtual void AddForce(Vec2 direction, float force, ForceMode2D mode = ForceMode2D::Force);
    // Stores id and level, moves there, renews, and switches the unit on.
    virtual void Active(int unitId, int unitLevel, Vec2 position);
    // Stops the unit's routines and pending delayed calls.
    virtual void Deactive();
    virtual void UpdateHealthBar(bool) {}
    virtual void ActiveHealthBar(bool isActive);
    virtual void SetTarget(BaseUnit*) {}
    // The unit's plain hit: its own damage, a normal gun, no weapon id.
    virtual AttackData GetCurentAttackData();
    // Half a unit beyond any edge of the camera's view.
    virtual bool IsOutOfScreen() const;
    virtual void GetStun(float) {}
    virtual void FallBackward(float) {}

    // Calls back after `wait` seconds of game time unless the unit is
    // deactivated first.
    void DelayAction(std::function<void()> callback, float wait);

    // Shows the health fraction on the bar: its full width times HpPercent.
    void ResizeHealthBar();

    // A hit whose attacker has died is ignored by its victim, except a
    // breakable obstacle's blast: it is dead by the time it blasts, and the
    // chain of explosions depends on its hits landing (its own dead flag
    // still stops a blast from coming back to it).
    static bool IsAttackerDead(const AttackData& attackData);
    // Bosses at the end of a zone or of the stage (enemies set these).
    virtual bool IsMiniBoss() const { return false; }
    virtual bool IsFinalBoss() const { return false; }
    // Enemies a melee weapon can reach (set per enemy kind).
    virtual bool IsEffectMeleeWeapon() const { return false; }
    // Breakable obstacles are exempt from the dead-attacker rule.
    virtual bool IsObstacle() const { return false; }

protected:
    mutable Ref<Rigidbody2D> rigid_;
    mutable Ref<AudioSource> audioSource_;
    bool isMoving_ = false;
};

}  // namespace zivad
