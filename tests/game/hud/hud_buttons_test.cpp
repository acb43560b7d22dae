// The on-screen controls: every button posts the event its key posts, the
// stick drives the same axes as the keyboard, and the screens the HUD opens.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/StaticValue.h"
#include "game/hud/HudLose.h"
#include "game/hud/HudPause.h"
#include "game/hud/HudSaveMe.h"
#include "game/hud/HudWin.h"
#include "game/soldier/SoldierSandbox.h"
#include "hud_test_support.h"

namespace zivad::test {
namespace {

class Buttons : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Only these events are recorded, so one that a new test wants to count has to be added
        // here.
        ear->Listen({EventID::ClickButtonJump, EventID::ClickButtonShoot, EventID::ClickButtonThrowGrenade,
                     EventID::ToggleSwitchGun, EventID::ToggleAutoFire, EventID::ZivadActiveSkill,
                     EventID::UseBoosterHP, EventID::GameEnd});
        hud->ActiveIngameUI(true);
        // Every button usable, as in a stage with a special gun, grenades and a skill.
        hud->SetSwitchGunEnabled(true);
        hud->ActiveButtonGrenade(true);
        hud->SetSkillIcon(5);
        hud->EnableSkill(true);
        // The booster needs both a count and an enabled button: the count alone does not make it
        // clickable.
        hud->totalBoosterHP = 2;
        hud->buttonUseBoosterHP()->Enable();
    }
};

using Heard = EventEar::Heard;

TEST_F(Buttons, EachButtonPostsItsEvent) {
    // The buttons are fetched by functions because some are plain widgets and others sit inside a
    // ButtonActionIngame.
    const struct {
        const char* name;
        std::function<UiWidget*(UIController&)> button;
        EventID event;
    } cases[] = {
        {"jump", [](UIController& h) { return h.buttonJump(); }, EventID::ClickButtonJump},
        {"grenade", [](UIController& h) { return h.buttonThrowGrenade()->button.Get(); },
         EventID::ClickButtonThrowGrenade},
        {"switch gun", [](UIController& h) { return h.buttonSwitchGun()->button.Get(); },
         EventID::ToggleSwitchGun},
        {"auto fire", [](UIController& h) { return h.buttonAutoFire(); }, EventID::ToggleAutoFire},
        {"skill", [](UIController& h) { return h.buttonSkill(); }, EventID::ZivadActiveSkill},
        {"hp booster", [](UIController& h) { return h.buttonUseBoosterHP()->button.Get(); },
         EventID::UseBoosterHP},
    };
    for (const auto& c : cases) {
        ear->heard.clear();
        ASSERT_TRUE(Click(c.button(*hud))) << c.name;
        // The whole record is compared, so a second event or an unexpected parameter fails as well
        // as a missing one.
        EXPECT_EQ(ear->heard, (std::vector<Heard>{{c.event, std::nullopt}})) << c.name;
    }
}

TEST_F(Buttons, TheFireButtonHoldsFireUntilLetGo) {
    UiButton* fire = hud->buttonShoot();
    PressOn(fire);
    EXPECT_EQ(ear->heard, (std::vector<Heard>{{EventID::ClickButtonShoot, true}}));
    EXPECT_FLOAT_EQ(hud->buttonShoot()->rectTransform().sizeDelta.x,
                    fire->GetComponent<ButtonActionIngame>()->sizePress)
        << "pressed look";
    // Holding must not post again: firing goes on from the one true until the false arrives.
    Frames(10);
    EXPECT_EQ(ear->heard.size(), 1u) << "held, not repeated";
    Release(fire);
    EXPECT_EQ(ear->heard.back(), (Heard{EventID::ClickButtonShoot, false}));

    // Hiding the controls lets go of a held fire button.
    PressOn(fire);
    hud->ActiveIngameUI(false);
    EXPECT_EQ(ear->heard.back(), (Heard{EventID::ClickButtonShoot, false}));
    // Two presses and two releases. Hiding the controls stands for the second release; without it
    // the soldier would go on shooting with no finger down.
    EXPECT_EQ(ear->Count(EventID::ClickButtonShoot), 4);
}

