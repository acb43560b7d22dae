/*
 * Builds UI objects in code and returns a pointer to the component the caller goes on to
 * configure. The makers build on one another: the dimmer is a stretched panel, a button holds a
 * label as its child, and the modal window combines dimmer, panel and label. Nothing is kept
 * between calls; ButtonLabel finds a button's label again by the child name CreateButton gave it.
 */
#include "game/core/UiKit.h"

#include <algorithm>

namespace zivad::UiKit {

namespace {

Color Shade(Color c, float factor) {
    return {std::min(1.f, c.r * factor), std::min(1.f, c.g * factor), std::min(1.f, c.b * factor), c.a};
}

// Shared by CreateButton and ButtonLabel; if the child is renamed, the lookup returns nullptr.
constexpr const char* BUTTON_LABEL = "Label";

}  // namespace

Canvas* CreateCanvas(const std::string& name, Transform* parent, UiLayer layer, int sortOrder, bool modal) {
    GameObject* object = GameObject::Create(name, parent);
    // Set before the canvas is enabled, so the UI sees its layer from the start.
    auto* canvas = object->AddComponent<Canvas>();
    canvas->layer = layer;
    canvas->sortOrder = sortOrder;
    canvas->modal = modal;
    return canvas;
}

UiPanel* CreatePanel(Transform& parent, const std::string& name, Color color, float cornerRadius) {
    GameObject* object = CreateUiObject(name, &parent);
    auto* panel = object->AddComponent<UiPanel>();
    panel->color = color;
    panel->cornerRadius = cornerRadius;
    return panel;
}

UiPanel* CreateDimmer(Transform& parent, Color color) {
    UiPanel* dimmer = CreatePanel(parent, "Dimmer", color);
    GetRectTransform(*dimmer->gameObject()).Stretch();
    return dimmer;
}

UiLabel* CreateLabel(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                     UiAlign alignment, Color color) {
    GameObject* object = CreateUiObject(name, &parent);
    auto* label = object->AddComponent<UiLabel>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return label;
}

UiButton* CreateButton(Transform& parent, const std::string& name, const std::string& text, Color color,
                       float fontSize) {
    GameObject* object = CreateUiObject(name, &parent);
    auto* button = object->AddComponent<UiButton>();
    button->cornerRadius = 14.f;
    // The lighter and darker variants follow from the one colour passed in, while the last grey is
    // fixed.
    button->SetColors(color, Shade(color, 1.25f), Shade(color, 0.75f), Color(0.32f, 0.33f, 0.36f, 0.9f));
    UiLabel* label = CreateLabel(object->transform(), BUTTON_LABEL, text, fontSize, UiAlign::Center);
    label->upperCase = true;
    label->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*label->gameObject()).Stretch(8.f, 4.f, 8.f, 4.f);
    return button;
}

UiLabel* ButtonLabel(const UiButton& button) {
    Transform* child = button.transform().Find(BUTTON_LABEL);
    return child ? child->gameObject()->GetComponent<UiLabel>() : nullptr;
}

void SetButtonEnabled(UiButton& button, bool enabled) {
    button.SetInteractable(enabled);
    // Enabling sets the label to TEXT, so a custom label colour does not survive a call.
    if (UiLabel* label = ButtonLabel(button)) label->color = enabled ? TEXT : TEXT_DIM;
}

ModalWindow CreateModalWindow(Transform& parent, Vec2 size, const std::string& title, float titleSize,
                              float titleTop) {
    // Created before the window so that the window, a later sibling, is drawn on top of it.
    CreateDimmer(parent);
    UiPanel* window = CreatePanel(parent, "Window", PANEL, 24.f);
    GetRectTransform(*window->gameObject()).Place({0.5f, 0.5f}, {0.f, 0.f}, size);
    Transform& w = window->gameObject()->transform();
    UiLabel* heading = CreateLabel(w, "Title", title, titleSize, UiAlign::Center, TITLE);
    // Leaves 30 units free at each side and makes the box 1.3 times the font size tall, so size 40
    // gets 52 units.
    GetRectTransform(*heading->gameObject()).Place({0.5f, 0.f}, {0.f, titleTop},
                                                 {size.x - 60.f, titleSize * 1.3f});
    return {&w, heading};
}

}  // namespace zivad::UiKit
