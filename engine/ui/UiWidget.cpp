/*
 * Answers state questions for widgets and paints the selectable ones. Focus and layout facts are
 * asked of the UiSystem at each call; without a system the answer is false and releases do
 * nothing. Painting goes from state() through LookFor to PaintUiLook.
 */
#include "engine/ui/UiWidget.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace zivad {

bool UiWidget::laidOut() const {
    UiSystem* ui = UiSystem::Find();
    // 0 is the stamp a widget starts with, so it is ruled out even if the system's own stamp is 0
    // too.
    return ui && stamp_ != 0 && stamp_ == ui->layoutStamp();
}

bool UiWidget::isFocused() const {
    UiSystem* ui = UiSystem::Find();
    return ui && ui->focused() == this;
}

void UiWidget::OnDisable() {
    ReleaseInput();
}

void UiWidget::ReleaseInput() {
    if (UiSystem* ui = UiSystem::Find()) ui->ForgetWidget(this);
}

// ---------------------------------------------------------------- UiSelectable

void UiSelectable::SetColors(Color normal, Color highlighted, Color pressed, Color disabled) {
    normalLook.color = normal;
    highlightedLook.color = highlighted;
    pressedLook.color = pressed;
    disabledLook.color = disabled;
}

void UiSelectable::SetPicture(const std::string& picture) {
    for (UiLook* look : {&normalLook, &highlightedLook, &pressedLook, &selectedLook, &disabledLook})
        look->picture = picture;
}

void UiSelectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // The flag is already off here, so code reached from the release finds IsInteractable() false.
    // Switching back on needs no release.
    if (!value)
        if (UiSystem* ui = UiSystem::Find()) ui->ReleaseWidget(this);
}

bool UiSelectable::IsInteractable() const {
    return interactable_ && groupsInteractable() && isActiveAndEnabled();
}

UiSelectState UiSelectable::state() const {
    if (!IsInteractable()) return UiSelectState::Disabled;
    if (isHeldOver()) return UiSelectState::Pressed;
    if (selected_) return UiSelectState::Selected;
    if (isHovered()) return UiSelectState::Highlighted;
    UiSystem* ui = UiSystem::Find();
    if (ui && ui->focused() == this && ui->focusVisible()) return UiSelectState::Highlighted;
    return UiSelectState::Normal;
}

const UiLook& UiSelectable::LookFor(UiSelectState s) const {
    switch (s) {
        case UiSelectState::Highlighted:
            return highlightedLook;
        case UiSelectState::Pressed:
            return pressedLook;
        case UiSelectState::Selected:
            return selectedLook;
        case UiSelectState::Disabled:
            return disabledLook;
        case UiSelectState::Normal:
            break;
    }
    return normalLook;
}

void PaintUiLook(const UiPaintContext& ctx, const UiLook& look, const Rect& rect, float radius) {
    Color c = look.color;
    c.a *= ctx.alpha;
    if (c.a <= 0.f || UiRectEmpty(rect)) return;
    if (!look.picture.empty()) {
        ctx.painter.DrawImage(look.picture, rect, c, {}, {});
        return;
    }
    // The smaller axis scale turns canvas units into pixels, and half the shorter side is the cap,
    // so that opposite corners never overlap. Radius 20 at scale 2 by 1.5 gives 30 pixels, but a
    // 100 by 40 rect limits it to 20.
    const float px =
        std::min(radius * std::min(ctx.scale.x, ctx.scale.y), std::min(rect.width, rect.height) * 0.5f);
    if (px > 0.f)
        ctx.painter.FillRoundedRect(rect, px, c);
    else
        ctx.painter.FillRect(rect, c);
}

void UiSelectable::Paint(const UiPaintContext& ctx) {
    if (drawBackground) PaintUiLook(ctx, LookFor(state()), ctx.rect, cornerRadius);
}

}  // namespace zivad
