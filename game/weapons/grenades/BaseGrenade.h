#pragma once
// The soldier's grenade: a pooled physics object thrown with an impulse. It
// goes off at once on an enemy; on anything else but the soldier it lights
// a half-second fuse that later contacts do not change. The blast hurts up
// to ten things in its radius, less the farther they are, each cut taken
// from what the one before got; it never hurts the soldier.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/stats/SO_WeaponStats.h"
#include "game/weapons/BaseWeapon.h"

namespace zivad {

class Collider2D;
struct Collision2D;

class BaseGrenade : public BaseWeapon {
public:
    static constexpr int MAX_VICTIMS = 10;
    static constexpr float FUSE_SECONDS = 0.5f;
    // Inside this distance a victim takes the full blast.
    static constexpr float FULL_DAMAGE_DISTANCE = 0.5f;
    // The most the blast loses at its rim.
    static constexpr float MAX_FALLOFF = 0.4f;
    static constexpr float TEXT_HEIGHT = 1.5f;
    static constexpr float SHAKE_AMOUNT = 0.15f;
    static constexpr float SHAKE_DURATION = 0.35f;

    std::shared_ptr<const SO_GrenadeStats> baseStats;
    // The BANG text's template; a plain text is made when it is not registered.
    std::string effectTextPrefab = "EffectTextBANG";
    uint32_t layerVictim = Physics2D::DEFAULT_RAYCAST_LAYERS;
    bool isExploding = false;
    AttackData attackData;
    std::array<Collider2D*, MAX_VICTIMS> victims{};
    Ref<Rigidbody2D> rigid;

    BaseGrenade();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void LoadScriptableObject() override;
    // A grenade never changes its thrower's stats.
    void ApplyOptions(BaseUnit&) override {}
    void Attack(const AttackData&) override {}

    // A grenade of the template: the grenade pool's newest when it came from
    // the same template, else a fresh copy. nullptr for an unknown template.
    static BaseGrenade* Create(const std::string& templateName);
    // Another of this grenade's own template.
    BaseGrenade* Create() const { return Create(templateName); }
    // Keeps the record, places it at the start under the parent, switches it
    // on and throws it.
    virtual void Active(const AttackData& data, Vec2 startPoint, Vec2 throwForce, Transform* parent);
    // Cancels the fuse, hides it and stores it back in the grenade pool.
    virtual void Deactive();
    virtual void Explode();

    // The share of the blast lost at distance d: 0 within half a unit,
    // rising to 1 at the radius.
    static float Falloff(float d, float radius);

    // The template it was made from (set by Create).
    std::string templateName;
    // Between Active and Deactive.
    bool isThrown() const { return isThrown_; }

protected:
    // The contact rules, by the root of what was touched.
    virtual void OnContact(GameObject& other);

private:
    // Hurts what the blast reaches; returns the enemies it killed.
    int DealBlastDamage(Vec2 centre);
    void ShowBang(Vec2 at);

    bool isThrown_ = false;
};

}  // namespace zivad
