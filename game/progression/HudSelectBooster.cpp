/*
 * Builds the pre-stage booster screen in code and keeps it in step with the player's records.
 * Build lays out the widgets once, hidden panels included; Open then refills them from GameData
 * and the profile each time the screen is shown. While it is up, three events drive the updates:
 * selecting a booster, buying one and spending coins each refresh just the labels and markers they
 * affect. The chosen boosters live in the shared list GameData::selectingBoosters, which the
 * markers read and START filters, consumes from stock and saves. SetBuyAmmoInfo caches the gun id,
 * magazine size and refill price that BuyFullAmmo later charges, so it has to run before a refill
 * can work. START and HOME exclude each other through the screen's active state and isLeaving_.
 */
#include "game/progression/HudSelectBooster.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SceneFading.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/UiKit.h"
#include "game/core/popup/Popup.h"
#include "game/core/popup/RewardElement.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "game/profile/records/PlayerZivadData.h"

namespace zivad {

namespace {

constexpr float MARGIN = 50.f;
constexpr float TOP_BAND = 76.f;
constexpr float ROW_TOP = 100.f;
constexpr float CARD_STEP = BoosterButton::SIZE.x + 20.f;
constexpr float MIDDLE_TOP = ROW_TOP + BoosterButton::SIZE.y + 26.f;
constexpr float MIDDLE_HEIGHT = 214.f;
constexpr float AMMO_WIDTH = 420.f;
// What is left of the 1280-wide layout beside the ammo box: 1280 - 100 - 420 - 20 = 740.
constexpr float INFO_WIDTH = 1280.f - 2.f * MARGIN - AMMO_WIDTH - 20.f;
constexpr Vec2 CHIP_SIZE{210.f, 46.f};
constexpr Vec2 MARKER_SIZE{40.f, 40.f};
// Six slots of 46 (a 40 marker and a 6 gap) end 20 short of the info box's right edge: 740 - 20 -
// 276 = 444.
constexpr float MARKERS_LEFT = INFO_WIDTH - 20.f - HudSelectBooster::BOOSTER_COUNT * (MARKER_SIZE.x + 6.f);
constexpr float COIN_CHANGE_RISE = 34.f;
constexpr float COIN_CHANGE_SECONDS = 0.9f;
constexpr float HOME_FADE_RATE = 2.f;

constexpr Color BAND{0.04f, 0.05f, 0.07f, 0.85f};
constexpr Color SCREEN{0.07f, 0.08f, 0.11f, 0.97f};
constexpr Color BOX{0.12f, 0.14f, 0.19f, 1.f};

constexpr Color ToColor(Color32 c) {
    return Color::RGBA8(c.r, c.g, c.b, c.a);
}

// Null until a profile is loaded, so each caller picks its own fallback, such as no special gun or
// the F1 grenade.
UserProfile* Profile() {
    return ProfileManager::IsLoaded() ? &ProfileManager::Profile() : nullptr;
}

// Counts as no coins while the resources record is absent, which also turns the refill button off
// for any price above 0.
int32_t Coins() {
    return GameData::playerResources ? GameData::playerResources->coin : 0;
}

// A chip with a round icon and a right-aligned amount, as in the menu header.
UiLabel* CurrencyChip(Transform& parent, const std::string& name, RewardType kind, float x) {
    // A corner radius of half the height rounds the ends fully. The 38 by 38 icon below does the
    // same with 19 and becomes a circle.
    UiPanel* chip = UiKit::CreatePanel(parent, name, UiKit::PANEL, CHIP_SIZE.y / 2.f);
    chip->raycastTarget = false;
    GetRectTransform(*chip->gameObject()).Place({1.f, 0.f}, {x, 15.f}, CHIP_SIZE);
    Transform& c = chip->gameObject()->transform();
    UiPanel* icon = UiKit::CreatePanel(c, "Icon", RewardElement::IconColor(kind), 19.f);
    icon->raycastTarget = false;
    GetRectTransform(*icon->gameObject()).Place({0.f, 0.5f}, {4.f, 0.f}, {38.f, 38.f});
    // Only the first letter of the short name is shown; substr(0, 1) of an empty name is simply
    // empty.
    UiLabel* letter = UiKit::CreateLabel(icon->gameObject()->transform(), "Letter",
                                         std::string(RewardElement::ShortName(kind)).substr(0, 1), 22.f);
    GetRectTransform(*letter->gameObject()).Stretch();
    UiLabel* value = UiKit::CreateLabel(c, "Value", "0", 26.f, UiAlign::Right);
    // A very large amount is shortened with an ellipsis, so it does not run over the icon, which
    // ends at 42 while the text starts at 52.
    value->horizontalOverflow = UiHorizontalOverflow::Ellipsis;
    GetRectTransform(*value->gameObject()).Stretch(52.f, 4.f, 18.f, 4.f);
    return value;
}

UiPanel* Box(Transform& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    UiPanel* box = UiKit::CreatePanel(parent, name, BOX, 18.f);
    box->raycastTarget = false;
    GetRectTransform(*box->gameObject()).Place(anchor, position, size);
    return box;
}

// The slot is a place in the row, not a booster type: slot 0 is at x 444, slot 1 at 490 and slot 5
// at 674.
Vec2 MarkerPosition(int slot) {
    return {MARKERS_LEFT + static_cast<float>(slot) * (MARKER_SIZE.x + 6.f), 6.f};
}

// Does nothing when the label has not been built or is already gone.
void SetActive(const Ref<UiLabel>& label, bool active) {
    if (UiLabel* l = label.Get()) l->gameObject()->SetActive(active);
}

}  // namespace

Color HudSelectBooster::DifficultyColor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Normal:
            return colorDifficultyNormal;
        case Difficulty::Hard:
            return colorDifficultyHard;
        case Difficulty::Crazy:
            return colorDifficultyCrazy;
    }
    // Reached only by a value outside the three enumerators. Keeping it out of the switch, instead
    // of using a default case, lets the compiler warn when a new difficulty is not handled.
    return colorDifficultyNormal;
}

