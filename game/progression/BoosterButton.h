#pragma once
// One booster card of the selection screen before a stage: its icon, name,
// price and stock, a highlight and an equip label while it is chosen, a
// select button (choose or drop it for the next stage) and a buy button.
//
// The stock is the player's booster record; the choice is the chosen list
// (_PlayerSelectingBooster), saved on every change. The Grenade booster is
// bought as one F1 grenade and is never chosen.
#include "engine/core/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "game/core/GameEnums.h"
#include "game/data/StaticBoosterData.h"

namespace zivad {

class BoosterButton : public Component {
public:
    static constexpr Vec2 SIZE{180.f, 262.f};
    static constexpr const char* ICON_PREFIX = "Sprites/Reward Icon/reward_booster_";

    // Builds the card under parent for this booster type: its record from
    // the loaded booster table, listening for ConsumeCoin, then Load().
    static BoosterButton* Create(Transform& parent, BoosterType type);

    // The card's picture: the booster's reward icon; the Grenade booster,
    // which has none, shows the F1 grenade.
    static std::string IconPath(BoosterType type);

    // Whether the type is in the chosen list.
    static bool IsChosen(BoosterType type);

    // Redraws stock, price, highlight and equip label, and drops the type
    // from the chosen list when none is left in stock.
    void Load();
    // Click; with stock, chooses the type or drops it; then SelectBooster.
    void Select();
    // With enough coins: one more in stock (and chosen), or one F1 grenade,
    // paid for, with BuyBooster. Too few coins: only the click.
    void Buy();
    // The price in white, or in the not-enough colour when coins are short.
    void SetPriceTextColor();
    // The highlight and the unequip picture show exactly while chosen.
    void Highlight();

    BoosterType type() const { return type_; }
    const StaticBoosterData& data() const { return data_; }
    bool hasData() const { return hasData_; }

    UiButton* selectButton() const { return selectButton_.Get(); }
    UiButton* buyButton() const { return buyButton_.Get(); }
    UiLabel* textName() const { return textName_.Get(); }
    UiLabel* textPrice() const { return textPrice_.Get(); }
    UiLabel* textStock() const { return textStock_.Get(); }
    UiImage* icon() const { return icon_.Get(); }
    GameObject* highlight() const { return highlight_.Get(); }
    // The equip label and its two looks: sprEquip while not chosen,
    // sprUnequip while chosen.
    GameObject* equipLabel() const { return equipLabel_.Get(); }
    GameObject* sprEquip() const { return sprEquip_.Get(); }
    GameObject* sprUnequip() const { return sprUnequip_.Get(); }

private:
    void Build();
    int32_t Stock() const;

    BoosterType type_ = BoosterType::None;
    StaticBoosterData data_;
    bool hasData_ = false;

    Ref<UiButton> selectButton_, buyButton_;
    Ref<UiLabel> textName_, textPrice_, textStock_;
    Ref<UiImage> icon_;
    Ref<GameObject> highlight_, equipLabel_, sprEquip_, sprUnequip_;
};

}  // namespace zivad
