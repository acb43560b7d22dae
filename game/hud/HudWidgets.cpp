/*
 * Makes the HUD's basic pieces on top of UiKit: pictures, shadowed labels and bars. A HUD label is
 * really three labels with the same text, a clear parent with a shadow and a face under it, so
 * later text changes go through SetHudText to keep them in step. The pictures and bars take no
 * pointer hits.
 */
#include "game/hud/HudWidgets.h"

namespace zivad::HudWidgets {

namespace {

constexpr const char* SHADOW = "Shadow";
constexpr Color SHADOW_COLOR{0.f, 0.f, 0.f, 0.75f};

}  // namespace

UiImage* CreateImage(Transform& parent, const std::string& name, Color color, const std::string& picture) {
    GameObject* object = CreateUiObject(name, &parent);
    auto* image = object->AddComponent<UiImage>();
    image->color = color;
    image->picture = picture;
    image->raycastTarget = false;
    return image;
}

UiLabel* CreateHudLabel(Transform& parent, const std::string& name, const std::string& text, float fontSize,
                        UiAlign alignment, Color color) {
    UiLabel* label = UiKit::CreateLabel(parent, name, text, fontSize, alignment, color);
    label->font = FONT;
    label->horizontalOverflow = UiHorizontalOverflow::Overflow;
    // The label itself stays clear: its children draw the shadow, then the face over it.
    UiLabel* shadow = UiKit::CreateLabel(label->transform(), SHADOW, text, fontSize, alignment, SHADOW_COLOR);
    shadow->font = FONT;
    shadow->horizontalOverflow = UiHorizontalOverflow::Overflow;
    // The shadow's offset grows with the font: at size 30 it is 3.4 units. Two sides move in and
    // two move out by the same amount, so the box shifts without changing size.
    const float drop = fontSize * 0.08f + 1.f;
    GetRectTransform(*shadow->gameObject()).Stretch(drop, drop, -drop, -drop);
    UiLabel* face = UiKit::CreateLabel(label->transform(), "Face", text, fontSize, alignment, color);
    face->font = FONT;
    face->horizontalOverflow = UiHorizontalOverflow::Overflow;
    GetRectTransform(*face->gameObject()).Stretch();
    // Only the alpha is cleared. The face has its own copy of the colour, so tinting the returned
    // label later does not recolour the visible text.
    label->color.a = 0.f;
    return label;
}

void SetHudText(UiLabel& label, const std::string& text) {
    label.SetText(text);
    // Writes to each direct child that has a UiLabel, whatever its name, so an unrelated label
    // hung here would lose its own text.
    for (Transform* child : label.transform().children())
        if (auto* part = child->gameObject()->GetComponent<UiLabel>()) part->SetText(text);
}

UiImage* CreateBar(Transform& parent, const std::string& name, Color fill, float cornerRadius) {
    UiPanel* back = UiKit::CreatePanel(parent, name, BAR_BACK, cornerRadius);
    back->raycastTarget = false;
    UiImage* bar = CreateImage(back->transform(), "Fill", fill);
    // The inset leaves a rim of the back visible. The returned fill is a child of that back, so to
    // move the whole bar, move the fill's parent.
    GetRectTransform(*bar->gameObject()).Stretch(3.f, 3.f, 3.f, 3.f);
    bar->fill.method = UiFillMethod::Horizontal;
    bar->fill.origin = UiFillOrigin::Left;
    bar->fill.amount = 1.f;
    return bar;
}

}  // namespace zivad::HudWidgets
