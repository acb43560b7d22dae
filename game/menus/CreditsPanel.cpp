/*
 * Shows a fixed table of names and licences as a scrolling list in a modal window. Build hands the
 * list two callbacks: one makes a row with two labels, the other fills a row from the table entry
 * at its index. The two meet only through the labels' object names. After that, Open and Close
 * just switch the finished panel on and off.
 */
#include "game/menus/CreditsPanel.h"

#include <array>

#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"

namespace zivad {

namespace {

constexpr Vec2 WINDOW_SIZE{960.f, 600.f};
constexpr float NAME_WIDTH = 300.f;

// Rows appear in this order. The size is part of the type: a thirteenth entry will not compile
// until 12 is raised, while removing one without lowering it leaves an empty entry at the end.
constexpr std::array<CreditEntry, 12> ENTRIES{{
    {"Zivad", "Game and engine: our own code"},
    {"SDL2", "zlib License"},
    {"SDL2_image", "zlib License"},
    {"SDL2_ttf", "zlib License"},
    {"SDL2_mixer", "zlib License"},
    {"Box2D", "MIT License"},
    {"SQLite", "Public domain"},
    {"OpenSSL", "Apache License 2.0"},
    {"libcurl", "curl License (MIT/X style)"},
    {"nlohmann/json", "MIT License"},
    {"DejaVu fonts", "Bitstream Vera Fonts License"},
    {"Sounds and music", "Made by our own synthesizer"},
}};

constexpr const char* NAME_LABEL = "Name";
constexpr const char* LICENCE_LABEL = "Licence";

// Gives nullptr when the row has no child of that name or the child has no label, and the binder
// then skips that text.
UiLabel* RowLabel(GameObject& row, const char* name) {
    Transform* child = row.transform().Find(name);
    return child ? child->gameObject()->GetComponent<UiLabel>() : nullptr;
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const CreditEntry> CreditsPanel::Entries() {
    return ENTRIES;
}

CreditsPanel* CreditsPanel::Create(Transform* parent, UiLayer layer, int sortOrder) {
    return UiKit::CreateModalPanel<CreditsPanel>("CreditsCanvas", parent, layer, sortOrder);
}

void CreditsPanel::Build() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    UiKit::ModalWindow modal = UiKit::CreateModalWindow(transform(), WINDOW_SIZE, TITLE, 40.f, 22.f);
    Transform& w = *modal.window;

    GameObject* listObject = CreateUiObject("List", &w);
    // The 120 left at the bottom makes room for the close button, which is 72 high and sits 30
    // above the window's edge.
    GetRectTransform(*listObject).Stretch(40.f, 90.f, 40.f, 120.f);
    auto* list = listObject->AddComponent<UiScrollList>();
    list->rowHeight = ROW_HEIGHT;
    list->SetRowBuilder([](Transform& content) {
        GameObject* row = CreateUiObject("Row", &content);
        UiLabel* name =
            UiKit::CreateLabel(row->transform(), NAME_LABEL, "", 26.f, UiAlign::Left, UiKit::TITLE);
        name->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
        GetRectTransform(*name->gameObject()).Stretch(0.f, 0.f, 0.f, 0.f);
        // A fixed column on the left, the licence taking the rest.
        RectTransform& nameRect = GetRectTransform(*name->gameObject());
        // Bringing the right anchor to the left edge makes sizeDelta.x a plain width: 300 - 16 =
        // 284, which leaves a gap of 16 before the licence at 300. The vertical anchors still span
        // the row, so a height of 0 here means the full row height.
        nameRect.anchorMax = {0.f, 1.f};
        nameRect.pivot = {0.f, 0.5f};
        nameRect.sizeDelta = {NAME_WIDTH - 16.f, 0.f};
        nameRect.SetAnchoredPosition({0.f, 0.f});
        UiLabel* licence = UiKit::CreateLabel(row->transform(), LICENCE_LABEL, "", 24.f, UiAlign::Left);
        licence->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
        GetRectTransform(*licence->gameObject()).Stretch(NAME_WIDTH, 0.f, 0.f, 0.f);
        return row;
    });
    list->SetRowBinder([](GameObject& row, int index) {
        // The index is not checked, so the count given to the list must not exceed the table's
        // size.
        const CreditEntry& entry = ENTRIES[static_cast<size_t>(index)];
        if (UiLabel* name = RowLabel(row, NAME_LABEL)) name->SetText(std::string(entry.name));
        if (UiLabel* licence = RowLabel(row, LICENCE_LABEL)) licence->SetText(std::string(entry.licence));
    });
    list->SetCount(static_cast<int>(ENTRIES.size()));
    list_ = list;

    UiButton* close = UiKit::CreateButton(w, "BtnClose", "CLOSE", UiKit::CONFIRM);
    GetRectTransform(*close->gameObject()).Place({0.5f, 1.f}, {0.f, -30.f}, {240.f, 72.f});
    close->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Close();
    });
    closeButton_ = close;
    canvas->SetDefaultFocus(close);
    canvas->onCancel.Connect(this, [this] { Close(); });
}

void CreditsPanel::Open() {
    // Returns to the top, so a position scrolled to earlier does not carry over to the next
    // opening.
    if (UiScrollList* list = list_.Get()) list->SetScrollOffset(0.f);
    gameObject()->SetActive(true);
}

void CreditsPanel::Close() {
    gameObject()->SetActive(false);
}

}  // namespace zivad
