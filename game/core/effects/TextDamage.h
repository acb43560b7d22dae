#pragma once
// The number over a unit that was hit: normal, critical or grenade style,
// the hit's damage ×10 with a ±15 % spread (shown only; the hit is exact),
// rounded half to even. Also plain texts ("BLOCK", "EVADE", healing).
#include <string_view>

#include "game/core/AttackData.h"
#include "game/core/effects/BaseEffect.h"

namespace zivad {

class TextDamage : public BaseEffect {
public:
    // Font sizes in points (see WORLD_SIZE_PER_POINT).
    float sizeNormalDamage = 3.5f;
    Color colorNormalDamage = Color(1.f, 1.f, 1.f);
    float sizeCritDamage = 7.f;
    Color colorCriticalDamage = Color(1.f, 0.82f, 0.1f);
    float sizeGrenadeDamage = 7.f;
    Color colorGrenadeDamage = Color(1.f, 0.45f, 0.1f);
    // In a stage: back to the stage's pool under its effect group.
    bool isInGame = true;

    TextDamage();
    void Active(Vec2 position, const AttackData& attackData, Transform* parent, bool inGame = true);
    void Active(Vec2 position, std::string_view content, Color color, float fontSize, Transform* parent,
                bool inGame = true);
    void Deactive() override;

    // The number shown for a hit: round-half-even of spread × damage × 10,
    // the spread drawn in [0.85, 1.15].
    static long ShownNumber(float damage, float spread);
    static double RoundHalfToEven(double value);

protected:
    bool StoreSelf() override;
};

}  // namespace zivad
