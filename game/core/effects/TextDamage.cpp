/*
 * Turns a hit or a plain string into a floating text. The AttackData overload picks size and
 * colour, rolls the spread and formats the number, then calls the string overload, which fills the
 * mesh before BaseEffect::Active shows it. isInGame, set at each Active, later decides in
 * StoreSelf whether the pool is tried or the object is destroyed.
 */
#include "game/core/effects/TextDamage.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/core/PoolingController.h"

namespace zivad {

TextDamage::TextDamage() {
    lifetime = 0.8f;
    riseSpeed = 1.2f;
}

// 2.5 gives 2 and 3.5 gives 4. Negatives work too: -2.5 has floor -3 and rest 0.5, and -3 is odd,
// so the result is -2.
double TextDamage::RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5) return floor + 1.0;
    if (rest < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// Damage 1.25 at spread 1 gives 12.5, shown as 12.
long TextDamage::ShownNumber(float damage, float spread) {
    return static_cast<long>(RoundHalfToEven(static_cast<double>(spread) * static_cast<double>(damage) * 10.0));
}

void TextDamage::Active(Vec2 position, const AttackData& attackData, Transform* parent, bool inGame) {
    float size = sizeNormalDamage;
    Color color = colorNormalDamage;
    // Tested before isCritical, so a critical grenade hit keeps the grenade style.
    if (attackData.weapon == WeaponType::Grenade) {
        size = sizeGrenadeDamage;
        color = colorGrenadeDamage;
    } else if (attackData.isCritical) {
        size = sizeCritDamage;
        color = colorCriticalDamage;
    }
    const float spread = Random::Game().Range(0.85f, 1.15f);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", ShownNumber(attackData.damage, spread));
    Active(position, digits, color, size, parent, inGame);
}

void TextDamage::Active(Vec2 position, std::string_view content, Color color, float fontSize, Transform* parent,
                        bool inGame) {
    isInGame = inGame;
    TextMesh* mesh = text();
    mesh->SetText(content);
    mesh->color = color;
    mesh->size = fontSize * WORLD_SIZE_PER_POINT;
    mesh->SetSortingOrder(200);
    BaseEffect::Active(position, parent);
}

void TextDamage::Deactive() {
    if (!isShown()) return;
    // Cleared before the base call, which may pool or destroy this object.
    text()->SetText("");
    BaseEffect::Deactive();
}

bool TextDamage::StoreSelf() {
    // Menu previews have no stage pool yet: those texts simply go.
    PoolingController* pools = isInGame ? PoolingController::Current() : nullptr;
    if (!pools) return false;
    if (Transform* group = pools->groupEffect()) transform().SetParent(group, true);
    pools->Pool<TextDamage>().Store(this);
    return true;
}

}  // namespace zivad
