#pragma once
// Particle effects and floating texts for the whole run. Each effect name has
// one particle system; a request moves it to the spot and plays it again, so
// a burst still playing is taken over by the newest request. The first
// service made stays through scene loads; later ones remove themselves.
//
// Texts come from the stage's pools when a stage is running (made fresh
// otherwise, removing themselves when they have faded).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/core/AttackData.h"

namespace zivad {

enum class EffectObjectName : int32_t {
    None = 0,
    BulletImpactNormal = 1,
    BulletImpactExplodeSmall = 2,
    BulletImpactExplodeMedium = 3,
    ExplosionBomb = 4,
    ExplosionGas = 5,
    WoodBoxBroken = 6,
    BulletImpactExplodeLarge = 7,
    ExplosionC4 = 8,
    ExplosionMultiple = 9,
    StoneRainExplosion = 10,
    StoneBrokenSmall = 11,
    StoneBrokenMedium = 12,
    GroundSmoke = 13,
    BulletImpactSplitGun = 14,
    BulletImpactTeslaMini = 15,
};

class EffectController : public Component {
public:
    // Names 1 to 15 have a system; None has none.
    static constexpr int EFFECT_COUNT = 16;
    static constexpr const char* TEXT_CRIT = "CRIT!";
    static constexpr float CRIT_SHAKE_STRENGTH = 0.1f;
    static constexpr float CRIT_SHAKE_DURATION = 0.1f;

    static EffectController& Instance();
    static EffectController* Current();

    // The first one takes the slot, stays through scene loads and builds one
    // particle system per effect name.
    void Awake() override;
    void OnDestroy() override;

    // Moves that effect's system to the position (world units) and plays it
    // from the start. None, or a number with no effect, does nothing.
    void SpawnParticleEffect(EffectObjectName effectName, Vec2 position);

    // A floating text at the position (world) under the parent (none: the
    // scene's root); the size in points (TextDamage). Returns its object.
    GameObject* SpawnTextTMP(Vec2 position, Color color, std::string_view content, float fontSize,
                             Transform* parent = nullptr);
    // A hit's number in its style (normal, critical, grenade).
    GameObject* SpawnTextDamageTMP(Vec2 position, const AttackData& attackData, Transform* parent = nullptr);
    // The critical-hit text, a short shake of the main camera (when there is
    // one) and "sfx_critical_hit".
    GameObject* SpawnTextCRIT(Vec2 position, Transform* parent = nullptr);

    // The system of an effect name, or nullptr (None, unknown numbers).
    ParticleSystem* GetEffect(EffectObjectName effectName) const;
    // How an effect looks: one of the engine's presets, tinted and scaled.
    static ParticleSettings SettingsFor(EffectObjectName effectName);
    static const char* SystemName(EffectObjectName effectName);

private:
    std::array<Ref<ParticleSystem>, EFFECT_COUNT> effects_;
    bool isDuplicate_ = false;
    static inline Ref<EffectController> current_;
};

}  // namespace zivad
