#include "game/menus/CurrencyHeader.h"

#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcher.h"
#include "game/core/UiKit.h"
#include "game/core/popup/RewardElement.h"

namespace zivad {

namespace {

constexpr Vec2 CHIP_SIZE{230.f, 46.f};
constexpr float CHIP_GAP = 18.f;
constexpr float ICON_SIZE = 38.f;

constexpr std::array<RewardType, CurrencyHeader::CURRENCY_COUNT> KINDS{RewardType::Coin, RewardType::Gem,
                                                                       RewardType::Medal};
constexpr std::array<EventID, 6> CURRENCY_EVENTS{EventID::ReceiveCoin,  EventID::ReceiveGem,
                                                 EventID::ReceiveMedal, EventID::ConsumeCoin,
                                                 EventID::ConsumeGem,   EventID::ConsumeMedal};

}  // namespace

CurrencyHeader* CurrencyHeader::Create(Transform& parent) {
    GameObject* strip = CreateUiObject("CurrencyHeader", &parent);
    // Along the top edge, full width.
    RectTransform& rect = GetRectTransform(*strip);
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 0.f};
    rect.pivot = {0.5f, 0.f};
    rect.sizeDelta = {0.f, HEIGHT};
    strip->transform().SetLocalPosition({0.f, 0.f});
    return strip->AddComponent<CurrencyHeader>();
}

void CurrencyHeader::Awake() {
    Build();
    // The payload is the amount moved; the sources already hold the result.
    for (EventID id : CURRENCY_EVENTS)
        RegisterListener(this, id, [this](Component*, const EventParam&) { Refresh(); });
    Refresh();
}

void CurrencyHeader::Build() {
    Transform& strip = transform();
    UiPanel* band = UiKit::CreatePanel(strip, "Band", Color(0.04f, 0.05f, 0.07f, 0.85f));
    GetRectTransform(*band->gameObject()).Stretch();
    band->raycastTarget = false;
    // The chips sit right-aligned, coin first.
    for (int i = 0; i < CURRENCY_COUNT; ++i) {
        const RewardType kind = KINDS[static_cast<size_t>(i)];
        const std::string name(RewardElement::ShortName(kind));
        UiPanel* chip = UiKit::CreatePanel(strip, "Chip" + name, UiKit::PANEL, CHIP_SIZE.y / 2.f);
        chip->raycastTarget = false;
        const float x = -24.f - static_cast<float>(CURRENCY_COUNT - 1 - i) * (CHIP_SIZE.x + CHIP_GAP);
        GetRectTransform(*chip->gameObject()).Place({1.f, 0.5f}, {x, 0.f}, CHIP_SIZE);
        Transform& c = chip->gameObject()->transform();

        UiPanel* icon = UiKit::CreatePanel(c, "Icon", RewardElement::IconColor(kind), ICON_SIZE / 2.f);
        icon->raycastTarget = false;
        GetRectTransform(*icon->gameObject()).Place({0.f, 0.5f}, {4.f, 0.f}, {ICON_SIZE, ICON_SIZE});
        UiLabel* letter =
            UiKit::CreateLabel(icon->gameObject()->transform(), "Letter", name.substr(0, 1), 22.f);
        GetRectTransform(*letter->gameObject()).Stretch();

        UiLabel* value = UiKit::CreateLabel(c, "Value", "0", 26.f, UiAlign::Right);
        value->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
        GetRectTransform(*value->gameObject()).Stretch(ICON_SIZE + 14.f, 4.f, 18.f, 4.f);
        labels_[static_cast<size_t>(i)] = value;
    }
}

void CurrencyHeader::SetSource(Currency currency, Source source) {
    sources_[Index(currency)] = std::move(source);
    Refresh();
}

void CurrencyHeader::Refresh() {
    for (size_t i = 0; i < sources_.size(); ++i) {
        const Source& source = sources_[i];
        shown_[i] = source ? source() : 0;
        if (UiLabel* value = labels_[i].Get()) value->SetNumber(shown_[i]);
    }
}

}  // namespace zivad
