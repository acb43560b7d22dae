/*
 * Builds a booster card and keeps it in step with the player's stock, coins and chosen list.
 * Create copies the booster's table record, builds the widgets, then calls Load, which fills in
 * what changes. The chosen list in GameData is shared, so the card asks IsChosen each time instead
 * of keeping a flag of its own. Select changes only the choice, while Buy adds stock, redraws and
 * then pays; the ConsumeCoin event from that payment brings the price colour up to date.
 */
#include "game/progression/BoosterButton.h"

#include <algorithm>

#include "engine/ui/UiText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerResourcesData.h"

namespace zivad {

namespace {

constexpr float ICON_SIZE = 100.f;
constexpr float ICON_TOP = 54.f;
// The select area covers the top 200 of the card's 262. The buy button starts at 262 - 12 - 46 =
// 204, so the two areas do not overlap.
constexpr Vec2 SELECT_SIZE{BoosterButton::SIZE.x, 200.f};
constexpr Vec2 BUY_SIZE{150.f, 46.f};
constexpr Vec2 EQUIP_SIZE{124.f, 26.f};
constexpr float STOCK_BADGE = 34.f;

constexpr Color CARD{0.16f, 0.19f, 0.25f, 1.f};
// Fully transparent at rest, because the button lies over the card's back panel and only tints it
// on hover or press.
constexpr Color SELECT_NORMAL{1.f, 1.f, 1.f, 0.f};
constexpr Color SELECT_HOVER{1.f, 1.f, 1.f, 0.08f};
constexpr Color SELECT_PRESSED{0.f, 0.f, 0.f, 0.15f};
constexpr Color EQUIP{0.22f, 0.62f, 0.3f, 1.f};
constexpr Color UNEQUIP{0.36f, 0.38f, 0.44f, 1.f};
constexpr Color BADGE{0.05f, 0.06f, 0.08f, 0.9f};
// Dark enough that a price in the not-enough colour still reads on it.
constexpr Color BUY{0.14f, 0.38f, 0.22f, 1.f};

// Fills the parent with a coloured panel, its corner radius half of EQUIP_SIZE's height so that
// the ends are round, and centres a text on it. Returns the label, not the panel.
UiLabel* Pill(Transform& parent, const std::string& name, const std::string& text, Color color) {
    UiPanel* pill = UiKit::CreatePanel(parent, name, color, EQUIP_SIZE.y / 2.f);
    pill->raycastTarget = false;
    GetRectTransform(*pill->gameObject()).Stretch();
    UiLabel* label = UiKit::CreateLabel(pill->gameObject()->transform(), "Label", text, 16.f);
    GetRectTransform(*label->gameObject()).Stretch();
    return label;
}

}  // namespace

// Hp, for example, gives ICON_PREFIX followed by "hp". The switch has no default, so a compiler
// that checks enum switches can point out a type left out here.
std::string BoosterButton::IconPath(BoosterType type) {
    switch (type) {
        case BoosterType::Hp:
            return std::string(ICON_PREFIX) + "hp";
        case BoosterType::Damage:
            return std::string(ICON_PREFIX) + "damage";
        case BoosterType::CoinMagnet:
            return std::string(ICON_PREFIX) + "coin_magnet";
        case BoosterType::Speed:
            return std::string(ICON_PREFIX) + "speed";
        case BoosterType::Critical:
            return std::string(ICON_PREFIX) + "critical";
        case BoosterType::Grenade:
            return StaticValue::PATH_IMAGE_GRENADE + std::to_string(StaticValue::GRENADE_ID_F1);
        case BoosterType::None:
            break;
    }
    return {};
}

// A list that is not loaded counts as nothing chosen.
bool BoosterButton::IsChosen(BoosterType type) {
    const auto& chosen = GameData::selectingBoosters;
    return chosen && std::find(chosen->begin(), chosen->end(), type) != chosen->end();
}

BoosterButton* BoosterButton::Create(Transform& parent, BoosterType type) {
    GameObject* card = CreateUiObject("Booster" + std::to_string(static_cast<int32_t>(type)), &parent);
    GetRectTransform(*card).sizeDelta = SIZE;
    auto* button = card->AddComponent<BoosterButton>();
    button->type_ = type;
    if (const auto& table = GameData::staticBoosterData)
        if (const StaticBoosterData* record = table->GetData(type)) {
            // Without a table record the card is still built, but shows the enum name as its title
            // and cannot be bought.
            button->data_ = *record;
            button->hasData_ = true;
        }
    // Build comes first because the listener and Load both work on the labels it creates.
    button->Build();
    // Coins spent elsewhere, such as on another card, can make this price too high, so the event
    // recolours it.
    RegisterListener(button, EventID::ConsumeCoin,
                     [button](Component*, const EventParam&) { button->SetPriceTextColor(); });
    button->Load();
    return button;
}

void BoosterButton::Build() {
    Transform& card = transform();
    // The frame behind the card that shows while it is chosen.
    UiPanel* frame = UiKit::CreatePanel(card, "Highlight", UiKit::PANEL_EDGE, 20.f);
    frame->raycastTarget = false;
    // The negative margins let the frame stick out 5 on every side of the back panel, which would
    // otherwise cover it.
    GetRectTransform(*frame->gameObject()).Stretch(-5.f, -5.f, -5.f, -5.f);
    highlight_ = frame->gameObject();
    UiPanel* back = UiKit::CreatePanel(card, "Back", CARD, 16.f);
    back->raycastTarget = false;
    GetRectTransform(*back->gameObject()).Stretch();

    GameObject* selectObject = CreateUiObject("BtnSelect", &card);
    GetRectTransform(*selectObject).Place({0.5f, 0.f}, {0.f, 0.f}, SELECT_SIZE);
    auto* select = selectObject->AddComponent<UiButton>();
    select->cornerRadius = 16.f;
    select->SetColors(SELECT_NORMAL, SELECT_HOVER, SELECT_PRESSED, SELECT_NORMAL);
    select->onClick.Connect(this, [this] { Select(); });
    selectButton_ = select;
    // The name, icon, stock badge and equip label are children of the select button and are placed
    // within its area.
    Transform& s = selectObject->transform();

    // Two lines for the longer names; a short one sits in the middle.
    UiLabel* name = UiKit::CreateLabel(s, "Name", hasData_ ? data_.boosterName : std::string(EnumName(type_)),
                                       18.f, UiAlign::Center, UiKit::TEXT);
    name->upperCase = true;
    name->verticalOverflow = UiVerticalOverflow::Truncate;
    // The name box ends at 6 + 46 = 52, just above the icon at 54.
    GetRectTransform(*name->gameObject()).Place({0.5f, 0.f}, {0.f, 6.f}, {SIZE.x - 20.f, 46.f});
    textName_ = name;

    UiImage* icon = CreateUiObject("Icon", &s)->AddComponent<UiImage>();
    icon->picture = IconPath(type_);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    GetRectTransform(*icon->gameObject()).Place({0.5f, 0.f}, {0.f, ICON_TOP}, {ICON_SIZE, ICON_SIZE});
    icon_ = icon;

    UiPanel* badge = UiKit::CreatePanel(s, "Stock", BADGE, STOCK_BADGE / 2.f);
    badge->raycastTarget = false;
    // The badge is centred on the icon's right edge and ends 6 below the icon: 54 + 100 - 34 + 6 =
    // 126 for its top, 160 for its bottom.
    GetRectTransform(*badge->gameObject())
        .Place({0.5f, 0.f}, {ICON_SIZE / 2.f, ICON_TOP + ICON_SIZE - STOCK_BADGE + 6.f},
               {STOCK_BADGE + 18.f, STOCK_BADGE});
    UiLabel* stock = UiKit::CreateLabel(badge->gameObject()->transform(), "Count", "", 18.f);
    GetRectTransform(*stock->gameObject()).Stretch();
    textStock_ = stock;

    GameObject* equip = CreateUiObject("Equip", &s);
    GetRectTransform(*equip).Place({0.5f, 0.f}, {0.f, ICON_TOP + ICON_SIZE + 12.f}, EQUIP_SIZE);
    // Both pills fill the same place; Highlight shows one and hides the other.
    Pill(equip->transform(), "SprEquip", "EQUIP", EQUIP);
    Pill(equip->transform(), "SprUnequip", "UNEQUIP", UNEQUIP);
    equipLabel_ = equip;
    // Pill hands back its label, so the panels are fetched by name. The names must match those
    // given to Pill above.
    sprEquip_ = equip->transform().Find("SprEquip")->gameObject();
    sprUnequip_ = equip->transform().Find("SprUnequip")->gameObject();

    // A child of the card and not of the select button, so buying stays apart from selecting.
    UiButton* buy = UiKit::CreateButton(card, "BtnBuy", "", BUY, 22.f);
    GetRectTransform(*buy->gameObject()).Place({0.5f, 1.f}, {0.f, -12.f}, BUY_SIZE);
    buy->onClick.Connect(this, [this] { Buy(); });
    buyButton_ = buy;
    Transform& b = buy->gameObject()->transform();
    UiImage* coin = CreateUiObject("Coin", &b)->AddComponent<UiImage>();
    coin->picture = std::string(GameResourcesUtils::PATH_IMAGE_REWARD_ICON) + "coin";
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    GetRectTransform(*coin->gameObject()).Place({0.f, 0.5f}, {12.f, 0.f}, {30.f, 30.f});
    UiLabel* price = UiKit::CreateLabel(b, "Price", "", 24.f, UiAlign::Center);
    GetRectTransform(*price->gameObject()).Stretch(40.f, 2.f, 10.f, 2.f);
    textPrice_ = price;
}

// Also 0 while the booster record is not loaded, which keeps Select from choosing anything.
int32_t BoosterButton::Stock() const {
    return GameData::playerBoosters ? GameData::playerBoosters->GetQuantityHave(type_) : 0;
}

void BoosterButton::Load() {
    const int32_t count = Stock();
    if (type_ == BoosterType::Grenade) {
        // A grenade bought here goes to the grenade record: no stock of its own.
        if (UiLabel* stock = textStock_.Get()) {
            stock->SetText("");
            // The label's parent is the badge panel, so the whole badge disappears and not just
            // its number.
            stock->transform().parent()->gameObject()->SetActive(false);
        }
        if (GameObject* equip = equipLabel_.Get()) equip->SetActive(false);
    } else {
        if (UiLabel* stock = textStock_.Get()) {
            stock->SetNumber(count);
            stock->color = count > 0 ? Color::White() : StaticValue::colorNotEnoughMoney;
        }
        if (GameObject* equip = equipLabel_.Get()) equip->SetActive(count > 0);
        // A chosen booster that ran out is no longer chosen.
        auto& chosen = GameData::selectingBoosters;
        if (count <= 0 && chosen && IsChosen(type_)) {
            std::erase(*chosen, type_);
            (void)SaveRecord(*chosen);
        }
    }
    SetPriceTextColor();
    Highlight();
}

void BoosterButton::SetPriceTextColor() {
    UiLabel* price = textPrice_.Get();
    if (!price) return;
    price->SetNumber(data_.price);
    // A missing resources record counts as being unable to pay.
    const bool canPay = GameData::playerResources && GameData::playerResources->CanAffordCoin(data_.price);
    price->color = canPay ? Color::White() : StaticValue::colorNotEnoughMoney;
}

void BoosterButton::Highlight() {
    const bool chosen = IsChosen(type_);
    if (GameObject* frame = highlight_.Get()) frame->SetActive(chosen);
    if (GameObject* equip = sprEquip_.Get()) equip->SetActive(!chosen);
    if (GameObject* unequip = sprUnequip_.Get()) unequip->SetActive(chosen);
}

// Choosing needs stock, but the events below are posted on every click, also for the grenade and
// for an empty stock.
void BoosterButton::Select() {
    SoundManager::Instance().PlaySfxClick();
    auto& chosen = GameData::selectingBoosters;
    if (type_ != BoosterType::Grenade && chosen && Stock() > 0) {
        if (IsChosen(type_))
            std::erase(*chosen, type_);
        else
            chosen->push_back(type_);
        (void)SaveRecord(*chosen);
        // Stock and price have not changed, so a full Load is not needed.
        Highlight();
    }
    PostEvent(this, EventID::SelectBooster, data_);
    if (GameData::isShowingTutorial && type_ == BoosterType::CoinMagnet)
        PostEvent(this, EventID::SubStepSelectBooster);
}

void BoosterButton::Buy() {
    _PlayerResourcesData* resources = GameData::playerResources.get();
    // Not sold without a price from the table, nor without the coins.
    if (!hasData_ || !resources || !resources->CanAffordCoin(data_.price)) {
        SoundManager::Instance().PlaySfxClick();
        return;
    }
    if (type_ == BoosterType::Grenade) {
        // Receive needs the grenade table as well as the player's record, so both must be loaded.
        if (GameData::playerGrenades && GameData::staticGrenadeData)
            (void)GameData::playerGrenades->Receive(StaticValue::GRENADE_ID_F1, 1,
                                                    *GameData::staticGrenadeData);
        PostEvent(this, EventID::BuyGrenade);
    } else {
        if (GameData::playerBoosters) (void)GameData::playerBoosters->Receive(type_, 1);
        auto& chosen = GameData::selectingBoosters;
        // Keeps the type in the list once: a first purchase chooses it, a second only raises the
        // stock.
        if (chosen && !IsChosen(type_)) {
            chosen->push_back(type_);
            (void)SaveRecord(*chosen);
        }
        FirebaseAnalyticsHelper::LogEvent("N_BuyBooster", {EnumName(type_)});
    }
    // Must follow the stock change, since Load drops a chosen type that has none left. The price
    // is still coloured for the old balance here: with 150 coins and a price of 100 it stays white
    // until ConsumeCoin leaves 50 and its event recolours it.
    Load();
    (void)resources->ConsumeCoin(data_.price);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
    // Posted last, so listeners find the stock, the choice and the coins already updated.
    PostEvent(this, EventID::BuyBooster, type_);
    if (GameData::isShowingTutorial && type_ == BoosterType::CoinMagnet)
        PostEvent(this, EventID::SubStepBuyBooster);
}

}  // namespace zivad
