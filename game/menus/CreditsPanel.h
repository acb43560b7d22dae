#pragma once
// Who made the game and what it is built on: the game and its engine, each
// library with its licence, the fonts' licence and where the sounds come
// from, one row each in a scrolling list on a modal canvas.
#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollList.h"

namespace zivad {

struct CreditEntry {
    std::string_view name;
    std::string_view licence;
};

class CreditsPanel : public Component {
public:
    static constexpr const char* TITLE = "CREDITS";
    static constexpr float ROW_HEIGHT = 50.f;

    // Every row, in the order shown.
    static std::span<const CreditEntry> Entries();

    // Builds the panel, hidden, on a modal canvas under parent.
    static CreditsPanel* Create(Transform* parent, UiLayer layer, int sortOrder);
    // Makes the widgets; Create calls it.
    void Build();

    // Opens at the first row.
    void Open();
    void Close();
    bool isOpen() const { return gameObject()->activeSelf(); }

    UiScrollList* list() const { return list_.Get(); }
    UiButton* closeButton() const { return closeButton_.Get(); }

private:

    Ref<UiScrollList> list_;
    Ref<UiButton> closeButton_;
};

}  // namespace zivad
