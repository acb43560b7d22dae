/*
 * Takes a grenade from the pool through throw, contact and blast, and back to the pool. Create
 * hands out a pooled or new grenade, Active throws it, a contact sets it off at once or after the
 * fuse, and Explode deals the damage, stores the grenade and shows the effects. Two flags guard
 * this path: isThrown_ drops calls that come outside a throw, and isExploding keeps a further
 * contact from starting a second blast.
 */
#include "game/weapons/grenades/BaseGrenade.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/core/effects/EffectTextBANG.h"
#include "game/data/GameResourcesUtils.h"
#include "game/units/BaseUnit.h"
#include "game/weapons/projectiles/BaseBullet.h"

namespace zivad {

BaseGrenade::BaseGrenade() {
    id = StaticValue::GRENADE_ID_F1;
}

void BaseGrenade::Awake() {
    if (!rigid) rigid = GetComponent<Rigidbody2D>();
}

void BaseGrenade::LoadScriptableObject() {
    // Each kind reads the asset the upgrade screen shows for it.
    auto loaded = GameResourcesUtils::GetGrenadeStats(id, level);
    if (!loaded) {
        // Dropped so that a failed level does not go on with the former level's stats. Init still
        // marks the level as loaded, so it is not tried again until the level changes.
        baseStats.reset();
        ReportLoadError(loaded.error());
        return;
    }
    baseStats = *loaded;
}

BaseGrenade* BaseGrenade::Create(const std::string& name) {
    PoolingController* pools = PoolingController::Current();
    Transform* group = pools ? pools->groupGrenade() : nullptr;
    if (pools) {
        // One pool holds every kind; one of another look is let go.
        while (BaseGrenade* reused = pools->Pool<BaseGrenade>().New()) {
            if (reused->templateName == name) {
                if (group) reused->transform().SetParent(group, false);
                return reused;
            }
            // Storing it back instead would let New hand out the same grenade again, and the loop
            // might not end.
            GameObject::Destroy(reused->gameObject());
        }
    }
    GameObject* made = Prefabs::Instantiate(name, group);
    BaseGrenade* grenade = made ? made->GetComponent<BaseGrenade>() : nullptr;
    if (!grenade) {
        if (made) GameObject::Destroy(made);
        return nullptr;
    }
    // Create compares this name when the grenade comes back out of the pool.
    grenade->templateName = name;
    return grenade;
}

void BaseGrenade::Active(const AttackData& data, Vec2 startPoint, Vec2 throwForce, Transform* parent) {
    attackData = data;
    isExploding = false;
    isThrown_ = true;
    transform().SetParent(parent, false);
    // World position and rotation are set after the parent, since changing the parent with false
    // keeps the local values and would move the grenade.
    transform().SetPosition(startPoint);
    transform().SetRotation(0.f);
    gameObject()->SetActive(true);
    if (Rigidbody2D* body = rigid.Get()) {
        // A reused body may still carry the motion of its last throw; clearing it leaves the
        // impulse alone to decide the new one.
        body->SetVelocity({});
        body->SetAngularVelocity(0.f);
        body->AddForce(throwForce, ForceMode2D::Impulse);
    }
}

void BaseGrenade::Deactive() {
    // A second call stops here, so one throw cannot store the grenade in the pool twice.
    if (!isThrown_) return;
    isThrown_ = false;
    StopAllRoutines();
    gameObject()->SetActive(false);
    if (PoolingController* pools = PoolingController::Current()) pools->Pool<BaseGrenade>().Store(this);
}

void BaseGrenade::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void BaseGrenade::OnTriggerEnter2D(Collider2D& other) {
    OnContact(*other.gameObject());
}

void BaseGrenade::OnContact(GameObject& other) {
    if (!isThrown_ || isExploding || !gameObject()->activeInHierarchy()) return;
    // The tag is read from the root, so touching any child part of an enemy counts as touching the
    // enemy.
    GameObject* root = other.transform().root()->gameObject();
    if (root->CompareTag(StaticValue::TAG_ENEMY)) {
        isExploding = true;
        Explode();
    } else if (!root->CompareTag(StaticValue::TAG_PLAYER)) {
        // Set when the fuse is lit, not when it burns down: even touching an enemy afterwards does
        // not hasten the blast.
        isExploding = true;
        StartDelayAction(
            this, [this] { Explode(); }, FUSE_SECONDS);
    }
}

float BaseGrenade::Falloff(float d, float radius) {
    // A blast no wider than its full-damage core has no falloff (and must
    // not divide by its zero or negative width).
    if (radius <= FULL_DAMAGE_DISTANCE) return 0.f;
    // With radius 2.5, a victim at 1.5 gives (1.5 - 0.5) / (2.5 - 0.5) = 0.5. The clamp matters
    // when a collider is within reach but the body's centre lies beyond the radius.
    return Mathf::Clamp01((d - FULL_DAMAGE_DISTANCE) / (radius - FULL_DAMAGE_DISTANCE));
}

int BaseGrenade::DealBlastDamage(Vec2 centre) {
    const float radius = attackData.radiusDealDamage;
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0.f)) return 0;
    Physics2D::SyncTransforms();
    const int found = Physics2D::OverlapCircle(centre, radius, victims, layerVictim);
    UnitSet<MAX_VICTIMS> struck;
    int kills = 0;
    for (int i = 0; i < found; ++i) {
        Collider2D* collider = victims[static_cast<size_t>(i)];
        BaseUnit* victim = collider ? BaseBullet::FindVictim(*collider) : nullptr;
        // One blast hits a unit once, however many of its colliders it reaches.
        if (!victim || !struck.Add(victim)) continue;
        const bool wasAlive = !victim->isDead;
        const float d = Vec2::Distance(centre, victim->BodyCenterPoint());
        // The cut is kept in the record and carries over to the next victim. At a falloff of 0.5
        // the factor is 0.8, so 100 damage becomes 80, and a second victim at the same distance
        // takes 64.
        attackData.damage *= 1.f - MAX_FALLOFF * Falloff(d, radius);
        // The strike may destroy the victim, so the reference is checked before the unit is read
        // again.
        Ref<BaseUnit> alive(victim);
        BaseBullet::Strike(*victim, attackData);
        // Only a death this blast caused counts: a body already dying is no kill.
        if (alive && wasAlive && victim->isDead && victim->gameObject()->CompareTag(StaticValue::TAG_ENEMY))
            ++kills;
    }
    victims.fill(nullptr);
    return kills;
}

