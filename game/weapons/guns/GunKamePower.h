#pragma once
// The charged gun. The soldier's fire rate only arms it; the shoot button
// charges it: holding past the charge time fires a full shot each time the
// charge fills, letting go fires what was charged (never less than half).
// Charged shots carry the shooter's plain hit: never critical, no skills.
#include "game/weapons/guns/BaseGun.h"

namespace zivad {

class GunKamePower : public BaseGun {
public:
    static constexpr float MIN_CHARGE = 0.5f;
    static constexpr float MAX_CHARGE = 1.f;

    // Shown while charging; may be absent.
    Ref<GameObject> chargeEffect;
    Ref<AudioSource> audioSourceCharge;
    float timerCharge = 0.f;
    bool isCharging = false;
    // Armed by the soldier's fire rate; a shot uses it up.
    bool isReadyShoot = false;

    GunKamePower();

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadScriptableObject() override;
    // Arms the gun; the shot itself comes from the button.
    void Attack(const AttackData& attackData) override;
    // A shot at this charge, when armed.
    void ReleaseBullet(const AttackData& attackData, float charge);
    void ReleaseBullet(const AttackData& attackData) override { ReleaseBullet(attackData, MAX_CHARGE); }

    // Seconds to a full charge; 0 when the asset did not load.
    float ChargeTime() const;
    // The charge a release after `held` seconds gives.
    static float ChargeFor(float held, float chargeTime);

protected:
    void OnClickButtonShoot(bool isPressed) override;

private:
    void StartCharge();
    // Stops charging; true when it was charging.
    bool StopCharge();
};

}  // namespace zivad
