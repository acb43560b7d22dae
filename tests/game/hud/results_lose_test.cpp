// The lose screen: it covers the in-play controls, and each of its buttons
// leaves for its page of the menu (or the stage again) once, telling the
// tutorial only while one is on screen.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/core/Time.h"
#include "game/hud/HudLose.h"
#include "game/profile/records/PlayerTutorialData.h"
#include "tests/game/hud/results_test_support.h"

namespace zivad::test {
namespace {

// Presses the lose screen's buttons and checks where each one leads: the menu page, the world map
// mode, the tutorial event, the time scale and the scene that loads. The fixture creates the
// screen still closed, has the results listener hear the two tutorial events, and records what the
// screen asks of the in-play controls. The parameterised test sets the tutorial state and the
// left-over map mode before it opens the screen and clicks. It then tries two more ways out, which
// must change nothing.
class LoseTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        lose = HudLose::Create(hud->transform());
        results->Listen(
            {EventID::SubStepGoUpgradeWeaponFromLose, EventID::SubStepGoUpgradeCharacterFromLose});
        HudHooks::showIngameControls = [this](bool isShow) { controls = isShow; };
    }
    HudLose* lose = nullptr;
    // Empty until the hook is called, so comparing it with false tells a request to hide the
    // controls from no request at all.
    std::optional<bool> controls;
};

TEST_F(LoseTest, OpensOverTheControlsWithEveryWayOut) {
    EXPECT_FALSE(lose->panel()->activeSelf()) << "hidden until the stage is lost";
    lose->Open();
    EXPECT_TRUE(lose->IsOpen());
    EXPECT_EQ(controls, false);
    EXPECT_EQ(lose->stageName()->text(), "STAGE 1.3 - HARD");
    for (UiButton* button : {lose->btnRetry(), lose->btnSelectStage(), lose->btnHome(),
                             lose->btnUpgradeWeapon(), lose->btnUpgradeSoldier(), lose->btnUpgradeSkill()}) {
        shell.ui->Layout();
        EXPECT_TRUE(button->laidOut()) << button->name();
    }
    EXPECT_FALSE(lose->notification()->activeSelf());
    // The mark was off just before, so a count of one ready achievement is what turns it on when
    // the notification is refreshed.
    ResultHooks::numberReadyAchievement = [] { return 1; };
    lose->SetNotification();
    EXPECT_TRUE(lose->notification()->activeSelf());
}

// One row of the table: the button, the two tutorial conditions it is pressed under, and the state
// expected afterwards.
struct LoseCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const LoseCase& c, std::ostream* os) { *os << c.name; }
    // A pointer to the getter, because the table is built before any lose screen exists; the test
    // applies it to its own screen.
    UiButton* (HudLose::*button)() const;
    bool tutorialOnScreen;
    bool soldierStepDone;
    MainMenuNavigation mainMenu;
    WorldMapNavigation worldMap;
    const char* scene;
    // Empty means that neither of the two tutorial events may be heard.
    std::optional<EventID> tutorialEvent;
};

class LoseWays : public LoseTest, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseWays, SetTheMenusPageAndLoadTheirSceneOnce) {
    const LoseCase& c = GetParam();
    GameData::isShowingTutorial = c.tutorialOnScreen;
    GameData::playerTutorials = std::make_shared<_PlayerTutorialData>();
    if (c.soldierStepDone) {
        ASSERT_TRUE(GameData::playerTutorials->SetComplete(TutorialType::Character));
    }
    MapChooser::navigation = WorldMapNavigation::NextStageFromGame;  // left from an earlier win
    lose->Open();
    // Time is stopped first, so the scale of 1 checked below shows that leaving the screen set it
    // running again.
    Time::SetTimeScale(0.f);
    ASSERT_TRUE(Click((lose->*c.button)()));
    // A second tap while the scene fades changes nothing.
    lose->GoUpgradeSkill();
    lose->SelectStage();
    // Had either extra call taken effect, the page would be wrong: after Home, which expects None,
    // SelectStage would have left OpenWorldMap.
    EXPECT_EQ(MainMenu::navigation, c.mainMenu);
    // Only the stage selection clears the left-over map mode; the other buttons must leave it as
    // it was set above.
    EXPECT_EQ(MapChooser::navigation, c.worldMap);
    if (c.tutorialEvent) {
        ASSERT_EQ(results->heard.size(), 1u);
        EXPECT_EQ(results->heard[0].first, *c.tutorialEvent);
    } else {
        EXPECT_TRUE(results->heard.empty());
    }
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(SceneAfterLoading(), c.scene);
    // A single built scene shows that the extra calls did not start another load.
    EXPECT_EQ(built.size(), 1u);
}

using MM = MainMenuNavigation;
using WM = WorldMapNavigation;
const char* const MENU = StaticValue::SCENE_MENU;

// The skill button depends on the soldier step. With it done, the skill page opens and no event is
// posted; without it, in a tutorial, the same button opens the soldier page and posts the
// soldier's event. Retry is the one row that loads the play scene instead of the menu.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LoseWays,
    ::testing::Values(
        LoseCase{"Weapon", &HudLose::btnUpgradeWeapon, false, false, MM::ShowUpgradeWeapon,
                 WM::NextStageFromGame, MENU, std::nullopt},
        LoseCase{"WeaponInTutorial", &HudLose::btnUpgradeWeapon, true, false, MM::ShowUpgradeWeapon,
                 WM::NextStageFromGame, MENU, EventID::SubStepGoUpgradeWeaponFromLose},
        LoseCase{"SoldierInTutorial", &HudLose::btnUpgradeSoldier, true, false, MM::ShowUpgradeSoldier,
                 WM::NextStageFromGame, MENU, EventID::SubStepGoUpgradeCharacterFromLose},
        LoseCase{"Soldier", &HudLose::btnUpgradeSoldier, false, true, MM::ShowUpgradeSoldier,
                 WM::NextStageFromGame, MENU, std::nullopt},
        LoseCase{"SkillAfterTheSoldierStep", &HudLose::btnUpgradeSkill, true, true, MM::ShowUpgradeSkill,
                 WM::NextStageFromGame, MENU, std::nullopt},
        LoseCase{"SkillBeforeItIsTheSoldier", &HudLose::btnUpgradeSkill, true, false, MM::ShowUpgradeSoldier,
                 WM::NextStageFromGame, MENU, EventID::SubStepGoUpgradeCharacterFromLose},
        LoseCase{"SelectStage", &HudLose::btnSelectStage, false, false, MM::OpenWorldMap, WM::None, MENU,
                 std::nullopt},
        LoseCase{"Home", &HudLose::btnHome, false, false, MM::None, WM::NextStageFromGame, MENU,
                 std::nullopt},
        LoseCase{"Retry", &HudLose::btnRetry, false, false, MM::None, WM::NextStageFromGame,
                 StaticValue::SCENE_GAME_PLAY, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zivad::test
