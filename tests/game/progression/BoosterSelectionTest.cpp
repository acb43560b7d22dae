// The booster selection screen before a stage: buying with and without the
// coins, the Grenade booster, choosing, the chosen list losing boosters that
// ran out, the start that takes the boosters and starts play, the special
// gun's refill, what the screen shows on opening, HOME, and keyboard focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/popup/Popup.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticGunData.h"
#include "game/data/StaticTables.h"
#include "game/menus/GameScenes.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerGrenadeData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "game/progression/HudSelectBooster.h"
#include "tests/game/profile/ProfileTestSupport.h"

namespace zivad::test {
namespace {

// The special gun used by the ammunition tests.
constexpr int32_t LASER = StaticValue::GUN_ID_LASER;

// One posted event with the payloads the screen sends.
struct Posted {
    // Each optional stays empty unless the event carried a payload of that kind, so an unexpected
    // payload also makes a comparison fail.
    EventID id;
    std::optional<int32_t> amount;
    std::optional<BoosterType> type;
    std::optional<TutorialType> step;
    // Lets whole lists of events be compared at once, which checks their order and payloads
    // together.
    bool operator==(const Posted&) const = default;
};

// Fixture for the booster screen. SetUp opens a profile, loads the tables and player records, and
// registers a spy that notes nine kinds of event in posted. The screen itself is not made here:
// tests first set coins, stock and the chosen list, then call OpenScreen, because opening reads
// those records. They act through clicks or direct calls and check the records, the encrypted
// store, the widgets and the events.
class BoosterScreenTest : public GameTest {
protected:
    void SetUp() override {
        OpenProfile();
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        SoundManager::Instance();
        Popup::Instance();
        GameData::mode = GameMode::Campaign;
        // The opening tests expect these as "STAGE 2.3" and "HARD". Not being 1.1, the stage also
        // keeps the tutorial's CompleteStep event out of the other tests.
        GameData::currentStage = {"2.3", Difficulty::Hard};
        spy = GameObject::Create("Spy");
        for (EventID id : {EventID::SelectBooster, EventID::ConsumeCoin, EventID::BuyBooster,
                           EventID::BuyGrenade, EventID::BuyAmmo, EventID::SelectBoosterDone,
                           EventID::CompleteStep, EventID::SubStepSelectBooster, EventID::SubStepBuyBooster})
            EventDispatcher::Instance().RegisterListener(id, spy,
                                                         [this, id](Component*, const EventParam& p) {
                                                             Posted e{id, {}, {}, {}};
                                                             // As returns null when the payload is of another
                                                             // type, so the four checks can be tried one after
                                                             // another on any event.
                                                             if (const auto* amount = p.As<int32_t>())
                                                                 e.amount = *amount;
                                                             if (const auto* type = p.As<BoosterType>())
                                                                 e.type = *type;
                                                             // Some events carry the booster's whole static
                                                             // record. Its type is kept, so they compare in the
                                                             // same way as events that carry the type alone.
                                                             if (const auto* data = p.As<StaticBoosterData>())
                                                                 e.type = data->type;
                                                             if (const auto* step = p.As<TutorialType>())
                                                                 e.step = *step;
                                                             posted.push_back(e);
                                                         });
    }

    // The screen made and opened after the test set the records up.
    HudSelectBooster* OpenScreen() {
        hud = HudSelectBooster::Create(nullptr);
        hud->Open();
        Frames(1);
        return hud;
    }

    // Sets the balance in memory and saves it, without posting an event or redrawing an open
    // screen.
    void SetCoins(int32_t coins) {
        GameData::playerResources->coin = coins;
        ASSERT_TRUE(SaveRecord(*GameData::playerResources));
    }
    int32_t Coins() const { return GameData::playerResources->coin; }
    int32_t Stock(BoosterType type) const { return GameData::playerBoosters->GetQuantityHave(type); }
    // Empties the stock first and then adds the count, so the result is exact whatever the player
    // held; a count of 0 leaves none.
    void SetStock(BoosterType type, int32_t count) {
        (void)GameData::playerBoosters->Consume(type, Stock(type));
        ASSERT_TRUE(GameData::playerBoosters->Receive(type, count));
    }
    // Assigns through the base vector, which replaces the entries in memory and saves nothing.
    // Tests rely on that to see which later step does the saving.
    void Choose(std::vector<BoosterType> list) {
        static_cast<std::vector<BoosterType>&>(*GameData::selectingBoosters) = std::move(list);
    }
    std::vector<BoosterType> Chosen() const { return *GameData::selectingBoosters; }
    // Reads the list from the encrypted store, so it shows what was saved and not what memory
    // holds. The text is a list of type numbers, with Hp as 0, Damage as 2 and Speed as 4.
    std::optional<std::string> StoredChosen() const {
        return StoredText(*settings, "player_selecting_booster");
    }
    int32_t Price(BoosterType type) const { return GameData::staticBoosterData->GetData(type)->price; }
    BoosterButton* Card(BoosterType type) const { return hud->boosterButton(type); }
    // A widget under a hidden parent counts as hidden, and so does a null pointer.
    static bool Shown(GameObject* object) { return object && object->activeInHierarchy(); }
    static bool Shown(UiWidget* widget) { return widget && Shown(widget->gameObject()); }
    // Compares with a small tolerance, because colours are floats, and ignores alpha.
    static bool SameColor(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
    }
    std::vector<EventID> PostedIds() const {
        std::vector<EventID> ids;
        for (const Posted& e : posted) ids.push_back(e.id);
        return ids;
    }