TEST_F(Buttons, TheKeysPostTheSameEventsAsTheButtons) {
    // Turns key presses into events. Without it in the scene the scripted keys would reach nobody.
    GameObject::Create("Controls")->AddComponent<ButtonsToEvents>();
    const struct {
        const char* key;
        UiWidget* (*button)(UIController&);
    } cases[] = {
        {"Jump", [](UIController& h) -> UiWidget* { return h.buttonJump(); }},
        {"Grenade", [](UIController& h) -> UiWidget* { return h.buttonThrowGrenade()->button.Get(); }},
        {"SwitchGun", [](UIController& h) -> UiWidget* { return h.buttonSwitchGun()->button.Get(); }},
        {"Skill", [](UIController& h) -> UiWidget* { return h.buttonSkill(); }},
        {"Shoot", [](UIController& h) -> UiWidget* { return h.buttonShoot(); }},
        {"AutoFire", [](UIController& h) -> UiWidget* { return h.buttonAutoFire(); }},
        {"BoosterHp", [](UIController& h) -> UiWidget* { return h.buttonUseBoosterHP()->button.Get(); }},
    };
    for (const auto& c : cases) {
        // One use for the button, one for the key.
        hud->totalBoosterHP = 2;
        // The click just before may have used up a booster, so count and button are renewed for
        // each row.
        hud->buttonUseBoosterHP()->Enable();
        ear->heard.clear();
        ASSERT_TRUE(Click(c.button(*hud))) << c.key;
        const std::vector<Heard> fromButton = ear->heard;
        ear->heard.clear();
        Input::Script().Press(c.key);
        // Enough frames for the key to go down and up, since fire posts true and then false and
        // both must be in the record.
        Frames(3);
        EXPECT_FALSE(fromButton.empty()) << c.key;
        // Neither list is written out here: the key is held to whatever the button posted,
        // parameters and order included.
        EXPECT_EQ(ear->heard, fromButton) << c.key;
    }
}

TEST_F(Buttons, TheStickDrivesTheMovementAxes) {
    UiJoystick* stick = hud->joystick();
    // The stick's place on the screen is known only after a layout, so this comes before
    // screenRect() is read.
    shell.ui->Layout();
    const Vec2 at = stick->screenRect().Center();
    // The radius is in canvas units while pointers move in screen units, so it is scaled. A push
    // of exactly this length gives a full axis of 1.
    const float reach = stick->radius * stick->screenScale().x;
    shell.ui->PointerDown(1, at);
    shell.ui->PointerMove(1, at + Vec2{reach, 0.f});
    Frames(1);
    EXPECT_NEAR(Input::GetAxis(AXIS_HORIZONTAL), 1.f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis(AXIS_VERTICAL), 0.f, 1e-3f);
    // Screen y grows downward, so minus reach is a push up, and the axis has to turn that into +1.
    shell.ui->PointerMove(1, at + Vec2{0.f, -reach});
    Frames(1);
    EXPECT_NEAR(Input::GetAxis(AXIS_VERTICAL), 1.f, 1e-3f) << "up the screen is up";
    EXPECT_NEAR(Input::GetAxis(AXIS_HORIZONTAL), 0.f, 1e-3f);

    // While one thumb holds the stick the other jumps.
    ear->heard.clear();
    ASSERT_TRUE(Click(hud->buttonJump()));
    EXPECT_EQ(ear->Count(EventID::ClickButtonJump), 1);
    // The first pointer never let go, so the jump must not have reset the stick.
    EXPECT_NEAR(Input::GetAxis(AXIS_VERTICAL), 1.f, 1e-3f);

    shell.ui->PointerUp(1, at + Vec2{0.f, -reach});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis(AXIS_VERTICAL), 0.f);

    // Hidden controls leave no push behind.
    shell.ui->PointerDown(1, at);
    shell.ui->PointerMove(1, at + Vec2{-reach, 0.f});
    // No PointerUp is sent: hiding alone has to bring the axis back to zero, or the soldier would
    // keep running.
    hud->ActiveIngameUI(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis(AXIS_HORIZONTAL), 0.f);
}

TEST_F(Buttons, TheHpBoosterCountsDownAndIsDisabledAtZero) {
    hud->totalBoosterHP = 3;
    // The label shows a count only from two upward. One left is blank but usable; none left is
    // blank and disabled.
    const struct {
        int left;
        const char* label;
        bool usable;
    } steps[] = {{2, "x2", true}, {1, "", true}, {0, "", false}};
    for (const auto& step : steps) {
        ASSERT_TRUE(Click(hud->buttonUseBoosterHP()->button.Get()));
        EXPECT_EQ(hud->totalBoosterHP, step.left);
        EXPECT_EQ(hud->textBoosterHP()->text(), step.label) << step.left;
        EXPECT_EQ(hud->buttonUseBoosterHP()->button->interactable(), step.usable) << step.left;
    }
    EXPECT_EQ(ear->Count(EventID::UseBoosterHP), 3);
    (void)Click(hud->buttonUseBoosterHP()->button.Get());
    // Called directly, past the disabled button, so the method's own check for zero is tested too.
    // The count must stay at 0 and not go negative.
    hud->UseBoosterHP();
    EXPECT_EQ(ear->Count(EventID::UseBoosterHP), 3) << "no heal from an empty booster";
    EXPECT_EQ(hud->totalBoosterHP, 0);
}

TEST_F(Buttons, AutoFireSwapsItsLookOnEveryToggle) {
    EXPECT_FALSE(hud->isAutoFireShown());
    ASSERT_TRUE(Click(hud->buttonAutoFire()));
    EXPECT_TRUE(hud->isAutoFireShown());
    PostEvent(hud, EventID::ToggleAutoFire);  // the soldier's own toggle
    EXPECT_FALSE(hud->isAutoFireShown());
    // This sets the state and does not flip it, so it may be called with the value already shown.
    IngameHud::Current().ShowAutoFire(true);  // the stored setting at the start
    EXPECT_TRUE(hud->isAutoFireShown());
}