HudSelectBooster* HudSelectBooster::Create(Transform* parent, UiLayer layer, int sortOrder) {
    return UiKit::CreateModalPanel<HudSelectBooster>("HudSelectBooster", parent, layer, sortOrder);
}

// Each handler is registered with this component as its owner and forwards to a public method, so
// the same update can also be called directly.
void HudSelectBooster::Awake() {
    RegisterListener<StaticBoosterData>(
        this, EventID::SelectBooster,
        [this](Component*, const StaticBoosterData& data) { OnSelectBooster(data); });
    RegisterListener<int32_t>(this, EventID::ConsumeCoin,
                              [this](Component*, const int32_t& amount) { OnConsumeCoin(amount); });
    RegisterListener<BoosterType>(this, EventID::BuyBooster,
                                  [this](Component*, const BoosterType& type) { OnBuyBooster(type); });
}

void HudSelectBooster::Build() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    canvas_ = canvas;
    Transform& root = transform();
    GetRectTransform(*UiKit::CreatePanel(root, "Background", SCREEN)->gameObject()).Stretch();
    BuildTop(root);

    // Cards are centred as a row: with six of them i - 2.5 runs from -2.5 to 2.5 steps, so the
    // middle of the screen falls between the third and fourth card. Index i means the same type in
    // BOOSTER_ORDER, boosterButtons_ and selectedBoosters_; boosterButton and selectedMarker rely
    // on that.
    for (size_t i = 0; i < BOOSTER_ORDER.size(); ++i) {
        BoosterButton* card = BoosterButton::Create(root, BOOSTER_ORDER[i]);
        const float x = (static_cast<float>(i) - (BOOSTER_COUNT - 1) / 2.f) * CARD_STEP;
        GetRectTransform(*card->gameObject()).Place({0.5f, 0.f}, {x, ROW_TOP}, BoosterButton::SIZE);
        boosterButtons_[i] = card;
    }

    // The order matters here: BuildDescription looks up the "Info" box that BuildPlayerLine
    // creates, and returns without building its labels if the box is not there.
    BuildPlayerLine(root);
    BuildDescription(root);
    BuildAmmoBox(root);

    UiButton* home = UiKit::CreateButton(root, "BtnHome", "HOME", UiKit::NEUTRAL, 30.f);
    GetRectTransform(*home->gameObject()).Place({0.f, 1.f}, {MARGIN, -22.f}, {220.f, 72.f});
    home->onClick.Connect(this, [this] {
        SoundManager::Instance().PlaySfxClick();
        Home();
    });
    homeButton_ = home;
    UiButton* start = UiKit::CreateButton(root, "BtnStart", "START", UiKit::ACCENT, 36.f);
    GetRectTransform(*start->gameObject()).Place({1.f, 1.f}, {-MARGIN, -18.f}, {320.f, 80.f});
    start->onClick.Connect(this, [this] { ClosePowerUpAndStartGame(); });
    startButton_ = start;

    // Without a canvas the buttons still work, but there is no default focus and no back action.
    if (canvas) {
        canvas->SetDefaultFocus(start);
        // Back on this screen is the HOME button.
        canvas->onCancel.Connect(this, [this] {
            SoundManager::Instance().PlaySfxClick();
            Home();
        });
    }
}