void BaseGrenade::Explode() {
    if (!isThrown_) return;
    const Vec2 at = transform().position();
    const int kills = DealBlastDamage(at);
    PostEvent(this, EventID::GrenadeKillEnemyAtOnce, kills);
    // From here on only the saved point is used, because the grenade is already back in the pool.
    Deactive();
    EffectController::Instance().SpawnParticleEffect(EffectObjectName::BulletImpactExplodeLarge, at);
    ShowBang(at + Vec2{0.f, TEXT_HEIGHT});
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_EXPLOSIVE);
    StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_DURATION);
}

void BaseGrenade::ShowBang(Vec2 at) {
    PoolingController* pools = PoolingController::Current();
    // Tries the pool, then the registered template, then builds a text on the spot, so a BANG is
    // there to activate in each case.
    EffectTextBANG* bang = pools ? pools->Pool<EffectTextBANG>().New() : nullptr;
    if (!bang && Prefabs::Has(effectTextPrefab)) {
        if (GameObject* made = Prefabs::Instantiate(effectTextPrefab)) {
            bang = made->GetComponent<EffectTextBANG>();
            if (!bang) GameObject::Destroy(made);
        }
    }
    if (!bang) {
        GameObject* made = GameObject::Create("EffectTextBANG");
        made->AddComponent<TextMesh>();
        bang = made->AddComponent<EffectTextBANG>();
        made->SetActive(false);
    }
    bang->Active(at, pools ? pools->groupText() : nullptr);
}

}  // namespace zivad