    // The Laser equipped at level 1 holding this much ammunition.
    void EquipLaser(int32_t ammo) {
        // The gun has to be in the record before its ammunition can be set. Equipping it is a
        // separate step, the id held in the profile.
        ASSERT_TRUE(GameData::playerGuns->ReceiveNewGun(LASER));
        ASSERT_TRUE(GameData::playerGuns->SetGunAmmo(LASER, ammo));
        ASSERT_TRUE(ProfileManager::Profile().gunSpecialId.Set(LASER));
    }
    // The magazine size depends on the gun's level; level 1 matches what EquipLaser hands out.
    int32_t LaserMagazine() const { return (*GameResourcesUtils::GetGunStats(LASER, 1))->ammo; }
    int32_t LaserAmmoPrice() const { return GameData::staticGunData->GetData(LASER)->ammoPrice; }

    GameObject* spy = nullptr;
    HudSelectBooster* hud = nullptr;
    std::vector<Posted> posted;
};

// ---------------------------------------------------------------- buying

TEST_F(BoosterScreenTest, BuyingWithTooFewCoinsOnlyClicks) {
    // One coin below the price is the nearest balance that must still be refused.
    SetCoins(Price(BoosterType::Damage) - 1);
    OpenScreen();
    const int32_t grenades = GameData::playerGrenades->GetQuantityHave(StaticValue::GRENADE_ID_F1);
    // The whole record as text, so a change to any booster's stock would show and not just to the
    // ones clicked.
    const std::string boostersBefore = RecordToText(*GameData::playerBoosters);
    EXPECT_TRUE(SameColor(Card(BoosterType::Damage)->textPrice()->color, StaticValue::colorNotEnoughMoney));

    for (BoosterType type : {BoosterType::Damage, BoosterType::Grenade, BoosterType::Critical}) {
        // Damage costs one coin more than the balance, so at least that card gets past this check
        // and is clicked.
        if (Price(type) <= Coins()) continue;  // the cheaper ones are affordable
        ASSERT_TRUE(Click(Card(type)->buyButton())) << EnumName(type);
        // The plain click sound, where a purchase would play the success sound.
        EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    }
    EXPECT_EQ(Coins(), Price(BoosterType::Damage) - 1);
    EXPECT_EQ(RecordToText(*GameData::playerBoosters), boostersBefore);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(StaticValue::GRENADE_ID_F1), grenades);
    EXPECT_TRUE(Chosen().empty());
    EXPECT_TRUE(posted.empty()) << "no event, no toast";
    EXPECT_FALSE(Popup::Instance().IsShowingToast());
}

TEST_F(BoosterScreenTest, BuyingAppendsToTheChosenListAndPaysWithTheEvents) {
    // Held and chosen already: the bought one goes after it.
    Choose({BoosterType::Hp});
    const int32_t price = Price(BoosterType::Speed);
    // With a price p the balance is 2p - 1: the first purchase leaves p - 1, which is one coin
    // short of another.
    SetCoins(price + Price(BoosterType::Speed) - 1);  // one, then one coin short of a second
    OpenScreen();
    // Speed must start without stock, or the hidden equip label and the later count of 1 would
    // prove nothing.
    ASSERT_EQ(Stock(BoosterType::Speed), 0);
    EXPECT_FALSE(Shown(Card(BoosterType::Speed)->equipLabel())) << "nothing to equip without stock";

    ASSERT_TRUE(Click(Card(BoosterType::Speed)->buyButton()));
    EXPECT_EQ(Stock(BoosterType::Speed), 1);
    // Buying also chooses the booster, so it needs no second press to be used.
    EXPECT_EQ(Chosen(), (std::vector<BoosterType>{BoosterType::Hp, BoosterType::Speed}));
    EXPECT_EQ(StoredChosen(), "[0,4]") << "the choice is saved";
    EXPECT_EQ(Coins(), price - 1);
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
    // The payment is announced before the purchase, with the price as its amount.
    EXPECT_EQ(posted, (std::vector<Posted>{{EventID::ConsumeCoin, price, {}, {}},
                                           {EventID::BuyBooster, {}, BoosterType::Speed, {}}}));

    BoosterButton* card = Card(BoosterType::Speed);
    EXPECT_EQ(card->textStock()->text(), "1");
    EXPECT_TRUE(Shown(card->highlight()));
    EXPECT_TRUE(Shown(card->sprUnequip()));
    EXPECT_FALSE(Shown(card->sprEquip()));
    EXPECT_TRUE(Shown(hud->selectedMarker(BoosterType::Speed)));
    EXPECT_EQ(hud->selectedMarker(BoosterType::Speed)->name(), "4")
        << "markers are named by the type's number";
    // Buying describes the booster just as selecting it does, and the introduction makes way for
    // the description.
    EXPECT_EQ(hud->textBoosterName()->text(),
              GameData::staticBoosterData->GetData(BoosterType::Speed)->boosterName);
    EXPECT_FALSE(Shown(hud->textIntroduction()));
    EXPECT_EQ(hud->textCoin()->text(), std::to_string(price - 1));
    EXPECT_TRUE(Shown(hud->textCoinChange()));
    EXPECT_EQ(hud->textCoinChange()->text(), "-" + std::to_string(price));
    // Every card redraws its price against the new balance.
    EXPECT_TRUE(SameColor(Card(BoosterType::Speed)->textPrice()->color, StaticValue::colorNotEnoughMoney));
    // The p - 1 coins left still cover the grenade, so its price stays white while the Speed price
    // changes colour.
    EXPECT_TRUE(SameColor(Card(BoosterType::Grenade)->textPrice()->color, Color::White()));

    // Bought again while chosen: more stock, still listed once.
    SetCoins(price);
    // The card was last drawn as too expensive, yet the purchase goes through: the balance is
    // checked at the moment of the click.
    ASSERT_TRUE(Click(Card(BoosterType::Speed)->buyButton()));
    EXPECT_EQ(Stock(BoosterType::Speed), 2);
    EXPECT_EQ(Coins(), 0) << "a balance equal to the price is enough";
    EXPECT_EQ(Chosen(), (std::vector<BoosterType>{BoosterType::Hp, BoosterType::Speed}));
}

// equipped is the grenade the player carries into the stage; countChanges tells whether the
// grenade count on the screen moves when the Grenade booster is bought.
struct GrenadeCase {
    const char* name;
    int32_t equipped;
    bool countChanges;
};

class GrenadeBooster : public BoosterScreenTest, public ::testing::WithParamInterface<GrenadeCase> {};

TEST_P(GrenadeBooster, IsBoughtAsGrenade500AndNeverChosen) {
    const GrenadeCase& c = GetParam();
    // The player holds two of the other grenade, so equipping it is meaningful and its count
    // differs in origin from that of the F1.
    ASSERT_TRUE(GameData::playerGrenades->Receive(StaticValue::GRENADE_ID_TET_HOLIDAY, 2,
                                                  *GameData::staticGrenadeData));
    ASSERT_TRUE(ProfileManager::Profile().grenadeId.Set(c.equipped));
    SetCoins(5000);
    OpenScreen();
    const int32_t f1 = GameData::playerGrenades->GetQuantityHave(StaticValue::GRENADE_ID_F1);
    const std::string shownBefore = hud->textGrenade()->text();
    // The screen shows the count of the equipped grenade, which need not be the one being bought.
    EXPECT_EQ(shownBefore, "x" + std::to_string(GameData::playerGrenades->GetQuantityHave(c.equipped)));
    BoosterButton* card = Card(BoosterType::Grenade);
    EXPECT_FALSE(Shown(card->textStock())) << "no stock of its own";
    EXPECT_FALSE(Shown(card->equipLabel()));

    ASSERT_TRUE(Click(card->buyButton()));
    // The purchase goes to the grenade record as one more F1, whichever grenade is equipped.
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(StaticValue::GRENADE_ID_F1), f1 + 1);
    EXPECT_EQ(Stock(BoosterType::Grenade), 0) << "not a booster in stock";
    EXPECT_TRUE(Chosen().empty());
    EXPECT_EQ(Coins(), 5000 - Price(BoosterType::Grenade));
    // Unlike other boosters, the grenade is announced first, ahead of the payment.
    EXPECT_EQ(PostedIds(),
              (std::vector<EventID>{EventID::BuyGrenade, EventID::ConsumeCoin, EventID::BuyBooster}));
    // With the other grenade equipped the bought F1 is not the one displayed, so the text stays
    // the same.
    EXPECT_EQ(hud->textGrenade()->text() != shownBefore, c.countChanges);
    if (c.countChanges) {
        EXPECT_EQ(hud->textGrenade()->text(), "x" + std::to_string(f1 + 1));
    }

