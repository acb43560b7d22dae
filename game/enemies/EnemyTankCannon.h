#pragma once
// The cannon tank: lobs shells over cover at the player's feet, so it needs
// no line of sight.
#include "game/enemies/EnemyTank.h"

namespace zivad {

class EnemyTankCannon : public EnemyTankFrame<EnemyTankCannon> {
public:
    // The launch direction for a right-facing tank; x is negated facing left.
    Vec2 fireDirection{0.819f, 0.574f};

    void LoadScriptableObject() override;
    void ReleaseAttack() override;

protected:
    bool NeedsLineOfSight() const override { return false; }
};

}  // namespace zivad
