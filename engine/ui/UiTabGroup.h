#pragma once
// Tabs: buttons each opening one page. Exactly one tab is open once any
// exists; its button shows the selected look and only its page is active.
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/UiButton.h"

namespace zivad {

class UiTabGroup : public Component {
public:
    // The index of the tab that opened.
    Signal<int> onTabChanged;

    // Clicking the button opens the page (which may be null). The first tab
    // added opens at once; later pages are hidden. Returns the tab's index,
    // -1 when the button is null.
    int AddTab(UiButton* button, GameObject* page);
    // False for an index out of range, which changes nothing.
    bool Select(int index);
    int activeIndex() const { return active_; }
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    UiButton* tabButton(int index) const;
    GameObject* page(int index) const;

private:
    struct Tab {
        Ref<UiButton> button;
        Ref<GameObject> page;
    };
    void Show(int index);

    std::vector<Tab> tabs_;
    int active_ = -1;
};

}  // namespace zivad
