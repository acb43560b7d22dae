#pragma once
// The tesla gun's chain lightning: a bolt from the muzzle to the screen's
// edge the soldier aims at, or to the first thing in its way. An enemy
// struck takes a fresh hit of the shooter on every tick, and the bolt jumps
// from it to the nearest enemies ahead and on screen, at most three.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/weapons/projectiles/BeamGun.h"
#include "game/weapons/projectiles/LightningBolt.h"
#include "game/weapons/projectiles/TeslaSub.h"

namespace zivad {

class AudioSource;

class Tesla : public Component {
public:
    static constexpr int MAX_BRANCHES = 3;
    static constexpr const char* SUB_TEMPLATE_NAME = "TeslaSub";
    // How far inside the camera's view (grown by this) a chained enemy must be.
    static constexpr float CHAIN_SCREEN_MARGIN = 0.5f;

    Ref<LineRenderer> lineRenderer;
    Ref<GameObject> startPoint;
    Ref<GameObject> endPoint;
    int generations = 6;
    // Seconds a bolt stays before it is re-aimed and redrawn.
    float duration = 0.05f;
    float chaosFactor = 0.15f;
    // Only clears the line on each beat, for tools that place it by hand.
    bool manualMode = false;
    float timer = 0.f;
    bool orthographic = true;
    std::string teslaSubPrefab = SUB_TEMPLATE_NAME;
    Ref<GameObject> hitEffect;
    uint32_t stopLayerMask = Physics2D::DEFAULT_RAYCAST_LAYERS;
    BeamGunRef gun;
    // A resource path under Resources ("Sounds/...").
    std::string soundActive;
    std::array<Ref<TeslaSub>, MAX_BRANCHES> subs;
    // Reach without a camera to measure the screen by.
    float range = 10.f;
    float timerApplyDamage = 0.f;
    Ref<BaseUnit> victim;

    Tesla();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Active(bool isActive);
    void SetGun(BeamGun* beamGun) { gun = BeamGunRef(beamGun); }

    // The chain's targets after the last aim, nearest the victim first.
    const std::vector<Ref<BaseUnit>>& chainTargets() const { return chainTargets_; }
    // How far the bolt reaches from the origin by the aim.
    float Reach(Vec2 origin) const;
    Random& random() { return random_; }

private:
    void Trigger();
    void FindChainTargets(BaseUnit& struck, Vec2 origin, bool facingRight);
    void HideBranches();
    void ApplyDamageTick(float dt);

    Ref<AudioSource> audio_;
    LightningBolt bolt_;
    Random random_{0x7e51a};
    std::vector<Ref<BaseUnit>> chainTargets_;
    std::vector<float> chainDistances_;
};

}  // namespace zivad
