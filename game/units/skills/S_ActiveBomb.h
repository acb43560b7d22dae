#pragma once
// Slot activeBomb (active): a rain of bombs from the top of the screen.
// The soldier's ActiveBomb handler drops NumberOfBombs() of them, BOMB_INTERVAL apart.
#include "game/units/skills/BaseSkill.h"

namespace zivad {

class S_ActiveBomb : public BaseSkill {
public:
    // One bomb for each BOMB_SHARE of v, rounded up.
    static constexpr float BOMB_SHARE = 0.3f;
    // Seconds between two bombs of the rain.
    static constexpr float BOMB_INTERVAL = 0.05f;
    // Each bomb's plain damage is drawn from this range.
    static constexpr float BOMB_DAMAGE_MIN = 50.f;
    static constexpr float BOMB_DAMAGE_MAX = 80.f;
    // Bombs start this far above the camera's top edge.
    static constexpr float BOMB_DROP_HEIGHT = 1.5f;

    // ceil(v / BOMB_SHARE); 0 for a value of 0 or less. Values that are a
    // whole number of shares (0.6, 0.9) give exactly that many bombs, though
    // neither they nor 0.3 are exact floats.
    int NumberOfBombs() const;

    // Posts ActiveBomb; the soldier drops the bombs when it is ready.
    void Excute() override;
};

}  // namespace zivad
