#pragma once
// The game's look for screen-space UI built in code: colours, and makers for
// canvases, panels, labels and buttons so every screen reads the same.
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"

namespace zivad::UiKit {

inline constexpr Color BACKGROUND{0.07f, 0.08f, 0.11f, 1.f};
inline constexpr Color PANEL{0.12f, 0.14f, 0.19f, 1.f};
inline constexpr Color PANEL_EDGE{0.95f, 0.62f, 0.16f, 1.f};
inline constexpr Color DIMMER{0.f, 0.f, 0.f, 0.65f};
inline constexpr Color TEXT{0.96f, 0.96f, 0.96f, 1.f};
inline constexpr Color TEXT_DIM{0.58f, 0.6f, 0.65f, 1.f};
inline constexpr Color TITLE{1.f, 0.78f, 0.25f, 1.f};
inline constexpr Color CONFIRM{0.22f, 0.62f, 0.3f, 1.f};
inline constexpr Color DECLINE{0.62f, 0.22f, 0.2f, 1.f};
inline constexpr Color NEUTRAL{0.28f, 0.33f, 0.42f, 1.f};
inline constexpr Color ACCENT{0.92f, 0.5f, 0.12f, 1.f};

// A full-screen canvas on its own object (parent may be null).
Canvas* CreateCanvas(const std::string& name, Transform* parent, UiLayer layer, int sortOrder = 0,
                     bool modal = false);
// A plain panel; place it with its RectTransform.
UiPanel* CreatePanel(Transform& parent, const std::string& name, Color color, float cornerRadius = 0.f);
// A panel over the whole parent that takes every press (behind a dialog).
UiPanel* CreateDimmer(Transform& parent, Color color = DIMMER);
UiLabel* CreateLabel(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                     UiAlign alignment = UiAlign::Center, Color color = TEXT);
// A rounded button with a centred, upper-cased label filling it.
UiButton* CreateButton(Transform& parent, const std::string& name, const std::string& text, Color color,
                       float fontSize = 28.f);
// A dimmed backdrop over the whole parent and a centred rounded window of
// this size on it, with a title along its top edge.
struct ModalWindow {
    Transform* window;
    UiLabel* title;
};
ModalWindow CreateModalWindow(Transform& parent, Vec2 size, const std::string& title, float titleSize,
                              float titleTop);

// A modal panel component of type T on a canvas of its own, built (T::Build)
// and left hidden until opened.
template <typename T>
T* CreateModalPanel(const std::string& canvasName, Transform* parent, UiLayer layer, int sortOrder) {
    Canvas* canvas = CreateCanvas(canvasName, parent, layer, sortOrder, true);
    auto* panel = canvas->gameObject()->AddComponent<T>();
    panel->Build();
    canvas->gameObject()->SetActive(false);
    return panel;
}

// The label CreateButton made, or nullptr.
UiLabel* ButtonLabel(const UiButton& button);
// Greys a button out (and its label) or brings it back.
void SetButtonEnabled(UiButton& button, bool enabled);

}  // namespace zivad::UiKit
