#pragma once
// The stage HUD's look: colours and small makers shared by its parts, on top
// of the studio's UiKit.
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "game/core/UiKit.h"

namespace zivad::HudWidgets {

// A dark glass behind HUD text, so it reads over a bright desert.
inline constexpr Color BACKING{0.05f, 0.06f, 0.09f, 0.62f};
inline constexpr Color BAR_BACK{0.1f, 0.1f, 0.12f, 0.9f};
inline constexpr Color HP_FULL{0.3f, 0.86f, 0.36f, 1.f};
inline constexpr Color HP_LOW{0.95f, 0.22f, 0.18f, 1.f};
inline constexpr Color HP_LAG{1.f, 0.93f, 0.72f, 1.f};
inline constexpr Color BOSS_BAR{0.9f, 0.16f, 0.14f, 1.f};
inline constexpr Color ALARM{0.95f, 0.05f, 0.04f, 1.f};
inline constexpr Color COOLDOWN{0.f, 0.f, 0.f, 0.6f};
inline constexpr Color BUTTON_FIRE{0.86f, 0.26f, 0.16f, 0.92f};
inline constexpr Color BUTTON_JUMP{0.2f, 0.52f, 0.86f, 0.92f};
inline constexpr Color BUTTON_GRENADE{0.36f, 0.56f, 0.22f, 0.92f};
inline constexpr Color BUTTON_ACTION{0.2f, 0.23f, 0.3f, 0.88f};
inline constexpr Color BUTTON_BOOSTER{0.78f, 0.22f, 0.42f, 0.92f};
inline constexpr Color AUTO_ON{0.95f, 0.62f, 0.16f, 0.95f};
inline constexpr const char* FONT = "DejaVuSans-Bold";

// Pins a UI object at a point of its parent (anchor and pivot alike), at
// `position` canvas units from it.
inline RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = GetRectTransform(object);
    rect.Place(anchor, position, size);
    return rect;
}
template <typename W>
W* Place(W* widget, Vec2 anchor, Vec2 position, Vec2 size) {
    Place(*widget->gameObject(), anchor, position, size);
    return widget;
}

UiImage* CreateImage(Transform& parent, const std::string& name, Color color,
                     const std::string& picture = {});
// A bold HUD label with a dark shadow under it (the shadow is the label's
// first child, named "Shadow", and follows the text).
UiLabel* CreateHudLabel(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                        UiAlign alignment = UiAlign::Center, Color color = UiKit::TEXT);
// Writes the label and its shadow.
void SetHudText(UiLabel& label, const std::string& text);
// A bar: a dark back and a fill image cut from the left (the returned one).
UiImage* CreateBar(Transform& parent, const std::string& name, Color fill, float cornerRadius);

}  // namespace zivad::HudWidgets
