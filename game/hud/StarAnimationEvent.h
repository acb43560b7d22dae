#pragma once
// The win screen's stars call these as each one lands: its sound and a
// short shake of the stage camera.
#include "engine/core/GameObject.h"

namespace zivad {

class StarAnimationEvent : public Component {
public:
    static constexpr float SHAKE_AMOUNT = 0.3f;
    // The shake falls by this much per second: 0.3 over 0.15 s.
    static constexpr float SHAKE_DELTA = SHAKE_AMOUNT / 0.15f;
    static constexpr const char* SFX_ONE_STAR = "sfx_get_1_star";
    static constexpr const char* SFX_TWO_STAR = "sfx_get_2_star";
    static constexpr const char* SFX_THREE_STAR = "sfx_get_3_star";

    void OneStarAnimationFinish();
    void TwoStarAnimationFinish();
    void ThreeStarAnimationFinish();
    // Star i (0, 1, 2) landed.
    void StarAnimationFinish(int index);

private:
    void Land(const char* sound);
};

}  // namespace zivad