void HudSelectBooster::BuildTop(Transform& root) {
    UiPanel* band = UiKit::CreatePanel(root, "Band", BAND);
    band->raycastTarget = false;
    GetRectTransform(*band->gameObject()).Place({0.5f, 0.f}, {0.f, 0.f}, {1280.f, TOP_BAND});

    UiLabel* title = UiKit::CreateLabel(root, "Title", "BOOSTERS", 38.f, UiAlign::Left, UiKit::TITLE);
    GetRectTransform(*title->gameObject()).Place({0.f, 0.f}, {MARGIN, 14.f}, {320.f, 48.f});

    UiLabel* stage = UiKit::CreateLabel(root, "Stage", "", 30.f, UiAlign::Center);
    // Shifted 60 left of centre to sit between its neighbours: the title ends at 370 and the coin
    // chip starts at 794, while this label covers 430 to 730.
    GetRectTransform(*stage->gameObject()).Place({0.5f, 0.f}, {-60.f, 10.f}, {300.f, 34.f});
    textStage_ = stage;
    UiLabel* difficulty = UiKit::CreateLabel(root, "Difficulty", "", 22.f, UiAlign::Center);
    difficulty->upperCase = true;
    GetRectTransform(*difficulty->gameObject()).Place({0.5f, 0.f}, {-60.f, 44.f}, {300.f, 26.f});
    textDifficulty_ = difficulty;

    textGem_ = CurrencyChip(root, "ChipGem", RewardType::Gem, -MARGIN);
    textCoin_ = CurrencyChip(root, "ChipCoin", RewardType::Coin, -MARGIN - CHIP_SIZE.x - 16.f);
    // The amount just spent floats up from under the coins and fades.
    UiLabel* change =
        UiKit::CreateLabel(root, "CoinChange", "", 24.f, UiAlign::Right, StaticValue::colorNotEnoughMoney);
    // Lines up with the digits of the coin chip: the chip's right edge is at -276 and its value is
    // inset by 18 more, giving -294.
    GetRectTransform(*change->gameObject())
        .Place({1.f, 0.f}, {-MARGIN - CHIP_SIZE.x - 34.f, 62.f}, {CHIP_SIZE.x, 30.f});
    change->gameObject()->SetActive(false);
    // The resting place of the floating amount. OnConsumeCoin puts the label back here before each
    // run, since the animation leaves it 34 higher.
    coinChangeHome_ = change->transform().localPosition();
    textCoinChange_ = change;
}

void HudSelectBooster::BuildPlayerLine(Transform& root) {
    UiPanel* info = Box(root, "Info", {0.f, 0.f}, {MARGIN, MIDDLE_TOP}, {INFO_WIDTH, MIDDLE_HEIGHT});
    Transform& line = info->gameObject()->transform();

    UiLabel* soldier = UiKit::CreateLabel(line, "Soldier", "SOLDIER", 18.f, UiAlign::Left, UiKit::TEXT_DIM);
    GetRectTransform(*soldier->gameObject()).Place({0.f, 0.f}, {24.f, 14.f}, {100.f, 24.f});
    UiLabel* level = UiKit::CreateLabel(line, "Level", "", 24.f, UiAlign::Left);
    GetRectTransform(*level->gameObject()).Place({0.f, 0.f}, {112.f, 12.f}, {110.f, 28.f});
    textLevel_ = level;

    UiImage* grenade = CreateUiObject("GrenadeIcon", &line)->AddComponent<UiImage>();
    grenade->preserveAspect = true;
    grenade->raycastTarget = false;
    GetRectTransform(*grenade->gameObject()).Place({0.f, 0.f}, {226.f, 8.f}, {36.f, 36.f});
    imageGrenade_ = grenade;
    UiLabel* count = UiKit::CreateLabel(line, "Grenades", "", 24.f, UiAlign::Left);
    GetRectTransform(*count->gameObject()).Place({0.f, 0.f}, {268.f, 12.f}, {110.f, 28.f});
    textGrenade_ = count;

    // The chosen boosters, one marker per type, named by the type's number.
    UiLabel* chosen = UiKit::CreateLabel(line, "Chosen", "CHOSEN", 18.f, UiAlign::Right, UiKit::TEXT_DIM);
    GetRectTransform(*chosen->gameObject()).Place({0.f, 0.f}, {MARKERS_LEFT - 110.f, 14.f}, {100.f, 24.f});
    // A marker is made for each type in BOOSTER_ORDER, Grenade included, though RefreshMarkers
    // does not show that one. This keeps the array index equal to the card index. The position
    // given here is provisional, because RefreshMarkers moves a marker to the next free slot when
    // it shows it.
    for (size_t i = 0; i < BOOSTER_ORDER.size(); ++i) {
        const BoosterType type = BOOSTER_ORDER[i];
        GameObject* marker = CreateUiObject(std::to_string(static_cast<int32_t>(type)), &line);
        UiImage* image = marker->AddComponent<UiImage>();
        image->picture = BoosterButton::IconPath(type);
        image->preserveAspect = true;
        image->raycastTarget = false;
        GetRectTransform(*marker).Place({0.f, 0.f}, MarkerPosition(static_cast<int>(i)), MARKER_SIZE);
        marker->SetActive(false);
        selectedBoosters_[i] = marker;
    }
}

