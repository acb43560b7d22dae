// Which widget a pointer reaches: topmost first, blockers, modal layers,
// canvas groups, and several pointers at once.
#include <functional>

#include "UiTestFixture.h"

namespace zivad::test {
namespace {

using HitTesting = UiTest;

// Turns a missed hit into a printable word, so misses sit in the same tables as widget names and a
// failed check shows what was hit instead.
std::string NameOf(UiWidget* w) {
    return w ? w->name() : "nothing";
}

// Overlapping buttons on three canvases show how a tie is settled: the layer first, then the
// canvas's sortOrder, then the hierarchy, where a child beats its parent and a later sibling beats
// an earlier one. A's canvas is created before the others, and the later ones gain nothing from
// that by themselves: D and S share a rect and are told apart by sortOrder.
TEST_F(HitTesting, TopmostWidgetWins) {
    Canvas* hud = MakeCanvas(UiLayer::Hud);
    auto* a = Add<UiButton>("A", T(hud), {0, 0}, {200, 200});
    Add<UiButton>("C", T(a), {150, 0}, {50, 50});        // child of A: over A
    Add<UiButton>("B", T(hud), {100, 100}, {200, 200});  // later sibling: over A
    Add<UiButton>("D", T(hud), {0, 400}, {100, 100});
    Canvas* hudHigher = MakeCanvas(UiLayer::Hud);
    hudHigher->sortOrder = 1;
    Add<UiButton>("S", T(hudHigher), {0, 400}, {100, 100});
    Canvas* menus = MakeCanvas(UiLayer::Menus);
    menus->sortOrder = -5;  // still above every HUD canvas
    Add<UiButton>("M", T(menus), {250, 250}, {100, 100});

    struct Case {
        Vec2 at;
        const char* expected;
    };
    // A covers 0..200 and B 100..300 on both axes, so (150, 150) lies in both and goes to B. (175,
    // 25) lies in A and in its child C. (275, 275) lies in B and M, and M's layer outweighs its
    // sortOrder of -5. (200, 200) is A's far corner and still well inside B.
    const Case cases[] = {{{50, 50}, "A"},   {{150, 150}, "B"}, {{175, 25}, "C"},        {{290, 150}, "B"},
                          {{275, 275}, "M"}, {{50, 450}, "S"},  {{500, 500}, "nothing"}, {{200, 200}, "B"}};
    for (const auto& c : cases) EXPECT_EQ(NameOf(ui->HitTest(c.at).widget), c.expected) << c.at;

    // With S hidden, the same point falls through to D, which has the same rect on the lower
    // canvas. Over bare screen PointerDown returns false, which tells the caller that the UI did
    // not take the press.
    hudHigher->gameObject()->SetActive(false);  // a hidden canvas takes nothing
    EXPECT_EQ(NameOf(ui->HitTest({50, 450}).widget), "D");
    EXPECT_FALSE(ui->IsOverUi({500, 500}));
    EXPECT_FALSE(ui->PointerDown(1, {500, 500}));
    ui->PointerUp(1, {500, 500});
}

// Each row lays one kind of cover exactly over a button and taps the middle. The cover is added
// after the button, so it is the later sibling and lies on top; a click on the button therefore
// means that the cover let the pointer through.
TEST_F(HitTesting, WhatBlocksAPointerAndWhatDoesNot) {
    struct Case {
        const char* name;
        std::function<void(Transform* canvas)> cover;
        bool reachesButton;
    };
    const Case cases[] = {
        {"panel",
         [](Transform* c) {
             Add<UiPanel>("cover", c, {0, 0}, {100, 100});
         },
         false},
        {"invisible panel",
         [](Transform* c) {
             // Blocking does not depend on what can be seen: neither a clear colour here nor a
             // group alpha of 0 in the next row opens the way to the button.
             Add<UiPanel>("cover", c, {0, 0}, {100, 100})->color = Color::Clear();
         },
         false},
        {"faded group that still blocks",
         [](Transform* c) {
             Add<UiPanel>("cover", c, {0, 0}, {100, 100})->gameObject()->AddComponent<CanvasGroup>()->alpha =
                 0;
         },
         false},
        {"label",
         [](Transform* c) {
             Add<UiLabel>("cover", c, {0, 0}, {100, 100})->SetText("x");
         },
         true},
        {"image that is no raycast target",
         [](Transform* c) {
             Add<UiImage>("cover", c, {0, 0}, {100, 100})->raycastTarget = false;
         },
         true},
        {"inactive panel",
         [](Transform* c) {
             Add<UiPanel>("cover", c, {0, 0}, {100, 100})->gameObject()->SetActive(false);
         },
         true},
        {"disabled panel component",
         [](Transform* c) {
             Add<UiPanel>("cover", c, {0, 0}, {100, 100})->SetEnabled(false);
         },
         true},
        {"group that lets pointers through",
         [](Transform* c) {
             Add<UiPanel>("cover", c, {0, 0}, {100, 100})
                 ->gameObject()
                 ->AddComponent<CanvasGroup>()
                 ->blocksRaycasts = false;
         },
         true},
        {"panel being destroyed",
         [](Transform* c) {
             // The tap comes without a Frame() call after Destroy, so the panel has to stop taking
             // pointers before the frame that would clear it away.
             GameObject::Destroy(Add<UiPanel>("cover", c, {0, 0}, {100, 100})->gameObject());
         },
         true},
    };
    for (const auto& c : cases) {
        Canvas* canvas = MakeCanvas(UiLayer::Hud, false, c.name);
        auto* button = Add<UiButton>("button", T(canvas), {0, 0}, {100, 100});
        ButtonProbe probe;
        probe.Attach(button);
        c.cover(T(canvas));
        Tap(1, {50, 50});
        EXPECT_EQ(probe.clicks, c.reachesButton ? 1 : 0) << c.name;
        // True in every row, because either the cover or the button under it takes the point.
        EXPECT_TRUE(ui->IsOverUi({50, 50})) << c.name;
        // All rows use the same spot, so this canvas has to be gone before the next one is built;
        // a leftover button or cover would also lie under (50, 50). Frame() lets the destruction
        // finish.
        GameObject::Destroy(canvas->gameObject());
        Frame();
    }
}

class Modal : public UiTest {
protected:
    // Builds three layers: a HUD button over 0..300, a modal popup with a small dialog, and a
    // toast button at the top. The popup is showing from the start, so a test that needs the HUD
    // first has to switch it off. The ok button sits at (50, 50) inside the dialog at (500, 300),
    // so it covers x 550..650 and y 350..390 on screen.
    Modal() {
        Canvas* hud = MakeCanvas(UiLayer::Hud);
        hudButton = Add<UiButton>("hud", T(hud), {0, 0}, {300, 300});
        hudProbe.Attach(hudButton);
        popup = MakeCanvas(UiLayer::Popups, true, "popup");
        GameObject* dialog = Box("dialog", T(popup), {500, 300}, {200, 100});
        dialog->AddComponent<UiPanel>();
        ok = Add<UiButton>("ok", &dialog->transform(), {50, 50}, {100, 40});
        okProbe.Attach(ok);
        Canvas* toast = MakeCanvas(UiLayer::Toast, false, "toast");
        toastButton = Add<UiButton>("toast", T(toast), {1000, 0}, {100, 100});
        toastProbe.Attach(toastButton);
    }
    UiButton *hudButton, *ok, *toastButton;
    Canvas* popup;
    ButtonProbe hudProbe, okProbe, toastProbe;
};

TEST_F(Modal, BlocksEverythingUnderItWhileShown) {
    EXPECT_TRUE(ui->PointerDown(1, {100, 100}));  // swallowed, though nothing of the popup is there
    ui->PointerUp(1, {100, 100});
    EXPECT_EQ(hudProbe.downs, 0);
    // The hit names the modal canvas and is marked blocked, so a caller can tell a press stopped
    // by a modal from a press on empty screen.
    UiHit hit = ui->HitTest({100, 100});
    EXPECT_TRUE(hit.blocked);
    EXPECT_EQ(hit.canvas, popup);
    ui->Wheel({100, 100}, 1);

    Tap(1, {600, 370});
    EXPECT_EQ(okProbe.clicks, 1);
    Tap(1, {1050, 50});  // the toast layer is above the popup
    EXPECT_EQ(toastProbe.clicks, 1);

    popup->gameObject()->SetActive(false);
    // The same point that was swallowed above now clicks the HUD button, so the block ends with
    // the popup's visibility and leaves nothing behind.
    Tap(1, {100, 100});
    EXPECT_EQ(hudProbe.clicks, 1);
    EXPECT_EQ(ui->TopmostModal(), nullptr);
}

// A press that began before the modal appeared must not stay held under it. The button hears one
// up and no click, and the later real PointerUp must not send a second up, or listeners would see
// an unpaired release.
TEST_F(Modal, OpeningReleasesAHeldButtonUnderIt) {
    popup->gameObject()->SetActive(false);
    ui->PointerDown(1, {100, 100});  // holding fire
    EXPECT_EQ(hudProbe.downs, 1);
    popup->gameObject()->SetActive(true);  // the pause menu opens
    Frame();
    EXPECT_EQ(hudProbe.ups, 1);
    ui->PointerUp(1, {100, 100});
    EXPECT_EQ(hudProbe.ups, 1);
    EXPECT_EQ(hudProbe.clicks, 0);
}

// The loading canvas lies above both the popup and the toast layer. The toast button, which stays
// reachable over the popup alone, is therefore blocked here, and TopmostModal() reports the upper
// of the two modals.
TEST_F(Modal, AHigherModalBlocksALowerOne) {
    Canvas* loading = MakeCanvas(UiLayer::Loading, true, "loading");
    Tap(1, {600, 370});
    EXPECT_EQ(okProbe.clicks, 0);
    EXPECT_EQ(ui->TopmostModal(), loading);
    Tap(1, {1050, 50});
    EXPECT_EQ(toastProbe.clicks, 0);  // under the loading screen too
}

// Three pointers work a stick and a button at once. A press belongs to the pointer and the widget
// it began on until that pointer lifts, wherever it moves meanwhile, so one thumb's moves and
// releases must not touch the other's press.
TEST_F(HitTesting, EachPointerKeepsItsOwnPress) {
    Canvas* hud = MakeCanvas();
    auto* stick = Add<UiJoystick>("stick", T(hud), {0, 400}, {300, 300});  // centre (150, 550), radius 150
    auto* fire = Add<UiButton>("fire", T(hud), {1000, 500}, {200, 200});
    ButtonProbe fireProbe;
    fireProbe.Attach(fire);
    std::vector<Vec2> heard;
    stick->onValueChanged.Connect([&](Vec2 v) { heard.push_back(v); });

    ui->PointerDown(1, {150, 550});
    // 150 units right of the centre is the full radius, hence (1, 0).
    ui->PointerMove(1, {300, 550});
    EXPECT_EQ(stick->value(), Vec2(1, 0));

    Tap(2, {1100, 600});  // the other thumb fires while steering
    EXPECT_EQ(fireProbe.clicks, 1);
    EXPECT_EQ(stick->heldBy(), 1);
    EXPECT_EQ(stick->value(), Vec2(1, 0));

    ui->PointerDown(2, {1100, 600});  // hold fire
    // Screen y grows downwards but the stick's y grows upwards: moving from 550 to 400 is 150
    // units up, which gives +1.
    ui->PointerMove(1, {150, 400});   // and steer up
    EXPECT_NEAR(stick->value().x, 0, 1e-5f);
    EXPECT_NEAR(stick->value().y, 1, 1e-5f);
    EXPECT_TRUE(fire->isHeldOver());

    ui->PointerDown(3, {100, 500});  // a third finger on the stick does nothing
    EXPECT_EQ(stick->heldBy(), 1);
    ui->PointerUp(3, {100, 500});

    // The point is inside fire, yet the stick still owns pointer 1. Letting go there recentres the
    // stick and leaves pointer 2's hold on fire untouched.
    ui->PointerMove(1, {1100, 600});  // steering thumb slides onto the fire button
    ui->PointerUp(1, {1100, 600});
    EXPECT_EQ(stick->value(), Vec2(0, 0));
    EXPECT_EQ(fireProbe.clicks, 1);  // not a click: pointer 1 never pressed fire
    EXPECT_TRUE(fire->isHeld());
    ui->PointerUp(2, {1100, 600});
    EXPECT_EQ(fireProbe.clicks, 2);
    EXPECT_EQ(ui->PressedBy(2), nullptr);
    // Listeners are told about the return to zero as well, so code that follows onValueChanged
    // stops steering on release.
    EXPECT_EQ(heard.back(), Vec2(0, 0));
}

// A floating stick takes the press point as its centre. (300, 300) is off the middle of the
// 400-unit rect, yet the value starts at zero, and later moves are measured from that point.
TEST_F(HitTesting, StickDeadZoneAndFloatingCentre) {
    Canvas* hud = MakeCanvas();
    auto* stick = Add<UiJoystick>("stick", T(hud), {0, 0}, {400, 400});
    stick->radius = 100;
    stick->deadZone = 0.2f;
    stick->floating = true;
    ui->PointerDown(1, {300, 300});
    EXPECT_EQ(stick->value(), Vec2(0, 0));
    // 15 of 100 units is 0.15, below the dead zone of 0.2. Past the zone the value is rescaled to
    // start from zero, so it does not jump to 0.2 at the edge.
    ui->PointerMove(1, {315, 300});  // inside the dead zone
    EXPECT_EQ(stick->value(), Vec2(0, 0));
    ui->PointerMove(1, {360, 300});  // 0.6 of the radius -> (0.6 - 0.2) / 0.8
    EXPECT_NEAR(stick->value().x, 0.5f, 1e-5f);
    // 600 units of travel over a radius of 100 is held at length 1, and down is negative.
    ui->PointerMove(1, {300, 900});  // beyond the rim, downwards
    EXPECT_NEAR(stick->value().y, -1.f, 1e-5f);
    ui->PointerCancel(1);
    EXPECT_EQ(stick->value(), Vec2(0, 0));
}

// Nested groups combine: alphas multiply down the tree, and a lock on the outer group reaches a
// button inside the inner one, although the inner group itself is still interactable.
TEST_F(HitTesting, CanvasGroupsFadeAndLock) {
    Canvas* canvas = MakeCanvas();
    GameObject* menu = Box("menu", T(canvas), {0, 0}, {400, 400});
    auto* outer = menu->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* inner = Box("inner", &menu->transform(), {0, 0}, {400, 400});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* button = Add<UiButton>("b", &inner->transform(), {0, 0}, {100, 100});
    button->normalLook.color = Color(1, 1, 1, 0.8f);
    ButtonProbe probe;
    probe.Attach(button);
    Repaint();
    ASSERT_EQ(painter.commands().size(), 1u);
    // 0.8 from the button's own colour, times 0.5 for each of the two groups, is 0.2.
    EXPECT_FLOAT_EQ(painter.commands()[0].color.a, 0.2f);

    outer->interactable = false;
    // The locked button gets no down at all, which matters for the count of ups further below.
    Tap(1, {50, 50});
    EXPECT_EQ(probe.downs, 0);
    Repaint();
    EXPECT_EQ(button->state(), UiSelectState::Disabled);
    EXPECT_FALSE(ui->Navigate(UiDirection::Down));  // nothing to focus

    outer->interactable = true;
    outer->alpha = 0;  // invisible, but still there for pointers
    Repaint();
    EXPECT_TRUE(painter.commands().empty());
    Tap(1, {50, 50});
    EXPECT_EQ(probe.clicks, 1);

    // Locking the group while the button is held lets it go.
    outer->alpha = 1;
    ui->PointerDown(1, {50, 50});
    outer->interactable = false;
    Frame();
    // One up came from the tap on the invisible button and the second from the lock. The PointerUp
    // that follows finds nothing held, so the clicks stay at 1.
    EXPECT_EQ(probe.ups, 2);
    ui->PointerUp(1, {50, 50});
    EXPECT_EQ(probe.clicks, 1);
}

// The button starts 50 units left of the frame, so it spans x 50..200 on screen while the frame
// spans 100..200. x = 120 lies in both; x = 60 is on the button but cut off. The frame clips its
// children's hits even though it is no raycast target itself.
TEST_F(HitTesting, ClippingPanelsClipHits) {
    Canvas* canvas = MakeCanvas();
    auto* frame = Add<UiPanel>("frame", T(canvas), {100, 100}, {100, 100});
    frame->clipChildren = true;
    frame->raycastTarget = false;
    auto* wide = Add<UiButton>("wide", T(frame), {-50, 0}, {200, 50});
    EXPECT_EQ(ui->HitTest({120, 120}).widget, wide);
    EXPECT_EQ(ui->HitTest({60, 120}).widget, nullptr);  // on the button, outside the frame
}

}  // namespace
}  // namespace zivad::test
