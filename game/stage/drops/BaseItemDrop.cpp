#include "game/stage/drops/BaseItemDrop.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"

namespace zivad {

void BaseItemDrop::Awake() {
    FindParts();
}

void BaseItemDrop::FindParts() {
    if (!rigid) rigid = GetComponent<Rigidbody2D>();
    if (!col) col = GetComponent<Collider2D>();
    if (!spr) spr = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
}

void BaseItemDrop::Active(const ItemDropData& itemData, Vec2 position) {
    // A template built switched off has not woken yet.
    FindParts();
    data = itemData;
    transform().SetPosition(position);
    // A reused drop must not keep the fall it was stored with.
    if (Rigidbody2D* body = rigid.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.f);
    }
    if (Collider2D* collider = col.Get()) collider->SetEnabled(true);
    isActive_ = true;
    gameObject()->SetActive(true);
}

void BaseItemDrop::Deactive() {
    if (!isActive_) return;
    isActive_ = false;
    if (Collider2D* collider = col.Get()) collider->SetEnabled(false);
    gameObject()->SetActive(false);
    if (!StoreSelf()) GameObject::Destroy(gameObject());
}

void BaseItemDrop::Collect() {
    if (!isActive_) return;
    // Back in the pool before anyone hears of it: a listener that drops
    // something new may reuse this very object, and must find it free.
    const ItemDropData picked = data;
    Deactive();
    PostEvent(this, EventID::GetItemDrop, picked);
    SoundManager::Instance().PlaySfx(PickSound());
}

bool BaseItemDrop::IsSoldierBody(const Collider2D& other) {
    return !other.isTrigger() && other.rootObject()->CompareTag(StaticValue::TAG_PLAYER);
}

void BaseItemDrop::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider && IsSoldierBody(*collision.collider)) Collect();
}

void BaseItemDrop::OnTriggerEnter2D(Collider2D& other) {
    // Only a drop that is a trigger itself (a coin flying to the soldier)
    // meets his body this way.
    if (IsSoldierBody(other)) Collect();
}

}  // namespace zivad