void HudSelectBooster::BuildDescription(Transform& root) {
    // The description shares the box with the player line: the line takes the top 54 units, the
    // rule separates them and the text goes below.
    Transform* info = root.Find("Info");
    if (!info) return;
    UiPanel* rule = UiKit::CreatePanel(*info, "Rule", Color(1.f, 1.f, 1.f, 0.08f));
    rule->raycastTarget = false;
    GetRectTransform(*rule->gameObject()).Place({0.5f, 0.f}, {0.f, 54.f}, {INFO_WIDTH - 40.f, 2.f});

    UiLabel* intro =
        UiKit::CreateLabel(*info, "Introduction", TEXT_INTRODUCTION, 24.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*intro->gameObject()).Stretch(30.f, 70.f, 30.f, 20.f);
    textIntroduction_ = intro;
    UiLabel* name = UiKit::CreateLabel(*info, "BoosterName", "", 28.f, UiAlign::Left, UiKit::TITLE);
    name->upperCase = true;
    GetRectTransform(*name->gameObject()).Place({0.f, 0.f}, {24.f, 70.f}, {INFO_WIDTH - 48.f, 36.f});
    textBoosterName_ = name;
    UiLabel* description = UiKit::CreateLabel(*info, "BoosterDescription", "", 22.f, UiAlign::TopLeft);
    description->verticalOverflow = UiVerticalOverflow::Truncate;
    GetRectTransform(*description->gameObject()).Place({0.f, 0.f}, {24.f, 114.f}, {INFO_WIDTH - 48.f, 84.f});
    textBoosterDescription_ = description;
    // The introduction and the name with its description occupy the same area, so one of the two
    // is hidden at any time. Open returns to the introduction and ShowDescription switches to the
    // other.
    SetActive(textBoosterName_, false);
    SetActive(textBoosterDescription_, false);
}

