#pragma once
// A pressable button. onClick fires when a press is released over the same
// button (or on Submit while focused); onPointerDown / onPointerUp frame a
// press for held actions such as the fire button. Every down is followed by
// exactly one up, also when the press is cancelled (see UiPointerEvent).
#include "engine/core/Signal.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

class UiButton : public UiSelectable {
public:
    Signal<> onClick;
    Signal<> onPointerDown;
    Signal<> onPointerUp;

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerClick(const UiPointerEvent& e) override;
    void OnSubmit() override;
};

}  // namespace zivad
