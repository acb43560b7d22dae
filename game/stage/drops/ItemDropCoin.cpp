#include "game/stage/drops/ItemDropCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

namespace {

constexpr float TWO_PI = 6.2831853f;
// The narrowest the disc gets edge-on, so it never vanishes mid-turn.
constexpr float SPIN_MIN_WIDTH = 0.15f;

}  // namespace

void ItemDropCoin::Active(const ItemDropData& itemData, Vec2 position) {
    BaseItemDrop::Active(itemData, position);
    flagFlash = false;
    isAutoMoveToPlayer = false;
    timerDisappear = 0.f;
    timerFlash = 0.f;
    spinClock_ = 0.f;
    // Back to its own look, fully opaque: the drawn disc is gold, not the
    // white tint of a painted picture.
    if (SpriteRenderer* sprite = spr.Get()) {
        if (!hasLook_) {
            look_ = sprite->color.WithAlpha(1.f);
            hasLook_ = true;
        }
        sprite->color = look_;
    }
    SetAlpha(1.f);
    if (Collider2D* collider = col.Get()) collider->SetTrigger(false);
    if (Rigidbody2D* body = rigid.Get()) {
        body->SetBodyType(RigidbodyType2D::Dynamic);
        Random& random = Random::Game();
        const float x = random.Range(-POP_FORCE_X_MAX, POP_FORCE_X_MAX);
        const float y = random.Range(POP_FORCE_Y_MIN, POP_FORCE_Y_MAX);
        body->AddForce({x, y}, ForceMode2D::Force);
    }
    // Deactivating the object cancels it, so a coin lost or picked up first
    // never takes off in its next life.
    if (GameData::isAutoCollectCoin)
        StartDelayAction(
            this, [this] { ActiveAutoMove(); }, TIME_AUTO_MOVE);
}

void ItemDropCoin::ActiveAutoMove() {
    if (!isActive()) return;
    if (Rigidbody2D* body = rigid.Get()) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        // Moved by hand from here: a leftover fall would carry it off.
        body->SetVelocity({});
    }
    if (Collider2D* collider = col.Get()) collider->SetTrigger(true);
    isAutoMoveToPlayer = true;
}

void ItemDropCoin::Update() {
    if (!isActive()) return;
    const float dt = Time::deltaTime();
    Spin(dt);
    if (isAutoMoveToPlayer) {
        UnitRegistry* registry = UnitRegistry::Current();
        if (BaseUnit* player = registry ? registry->Player() : nullptr) {
            const Vec2 at = transform().position();
            transform().SetPosition(Vec2::MoveTowards(at, player->BodyCenterPoint(), AUTO_MOVE_SPEED * dt));
            return;
        }
        // No soldier to fly to: it would hang in the air for good, so it
        // runs out like a resting coin.
    }
    timerDisappear += dt;
    if (timerDisappear >= TIME_DISAPPEAR) {
        timerDisappear = 0.f;
        Deactive();
        return;
    }
    if (timerDisappear >= TIME_START_FLASH) flagFlash = true;
    if (flagFlash) {
        timerFlash += dt;
        if (timerFlash > FLASH_INTERVAL) {
            timerFlash = 0.f;
            const float alpha = spr ? spr->color.a : 1.f;
            SetAlpha(alpha == 1.f ? 0.f : 1.f);
        }
    }
}

void ItemDropCoin::Spin(float deltaTime) {
    SpriteRenderer* sprite = spr.Get();
    // Squeezing the root would resize the collider; only a drawn child turns.
    if (!sprite || sprite->gameObject() == gameObject()) return;
    spinClock_ += deltaTime;
    const float width = std::fabs(std::cos(spinClock_ * SPIN_SPEED * TWO_PI * 0.5f));
    Transform& disc = sprite->transform();
    disc.SetLocalScale({std::max(width, SPIN_MIN_WIDTH), disc.localScale().y});
}

void ItemDropCoin::SetAlpha(float alpha) {
    SpriteRenderer* sprite = spr.Get();
    if (!sprite) return;
    sprite->color.a = alpha;
    // The disc's shine blinks with it.
    for (Transform* child : sprite->transform().children())
        if (auto* detail = child->gameObject()->GetComponent<SpriteRenderer>()) detail->color.a = alpha;
}

bool ItemDropCoin::StoreSelf() {
    PoolingController* pools = PoolingController::Current();
    if (!pools) return false;
    pools->Pool<ItemDropCoin>().Store(this);
    return true;
}

}  // namespace zivad