void HudSelectBooster::BuildAmmoBox(Transform& root) {
    UiPanel* box = Box(root, "Ammo", {1.f, 0.f}, {-MARGIN, MIDDLE_TOP}, {AMMO_WIDTH, MIDDLE_HEIGHT});
    Transform& b = box->gameObject()->transform();
    UiLabel* title = UiKit::CreateLabel(b, "Title", "SPECIAL GUN AMMO", 20.f, UiAlign::Left, UiKit::TEXT_DIM);
    GetRectTransform(*title->gameObject()).Place({0.f, 0.f}, {24.f, 14.f}, {AMMO_WIDTH - 48.f, 24.f});

    UiLabel* none =
        UiKit::CreateLabel(b, "NoSpecialGun", TEXT_NO_SPECIAL_GUN, 24.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*none->gameObject()).Stretch(20.f, 50.f, 20.f, 20.f);
    textNoSpecialGun_ = none;

    UiImage* gun = CreateUiObject("Gun", &b)->AddComponent<UiImage>();
    gun->preserveAspect = true;
    gun->raycastTarget = false;
    GetRectTransform(*gun->gameObject()).Place({0.f, 0.f}, {24.f, 48.f}, {190.f, 90.f});
    imageGun_ = gun;

    // The counts, price and refill button hang under one object, so SetBuyAmmoInfo can hide them
    // together. The gun picture stays outside it because its visibility also depends on whether an
    // image exists for the gun.
    GameObject* info = CreateUiObject("AmmoInfo", &b);
    GetRectTransform(*info).Stretch();
    Transform& i = info->transform();
    UiLabel* held = UiKit::CreateLabel(i, "Held", "0", 34.f, UiAlign::Right);
    GetRectTransform(*held->gameObject()).Place({0.f, 0.f}, {214.f, 66.f}, {86.f, 44.f});
    textAmmo_ = held;
    UiLabel* max = UiKit::CreateLabel(i, "Max", "0", 34.f, UiAlign::Left, UiKit::TEXT_DIM);
    // A long magazine size runs past the label's 90 units instead of being cut.
    max->horizontalOverflow = UiHorizontalOverflow::Overflow;
    GetRectTransform(*max->gameObject()).Place({0.f, 0.f}, {318.f, 66.f}, {90.f, 44.f});
    textMaxAmmo_ = max;
    UiLabel* slash = UiKit::CreateLabel(i, "Slash", "/", 34.f, UiAlign::Center, UiKit::TEXT_DIM);
    GetRectTransform(*slash->gameObject()).Place({0.f, 0.f}, {302.f, 66.f}, {14.f, 44.f});

    UiImage* coin = CreateUiObject("Coin", &i)->AddComponent<UiImage>();
    coin->picture = std::string(GameResourcesUtils::PATH_IMAGE_REWARD_ICON) + "coin";
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    GetRectTransform(*coin->gameObject()).Place({0.f, 1.f}, {24.f, -28.f}, {34.f, 34.f});
    UiLabel* cost = UiKit::CreateLabel(i, "Cost", "0", 28.f, UiAlign::Left);
    GetRectTransform(*cost->gameObject()).Place({0.f, 1.f}, {66.f, -26.f}, {150.f, 38.f});
    textAmmoCost_ = cost;
    UiButton* refill = UiKit::CreateButton(i, "BtnRefill", "REFILL", UiKit::CONFIRM, 24.f);
    GetRectTransform(*refill->gameObject()).Place({1.f, 1.f}, {-20.f, -18.f}, {160.f, 56.f});
    refill->onClick.Connect(this, [this] { BuyFullAmmo(); });
    buyAmmoButton_ = refill;
    ammoInfo_ = info;
}

// ---------------------------------------------------------------- open and close

bool HudSelectBooster::isOpen() const {
    // Reads the object's own active flag, the one Open and Close set. ClosePowerUpAndStartGame
    // uses it to ignore a repeated press.
    return gameObject()->activeSelf();
}

// Null for a type that has no card, such as None.
BoosterButton* HudSelectBooster::boosterButton(BoosterType type) const {
    for (size_t i = 0; i < BOOSTER_ORDER.size(); ++i)
        if (BOOSTER_ORDER[i] == type) return boosterButtons_[i].Get();
    return nullptr;
}

GameObject* HudSelectBooster::selectedMarker(BoosterType type) const {
    for (size_t i = 0; i < BOOSTER_ORDER.size(); ++i)
        if (BOOSTER_ORDER[i] == type) return selectedBoosters_[i].Get();
    return nullptr;
}

void HudSelectBooster::Open() {
    // HOME sets this flag and leaves the screen active, so a reopened screen would ignore both
    // START and HOME if it were not cleared.
    isLeaving_ = false;
    gameObject()->SetActive(true);
    // Stock may have changed since the cards were made (the last stage used some).
    for (const auto& card : boosterButtons_)
        if (BoosterButton* b = card.Get()) b->Load();
    if (UiSystem* ui = UiSystem::Find()) ui->Layout();
    RefreshCurrencies();

    const UserProfile* profile = Profile();
    const int32_t zivadId = profile ? profile->zivadId.Get() : 0;
    // Without the record the level reads 1. Without a profile the lookup uses id 0.
    const int32_t level = GameData::playerZivads ? GameData::playerZivads->GetZivadLevel(zivadId) : 1;
    if (UiLabel* l = textLevel_.Get()) l->SetText("Lv: " + std::to_string(level));
    RefreshGrenadeCount();
    SetBuyAmmoInfo();
    RefreshMarkers();
    SetActive(textIntroduction_, true);
    SetActive(textBoosterName_, false);
    SetActive(textBoosterDescription_, false);

    // Outside the campaign the stage labels are hidden and the tutorial check is skipped, so
    // currentStage is not read here.
    const bool campaign = GameData::mode == GameMode::Campaign;
    SetActive(textStage_, campaign);
    SetActive(textDifficulty_, campaign);
    if (campaign) {
        if (UiLabel* stage = textStage_.Get()) stage->SetText("STAGE " + GameData::currentStage.id);
        if (UiLabel* difficulty = textDifficulty_.Get()) {
            difficulty->SetText(std::string(EnumName(GameData::currentStage.difficulty)));
            difficulty->color = DifficultyColor(GameData::currentStage.difficulty);
        }
        // A missing profile counts as no special gun, whereas a missing tutorial record counts as
        // completed, so the tutorial is not started on absent data. The handler comes last, when
        // the widgets already hold their new contents.
        const bool noSpecialGun = !profile || profile->gunSpecialId.Get() == -1;
        const bool tutorialDone =
            !GameData::playerTutorials || GameData::playerTutorials->IsCompletedStep(TutorialType::Booster);
        if (!tutorialDone && noSpecialGun && tutorialHandler_) tutorialHandler_();
    }
}

