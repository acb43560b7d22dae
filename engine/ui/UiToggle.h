#pragma once
// An on/off switch, alone or in a group where at most one is on.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

class UiToggleGroup;

class UiToggle : public UiSelectable {
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // In a group that allows no switch-off, the toggle that is on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Joining a group while on turns the group's other toggles off.
    void SetGroup(UiToggleGroup* group);
    UiToggleGroup* group() const { return group_.Get(); }
    // Shown while on, hidden while off (a check mark, a fill).
    void SetCheckmark(GameObject* object);

    void OnPointerClick(const UiPointerEvent& e) override;
    void OnSubmit() override;
    void OnDestroy() override;

private:
    friend class UiToggleGroup;
    void Apply(bool on, bool notify);

    bool isOn_ = false;
    Ref<UiToggleGroup> group_;
    Ref<GameObject> checkmark_;
};

class UiToggleGroup : public Component {
public:
    // Whether clicking the toggle that is on may leave none on.
    bool allowSwitchOff = false;
    // The toggle that is on, or nullptr.
    UiToggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff();
    std::vector<UiToggle*> toggles() const;

private:
    friend class UiToggle;
    void Add(UiToggle* toggle);
    void Remove(UiToggle* toggle);
    void TurnOthersOff(UiToggle* keep);

    std::vector<Ref<UiToggle>> toggles_;
};

}  // namespace zivad
