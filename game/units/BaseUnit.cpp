/*
 * Holds the behaviour units share unless a kind overrides it. Active places a unit and calls
 * Renew, which resets its flags and refills its stats; Die only marks it dead and plays a sound,
 * and Deactive only stops its routines. Optional parts such as the body, audio source, health bar
 * and damage point are checked before use, so a unit lacking one skips that effect or falls back
 * to another.
 */
#include "game/units/BaseUnit.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EffectController.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"
#include "game/core/effects/TextDamage.h"

namespace zivad {

float BaseUnit::HpPercent() const {
    // Guards the division before the stats are filled; such a unit reads as having no health.
    if (stats.maxHp <= 0.f) return 0.f;
    return std::clamp(stats.hp / stats.maxHp, 0.f, 1.f);
}

bool BaseUnit::IsTargetable() const { return !isDead && !isImmortal && gameObject()->activeInHierarchy(); }

Vec2 BaseUnit::BodyCenterPoint() const {
    if (Transform* point = bodyCenterPoint) return point->position();
    return transform().position();
}

// Falls back from the aim point to the body centre, and from there to the unit's own position.
Vec2 BaseUnit::AimPoint() const {
    if (Transform* point = aimPoint) return point->position();
    return BodyCenterPoint();
}

Rigidbody2D* BaseUnit::Rigid() const {
    // The lookup is kept in a mutable Ref, so const callers can trigger it; while nothing is
    // found, each call looks again.
    if (!rigid_) rigid_ = const_cast<BaseUnit*>(this)->GetComponent<Rigidbody2D>();
    return rigid_.Get();
}

AudioSource* BaseUnit::audioSource() const {
    if (!audioSource_) audioSource_ = const_cast<BaseUnit*>(this)->GetComponent<AudioSource>();
    return audioSource_.Get();
}

void BaseUnit::Awake() {
    rigid_ = GetComponent<Rigidbody2D>();
    audioSource_ = GetComponent<AudioSource>();
    // Remembers the full width once. ResizeHealthBar scales from this value, not the current
    // width, so repeated hits do not compound: a width of 2 at 25 of 100 health gives 0.5.
    if (SpriteRenderer* bar = healthBar.Get()) healthBarSizeX = bar->size.x;
}

void BaseUnit::StopMoving() {
    Rigidbody2D* body = Rigid();
    if (!body) return;
    body->SetVelocity({0.f, body->velocity().y});
    body->SetAngularVelocity(0.f);
}

void BaseUnit::Die() {
    isDead = true;
    PlaySoundDie();
}

void BaseUnit::PlaySound(const std::string& clip) {
    AudioSource* source = audioSource();
    if (!source || clip.empty()) return;
    if (const AudioClip* found = SoundManager::Instance().GetAudioClip(clip))
        source->PlayOneShot(found->path(), 1.f);
}

void BaseUnit::PlaySoundDie() {
    if (soundDie.empty()) return;
    const std::string& clip =
        soundDie[static_cast<size_t>(Random::Game().RangeExclusive(0, static_cast<int>(soundDie.size())))];
    // PlaySound is silent without a source on the unit, so the shared sound manager plays the clip
    // instead.
    if (audioSource())
        PlaySound(clip);
    else
        SoundManager::Instance().PlaySfx(clip, 0.f);
}

void BaseUnit::ShowTextDamageTaken(const AttackData& attackData) {
    Transform* point = showDamagePoint;
    if (!point) return;
    Random& random = Random::Game();
    const Vec2 at = point->position() + Vec2{random.Range(-0.5f, 0.5f), random.Range(0.f, 0.5f)};
    PoolingController* pools = PoolingController::Current();
    EffectController::Instance().SpawnTextDamageTMP(at, attackData, pools ? pools->groupEffect() : nullptr);
}

void BaseUnit::ShowTextDamageTaken(float damage) {
    Transform* point = showDamagePoint;
    if (!point) return;
    Random& random = Random::Game();
    const Vec2 at = point->position() + Vec2{random.Range(-0.25f, 0.25f), random.Range(0.f, 0.5f)};
    char digits[24];
    // 24 characters hold any 64-bit number with its sign and terminator.
    std::snprintf(digits, sizeof digits, "%ld", TextDamage::ShownNumber(damage, 1.f));
    PoolingController* pools = PoolingController::Current();
    EffectController::Instance().SpawnTextTMP(at, Color(1.f, 0.15f, 0.15f), digits, 3.5f,
                                              pools ? pools->groupEffect() : nullptr);
}

void BaseUnit::Renew() {
    isDead = false;
    isStun = false;
    isKnockBack = false;
    // Must precede Init, since it may replace the baseStats that the stats are filled from.
    LoadScriptableObject();
    stats.Init(baseStats);
}

void BaseUnit::AddForce(Vec2 direction, float force, ForceMode2D mode) {
    if (Rigidbody2D* body = Rigid()) body->AddForce(direction * force, mode);
}

void BaseUnit::Active(int unitId, int unitLevel, Vec2 position) {
    // Set before Renew, whose LoadScriptableObject may pick its asset by level.
    id = unitId;
    level = unitLevel;
    transform().SetPosition(position);
    Renew();
    SetEnabled(true);
    gameObject()->SetActive(true);
}

void BaseUnit::Deactive() { StopAllRoutines(); }

void BaseUnit::ActiveHealthBar(bool isActive) {
    SpriteRenderer* bar = healthBar.Get();
    if (!bar) return;
    if (Transform* parent = bar->transform().parent()) parent->gameObject()->SetActive(isActive);
}

void BaseUnit::ResizeHealthBar() {
    if (SpriteRenderer* bar = healthBar.Get()) bar->size.x = healthBarSizeX * HpPercent();
}

AttackData BaseUnit::GetCurentAttackData() { return AttackData(this, stats.damage); }

bool BaseUnit::IsOutOfScreen() const {
    auto edges = StageCamera::Edges();
    // With no camera edges to compare, the unit counts as on screen.
    if (!edges) return false;
    const Vec2 p = transform().position();
    // With the right edge at 10, x = 10.5 is still inside and 10.6 is out.
    return p.x < edges->left - 0.5f || p.x > edges->right + 0.5f || p.y < edges->bottom - 0.5f ||
           p.y > edges->top + 0.5f;
}

bool BaseUnit::IsAttackerDead(const AttackData& attackData) {
    const BaseUnit* attacker = attackData.attacker.Get();
    // An attacker that no longer exists gives false, so its hit still counts.
    return attacker && attacker->isDead && !attacker->IsObstacle();
}

void BaseUnit::DelayAction(std::function<void()> callback, float wait) {
    StartDelayAction(this, std::move(callback), wait);
}

}  // namespace zivad
