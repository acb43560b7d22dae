/*
 * Keeps one tab page open at a time: a button click leads to Select, which records the new active
 * index, has Show switch the pages and button looks, and only then announces the change, so
 * listeners find the new state in place.
 */
#include "engine/ui/UiTabGroup.h"

namespace zivad {

int UiTabGroup::AddTab(UiButton* button, GameObject* page) {
    if (!button) return -1;
    const int index = static_cast<int>(tabs_.size());
    tabs_.push_back({Ref<UiButton>(button), Ref<GameObject>(page)});
    button->onClick.Connect(this, [this, index] { Select(index); });
    // The first tab opens at once and announces index 0; a later one starts closed and leaves the
    // open tab alone.
    if (active_ < 0) {
        active_ = index;
        Show(index);
        onTabChanged.Emit(index);
    } else {
        button->SetSelected(false);
        if (page) page->SetActive(false);
    }
    return index;
}

bool UiTabGroup::Select(int index) {
    if (index < 0 || index >= tabCount()) return false;
    // Choosing the open tab again succeeds without a second signal or page change.
    if (index == active_) return true;
    active_ = index;
    Show(index);
    onTabChanged.Emit(index);
    return true;
}

void UiTabGroup::Show(int index) {
    // Hide first, so a page that listens for being shown never sees two open.
    for (int i = 0; i < tabCount(); ++i)
        if (i != index)
            if (GameObject* p = tabs_[i].page.Get()) p->SetActive(false);
    for (int i = 0; i < tabCount(); ++i)
        if (UiButton* b = tabs_[i].button.Get()) b->SetSelected(i == index);
    if (GameObject* p = tabs_[index].page.Get()) p->SetActive(true);
}

UiButton* UiTabGroup::tabButton(int index) const {
    return index >= 0 && index < tabCount() ? tabs_[index].button.Get() : nullptr;
}

GameObject* UiTabGroup::page(int index) const {
    return index >= 0 && index < tabCount() ? tabs_[index].page.Get() : nullptr;
}

}  // namespace zivad
