// The boosters in use: their icons and the HP booster button, in campaign
// and in survival.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/profile/records/PlayerBoosterData.h"
#include "hud_test_support.h"

namespace zivad::test {
namespace {

using Boosters = HudTest;

// One row of the booster table: what the player chose, what survival has in use, and what the HUD
// must then show. Each test writes the mode and the boosters into GameData, tells the HUD, and
// compares every icon and the HP button with the expectation. The chosen list counts in campaign
// and the single survival booster in survival, so several rows fill in both to show that the other
// one is ignored.
struct BoosterCase {
    const char* name;
    GameMode mode;
    std::vector<BoosterType> selected;
    BoosterType survivalBooster;
    std::vector<BoosterType> shown;
    bool hpButtonShown, hpButtonUsable;
    int totalBoosterHP;
};

TEST_F(Boosters, IconsAndTheHpButtonFollowTheModeAndTheChoice) {
    using B = BoosterType;
    const BoosterCase cases[] = {
        {"campaign with hp",
         GameMode::Campaign,
         {B::Hp, B::Speed},
         B::None,
         {B::Hp, B::Speed},
         true,
         true,
         1},
        {"campaign without hp", GameMode::Campaign, {B::Damage}, B::Critical, {B::Damage}, true, false, 0},
        {"campaign, none chosen", GameMode::Campaign, {}, B::None, {}, true, false, 0},
        {"survival", GameMode::Survival, {B::Hp, B::Damage}, B::Critical, {B::Critical}, false, false, 0},
        {"survival, none in use", GameMode::Survival, {B::Hp}, B::None, {}, false, false, 0},
    };
    for (const BoosterCase& c : cases) {
        GameData::mode = c.mode;
        // A new list for each case, since push_back would otherwise add to the choices of the case
        // before.
        GameData::selectingBoosters = std::make_shared<_PlayerSelectingBooster>();
        for (BoosterType type : c.selected) GameData::selectingBoosters->push_back(type);
        GameData::survivalUsingBooster = c.survivalBooster;
        // A wrong count on purpose: the handler has to replace it with 1 or 0 and not add to it.
        hud->totalBoosterHP = 5;
        PostEvent(hud, EventID::SelectBoosterDone);
        // The booster's number is the loop index, the icon's name and the enum value at once, so
        // reordering the enum changes which icon is shown.
        for (int i = 0; i < UIController::BOOSTER_COUNT; ++i) {
            const auto type = static_cast<BoosterType>(i);
            const bool expected = std::find(c.shown.begin(), c.shown.end(), type) != c.shown.end();
            GameObject* icon = hud->activeBooster(type);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->name(), std::to_string(i)) << "named by its number";
            EXPECT_EQ(icon->activeSelf(), expected) << c.name << ", booster " << i;
        }
        ButtonActionIngame* hp = hud->buttonUseBoosterHP();
        EXPECT_EQ(hp->gameObject()->activeSelf(), c.hpButtonShown) << c.name;
        // In survival the button is hidden, so its state and the count behind it are left
        // unchecked.
        if (c.hpButtonShown) {
            EXPECT_EQ(hp->button->interactable(), c.hpButtonUsable) << c.name;
            EXPECT_EQ(hud->totalBoosterHP, c.totalBoosterHP) << c.name;
        }
        if (c.hpButtonUsable) {
            EXPECT_EQ(hud->textBoosterHP()->text(), "") << "one use: no count";
        }
    }
}

TEST_F(Boosters, TheSurvivalBoosterInUseIsShownWhenTheSoldierChangesIt) {
    GameData::mode = GameMode::Survival;
    // The booster crosses this interface as a plain number. The call both stores it in GameData
    // and updates the icons, with no event needed.
    IngameHud::Current().ShowSurvivalBooster(static_cast<int>(BoosterType::Speed));
    EXPECT_EQ(GameData::survivalUsingBooster, BoosterType::Speed);
    EXPECT_TRUE(hud->activeBooster(BoosterType::Speed)->activeSelf());
    // None has no icon of its own; it only clears the one that was shown.
    IngameHud::Current().ShowSurvivalBooster(static_cast<int>(BoosterType::None));
    EXPECT_FALSE(hud->activeBooster(BoosterType::Speed)->activeSelf());
}

}  // namespace
}  // namespace zivad::test