void HudSelectBooster::Close() {
    gameObject()->SetActive(false);
}

void HudSelectBooster::ClosePowerUpAndStartGame() {
    // A second press while the stage starts must not take the boosters twice.
    if (!isOpen() || isLeaving_) return;
    // Closing before the stock is touched makes isOpen false for any press that arrives during the
    // steps below.
    Close();
    // A null list means no choice exists: nothing is consumed or saved, but the start sound and
    // the events below still follow.
    if (auto& chosen = GameData::selectingBoosters) {
        // Nothing is taken that is not in stock: such an entry is not chosen.
        std::erase_if(*chosen, [](BoosterType type) {
            // Grenade is dropped here and so is not consumed as a booster. Without a stock record
            // every entry is dropped, which is why the loop below can use playerBoosters without a
            // check of its own.
            return type == BoosterType::None || type == BoosterType::Grenade || !GameData::playerBoosters ||
                   GameData::playerBoosters->GetQuantityHave(type) <= 0;
        });
        for (BoosterType type : *chosen) (void)GameData::playerBoosters->Consume(type, 1);
        SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_START_MISSION);
        (void)SaveRecord(*chosen);
    } else {
        SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_START_MISSION);
    }
    // Posted after the stock and the saved choice are settled, so listeners that begin the stage
    // see the filtered list.
    PostEvent(this, EventID::SelectBoosterDone);
    // The booster tutorial step is completed only when the tutorial is showing on stage 1.1; an
    // ordinary start of that stage skips this block.
    if (GameData::isShowingTutorial && GameData::currentStage.id == STAGE_FIRST) {
        PostEvent(this, EventID::CompleteStep, TutorialType::Booster);
        FirebaseAnalyticsHelper::LogEventFirstDay("tutorial_letgo_click",
                                                  {FirebaseAnalyticsHelper::SecondsSinceStartup()});
        GameData::isInTutorial = true;
    }
}

void HudSelectBooster::Home() {
    if (isLeaving_) return;
    // Set before the handler or the fade runs, so a second press, the back action or START does
    // nothing while the screen is on its way out. The screen itself stays visible.
    isLeaving_ = true;
    if (homeHandler_) {
        homeHandler_();
        return;
    }
    // No stage HUD to go through: leave the way it would.
    Time::SetTimeScale(1.f);
    SoundManager::Instance().StopMusic();
    SceneFading::Instance().FadeOutAndLoadScene(StaticValue::SCENE_MENU, true, HOME_FADE_RATE);
}

// ---------------------------------------------------------------- what the cards tell

void HudSelectBooster::ShowDescription(const StaticBoosterData& data) {
    SetActive(textIntroduction_, false);
    SetActive(textBoosterName_, true);
    SetActive(textBoosterDescription_, true);
    if (UiLabel* name = textBoosterName_.Get()) name->SetText(data.boosterName);
    if (UiLabel* description = textBoosterDescription_.Get()) description->SetText(data.description);
}

// Markers are redrawn from GameData::selectingBoosters, not from the event's data, so the sender
// has to update that list before posting.
void HudSelectBooster::OnSelectBooster(const StaticBoosterData& data) {
    ShowDescription(data);
    RefreshMarkers();
}

void HudSelectBooster::OnBuyBooster(BoosterType type) {
    const UserProfile* profile = Profile();
    // The label counts the equipped grenade, so a purchase changes it only when that is the F1.
    // With another grenade equipped the label is left as it is.
    if (type == BoosterType::Grenade && profile && profile->grenadeId.Get() == StaticValue::GRENADE_ID_F1)
        RefreshGrenadeCount();
    if (GameData::staticBoosterData)
        if (const StaticBoosterData* data = GameData::staticBoosterData->GetData(type))
            ShowDescription(*data);
    RefreshMarkers();
}

