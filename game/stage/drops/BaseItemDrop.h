#pragma once
// A pick-up a killed enemy leaves on the ground. It waits switched off in
// its kind's pool; Active places and shows it with the record it hands over,
// and touching the soldier's body posts GetItemDrop with that record and
// sends it back. What the pick-up does is up to the listeners.
#include "engine/core/GameObject.h"
#include "game/data/ItemDropData.h"

namespace zivad {

class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

class BaseItemDrop : public Component {
public:
    // Found on the object itself (the sprite may sit on a child) when it is
    // made; a template may also set them.
    Ref<Rigidbody2D> rigid;
    Ref<Collider2D> col;
    Ref<SpriteRenderer> spr;
    // The record it was activated with.
    ItemDropData data;

    void Awake() override;

    // Keeps the record, moves the object to position at rest, enables the
    // collider and shows the object.
    virtual void Active(const ItemDropData& itemData, Vec2 position);
    // Disables the collider, hides the object and hands it back to its pool
    // (with no pool the object goes). A second call does nothing.
    virtual void Deactive();

    // Between Active and Deactive.
    bool isActive() const { return isActive_; }

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    // Into the kind's own pool; false when there is no stage pool.
    virtual bool StoreSelf() = 0;
    // The effect played when the soldier picks it up.
    virtual const char* PickSound() const = 0;

    // Posts GetItemDrop with the record and deactivates; once per activation
    // however many of the soldier's colliders touch in one step.
    void Collect();
    // The soldier's own body: a solid collider under the "Player" root. His
    // aim and melee sensors are triggers and reach far past his body, so
    // they pick nothing up.
    static bool IsSoldierBody(const Collider2D& other);

private:
    void FindParts();

    bool isActive_ = false;
};

}  // namespace zivad