TEST_F(Buttons, TheDeveloperEndsTheStageWithoutAButton) {
    hud->InstantEndGame(true);
    hud->InstantEndGame(false);
    EXPECT_EQ(ear->heard, (std::vector<Heard>{{EventID::GameEnd, true}, {EventID::GameEnd, false}}));
}

TEST_F(Buttons, ThePauseButtonOpensThePauseMenuAndTheRevivesBringTheControlsBack) {
    ASSERT_TRUE(Click(hud->buttonPause()));
    EXPECT_TRUE(hud->hudPause()->IsOpen());
    hud->hudPause()->Resume();
    // The menu is left through Resume(), and time must run at full speed again before the rest of
    // the test counts seconds.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    OpenProfile();
    IngameHud::Current().ShowSaveMe();
    EXPECT_TRUE(hud->hudSaveMe()->IsOpen());
    EXPECT_FALSE(hud->panelIngameUI()->activeSelf()) << "the offer hides the controls";
    for (EventID revive : {EventID::ReviveByGem, EventID::ReviveByAds}) {
        // The controls are hidden again for each event, so the second revive cannot pass on the
        // work of the first.
        hud->ActiveIngameUI(false);
        PostEvent(hud, revive);
        EXPECT_TRUE(hud->panelIngameUI()->activeSelf());
    }
    // A revive paid outside the offer (the autoplay bot) ends the offer
    // too: its count-down runs out without losing the stage.
    EXPECT_FALSE(hud->hudSaveMe()->panel()->activeInHierarchy());
    // One second past the offer's time-out. A count-down that was still alive would have posted
    // GameEnd by now.
    Seconds(HudSaveMe::DEFAULT_TIME_OUT + 1.0);
    EXPECT_EQ(ear->Count(EventID::GameEnd), 0);
}

// The way out: scenes of these names stand in for the real ones.
class Leaving : public GameTest {
protected:
    void SetUp() override {
        for (const char* scene : {StaticValue::SCENE_MENU, StaticValue::SCENE_GAME_PLAY})
            engine.scenes().Register(scene, [](Scene&) {});
        // The stage holds nothing but the HUD, so when the scene is unloaded Current() has to
        // become null.
        engine.scenes().Register(
            "Stage", [](Scene&) { GameObject::Create("UIController")->AddComponent<UIController>(); });
    }
    std::string Active() { return engine.scenes().GetActiveScene().name(); }
};

TEST_F(Leaving, BackToTheMenuAndRetryRunTimeAgainAndLoadTheirScene) {
    const std::pair<void (UIController::*)(), const char*> cases[] = {
        {&UIController::BackToMainMenu, StaticValue::SCENE_MENU},
        {&UIController::Retry, StaticValue::SCENE_GAME_PLAY}};
    for (auto [leave, scene] : cases) {
        engine.scenes().LoadScene("Stage");
        Frames(1);
        UIController* shown = UIController::Current();
        ASSERT_NE(shown, nullptr);
        // Time is stopped, as in a pause. Leaving has to start it again, or the next scene would
        // open frozen.
        Time::SetTimeScale(0.f);
        (shown->*leave)();
        (shown->*leave)();  // a second tap changes nothing
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        // The change of scene takes some frames. The limit of 600 makes a scene that never loads
        // fail the check below and not hang the test.
        for (int i = 0; i < 600 && Active() != scene; ++i) Frames(1);
        EXPECT_EQ(Active(), scene);
        Frames(2);
        EXPECT_EQ(UIController::Current(), nullptr) << "gone with its scene";
    }
}

TEST_F(Leaving, TheResultScreenCoversTheHudOnceAndLeavesToTheMenu) {
    engine.scenes().LoadScene("Stage");
    Frames(1);
    UIController* shown = UIController::Current();
    ASSERT_NE(shown, nullptr);
    shown->ActiveIngameUI(true);
    IngameHud::Current().ShowStageResult(false, {});
    EXPECT_TRUE(shown->hudLose()->IsOpen());
    // The stage was already lost, so this win has to be dropped, along with its reward list, and
    // the first screen stays.
    IngameHud::Current().ShowStageResult(true, {RewardData{RewardType::Coin, 1234}});
    EXPECT_FALSE(shown->hudWin()->IsOpen()) << "the stage ends once";
    EXPECT_FALSE(shown->panelIngameUI()->activeSelf()) << "no controls over the result";
    // The click has to be stopped by the result screen lying over the HUD; otherwise the pause
    // menu could open on a finished stage.
    EXPECT_FALSE(Click(shown->buttonPause())) << "the screen covers the HUD";
    ASSERT_TRUE(Click(shown->hudLose()->btnHome()));
    for (int i = 0; i < 600 && Active() != StaticValue::SCENE_MENU; ++i) Frames(1);
    EXPECT_EQ(Active(), StaticValue::SCENE_MENU);
}

}  // namespace
}  // namespace zivad::test