void HudSelectBooster::OnConsumeCoin(int32_t amount) {
    // Balances and the refill button are brought up to date even when there is no amount to
    // animate.
    RefreshCurrencies();
    RefreshAmmoAffordance();
    UiLabel* change = textCoinChange_.Get();
    if (!change || amount <= 0) return;
    GameObject* object = change->gameObject();
    // Coins can be spent again within the 0.9 seconds of a running animation. Its tweens are
    // stopped first, then position and alpha are reset; otherwise the relative move would start
    // from mid-flight, and the old fade would go on dimming and finally hide the new amount.
    Tween::KillAll(object);
    object->transform().SetLocalPosition(coinChangeHome_);
    change->SetText("-" + FormatThousands(amount));
    change->color = change->color.WithAlpha(1.f);
    object->SetActive(true);
    // The callbacks outlive this call, so they hold a Ref and test it on each use in case the
    // label is destroyed during the fade.
    Ref<UiLabel> label = change;
    // The rise is negative because y grows downwards in this layout. Both tweens run in real time
    // and last equally long, so the label is hidden as the move ends.
    Tween::MoveLocal(object, {0.f, -COIN_CHANGE_RISE}, COIN_CHANGE_SECONDS).SetRelative().SetRealtime();
    Tween::Fade(
        object, [label] { return label ? label->color.a : 0.f; },
        [label](float a) {
            if (label) label->color = label->color.WithAlpha(a);
        },
        0.f, COIN_CHANGE_SECONDS)
        .SetRealtime()
        .OnComplete([label] {
            if (label) label->gameObject()->SetActive(false);
        });
}

void HudSelectBooster::RefreshCurrencies() {
    if (UiLabel* coin = textCoin_.Get()) coin->SetNumber(Coins());
    if (UiLabel* gem = textGem_.Get())
        gem->SetNumber(GameData::playerResources ? GameData::playerResources->gem : 0);
}

void HudSelectBooster::RefreshGrenadeCount() {
    const UserProfile* profile = Profile();
    // Falls back to the F1 when no profile is loaded, so the icon path is still built from a
    // grenade id.
    const int32_t id = profile ? profile->grenadeId.Get() : StaticValue::GRENADE_ID_F1;
    const int32_t count = GameData::playerGrenades ? GameData::playerGrenades->GetQuantityHave(id) : 0;
    if (UiLabel* label = textGrenade_.Get()) label->SetText("x" + FormatThousands(count));
    if (UiImage* icon = imageGrenade_.Get())
        icon->picture = StaticValue::PATH_IMAGE_GRENADE + std::to_string(id);
}

void HudSelectBooster::RefreshMarkers() {
    for (const auto& marker : selectedBoosters_)
        if (GameObject* m = marker.Get()) m->SetActive(false);
    // Side by side in the order they were chosen.
    int slot = 0;
    if (const auto& chosen = GameData::selectingBoosters)
        for (BoosterType type : *chosen) {
            // Hiding the whole set first lets activeSelf mean "already placed in this pass", so a
            // type listed twice takes one slot. The slot advances only for a marker that is shown,
            // which leaves no gaps: with Speed then Hp chosen, Speed stands at x 444 and Hp at
            // 490.
            GameObject* marker = type == BoosterType::Grenade ? nullptr : selectedMarker(type);
            if (!marker || marker->activeSelf()) continue;
            GetRectTransform(*marker).SetAnchoredPosition(MarkerPosition(slot++));
            marker->SetActive(true);
        }
}

// ---------------------------------------------------------------- ammunition

