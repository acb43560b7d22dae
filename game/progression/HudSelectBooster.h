#pragma once
// The booster selection screen that opens before a stage: six booster cards
// to buy and choose, the player's soldier level and grenades, the special
// gun's ammunition box with its refill, the stage and its difficulty, and
// the START and HOME buttons. START takes one of each chosen booster from
// the stock, saves the choice and posts SelectBoosterDone, which starts play.
//
// HOME leaves through the stage HUD: it calls the home handler the HUD sets
// (SetHomeHandler), which goes back to the main menu its own way. With no
// handler set the screen fades to the main menu itself.
#include <array>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/core/GameEnums.h"
#include "game/data/StaticBoosterData.h"
#include "game/progression/BoosterButton.h"

namespace zivad {

class HudSelectBooster : public Component {
public:
    using Handler = std::function<void()>;

    static constexpr int BOOSTER_COUNT = 6;
    // In the order the cards stand.
    static constexpr std::array<BoosterType, BOOSTER_COUNT> BOOSTER_ORDER{
        BoosterType::Hp,         BoosterType::Grenade, BoosterType::Damage,
        BoosterType::CoinMagnet, BoosterType::Speed,   BoosterType::Critical};
    static constexpr const char* TEXT_INTRODUCTION =
        "Boosters last one stage. Tap a booster to choose it, buy more with coins.";
    static constexpr const char* TEXT_NO_SPECIAL_GUN = "NO SPECIAL GUN EQUIPPED";
    static constexpr const char* TEXT_MAX_AMMO = "Gun has max ammo";
    static constexpr const char* STAGE_FIRST = "1.1";

    static constexpr Color colorFullAmmo{0.45f, 0.88f, 0.42f, 1.f};
    static constexpr Color colorDifficultyNormal{0.45f, 0.88f, 0.42f, 1.f};
    static constexpr Color colorDifficultyHard{1.f, 0.62f, 0.18f, 1.f};
    static constexpr Color colorDifficultyCrazy{0.96f, 0.24f, 0.26f, 1.f};
    static Color DifficultyColor(Difficulty difficulty);

    // The screen on a modal canvas of its own under parent (may be null),
    // hidden until Open.
    static HudSelectBooster* Create(Transform* parent, UiLayer layer = UiLayer::Menus, int sortOrder = 0);

    // Listens for SelectBooster, ConsumeCoin and BuyBooster.
    void Awake() override;
    // Builds the widgets (Create does).
    void Build();

    void Open();
    void Close();
    // The START button.
    void ClosePowerUpAndStartGame();
    // The HOME button: the home handler, else a fade to the main menu.
    void Home();
    void BuyFullAmmo();

    // The stage HUD's way back to the main menu.
    void SetHomeHandler(Handler handler) { homeHandler_ = std::move(handler); }
    // The stage scene's tutorial controller, started when the booster
    // tutorial is due (campaign, not completed, no special gun).
    void SetTutorialHandler(Handler handler) { tutorialHandler_ = std::move(handler); }

    void OnSelectBooster(const StaticBoosterData& data);
    void OnBuyBooster(BoosterType type);
    void OnConsumeCoin(int32_t amount);
    // The ammunition box for the equipped special gun.
    void SetBuyAmmoInfo();

    bool isOpen() const;
    int32_t costBuyFullAmmo() const { return costBuyFullAmmo_; }
    int32_t maxAmmoCount() const { return maxAmmoCount_; }

    BoosterButton* boosterButton(BoosterType type) const;
    // The marker of a booster type, named by its number; shown while chosen.
    GameObject* selectedMarker(BoosterType type) const;
    Canvas* canvas() const { return canvas_.Get(); }
    UiButton* startButton() const { return startButton_.Get(); }
    UiButton* homeButton() const { return homeButton_.Get(); }
    UiButton* buyAmmoButton() const { return buyAmmoButton_.Get(); }
    UiLabel* textCoin() const { return textCoin_.Get(); }
    UiLabel* textGem() const { return textGem_.Get(); }
    UiLabel* textCoinChange() const { return textCoinChange_.Get(); }
    UiLabel* textLevel() const { return textLevel_.Get(); }
    UiLabel* textGrenade() const { return textGrenade_.Get(); }
    UiLabel* textStage() const { return textStage_.Get(); }
    UiLabel* textDifficulty() const { return textDifficulty_.Get(); }
    UiLabel* textIntroduction() const { return textIntroduction_.Get(); }
    UiLabel* textBoosterName() const { return textBoosterName_.Get(); }
    UiLabel* textBoosterDescription() const { return textBoosterDescription_.Get(); }
    UiLabel* textNoSpecialGun() const { return textNoSpecialGun_.Get(); }
    UiImage* imageGun() const { return imageGun_.Get(); }
    UiLabel* textMaxAmmo() const { return textMaxAmmo_.Get(); }
    UiLabel* textAmmo() const { return textAmmo_.Get(); }
    UiLabel* textAmmoCost() const { return textAmmoCost_.Get(); }

private:
    void BuildTop(Transform& root);
    void BuildPlayerLine(Transform& root);
    void BuildDescription(Transform& root);
    void BuildAmmoBox(Transform& root);
    void RefreshCurrencies();
    void RefreshGrenadeCount();
    void RefreshMarkers();
    // The refill cost's colour and the refill button follow the coins.
    void RefreshAmmoAffordance();
    void ShowDescription(const StaticBoosterData& data);

    Ref<Canvas> canvas_;
    std::array<Ref<BoosterButton>, BOOSTER_COUNT> boosterButtons_;
    std::array<Ref<GameObject>, BOOSTER_COUNT> selectedBoosters_;
    Ref<UiButton> startButton_, homeButton_, buyAmmoButton_;
    Ref<UiLabel> textCoin_, textGem_, textCoinChange_, textLevel_, textGrenade_, textStage_, textDifficulty_;
    Ref<UiLabel> textIntroduction_, textBoosterName_, textBoosterDescription_;
    Ref<UiLabel> textNoSpecialGun_, textMaxAmmo_, textAmmo_, textAmmoCost_;
    Ref<UiImage> imageGun_, imageGrenade_;
    Ref<GameObject> ammoInfo_;
    Vec2 coinChangeHome_;

    int32_t costBuyFullAmmo_ = 0;
    int32_t maxAmmoCount_ = 0;
    int32_t specialGunId_ = -1;
    bool isLeaving_ = false;
    Handler homeHandler_, tutorialHandler_;
};

}  // namespace zivad
