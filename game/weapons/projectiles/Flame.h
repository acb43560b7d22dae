#pragma once
// The flame gun's fire: while it burns, every enemy inside it takes the
// shooter's plain hit once per tick, and each tick that burns someone uses a
// cartridge. Burning nothing costs nothing.
#include <string>
#include <vector>

#include "game/weapons/projectiles/BeamGun.h"

namespace zivad {

class AudioSource;
class Collider2D;
class Rigidbody2D;

class Flame : public Component {
public:
    static constexpr size_t VICTIM_CAPACITY = 16;
    // When the two outer tongues of fire join after the flame starts.
    static constexpr float SUB_FLAME_1_AT = 0.1f;
    static constexpr float SUB_FLAME_2_AT = 0.2f;

    BeamGunRef gun;
    // A resource path under Resources ("Sounds/...").
    std::string soundFire;
    Ref<AudioSource> aud;
    Ref<Collider2D> col;
    Ref<GameObject> subFlame1;
    Ref<GameObject> subFlame2;
    bool isActive = false;
    std::vector<Ref<BaseUnit>> victims;
    float timeApplyDamage = 0.3f;
    float timerDealDamage = 0.f;

    Flame();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    // Takes the tick time from the gun's stat asset.
    void SetGun(BeamGun* beamGun);
    void Active();
    void Deactive();
    void ActiveSubFlame1();
    void ActiveSubFlame2();

private:
    void ApplyDamageTick(float dt);

    float burning_ = 0.f;
    Ref<Rigidbody2D> body_;
    std::vector<Ref<BaseUnit>> tickVictims_;
};

}  // namespace zivad
