// Keyboard and gamepad focus: moving by direction, submitting, cancelling.
#include "UiTestFixture.h"

namespace zivad::test {
namespace {

using D = UiDirection;

// A 3 x 3 grid of buttons named "rRcC", 150 x 100 each, 200 apart across
// and 150 apart down.
class Focus : public UiTest {
protected:
    // Covers x 100 to 650 and y 100 to 500. Adding row by row also fixes the drawing order, which
    // settles ties between equally near buttons.
    Focus() {
        canvas = MakeCanvas();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto* b =
                    Add<UiButton>(Name(r, c), T(canvas), {100.f + c * 200.f, 100.f + r * 150.f}, {150, 100});
                // The row and column are captured by value, since the loop variables are gone by
                // the time a click arrives.
                b->onClick.Connect([this, r, c] { clicked.push_back(Name(r, c)); });
                grid[r][c] = b;
            }
    }
    static std::string Name(int r, int c) { return "r" + std::to_string(r) + "c" + std::to_string(c); }
    std::string Focused() const { return ui->focused() ? ui->focused()->name() : "none"; }

    Canvas* canvas;
    UiButton* grid[3][3];
    std::vector<std::string> clicked;
};

TEST_F(Focus, NavigatesToTheNearestWidgetThatWay) {
    struct Case {
        int r, c;
        D direction;
        const char* expected;
        bool moved;
    };
    // Moves off the edge of the grid return false and leave focus where it was; there is no
    // wrapping round to the far side.
    const Case cases[] = {
        {1, 1, D::Up, "r0c1", true},     {1, 1, D::Down, "r2c1", true},  {1, 1, D::Left, "r1c0", true},
        {1, 1, D::Right, "r1c2", true},  {0, 0, D::Up, "r0c0", false},   {0, 0, D::Left, "r0c0", false},
        {2, 2, D::Right, "r2c2", false}, {2, 2, D::Down, "r2c2", false}, {0, 2, D::Down, "r1c2", true},
    };
    for (const auto& c : cases) {
        // Focus is set afresh for each row, so no case depends on where the one before it ended.
        ui->SetFocus(grid[c.r][c.c]);
        EXPECT_EQ(ui->Navigate(c.direction), c.moved)
            << Name(c.r, c.c) << " " << static_cast<int>(c.direction);
        EXPECT_EQ(Focused(), c.expected) << Name(c.r, c.c) << " " << static_cast<int>(c.direction);
    }

    // Disabled and hidden widgets are passed over.
    grid[1][2]->SetInteractable(false);
    // With r1c2 out, r0c2 and r2c2 are both 200 across from r1c1 and 150 above or below it.
    ui->SetFocus(grid[1][1]);
    ui->Navigate(D::Right);
    EXPECT_EQ(Focused(), "r0c2");  // of the two diagonals equally far, the one drawn first
    // With r0c1 hidden the same tie appears going up, between r0c0 and r0c2, and again the one
    // added first wins.
    grid[0][1]->gameObject()->SetActive(false);
    ui->SetFocus(grid[1][1]);
    ui->Navigate(D::Up);
    EXPECT_EQ(Focused(), "r0c0");
}

// The in-play HUD: the arrows move the soldier and Enter is not his to
// press, so its buttons must never take focus from them.
TEST_F(Focus, ACanvasThatIsNotNavigableTakesPointersButNeverFocus) {
    canvas->navigable = false;
    EXPECT_FALSE(ui->Navigate(D::Down)) << "nothing to focus";
    EXPECT_EQ(Focused(), "none");
    // Positions are computed by Layout(), so it runs before the button's screen rectangle is read
    // for the tap.
    ui->Layout();
    Tap(1, grid[1][1]->screenRect().Center());
    EXPECT_EQ(clicked, std::vector<std::string>{"r1c1"}) << "a tap still presses it";
    // Submit is called twice because a first call may only make the focus visible without
    // clicking; it takes the second to prove that the tapped button is not pressed.
    EXPECT_FALSE(ui->Submit());
    EXPECT_FALSE(ui->Submit());
    EXPECT_EQ(clicked.size(), 1u) << "Enter does not press what was tapped";

    // A menu canvas over it keeps its focus as before.
    Canvas* menu = MakeCanvas(UiLayer::Menus, false, "Menu");
    // Placed below and to the right of the grid, so the later move up would find HUD buttons in
    // that direction if they could take focus.
    Add<UiButton>("resume", T(menu), {900, 600}, {150, 100});
    EXPECT_TRUE(ui->Navigate(D::Down));
    EXPECT_EQ(Focused(), "resume");
    EXPECT_FALSE(ui->Navigate(D::Up)) << "never onto the HUD";
    EXPECT_EQ(Focused(), "resume");
}

TEST_F(Focus, StraightAheadBeatsASideStep) {
    // The grid is hidden so that only the four buttons made here compete.
    for (auto& row : grid)
        for (UiButton* b : row) b->gameObject()->SetActive(false);
    auto* from = Add<UiButton>("from", T(canvas), {0, 0}, {100, 100});
    Add<UiButton>("ahead", T(canvas), {400, 0}, {100, 100});
    Add<UiButton>("aside", T(canvas), {200, 200}, {100, 100});
    auto* closeAside = Add<UiButton>("close-aside", T(canvas), {200, 60}, {100, 100});
    ui->SetFocus(from);
    ui->Navigate(D::Right);
    EXPECT_EQ(Focused(), "close-aside");  // 200 along, 60 across
    closeAside->gameObject()->SetActive(false);
    ui->SetFocus(from);
    // Measured straight between centres, "aside" would win with about 283 against 400 for "ahead".
    // Distance across the direction of travel therefore has to cost more than distance along it,
    // yet not so much that 200 along and 60 across loses to 400 straight ahead.
    ui->Navigate(D::Right);
    EXPECT_EQ(Focused(), "ahead");  // 400 along beats 200 along and 200 across
}

TEST_F(Focus, FirstMoveFocusesTheDefault) {
    // With nothing focused the direction does not matter: the move only brings focus in, and that
    // counts as a success.
    EXPECT_TRUE(ui->Navigate(D::Down));
    EXPECT_EQ(Focused(), "r0c0");  // nearest the top-left corner
    // Without this the next Navigate would move on from r0c0 instead of starting at the default.
    // Up landing on r2c1, in the bottom row, shows that the default was used.
    ui->ClearFocus();
    canvas->SetDefaultFocus(grid[2][1]);
    ui->Navigate(D::Up);
    EXPECT_EQ(Focused(), "r2c1");
}

TEST_F(Focus, SubmitClicksOnlyWhatIsShownFocused) {
    EXPECT_TRUE(ui->Submit());  // nothing focused: focus appears, nothing clicked
    EXPECT_EQ(Focused(), "r0c0");
    EXPECT_TRUE(clicked.empty());
    ui->Navigate(D::Right);
    ui->Submit();
    EXPECT_EQ(clicked, (std::vector<std::string>{"r0c1"}));

    Tap(1, {550, 450});  // a tap moves focus there but does not show it
    EXPECT_EQ(Focused(), "r2c2");
    EXPECT_FALSE(ui->focusVisible());
    // The tap clicked r2c2 itself, so the list is emptied before counting what Submit does.
    clicked.clear();
    // The first Submit after a tap only shows where the focus is; the second one clicks.
    ui->Submit();
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(ui->focusVisible());
    ui->Submit();
    EXPECT_EQ(clicked, (std::vector<std::string>{"r2c2"}));

    grid[2][2]->SetInteractable(false);
    ui->Submit();  // no longer focusable: focus moves to the default instead
    // The one entry is the earlier click on r2c2; the refused Submit added none.
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(Focused(), "r0c0");
}

TEST_F(Focus, HighlightIsDrawnRoundTheFocusedWidget) {
    // The frame is 4 thick and stands 2 away from the widget. For r0c0, at 100,100 and 150 by 100,
    // the outer corner is 100 - 2 - 4 = 94 and the outer size 162 by 112. The top and bottom bars
    // take the full width, so the side bars start at 98 and are only 104 high, without overlapping
    // at the corners.
    ui->focusStyle = {Color(1, 0, 1, 1), 4, 2};
    ui->Navigate(D::Down);
    Repaint();
    std::vector<Rect> frame;
    // No other widget here is given this colour, so it picks the highlight out of all the painted
    // rectangles.
    for (auto& c : painter.commands())
        if (c.kind == PaintCommand::Kind::FillRect && c.color == Color(1, 0, 1, 1)) frame.push_back(c.rect);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_TRUE(Near(frame[0], {94, 94, 162, 4}));   // top
    EXPECT_TRUE(Near(frame[1], {94, 202, 162, 4}));  // bottom
    EXPECT_TRUE(Near(frame[2], {94, 98, 4, 104}));   // left
    EXPECT_TRUE(Near(frame[3], {252, 98, 4, 104}));  // right
    EXPECT_EQ(grid[0][0]->state(), UiSelectState::Highlighted);

    Tap(1, {300, 150});  // pointer use hides it
    Repaint();
    for (auto& c : painter.commands()) EXPECT_NE(c.color, Color(1, 0, 1, 1));
}

TEST_F(Focus, ModalKeepsFocusInsideAndTakesCancel) {
    ui->SetFocus(grid[1][1]);
    // Shown while r1c1 in the grid holds focus, which the Layout() below has to take away.
    Canvas* popup = MakeCanvas(UiLayer::Popups, true, "popup");
    auto* yes = Add<UiButton>("yes", T(popup), {500, 600}, {100, 50});
    Add<UiButton>("no", T(popup), {700, 600}, {100, 50});
    int cancelled = 0, unhandled = 0;
    popup->onCancel.Connect([&] { ++cancelled; });
    ui->onCancelUnhandled.Connect([&] { ++unhandled; });
    ui->Layout();
    EXPECT_EQ(ui->focused(), nullptr);  // focus under a modal is dropped

    ui->Navigate(D::Up);
    EXPECT_EQ(Focused(), "yes");
    EXPECT_FALSE(ui->Navigate(D::Up));  // the grid above is out of reach
    ui->Navigate(D::Right);
    EXPECT_EQ(Focused(), "no");
    // SetFocus itself does not refuse the blocked button; Submit does, and moves focus to the
    // popup's first choice instead of clicking.
    ui->SetFocus(grid[0][0]);  // forced onto a blocked widget: Submit refuses it
    ui->Submit();
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(Focused(), "yes");

    EXPECT_TRUE(ui->Cancel());
    EXPECT_EQ(cancelled, 1);
    popup->gameObject()->SetActive(false);
    EXPECT_FALSE(ui->Cancel());
    // A count of 1 also shows that the first Cancel, taken by the popup, never reached the
    // unhandled signal.
    EXPECT_EQ(unhandled, 1);
    (void)yes;
}

TEST_F(Focus, SliderTakesItsOwnAxis) {
    auto* slider = Add<UiSlider>("slider", T(canvas), {100, 600}, {350, 40});
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    ui->SetFocus(slider);
    // With whole numbers each move along the slider's axis changes the value by 1, so 0 becomes 2
    // after two moves and focus stays put.
    ui->Navigate(D::Right);
    ui->Navigate(D::Right);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(Focused(), "slider");
    ui->Navigate(D::Left);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // Up is not the slider's axis, so focus leaves it. Its centre is at x 275, midway between r2c0
    // at 175 and r2c1 at 375, and the earlier button wins the tie.
    ui->Navigate(D::Up);
    EXPECT_EQ(Focused(), "r2c0");
}

TEST_F(Focus, WalksAScrollingListRowByRowThenLeavesIt) {
    for (auto& row : grid)
        for (UiButton* b : row) b->gameObject()->SetActive(false);
    auto* list = Add<UiScrollList>("list", T(canvas), {0, 0}, {400, 500});
    // A 500 high list shows ten rows of 50, so half of the 20 rows can be reached only by
    // scrolling.
    list->rowHeight = 50;
    list->SetRowBuilder([](Transform& content) {
        GameObject* row = CreateUiObject("row", &content);
        row->AddComponent<UiButton>();
        return row;
    });
    // The binder names the row because only it is told the index; the checks below find out which
    // row has focus by that name.
    list->SetRowBinder([](GameObject& row, int index) { row.SetName("row " + std::to_string(index)); });
    list->SetCount(20);
    Add<UiButton>("back", T(canvas), {0, 550}, {400, 50});

    ui->Navigate(D::Down);
    EXPECT_EQ(Focused(), "row 0");
    // Row 10 is the first one past the initial view, so from there on each move must also scroll
    // the list. "back" is on screen the whole time and must not be chosen while rows remain.
    for (int i = 1; i <= 12; ++i) {
        ui->Navigate(D::Down);
        EXPECT_EQ(Focused(), "row " + std::to_string(i));
    }
    EXPECT_FLOAT_EQ(list->scrollOffset(), 13 * 50 - 500);  // row 12 just in view at the bottom
    for (int i = 13; i <= 19; ++i) ui->Navigate(D::Down);
    EXPECT_EQ(Focused(), "row 19");
    ui->Navigate(D::Down);
    EXPECT_EQ(Focused(), "back");
    // The first move goes from "back" to row 19 and the other 19 reach row 0, scrolling the list
    // back to its top.
    for (int i = 0; i < 20; ++i) ui->Navigate(D::Up);
    EXPECT_EQ(Focused(), "row 0");
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

}  // namespace
}  // namespace zivad::test
