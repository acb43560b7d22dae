/*
 * Changes an on/off state and mirrors it in the selected look and a check mark object. Clicks and
 * submits enter through SetIsOn, which obeys the group's rules; each state change ends in Apply,
 * which emits the signal last, so listeners see the finished state.
 */
#include "engine/ui/UiToggle.h"

#include <algorithm>

namespace zivad {

void UiToggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    UiToggleGroup* g = group_.Get();
    if (!on && g && !g->allowSwitchOff) return;
    // The others go off first, so their listeners run while this toggle is still off.
    if (on && g) g->TurnOthersOff(this);
    Apply(on, true);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    // Silent for this toggle only: others that the group switches off still emit.
    if (on && group_) group_->TurnOthersOff(this);
    Apply(on, false);
}

void UiToggle::Apply(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    SetSelected(on);
    if (GameObject* mark = checkmark_.Get()) mark->SetActive(on);
    if (changed && notify) onValueChanged.Emit(on);
}

void UiToggle::SetGroup(UiToggleGroup* group) {
    if (group_.Get() == group) return;
    if (UiToggleGroup* old = group_.Get()) old->Remove(this);
    group_ = group;
    if (group) {
        group->Add(this);
        if (isOn_) group->TurnOthersOff(this);
    }
}

void UiToggle::SetCheckmark(GameObject* object) {
    checkmark_ = object;
    if (object) object->SetActive(isOn_);
}

void UiToggle::OnPointerClick(const UiPointerEvent& /*e*/) {
    SetIsOn(!isOn_);
}

void UiToggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void UiToggle::OnDestroy() {
    if (UiToggleGroup* g = group_.Get()) g->Remove(this);
}

UiToggle* UiToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

std::vector<UiToggle*> UiToggleGroup::toggles() const {
    std::vector<UiToggle*> out;
    for (auto& t : toggles_)
        if (t) out.push_back(t.Get());
    return out;
}

void UiToggleGroup::SetAllTogglesOff() {
    // Calling Apply directly passes over the allowSwitchOff check in SetIsOn. The loop walks a
    // copied list, so a listener may join or leave the group meanwhile.
    for (UiToggle* t : toggles()) t->Apply(false, true);
}

void UiToggleGroup::Add(UiToggle* toggle) {
    std::erase_if(toggles_, [](const Ref<UiToggle>& t) { return !t; });
    toggles_.emplace_back(toggle);
}

void UiToggleGroup::Remove(UiToggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<UiToggle>& t) { return !t || t.Get() == toggle; });
}

void UiToggleGroup::TurnOthersOff(UiToggle* keep) {
    for (UiToggle* t : toggles())
        if (t != keep && t->isOn()) t->Apply(false, true);
}

}  // namespace zivad
