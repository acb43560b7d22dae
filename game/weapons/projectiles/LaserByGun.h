#pragma once
// The laser gun's beam: a straight line from the muzzle to the first thing
// that stops it, shimmering with a noise line. On every tick each unit on
// the beam that is on screen takes a fresh hit of the shooter, and the gun
// uses a cartridge whenever the beam touches anything it could hurt.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/weapons/projectiles/BeamGun.h"

namespace zivad {

class AudioSource;

class LaserByGun : public Component {
public:
    static constexpr int MAX_VICTIMS = 3;

    Ref<LineRenderer> laserRender;
    Ref<LineRenderer> laserNoise;
    Ref<GameObject> hitEffect;
    uint32_t victimLayerMask = Physics2D::DEFAULT_RAYCAST_LAYERS;
    uint32_t stopLayerMask = Physics2D::DEFAULT_RAYCAST_LAYERS;
    float laserRange = 10.f;
    int noiseCount = 10;
    float noiseWidth = 0.02f;
    float noiseRandomOffset = 0.12f;
    BeamGunRef gun;
    // A resource path under Resources ("Sounds/...").
    std::string soundLaser;
    float timerApplyDamage = 0.f;
    Vec2 hitPoint;

    void Awake() override;
    void LateUpdate() override;

    // Shows or hides the beam with its looping sound.
    void Active(bool isActive);
    void SetGun(BeamGun* beamGun) { gun = BeamGunRef(beamGun); }
    // The shimmer's own draws, so it never disturbs the game's.
    Random& noiseRandom() { return noiseRandom_; }

private:
    void Aim();
    void ApplyDamageTick(float dt);

    Ref<AudioSource> audio_;
    Random noiseRandom_{0x1a5e4};
    std::vector<Vec2> noisePoints_;
    std::array<RaycastHit2D, MAX_VICTIMS> victims_{};
};

}  // namespace zivad
