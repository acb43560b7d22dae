/*
 * Builds one modal window up front, then shows or hides it by switching its GameObject on and off.
 * Build has to run before Open, because Open writes to the title label without checking that it
 * exists. The close button and the canvas's cancel both end in Close.
 */
#include "game/menus/ComingSoonPanel.h"

#include "engine/ui/UiText.h"
#include "game/core/SoundManager.h"
#include "game/core/UiKit.h"

namespace zivad {

namespace {

constexpr Vec2 WINDOW_SIZE{640.f, 380.f};

}  // namespace

ComingSoonPanel* ComingSoonPanel::Create(Transform* parent, UiLayer layer, int sortOrder) {
    return UiKit::CreateModalPanel<ComingSoonPanel>("ComingSoonCanvas", parent, layer, sortOrder);
}

void ComingSoonPanel::Build() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    UiKit::ModalWindow modal = UiKit::CreateModalWindow(transform(), WINDOW_SIZE, "", 44.f, 30.f);
    Transform& w = *modal.window;
    // The window's title label doubles as the feature name, so it is kept for Open to rewrite.
    featureLabel_ = modal.title;

    UiLabel* headline = UiKit::CreateLabel(w, "Headline", HEADLINE, 34.f, UiAlign::Center, UiKit::ACCENT);
    GetRectTransform(*headline->gameObject()).Place({0.5f, 0.f}, {0.f, 104.f}, {WINDOW_SIZE.x - 60.f, 46.f});
    headlineLabel_ = headline;
    UiLabel* message = UiKit::CreateLabel(w, "Message", MESSAGE, 26.f, UiAlign::Center, UiKit::TEXT);
    GetRectTransform(*message->gameObject()).Place({0.5f, 0.f}, {0.f, 166.f}, {WINDOW_SIZE.x - 80.f, 80.f});

    UiButton* close = UiKit::CreateButton(w, "BtnClose", "CLOSE", UiKit::CONFIRM);
    GetRectTransform(*close->gameObject()).Place({0.5f, 1.f}, {0.f, -30.f}, {240.f, 72.f});
    close->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Close();
    });
    closeButton_ = close;
    canvas->SetDefaultFocus(close);
    // Cancel closes without the click sound, which belongs to the button alone.
    canvas->onCancel.Connect(this, [this] { Close(); });
}

void ComingSoonPanel::Open(std::string_view feature) {
    // A later Open replaces both the stored name and the title, so one panel can serve many
    // features in turn.
    feature_ = std::string(feature);
    featureLabel_->SetText(ToUpperUtf8(feature));
    gameObject()->SetActive(true);
}

void ComingSoonPanel::Close() {
    gameObject()->SetActive(false);
}

}  // namespace zivad
