/*
 * Shows one-shot particle effects and floating combat texts at given positions. Awake builds a
 * particle system for each effect index from 1 up, as children of the controller, and
 * SpawnParticleEffect then moves and replays the existing one instead of creating more. Texts go
 * another way: they are taken from a pool if it has one to give, otherwise created, and then
 * activated. One controller is current at a time and survives scene loads; Instance creates it on
 * demand, while Current may return null.
 */
#include "game/core/EffectController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/SoundManager.h"
#include "game/core/PoolingController.h"
#include "game/core/StaticValue.h"
#include "game/core/effects/EffectTextCRIT.h"
#include "game/core/effects/TextDamage.h"

namespace zivad {

namespace {

// Indexed by the numeric value of EffectObjectName, so the order here must follow the enum. Slot 0
// is never read: IndexOf rejects 0 and Awake starts at 1. A list that is too short would still
// compile and leave null pointers at its end.
constexpr const char* SYSTEM_NAMES[EffectController::EFFECT_COUNT] = {
    "",
    "fxBulletImpact",
    "fxBulletImpactExplodeSmall",
    "fxBulletImpactExplodeMedium",
    "fxExplosiveBomb",
    "fxExplosiveGas",
    "fxWoodBoxBroken",
    "fxBulletImpactExplodeLarge",
    "fxExplosiveC4",
    "fxExplosiveMultiple",
    "fxStoneRainExplosion",
    "fxStoneBrokenSmall",
    "fxStoneBrokenMedium",
    "fxGroundSmoke",
    "fxBulletImpactSplitGun",
    "fxBulletImpactTeslaMini",
};

// Guards the arrays: 0, negative values and anything from EFFECT_COUNT up give -1, which callers
// turn into an empty name or a null system.
int IndexOf(EffectObjectName name) {
    const int index = static_cast<int>(name);
    return index > 0 && index < EffectController::EFFECT_COUNT ? index : -1;
}

// An explosion grown by `scale` with its burst sized to match.
ParticleSettings ScaledExplosion(float scale, int burst) {
    // Size, speed and emit radius grow together, while the lifetimes stay those of the preset.
    ParticleSettings s = ParticleSystem::Explosion();
    // The particle limit must hold the whole burst. A burst of 56 needs at least 64 here; a higher
    // preset limit is kept.
    s.maxParticles = std::max(s.maxParticles, burst + 8);
    s.bursts = {{0.f, burst}};
    s.sizeMin *= scale;
    s.sizeMax *= scale;
    s.speedMin *= scale;
    s.speedMax *= scale;
    s.emitRadius *= scale;
    return s;
}

// Chips that fly out and fall: splinters of a crate, shards of rock.
ParticleSettings Debris(Color color, int count, float size) {
    // Starts from the spark preset and overrides what would make the chips look like sparks;
    // fields not set below keep the preset's values.
    ParticleSettings s = ParticleSystem::ImpactSparks();
    s.maxParticles = count + 4;
    s.bursts = {{0.f, count}};
    s.duration = 1.f;
    s.direction = 90.f;
    s.spread = 140.f;
    s.speedMin = 2.5f;
    s.speedMax = 6.f;
    // Even a chip rising at the top speed of 6 stops after 6/18, about 0.33 s, so the shortest
    // lifetime of 0.45 s still leaves it time to fall.
    s.gravity = {0.f, -18.f};
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.9f;
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.endSizeScale = 0.8f;
    s.stretch = 0.f;
    // The same colour twice, then its transparent form: a chip fades out without changing hue.
    s.colorOverLife = ParticleGradient::Of(color, color, color.WithAlpha(0.f), 0.7f);
    s.shape = ParticleShape::Square;
    // Alpha blending lets dark browns and greys cover what is behind them; additive blending could
    // only lighten it.
    s.blend = BlendMode::Alpha;
    return s;
}

ParticleSettings Sparks(Color hot, Color cool) {
    ParticleSettings s = ParticleSystem::ImpactSparks();
    s.colorOverLife = ParticleGradient::Of(hot, cool.WithAlpha(0.f));
    // Impacts come from every side: spray all round rather than aim.
    s.spread = 360.f;
    return s;
}

}  // namespace

// ---- EffectController ----

EffectController* EffectController::Current() {
    // An object marked for destruction can still be reached through the reference, so it is
    // treated as gone already. Otherwise Instance would hand out a controller about to disappear.
    EffectController* effects = current_.Get();
    return effects && !effects->isPendingDestroy() ? effects : nullptr;
}

EffectController& EffectController::Instance() {
    if (EffectController* effects = Current()) return *effects;
    // The new component registers itself in Awake, so later calls find it through Current.
    return *GameObject::Create("EffectController")->AddComponent<EffectController>();
}

const char* EffectController::SystemName(EffectObjectName effectName) {
    const int index = IndexOf(effectName);
    return index < 0 ? "" : SYSTEM_NAMES[index];
}

ParticleSettings EffectController::SettingsFor(EffectObjectName effectName) {
    // The cases overwrite the whole struct, so the flags shared by all effects are set after the
    // switch; set here, they would be lost. None and values without a case keep the defaults.
    ParticleSettings s;
    switch (effectName) {
        case EffectObjectName::None:
            break;
        case EffectObjectName::BulletImpactNormal:
            s = Sparks(Color(1.f, 1.f, 0.8f), Color(1.f, 0.6f, 0.1f));
            break;
        case EffectObjectName::BulletImpactExplodeSmall:
            s = ScaledExplosion(0.5f, 14);
            break;
        case EffectObjectName::BulletImpactExplodeMedium:
            s = ScaledExplosion(0.8f, 24);
            break;
        case EffectObjectName::BulletImpactExplodeLarge:
            s = ScaledExplosion(1.2f, 40);
            break;
        case EffectObjectName::ExplosionBomb:
            s = ScaledExplosion(1.5f, 48);
            break;
        case EffectObjectName::ExplosionGas: {
            s = ScaledExplosion(1.4f, 44);
            // Keeps the motion of a scaled explosion and replaces its colours with a yellow-green
            // that darkens as it fades.
            s.colorOverLife =
                ParticleGradient::Of(Color(0.85f, 1.f, 0.6f, 1.f), Color(0.45f, 0.8f, 0.2f, 0.9f),
                                     Color(0.2f, 0.3f, 0.15f, 0.f), 0.35f);
            break;
        }
        case EffectObjectName::ExplosionC4:
            s = ScaledExplosion(1.8f, 56);
            break;
        case EffectObjectName::ExplosionMultiple: {
            // Three blasts one after the other, spread over a wide patch.
            s = ScaledExplosion(1.2f, 24);
            // Three bursts of 24 make 72 particles, which may all be alive together. The limit
            // from ScaledExplosion is sized for a single burst of 24.
            s.maxParticles = 96;
            s.bursts = {{0.f, 24}, {0.15f, 24}, {0.3f, 24}};
            // Replaces the scaled radius with a fixed one, so changing the scale above does not
            // widen the patch.
            s.emitRadius = 1.2f;
            break;
        }
        case EffectObjectName::StoneRainExplosion: {
            s = Debris(Color(0.55f, 0.5f, 0.45f), 22, 0.22f);
            // Rock flies to all sides and a little faster here, unlike the stone and crate cases,
            // which keep the 140 degree spread of Debris.
            s.spread = 360.f;
            s.speedMax = 7.f;
            break;
        }
        case EffectObjectName::WoodBoxBroken:
            s = Debris(Color(0.62f, 0.42f, 0.22f), 18, 0.2f);
            break;
        case EffectObjectName::StoneBrokenSmall:
            s = Debris(Color(0.5f, 0.5f, 0.52f), 10, 0.14f);
            break;
        case EffectObjectName::StoneBrokenMedium:
            s = Debris(Color(0.48f, 0.47f, 0.5f), 18, 0.22f);
            break;
        case EffectObjectName::GroundSmoke: {
            s = ParticleSystem::Smoke();
            s.loop = false;
            // Turns the preset's steady stream into a single puff: no continuous emission, and 14
            // particles at time 0.
            s.emissionRate = 0.f;
            s.bursts = {{0.f, 14}};
            s.direction = 90.f;
            s.spread = 160.f;
            s.speedMin = 0.6f;
            s.speedMax = 1.6f;
            // Clear at both ends with 0.6 opacity between, so the dust swells in and thins out
            // instead of popping up.
            s.colorOverLife =
                ParticleGradient::Of(Color(0.72f, 0.64f, 0.5f, 0.f), Color(0.7f, 0.62f, 0.48f, 0.6f),
                                     Color(0.6f, 0.55f, 0.45f, 0.f), 0.15f);
            break;
        }
        case EffectObjectName::BulletImpactSplitGun:
            s = Sparks(Color(0.8f, 1.f, 1.f), Color(0.2f, 0.7f, 1.f));
            break;
        case EffectObjectName::BulletImpactTeslaMini: {
            s = Sparks(Color(0.9f, 0.9f, 1.f), Color(0.5f, 0.4f, 1.f));
            s.stretch = 0.04f;
            break;
        }
    }
    // Played on request only, and never again until the next request.
    s.loop = false;
    s.playOnAwake = false;
    return s;
}

void EffectController::Awake() {
    // The first controller stays. A second one destroys its own object and returns before it
    // registers or builds any systems.
    if (EffectController* other = Current(); other && other != this) {
        isDuplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    current_ = this;
    GameObject::DontDestroyOnLoad(gameObject());
    for (int i = 1; i < EFFECT_COUNT; ++i) {
        const auto name = static_cast<EffectObjectName>(i);
        // As children of the controller, the systems are kept through scene loads with it.
        GameObject* object = GameObject::Create(SYSTEM_NAMES[i], &transform());
        auto* system = object->AddComponent<ParticleSystem>();
        system->Configure(SettingsFor(name));
        system->SetSortingOrder(100);
        // Stored under the enum value, the same index GetEffect looks up.
        effects_[i] = system;
    }
}

void EffectController::OnDestroy() {
    // A duplicate is destroyed too, and it must not clear the reference to the controller that
    // stays.
    if (current_.Get() == this) current_.Reset();
}

ParticleSystem* EffectController::GetEffect(EffectObjectName effectName) const {
    const int index = IndexOf(effectName);
    return index < 0 ? nullptr : effects_[index].Get();
}

void EffectController::SpawnParticleEffect(EffectObjectName effectName, Vec2 position) {
    ParticleSystem* system = GetEffect(effectName);
    // None and values out of range are ignored quietly, so callers need no check of their own.
    if (!system) return;
    // Moved before Play so that the burst at time 0 starts at the new place. The system is shared
    // by all requests of its kind, so a second request moves and replays the same one.
    system->transform().SetPosition(position);
    system->Play();
}

namespace {

// The pool's newest of the kind, else a fresh one (switched off until Active).
template <typename T>
T* TakeText(const char* name) {
    // Creation covers two cases: no pooling controller exists, or its pool returns null.
    if (PoolingController* pools = PoolingController::Current())
        if (T* reused = pools->Pool<T>().New()) return reused;
    GameObject* object = GameObject::Create(name);
    // The TextMesh goes on first, so it is already on the object when T is added.
    object->AddComponent<TextMesh>();
    T* effect = object->AddComponent<T>();
    object->SetActive(false);
    return effect;
}

}  // namespace

GameObject* EffectController::SpawnTextTMP(Vec2 position, Color color, std::string_view content,
                                           float fontSize, Transform* parent) {
    TextDamage* text = TakeText<TextDamage>("TextDamage");
    // A size of zero or less means the default, which is read from the text object itself.
    text->Active(position, content, color, fontSize > 0.f ? fontSize : text->sizeNormalDamage, parent);
    return text->gameObject();
}

GameObject* EffectController::SpawnTextDamageTMP(Vec2 position, const AttackData& attackData, Transform* parent) {
    TextDamage* text = TakeText<TextDamage>("TextDamage");
    // Takes the whole hit instead of a colour and size, so the look of the number is left to
    // TextDamage.
    text->Active(position, attackData, parent);
    return text->gameObject();
}

GameObject* EffectController::SpawnTextCRIT(Vec2 position, Transform* parent) {
    EffectTextCRIT* crit = TakeText<EffectTextCRIT>("EffectTextCRIT");
    crit->Active(position, parent);
    // Without a main camera the shake is skipped, but the text and the sound still come.
    if (Camera* camera = Camera::Main()) camera->Shake(CRIT_SHAKE_STRENGTH, CRIT_SHAKE_DURATION);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_CRITICAL_HIT, 0.f);
    return crit->gameObject();
}

}  // namespace zivad
