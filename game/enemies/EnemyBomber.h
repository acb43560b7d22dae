#pragma once
// The bomber plane: crosses the screen in a straight line from the side it
// was released on, dropping a bomb on each attack beat, and leaves past the
// far edge.
#include <string>

#include "game/enemies/EnemyAircraft.h"

namespace zivad {

class EnemyBomber : public EnemyAircraft<EnemyBomber> {
public:
    // Past the edge it flies toward by this much, it is gone.
    static constexpr float LEAVE_MARGIN = 2.f;
    static constexpr float THROW_SPEED = 3.f;
    static constexpr float BAY_CLOSE_MIX = 0.5f;

    // The bomb's template ("Bomb").
    std::string bombPrefab;
    Ref<GameObject> bombReleasePoint;
    // Set by the spawner before activation: it flies right when true.
    bool isFromLeft = false;

    void Update() override;
    void LoadScriptableObject() override;
    void Renew() override;
    void Attack() override;
    void Die() override;
    void UpdateDirection() override {}
    void SetTarget(BaseUnit*) override {}
    void PlayAnimationThrow() override;
    void HandleAnimationCompleted(TrackEntry entry) override;
    // Not a walker: no patrol legs, no sensors' combat.
    void InitPatrolPoint() override {}
    void SetCloseRange() override {}

    // True when it has passed the far edge of the view by LEAVE_MARGIN.
    bool IsGone() const;
    void ReleaseBomb();
};

}  // namespace zivad
