// Button press, release and click rules, and how each state looks.
#include "UiTestFixture.h"

namespace zivad::test {
namespace {

// One button covering x 100 to 300 and y 100 to 180 of its canvas, with a probe that counts its
// down, up and click signals.
class Buttons : public UiTest {
protected:
    Buttons() {
        canvas = MakeCanvas();
        button = Add<UiButton>("fire", T(canvas), {100, 100}, {200, 80});
        probe.Attach(button);
    }
    Canvas* canvas;
    UiButton* button;
    ButtonProbe probe;
};

// IN and IN2 lie on the button, far enough apart to tell a move across it from a still press; OUT
// misses it on both axes.
const Vec2 IN{150, 140};
const Vec2 IN2{250, 120};
const Vec2 OUT{400, 400};

enum class Op { Down, Move, Up, Cancel, Lock, Hide, Destroy };
struct Step {
    Op op;
    // Read only by Down, Move and Up; the other steps leave it at its default.
    Vec2 at{};
};

struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    int downs, ups, clicks;
};

// The counts follow two rules. Every down is answered by exactly one up, even when the press is
// cut short by a cancel, lock, hide or destroy, and a later real release adds no second one. A
// click also needs the release to land on the button with the press still alive. In the last row
// the second down first ends the old press, giving 2 downs, 2 ups and a single click.
TEST_F(Buttons, PressReleaseAndClickRules) {
    const GestureCase cases[] = {
        {"tap", {{Op::Down, IN}, {Op::Up, IN}}, 1, 1, 1},
        {"release elsewhere on the button", {{Op::Down, IN}, {Op::Move, IN2}, {Op::Up, IN2}}, 1, 1, 1},
        {"dragged off and released outside", {{Op::Down, IN}, {Op::Move, OUT}, {Op::Up, OUT}}, 1, 1, 0},
        {"dragged off and back", {{Op::Down, IN}, {Op::Move, OUT}, {Op::Move, IN}, {Op::Up, IN}}, 1, 1, 1},
        {"released outside without a move", {{Op::Down, IN}, {Op::Up, OUT}}, 1, 1, 0},
        {"pressed outside, released on it", {{Op::Down, OUT}, {Op::Move, IN}, {Op::Up, IN}}, 0, 0, 0},
        {"pointer cancelled", {{Op::Down, IN}, {Op::Cancel}, {Op::Up, IN}}, 1, 1, 0},
        {"locked while held", {{Op::Down, IN}, {Op::Lock}, {Op::Up, IN}}, 1, 1, 0},
        {"hidden while held", {{Op::Down, IN}, {Op::Hide}, {Op::Up, IN}}, 1, 1, 0},
        {"destroyed while held", {{Op::Down, IN}, {Op::Destroy}, {Op::Up, IN}}, 1, 1, 0},
        {"a second down without an up", {{Op::Down, IN}, {Op::Down, IN}, {Op::Up, IN}}, 2, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh button over the same rectangle as the fixture's. Being the later
        // sibling it lies on top and takes the press, so its own probe does the counting.
        GameObject* o = CreateUiObject(c.name, T(canvas));
        GetRectTransform(*o).Place({0, 0}, {100, 100}, {200, 80});
        auto* b = o->AddComponent<UiButton>();
        ButtonProbe p;
        p.Attach(b);
        for (const Step& s : c.steps) {
            switch (s.op) {
                case Op::Down:
                    ui->PointerDown(3, s.at);
                    break;
                case Op::Move:
                    ui->PointerMove(3, s.at);
                    break;
                case Op::Up:
                    ui->PointerUp(3, s.at);
                    break;
                case Op::Cancel:
                    ui->PointerCancel(3);
                    break;
                case Op::Lock:
                    b->SetInteractable(false);
                    break;
                case Op::Hide:
                    o->SetActive(false);
                    break;
                case Op::Destroy:
                    GameObject::Destroy(o);
                    break;
            }
        }
        EXPECT_EQ(p.downs, c.downs);
        EXPECT_EQ(p.ups, c.ups);
        EXPECT_EQ(p.clicks, c.clicks);
        // In the "destroyed while held" row this is the second Destroy on the same object, which
        // relies on the object staying valid until the Frame() below. That Frame() also clears the
        // button away before the next row builds its own.
        GameObject::Destroy(o);
        Frame();
    }
}

TEST_F(Buttons, DisabledButtonSwallowsThePressWithoutSignals) {
    button->SetInteractable(false);
    EXPECT_TRUE(ui->PointerDown(1, IN));  // the UI still took it
    ui->PointerUp(1, IN);
    // The sum is zero only if none of the three signals fired.
    EXPECT_EQ(probe.downs + probe.ups + probe.clicks, 0);
    ui->Layout();
    EXPECT_EQ(button->state(), UiSelectState::Disabled);

    // A disabled button on top of an enabled one still hides it.
    auto* under = Add<UiButton>("under", T(canvas), {100, 100}, {200, 80});
    // Sibling index 0 puts it beneath the fixture's button, which covers exactly the same
    // rectangle.
    under->transform().SetSiblingIndex(0);
    ButtonProbe underProbe;
    underProbe.Attach(under);
    Tap(1, IN);
    EXPECT_EQ(underProbe.clicks, 0);
}

TEST_F(Buttons, IconOnTheButtonPassesThePressToIt) {
    // Placed at 10,10 inside the button, the icon covers 110 to 150 on both axes of the canvas, so
    // the tap at 120,120 hits the icon first and has to be passed up to its parent.
    auto* icon = Add<UiImage>("icon", T(button), {10, 10}, {40, 40});  // a raycast target itself
    icon->picture = "icon";
    Tap(1, {120, 120});
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(Buttons, OneFingerPerButton) {
    ui->PointerDown(1, IN);
    ui->PointerDown(2, IN2);  // a second finger on the held fire button
    // The second finger's release must not end the first one's hold, so no up is counted until
    // pointer 1 lifts.
    ui->PointerUp(2, IN2);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 0);
    EXPECT_TRUE(button->isHeld());
    ui->PointerUp(1, IN);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(Buttons, NoClickWhenTheUpHandlerHidesIt) {
    // The up signal fires before the click is decided, so a handler that hides the button there
    // still prevents the click.
    button->onPointerUp.Connect([this] { button->gameObject()->SetActive(false); });
    Tap(1, IN);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(probe.clicks, 0);
}

TEST_F(Buttons, DestroyingItselfInOnClickIsSafe) {
    // The button is destroyed while its own click signal is being sent. The second tap, after a
    // Frame(), must find nothing there to press.
    button->onClick.Connect([this] { GameObject::Destroy(button->gameObject()); });
    Tap(1, IN);
    EXPECT_EQ(probe.clicks, 1);
    Frame();
    Tap(1, IN);
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(Buttons, SignalsDieWithTheirOwners) {
    GameObject* listener = GameObject::Create("listener");
    auto* owner = listener->AddComponent<UiPanel>();
    int heard = 0;
    // Passing an owner ties the connection to that component's life. After the listener is gone
    // only the probe hears the second tap, hence 1 against 2.
    button->onClick.Connect(owner, [&] { ++heard; });
    Tap(1, IN);
    GameObject::Destroy(listener);
    Frame();
    Tap(1, IN);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(probe.clicks, 2);
}

TEST_F(Buttons, LooksFollowTheState) {
    // The order is normal, hovered, pressed, disabled, as the red, green, blue and grey checks
    // below show.
    button->SetColors(Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(.5f, .5f, .5f));
    button->pressedLook.picture = "btn_pressed";
    // Repaints first, since the commands show the state only as of the last paint. It returns a
    // copy, so the result does not depend on the painter's list after the next repaint.
    auto drawn = [&] {
        Repaint();
        return painter.commands().front();
    };
    EXPECT_EQ(drawn().color, Color(1, 0, 0));

    ui->PointerMove(UiSystem::MOUSE_POINTER_ID, IN);  // mouse hover
    EXPECT_EQ(drawn().color, Color(0, 1, 0));
    ui->PointerDown(UiSystem::MOUSE_POINTER_ID, IN);
    EXPECT_EQ(drawn().picture, "btn_pressed");
    EXPECT_EQ(drawn().color, Color(0, 0, 1));
    ui->PointerMove(UiSystem::MOUSE_POINTER_ID, OUT);  // held but off it: not pressed
    EXPECT_EQ(drawn().color, Color(1, 0, 0));
    // The release happens outside, so the mouse has to come back in before a full press and
    // release can show that hover outlasts a click.
    ui->PointerUp(UiSystem::MOUSE_POINTER_ID, OUT);
    ui->PointerMove(UiSystem::MOUSE_POINTER_ID, IN);
    ui->PointerDown(UiSystem::MOUSE_POINTER_ID, IN);
    ui->PointerUp(UiSystem::MOUSE_POINTER_ID, IN);
    EXPECT_EQ(drawn().color, Color(0, 1, 0));  // the mouse still hovers

    Tap(7, IN);  // a touch leaves no hover behind
    // The mouse was still hovering from before the touch; once it leaves, any green left over
    // could only come from pointer 7.
    ui->PointerMove(UiSystem::MOUSE_POINTER_ID, OUT);
    EXPECT_EQ(drawn().color, Color(1, 0, 0));

    button->SetInteractable(false);
    EXPECT_EQ(drawn().color, Color(.5f, .5f, .5f));
}

TEST_F(Buttons, RoundedAndPictureLooks) {
    button->cornerRadius = 12;
    Repaint();
    ASSERT_EQ(painter.commands().front().kind, PaintCommand::Kind::FillRoundedRect);
    EXPECT_FLOAT_EQ(painter.commands().front().radius, 12);
    // The corner radius is still 12, yet with a picture set the first command is the picture.
    button->SetPicture("btn");
    Repaint();
    EXPECT_EQ(painter.commands().front().picture, "btn");
    button->drawBackground = false;
    Repaint();
    EXPECT_TRUE(painter.commands().empty());
    Tap(1, IN);
    EXPECT_EQ(probe.clicks, 1);  // still takes input
}

}  // namespace
}  // namespace zivad::test