void HudSelectBooster::SetBuyAmmoInfo() {
    const UserProfile* profile = Profile();
    const int32_t id = profile ? profile->gunSpecialId.Get() : -1;
    const StaticGunData* gun =
        (id >= 0 && GameData::staticGunData) ? GameData::staticGunData->GetData(id) : nullptr;
    // The gun must exist in the static table and also be in the player's record. Stats are
    // requested only then, so past the failure branch below both gun and playerGuns are known to
    // be non-null.
    const bool owned = gun && GameData::playerGuns && GameData::playerGuns->Find(id);
    const int32_t level = owned ? GameData::playerGuns->GetGunLevel(id) : 1;
    auto stats = owned ? GameResourcesUtils::GetGunStats(id, level)
                       : GameResourcesUtils::StatsRef<SO_GunStats>(MakeError("no special gun"));

    // Set to -1 when the stats fail, which makes RefreshAmmoAffordance and BuyFullAmmo return
    // early.
    specialGunId_ = stats ? id : -1;
    if (GameObject* info = ammoInfo_.Get()) info->SetActive(stats.ok());
    SetActive(textNoSpecialGun_, !stats);
    if (!stats) {
        // An equipped gun whose magazine cannot be read is not refilled blind.
        if (UiLabel* none = textNoSpecialGun_.Get())
            none->SetText(id < 0 ? TEXT_NO_SPECIAL_GUN : "AMMO NOT AVAILABLE");
        if (UiImage* image = imageGun_.Get()) image->gameObject()->SetActive(false);
        // Clears the figures of a gun shown earlier, so no old price remains to be read.
        maxAmmoCount_ = 0;
        costBuyFullAmmo_ = 0;
        return;
    }
    if (UiImage* image = imageGun_.Get()) {
        // The path is assigned either way, but the picture stays hidden when the gun has no image.
        const bool hasPicture = GameResourcesUtils::GetGunImage(id).ok();
        image->picture = StaticValue::PATH_IMAGE_GUN + std::to_string(id);
        image->gameObject()->SetActive(hasPicture);
    }
    const int32_t held = GameData::playerGuns->GetGunAmmo(id);
    maxAmmoCount_ = (*stats)->ammo;
    // Holding more than the magazine size counts as nothing missing, not as a negative refill.
    const int64_t missing = std::max<int64_t>(0, int64_t{maxAmmoCount_} - held);
    // With 120 rounds in a magazine, 45 held and a price of 10, 75 are missing and the refill
    // costs 750. The product is taken in 64 bits and capped at the int32_t maximum: 1,000 rounds
    // at 3,000,000 would otherwise overflow. A negative price counts as 0.
    costBuyFullAmmo_ = static_cast<int32_t>(
        std::min<int64_t>(missing * std::max(gun->ammoPrice, 0), std::numeric_limits<int32_t>::max()));
    if (UiLabel* max = textMaxAmmo_.Get()) max->SetNumber(maxAmmoCount_);
    if (UiLabel* ammo = textAmmo_.Get()) {
        ammo->SetNumber(held);
        ammo->color = missing >= 1 ? ToColor(StaticValue::color32NotEnoughMoney) : colorFullAmmo;
    }
    RefreshAmmoAffordance();
}

void HudSelectBooster::RefreshAmmoAffordance() {
    if (specialGunId_ < 0) return;
    // A cost of 0 is affordable with an empty purse, so the button stays on for a full gun and
    // pressing it can show the max ammo message.
    const bool canPay = Coins() >= costBuyFullAmmo_;
    if (UiLabel* cost = textAmmoCost_.Get()) {
        cost->SetNumber(costBuyFullAmmo_);
        cost->color = canPay ? Color::White() : StaticValue::colorNotEnoughMoney;
    }
    if (UiButton* refill = buyAmmoButton_.Get()) UiKit::SetButtonEnabled(*refill, canPay);
}

void HudSelectBooster::BuyFullAmmo() {
    // Works from the gun id, magazine size and price cached by the last SetBuyAmmoInfo; after
    // equipping another gun that method must run again first.
    if (specialGunId_ < 0 || !GameData::playerGuns || !GameData::playerResources) return;
    if (costBuyFullAmmo_ <= 0) {
        Popup::Instance().ShowToastMessage(TEXT_MAX_AMMO);
        return;
    }
    // The button is off while coins are short, but a refill must never be
    // had for less than its price.
    if (!GameData::playerResources->CanAffordCoin(costBuyFullAmmo_)) {
        SoundManager::Instance().PlaySfxClick();
        return;
    }
    (void)GameData::playerResources->ConsumeCoin(costBuyFullAmmo_);
    SoundManager::Instance().PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
    (void)GameData::playerGuns->SetGunAmmo(specialGunId_, maxAmmoCount_);
    if (UiLabel* ammo = textAmmo_.Get()) {
        // The count is set to the full magazine, not added to, matching the price, which covered
        // just the missing rounds.
        ammo->SetNumber(maxAmmoCount_);
        ammo->color = colorFullAmmo;
    }
    // With nothing left to pay, another press ends at the toast above instead of charging again.
    // The price label and button are then redrawn from the zero cost.
    costBuyFullAmmo_ = 0;
    RefreshAmmoAffordance();
    PostEvent(this, EventID::BuyAmmo);
}

}  // namespace zivad