    // Drops the purchase events so that the comparison below covers the select press alone.
    posted.clear();
    ASSERT_TRUE(Click(card->selectButton()));
    EXPECT_TRUE(Chosen().empty()) << "never chosen, even with grenades held";
    EXPECT_FALSE(Shown(card->highlight()));
    // The press still posts its event, because selecting describes the booster even when it cannot
    // be chosen.
    EXPECT_EQ(posted, (std::vector<Posted>{{EventID::SelectBooster, {}, BoosterType::Grenade, {}}}));
}

INSTANTIATE_TEST_SUITE_P(Equipped, GrenadeBooster,
                         ::testing::Values(GrenadeCase{"F1", StaticValue::GRENADE_ID_F1, true},
                                           GrenadeCase{"Other", StaticValue::GRENADE_ID_TET_HOLIDAY, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- choosing

TEST_F(BoosterScreenTest, ChoosingTogglesOnlyWithStockAndAlwaysDescribes) {
    SetStock(BoosterType::Hp, 1);
    // Stock is set to none explicitly, so the press further down has nothing it could choose.
    SetStock(BoosterType::Critical, 0);
    OpenScreen();
    BoosterButton* hp = Card(BoosterType::Hp);

    ASSERT_TRUE(Click(hp->selectButton()));
    EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    EXPECT_EQ(Chosen(), std::vector<BoosterType>{BoosterType::Hp});
    EXPECT_TRUE(Shown(hp->highlight()));
    EXPECT_TRUE(Shown(hud->selectedMarker(BoosterType::Hp)));
    ASSERT_TRUE(Click(hp->selectButton()));
    EXPECT_TRUE(Chosen().empty()) << "a second press drops it";
    EXPECT_FALSE(Shown(hp->highlight()));
    EXPECT_TRUE(Shown(hp->sprEquip()));
    EXPECT_FALSE(Shown(hud->selectedMarker(BoosterType::Hp)));
    // Dropping a choice is saved too, which leaves an empty list in the store.
    EXPECT_EQ(StoredChosen(), "[]");

    ASSERT_TRUE(Click(Card(BoosterType::Critical)->selectButton()));
    EXPECT_TRUE(Chosen().empty()) << "nothing to choose without stock";
    EXPECT_EQ(hud->textBoosterDescription()->text(),
              GameData::staticBoosterData->GetData(BoosterType::Critical)->description);
    // Three presses give three events: choosing, dropping, and the one without stock that changed
    // nothing.
    EXPECT_EQ(PostedIds(), std::vector<EventID>(3, EventID::SelectBooster));
    EXPECT_EQ(posted.back().type, BoosterType::Critical);
}

TEST_F(BoosterScreenTest, TheTutorialHearsTheCoinMagnetBeingChosenAndBought) {
    // The sub-step events are expected with this flag on. They follow the ordinary event of the
    // same action.
    GameData::isShowingTutorial = true;
    SetCoins(Price(BoosterType::CoinMagnet));
    OpenScreen();
    ASSERT_TRUE(Click(Card(BoosterType::CoinMagnet)->buyButton()));
    ASSERT_TRUE(Click(Card(BoosterType::CoinMagnet)->selectButton()));
    ASSERT_TRUE(Click(Card(BoosterType::Hp)->selectButton()));
    // The purchase gives ConsumeCoin, BuyBooster and SubStepBuyBooster; the press gives
    // SelectBooster and SubStepSelectBooster. Hp then gives SelectBooster alone, because the
    // tutorial waits for the Coin Magnet.
    EXPECT_EQ(PostedIds(), (std::vector<EventID>{EventID::ConsumeCoin, EventID::BuyBooster,
                                                 EventID::SubStepBuyBooster, EventID::SelectBooster,
                                                 EventID::SubStepSelectBooster, EventID::SelectBooster}));
}

TEST_F(BoosterScreenTest, AChosenBoosterThatRanOutDropsOutOnLoad) {
    SetStock(BoosterType::Damage, 1);
    SetStock(BoosterType::Hp, 1);
    Choose({BoosterType::Damage, BoosterType::Hp});
    OpenScreen();
    // Both are in stock, so opening the screen keeps both.
    EXPECT_EQ(Chosen().size(), 2u);

    // Taken straight from the record, so the open card knows nothing of it until Load is called.
    ASSERT_TRUE(GameData::playerBoosters->Consume(BoosterType::Damage, 1));
    BoosterButton* damage = Card(BoosterType::Damage);
    damage->Load();
    // Load removes the card's own type when its stock is gone, saves the shorter list and leaves
    // Hp alone.
    EXPECT_EQ(Chosen(), std::vector<BoosterType>{BoosterType::Hp});
    EXPECT_EQ(StoredChosen(), "[0]");
    EXPECT_EQ(damage->textStock()->text(), "0");
    EXPECT_TRUE(SameColor(damage->textStock()->color, StaticValue::colorNotEnoughMoney));
    EXPECT_FALSE(Shown(damage->equipLabel()));
    EXPECT_FALSE(Shown(damage->highlight()));

    // A type listed with no stock at all also goes when the screen opens.
    Choose({BoosterType::Speed, BoosterType::Hp});
    // Closed and opened again because the list is checked against the stock on each opening.
    hud->Close();
    hud->Open();
    EXPECT_EQ(Chosen(), std::vector<BoosterType>{BoosterType::Hp});
    EXPECT_FALSE(Shown(hud->selectedMarker(BoosterType::Speed)));
}

// ---------------------------------------------------------------- starting

TEST_F(BoosterScreenTest, StartTakesOneOfEachChosenSavesTheListAndStartsPlay) {
    SetStock(BoosterType::Hp, 2);
    SetStock(BoosterType::Damage, 1);
    SetStock(BoosterType::Speed, 3);
    OpenScreen();
    // Chosen in memory only: the start is what must save it.
    Choose({BoosterType::Damage, BoosterType::Hp});
    // Makes sure the store does not hold the expected text already; otherwise the check after the
    // start could not fail.
    ASSERT_NE(StoredChosen(), "[2,0]");

    ASSERT_TRUE(Click(hud->startButton()));
    EXPECT_FALSE(hud->isOpen());
    // One of each chosen type is taken: Damage goes from 1 to 0 and Hp from 2 to 1.
    EXPECT_EQ(Stock(BoosterType::Damage), 0);
    EXPECT_EQ(Stock(BoosterType::Hp), 1);
    EXPECT_EQ(Stock(BoosterType::Speed), 3) << "not chosen, not taken";
    EXPECT_EQ(Chosen(), (std::vector<BoosterType>{BoosterType::Damage, BoosterType::Hp}))
        << "kept for the next stage";
    EXPECT_EQ(StoredChosen(), "[2,0]");
    // The reduced stock must be saved as well as the list, so memory and store are compared as
    // text.
    EXPECT_EQ(StoredText(*settings, "player_booster_data"), RecordToText(*GameData::playerBoosters));
    EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_START_MISSION);
    EXPECT_EQ(PostedIds(), std::vector<EventID>{EventID::SelectBoosterDone});

    // Calls the method behind the button directly. The screen is already closed, and that stops
    // the second start.
    hud->ClosePowerUpAndStartGame();  // a late second press
    EXPECT_EQ(Stock(BoosterType::Hp), 1) << "nothing taken twice";
    EXPECT_EQ(PostedIds().size(), 1u);

    // The next stage: what ran out is no longer chosen.
    hud->Open();
    // Damage reached 0 and drops out on opening, while Hp has one left and stays chosen.
    EXPECT_EQ(Chosen(), std::vector<BoosterType>{BoosterType::Hp});
}

TEST_F(BoosterScreenTest, StartNeverGrantsABoosterThatIsNotInStock) {
    SetStock(BoosterType::Hp, 1);
    OpenScreen();
    // Put in after opening, so the check made on opening has not removed the types without stock.
    // Start has to do it itself.
    Choose({BoosterType::Critical, BoosterType::Hp, BoosterType::Grenade});
    hud->ClosePowerUpAndStartGame();
    // Critical has no stock and Grenade is never held as a booster, so both are removed before
    // anything is taken.
    EXPECT_EQ(Chosen(), std::vector<BoosterType>{BoosterType::Hp}) << "the stage reads this list";
    EXPECT_EQ(Stock(BoosterType::Hp), 0);
    EXPECT_EQ(StoredChosen(), "[0]");
}

// showing is the tutorial flag before the start; completes tells whether the start should also
// finish the booster step.
struct TutorialStartCase {
    const char* name;
    const char* stage;
    bool showing;
    bool completes;
};

class TutorialStart : public BoosterScreenTest, public ::testing::WithParamInterface<TutorialStartCase> {};

TEST_P(TutorialStart, CompletesTheBoosterStepOnlyOnTheFirstStage) {
    const TutorialStartCase& c = GetParam();
    GameData::currentStage = {c.stage, Difficulty::Normal};
    GameData::isShowingTutorial = c.showing;
    OpenScreen();
    ASSERT_TRUE(Click(hud->startButton()));
    std::vector<Posted> expected{{EventID::SelectBoosterDone, {}, {}, {}}};
    // Expected after SelectBoosterDone, and only with the tutorial showing on stage 1.1.
    if (c.completes) expected.push_back({EventID::CompleteStep, {}, {}, TutorialType::Booster});
    EXPECT_EQ(posted, expected);
    // The flag goes on together with the finished step and stays off in the other two cases.
    EXPECT_EQ(GameData::isInTutorial, c.completes);
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialStart,
                         ::testing::Values(TutorialStartCase{"FirstStage", "1.1", true, true},
                                           TutorialStartCase{"LaterStage", "1.2", true, false},
                                           TutorialStartCase{"NoTutorial", "1.1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- ammunition

struct AmmoCase {
    const char* name;
    int32_t missing;  // from a full magazine
    int32_t coins;    // over the refill cost (negative: short)
};

// Runs the refill once for each AmmoCase: a partly used magazine, one round missing with the exact
// cost, a full magazine, and one coin too few.
class AmmoRefill : public BoosterScreenTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoRefill, CostsTheAmmoPriceForEachMissingRound) {
    const AmmoCase& c = GetParam();
    const int32_t max = LaserMagazine();
    // The cost grows with the missing rounds, so a full magazine costs 0.
    const int32_t cost = LaserAmmoPrice() * c.missing;
    EquipLaser(max - c.missing);
    // Sets the balance relative to the cost, so c.coins is also what remains after a successful
    // refill: 40 in HalfEmpty, 0 in ExactlyEnough.
    SetCoins(cost + c.coins);
    OpenScreen();

    EXPECT_EQ(hud->maxAmmoCount(), max);
    EXPECT_EQ(hud->costBuyFullAmmo(), cost);
    EXPECT_EQ(hud->textMaxAmmo()->text(), FormatThousands(max));
    EXPECT_EQ(hud->textAmmo()->text(), FormatThousands(max - c.missing));
    // A single missing round is enough for the warning colour.
    EXPECT_TRUE(SameColor(hud->textAmmo()->color,
                          c.missing >= 1 ? Color::RGBA8(245, 45, 98) : HudSelectBooster::colorFullAmmo));
    EXPECT_EQ(hud->textAmmoCost()->text(), FormatThousands(cost));
    // A balance equal to the cost is enough. With a full magazine the cost is 0, so the button
    // stays usable there as well.
    const bool canPay = c.coins >= 0;
    EXPECT_TRUE(
        SameColor(hud->textAmmoCost()->color, canPay ? Color::White() : StaticValue::colorNotEnoughMoney));
    EXPECT_EQ(hud->buyAmmoButton()->interactable(), canPay);
    EXPECT_TRUE(Shown(hud->imageGun()));
    EXPECT_FALSE(Shown(hud->textNoSpecialGun()));

    // Called directly and not through the button, so the CoinsShort case reaches the method even
    // though its button is off.
    hud->BuyFullAmmo();
    // A refill needs both enough coins and something missing, so Full and CoinsShort must leave
    // ammunition and coins as they were.
    const bool refilled = canPay && cost > 0;
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(LASER), refilled ? max : max - c.missing);
    EXPECT_EQ(Coins(), refilled ? c.coins : cost + c.coins);
    EXPECT_EQ(PostedIds(), refilled ? (std::vector<EventID>{EventID::ConsumeCoin, EventID::BuyAmmo})
                                    : std::vector<EventID>{});
    // The toast belongs to the full magazine alone; too few coins gives none.
    EXPECT_EQ(Popup::Instance().IsShowingToast(), cost == 0);
    if (cost == 0) {
        EXPECT_EQ(Popup::Instance().textToastContent()->text(), "GUN HAS MAX AMMO");
    }
    if (refilled) {
        EXPECT_EQ(LastSfx(), StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
        // The screen works its figures out again after the refill, so a further call would find
        // nothing to pay for.
        EXPECT_EQ(hud->costBuyFullAmmo(), 0);
        EXPECT_EQ(hud->textAmmoCost()->text(), "0");
        EXPECT_EQ(hud->textAmmo()->text(), FormatThousands(max));
        EXPECT_TRUE(SameColor(hud->textAmmo()->color, HudSelectBooster::colorFullAmmo));
        EXPECT_EQ(StoredText(*settings, "player_gun_data"), RecordToText(*GameData::playerGuns));
    }
}

INSTANTIATE_TEST_SUITE_P(Magazines, AmmoRefill,
                         ::testing::Values(AmmoCase{"HalfEmpty", 150, 40}, AmmoCase{"ExactlyEnough", 1, 0},
                                           AmmoCase{"Full", 0, 500}, AmmoCase{"CoinsShort", 80, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoosterScreenTest, SpendingOnBoostersTurnsTheRefillOffWhenCoinsRunShort) {
    EquipLaser(0);
    const int32_t cost = LaserAmmoPrice() * LaserMagazine();
    // Exactly the price of a whole magazine, so any other purchase makes the refill too expensive.
    SetCoins(cost);
    OpenScreen();
    ASSERT_TRUE(hud->buyAmmoButton()->interactable());
    ASSERT_TRUE(Click(Card(BoosterType::Grenade)->buyButton()));
    // The button was usable a moment ago. A purchase on a card has to update the ammunition box as
    // well.
    EXPECT_FALSE(hud->buyAmmoButton()->interactable());
    EXPECT_TRUE(SameColor(hud->textAmmoCost()->color, StaticValue::colorNotEnoughMoney));
    (void)Click(hud->buyAmmoButton());
    hud->BuyFullAmmo();  // and called past the button
    // BuyFullAmmo checks the balance itself and does not depend on the button being off.
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(LASER), 0) << "no refill for less than its price";
    EXPECT_EQ(Coins(), cost - Price(BoosterType::Grenade));
}

TEST_F(BoosterScreenTest, WithoutASpecialGunTheBoxSaysSoAndRefillsNothing) {
    SetCoins(5000);
    OpenScreen();
    EXPECT_TRUE(Shown(hud->textNoSpecialGun()));
    EXPECT_EQ(hud->textNoSpecialGun()->text(), HudSelectBooster::TEXT_NO_SPECIAL_GUN);
    EXPECT_FALSE(Shown(hud->imageGun()));
    EXPECT_FALSE(Shown(hud->buyAmmoButton()));
    // With no special gun the call ends quietly, without the toast that a full magazine gives.
    hud->BuyFullAmmo();
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(Popup::Instance().IsShowingToast());
    EXPECT_TRUE(posted.empty());
}

// ---------------------------------------------------------------- opening

struct OpenCase {
    // name labels the case in the test output; tutorialStarts is the expected result of the three
    // conditions before it.
    const char* name;
    GameMode mode;
    bool specialGun;
    bool tutorialDone;
    bool tutorialStarts;
};

class Opening : public BoosterScreenTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(Opening, ShowsThePlayerTheStageAndStartsTheTutorialWhenDue) {
    const OpenCase& c = GetParam();
    // Mode, gun and tutorial progress are set before the screen is made, since opening decides
    // from them what to show and whether to start the tutorial.
    GameData::mode = c.mode;
    if (c.specialGun) EquipLaser(10);
    if (c.tutorialDone) {
        ASSERT_TRUE(GameData::playerTutorials->SetComplete(TutorialType::Booster));
    }
    SetCoins(12345);
    int tutorials = 0;
    hud = HudSelectBooster::Create(nullptr);
    // The handler has to be in place before Open, which is when the tutorial may start. That is
    // why OpenScreen is not used here.
    hud->SetTutorialHandler([&tutorials] { ++tutorials; });
    hud->Open();
    // The tutorial starts in Campaign alone, for a player without a special gun who has not
    // completed the booster step.
    EXPECT_EQ(tutorials, c.tutorialStarts ? 1 : 0);

    EXPECT_EQ(hud->textCoin()->text(), "12,345");
    EXPECT_EQ(hud->textGem()->text(), FormatThousands(GameData::playerResources->gem));
    EXPECT_EQ(hud->textLevel()->text(), "Lv: 1");
    EXPECT_EQ(hud->textGrenade()->text(),
              "x" + std::to_string(GameData::playerGrenades->GetQuantityHave(StaticValue::GRENADE_ID_F1)));
    EXPECT_TRUE(Shown(hud->textIntroduction()));
    EXPECT_FALSE(Shown(hud->textBoosterName()));
    const bool campaign = c.mode == GameMode::Campaign;
    // Stage and difficulty belong to the campaign, so in Survival both texts are hidden.
    EXPECT_EQ(Shown(hud->textStage()), campaign);
    EXPECT_EQ(Shown(hud->textDifficulty()), campaign);
    if (campaign) {
        EXPECT_EQ(hud->textStage()->text(), "STAGE 2.3");
        EXPECT_EQ(hud->textDifficulty()->ShownText(), "HARD");
        EXPECT_TRUE(SameColor(hud->textDifficulty()->color, HudSelectBooster::colorDifficultyHard));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Opening,
    ::testing::Values(OpenCase{"CampaignNewPlayer", GameMode::Campaign, false, false, true},
                      OpenCase{"CampaignWithSpecialGun", GameMode::Campaign, true, false, false},
                      OpenCase{"CampaignTutorialDone", GameMode::Campaign, false, true, false},
                      OpenCase{"Survival", GameMode::Survival, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- leaving

TEST_F(BoosterScreenTest, HomeGoesThroughTheStageHudOnce) {
    OpenScreen();
    int homes = 0;
    // Stands in for the stage HUD: with a handler set, HOME calls it and leaves the rest to it.
    hud->SetHomeHandler([&homes] { ++homes; });
    ASSERT_TRUE(Click(hud->homeButton()));
    EXPECT_EQ(LastSfx(), SoundManager::SFX_BUTTON_CLICK);
    // The second way out goes straight to the method and must be ignored, as the first press has
    // already left.
    hud->Home();
    EXPECT_EQ(homes, 1) << "one way out, however often it is pressed";
    EXPECT_TRUE(posted.empty()) << "nothing bought, nothing started";
}

TEST_F(BoosterScreenTest, HomeWithoutAStageHudFadesToTheMainMenu) {
    // The menu scene must be registered before HOME can load it, because no handler is set in this
    // test.
    RegisterGameScenes(engine);
    OpenScreen();
    shell.ui->Cancel();  // the back key is HOME here
    // The loading screen stays up for a minimum time, so the test waits that long plus 1.5 seconds
    // before looking at the active scene.
    Seconds(Loading::MIN_SHOW_SECONDS + 1.5);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), StaticValue::SCENE_MENU);
}

// ---------------------------------------------------------------- focus

TEST_F(BoosterScreenTest, KeysReachTheCardsAndStartTheStage) {
    // One of each in stock, so whichever card the focus reaches can be chosen.
    for (BoosterType type : HudSelectBooster::BOOSTER_ORDER) SetStock(type, 1);
    OpenScreen();
    UiSystem& ui = *shell.ui;
    // With nothing focused yet, the first key press places the focus instead of moving it.
    ui.Navigate(UiDirection::Up);
    EXPECT_EQ(ui.focused(), hud->startButton()) << "START is where focus begins";

    // Up from START climbs to a card's buy button, then its select button.
    ASSERT_TRUE(ui.Navigate(UiDirection::Up));
    BoosterButton* card = nullptr;
    for (BoosterType type : HudSelectBooster::BOOSTER_ORDER)
        if (ui.focused() == Card(type)->buyButton()) card = Card(type);
    ASSERT_NE(card, nullptr) << "focus went to " << (ui.focused() ? ui.focused()->name() : "nothing");
    // Guards the step to the previous card below: Hp stands at the end of the row, and at - 1
    // needs a card before it.
    ASSERT_NE(card->type(), BoosterType::Hp) << "a card at the far end stands above START";
    ASSERT_TRUE(ui.Navigate(UiDirection::Up));
    ASSERT_EQ(ui.focused(), card->selectButton());
    ASSERT_TRUE(ui.Submit());
    // Submit acts like a click on the focused select button, so the card's booster becomes the one
    // chosen.
    EXPECT_EQ(Chosen(), std::vector<BoosterType>{card->type()});

    // Along the row to the card before it, and down to its buy button.
    const auto at = std::find(HudSelectBooster::BOOSTER_ORDER.begin(), HudSelectBooster::BOOSTER_ORDER.end(),
                              card->type());
    BoosterButton* before = Card(*(at - 1));
    ASSERT_TRUE(ui.Navigate(UiDirection::Left));
    // Moving left keeps to the row of select buttons and does not drop to the buy buttons.
    EXPECT_EQ(ui.focused(), before->selectButton());
    ASSERT_TRUE(ui.Navigate(UiDirection::Down));
    EXPECT_EQ(ui.focused(), before->buyButton());

    // HOME lies below the first card.
    ui.SetFocus(Card(BoosterType::Hp)->buyButton());
    ASSERT_TRUE(ui.Navigate(UiDirection::Down));
    EXPECT_EQ(ui.focused(), hud->homeButton());

    ui.SetFocus(hud->startButton());
    // Starting from the keyboard takes the same path as a click: the event is posted and the
    // chosen booster's stock goes from 1 to 0.
    ASSERT_TRUE(ui.Submit());
    EXPECT_EQ(posted.back().id, EventID::SelectBoosterDone);
    EXPECT_EQ(Stock(card->type()), 0) << "the chosen one was taken";
}

}  // namespace
}  // namespace zivad::test
