/*
 * Forwards pointer and submit events as signals; the pointer handlers emit unconditionally, while
 * submit first checks IsInteractable().
 */
#include "engine/ui/UiButton.h"

namespace zivad {

void UiButton::OnPointerDown(const UiPointerEvent& /*e*/) {
    onPointerDown.Emit();
}
void UiButton::OnPointerUp(const UiPointerEvent& /*e*/) {
    onPointerUp.Emit();
}
void UiButton::OnPointerClick(const UiPointerEvent& /*e*/) {
    onClick.Emit();
}

void UiButton::OnSubmit() {
    if (IsInteractable()) onClick.Emit();
}

}  // namespace zivad
