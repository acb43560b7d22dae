// Toggles and their groups, sliders, tab groups.
#include "UiTestFixture.h"

namespace zivad::test {
namespace {

// The base constructor has already set up the engine, painter and screen size when this one runs,
// so a canvas can be made here.
class Widgets : public UiTest {
protected:
    Widgets() { canvas = MakeCanvas(); }
    Canvas* canvas;
};

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckmark) {
    auto* toggle = Add<UiToggle>("sound", T(canvas), {0, 0}, {100, 100});
    GameObject* mark = Box("mark", T(toggle), {10, 10}, {20, 20});
    toggle->SetCheckmark(mark);
    std::vector<bool> heard;
    toggle->onValueChanged.Connect([&](bool on) { heard.push_back(on); });
    // Attaching the mark must bring it in line with the toggle at once, without waiting for a
    // click; the toggle starts off.
    EXPECT_FALSE(mark->activeSelf());
    Tap(1, {50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    Tap(1, {20, 20});  // on the check mark: it passes the tap to the toggle
    EXPECT_FALSE(toggle->isOn());
    // The silent setter changes the state without an event, so the SetIsOn after it has nothing to
    // change and only the two taps are heard.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);  // no change, no event
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<UiToggleGroup>();
    UiToggle* t[3];
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The float factor is needed because an int variable may not be narrowed to float inside
        // braces.
        t[i] = Add<UiToggle>("t" + std::to_string(i), T(canvas), {i * 100.f, 0}, {100, 100});
        t[i]->SetGroup(group);
        // The index is captured by value because the callback runs long after the loop variable is
        // gone, while the log is shared by reference.
        t[i]->onValueChanged.Connect(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    Tap(1, {50, 50});
    Tap(1, {150, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));  // the old one goes off first
    EXPECT_EQ(group->ActiveToggle(), t[1]);

    // The log must stay at three entries: switching off and straight back on would leave the right
    // state but add two events.
    Tap(1, {150, 50});  // the one that is on cannot be switched off
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(log.size(), 3u);

    group->allowSwitchOff = true;
    Tap(1, {150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Joining while on turns the others off.
    t[2]->SetIsOn(true);
    auto* extra = Add<UiToggle>("extra", T(canvas), {0, 200}, {100, 100});
    // It is switched on before it joins, so for a moment two toggles are on; the newcomer wins.
    extra->SetIsOn(true);
    extra->SetGroup(group);
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_EQ(group->ActiveToggle(), extra);

    // The group must have dropped the destroyed toggle once a frame has run, leaving the three
    // from the loop and no dangling pointer.
    GameObject::Destroy(extra->gameObject());
    Frame();
    EXPECT_EQ(group->toggles().size(), 3u);
}

TEST_F(Widgets, SliderFollowsPressAndDrag) {
    auto* slider = Add<UiSlider>("volume", T(canvas), {100, 0}, {200, 40});
    slider->SetRange(0, 100);
    std::vector<float> heard;
    slider->onValueChanged.Connect([&](float v) { heard.push_back(v); });
    struct Case {
        float x;
        float value;
    };
    // Pressing jumps, dragging follows, beyond the ends clamps.
    ui->PointerDown(1, {150, 20});
    EXPECT_FLOAT_EQ(slider->value(), 25);
    // The value is (x - 100) / 200 * 100, so 299 gives 99.5. Positions past either end stop at 100
    // or 0.
    const Case drags[] = {{200, 50}, {299, 99.5f}, {500, 100}, {0, 0}, {160, 30}};
    for (const auto& c : drags) {
        ui->PointerMove(1, {c.x, 20});
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.x;
    }
    ui->PointerMove(1, {160, 300});  // off the slider vertically: still dragging
    ui->PointerUp(1, {160, 300});
    EXPECT_FLOAT_EQ(slider->value(), 30);
    // One entry is for the press and five are for the drags. The last move changes only y and the
    // release changes nothing, so neither may add an event.
    const std::vector<float> expected{25, 50, 99.5f, 100, 0, 30};
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(heard[i], expected[i]) << i;
}

TEST_F(Widgets, SliderWholeNumbersRangesAndBadInput) {
    auto* slider = Add<UiSlider>("level", T(canvas), {0, 0}, {100, 20});
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // With whole numbers on, the result must be a whole number inside the range: in 0.5 to 2.5
    // only 1 and 2 qualify, so 9 gives 2 and neither 2.5 nor 3. Reversed ends are put in order,
    // and a range of a single point always gives that point.
    const Case cases[] = {
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},   {0, 10, true, -5, 0},
        {0, 10, false, 3.4f, 3.4f},  {10, 0, false, 4, 4},     {10, 0, true, 12, 10},  // reversed ends
        {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 9, 2}, {5, 5, false, 7, 5},
    };
    for (const auto& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetRange(c.min, c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected)
            << c.min << ".." << c.max << " whole " << c.whole << " " << c.set;
    }
    // The slider is shared with the table, whose last row left the range at 5 to 5, so a usable
    // state is set before events are counted.
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(6);
    int events = 0;
    slider->onValueChanged.Connect([&](float) { ++events; });
    // NaN and infinite arguments must be ignored as a whole: SetRange(0, INFINITY) may not keep
    // its valid half, so the maximum is still 10 afterwards.
    slider->SetValue(NAN);
    slider->SetRange(NAN, 3);
    slider->SetRange(0, INFINITY);
    slider->SetValue(6.2f);  // rounds to what it already is
    EXPECT_FLOAT_EQ(slider->value(), 6);
    EXPECT_EQ(slider->maxValue(), 10);
    EXPECT_EQ(events, 0);

    // Drag on a whole-number slider snaps.
    ui->PointerDown(1, {34, 10});
    // 34 of 100 across is 3.4, which rounds to 3. The normalized value follows the snapped value,
    // 0.3, and not the pointer's 0.34.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    ui->PointerUp(1, {34, 10});
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

TEST_F(Widgets, VerticalSliderAndItsPaint) {
    auto* slider = Add<UiSlider>("v", T(canvas), {0, 0}, {20, 200});
    // Screen y grows downwards, so the fraction is taken from the bottom: (200 - 150) / 200 =
    // 0.25.
    slider->direction = UiSliderDirection::BottomToTop;
    slider->handleSize = {10, 0};
    ui->PointerDown(1, {10, 150});  // a quarter of the way up
    ui->PointerUp(1, {10, 150});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Repaint();
    auto fills = painter.OfKind(PaintCommand::Kind::FillRect);
    ASSERT_EQ(fills.size(), 3u);  // track, fill, handle
    // The fill covers the lowest quarter, from 150 to 200. The handle is 10 long and centred on
    // the value at 150, so it starts at 145; its zero second size means the full 20 of the
    // slider's width.
    EXPECT_TRUE(Near(fills[1]->rect, {0, 150, 20, 50})) << fills[1]->rect;
    EXPECT_TRUE(Near(fills[2]->rect, {0, 145, 20, 10})) << fills[2]->rect;
}

TEST_F(Widgets, TabGroupShowsOnePage) {
    auto* tabs = canvas->gameObject()->AddComponent<UiTabGroup>();
    std::vector<int> opened;
    // Connecting before any tab exists matters: the first tab added opens by itself, and that is
    // the 0 at the start of the list.
    tabs->onTabChanged.Connect([&](int i) { opened.push_back(i); });
    UiButton* buttons[3];
    GameObject* pages[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = Add<UiButton>("tab" + std::to_string(i), T(canvas), {i * 100.f, 0}, {100, 50});
        pages[i] = Box("page" + std::to_string(i), T(canvas), {0, 100}, {300, 300});
        EXPECT_EQ(tabs->AddTab(buttons[i], pages[i]), i);
    }
    auto shown = [&] {
        std::vector<bool> s;
        for (GameObject* p : pages) s.push_back(p->activeSelf());
        return s;
    };
    EXPECT_EQ(tabs->activeIndex(), 0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(buttons[0]->selected());

    Tap(1, {250, 25});
    EXPECT_EQ(tabs->activeIndex(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(buttons[0]->selected());
    EXPECT_TRUE(buttons[2]->selected());
    ui->Layout();
    EXPECT_EQ(buttons[2]->state(), UiSelectState::Selected);

    Tap(1, {250, 25});  // the open tab again: nothing changes
    EXPECT_FALSE(tabs->Select(3));
    EXPECT_FALSE(tabs->Select(-1));
    EXPECT_EQ(tabs->activeIndex(), 2);
    // Tapping the open tab and selecting 3 or -1 must leave no trace, so only the automatic
    // opening and one real change are recorded.
    EXPECT_EQ(opened, (std::vector<int>{0, 2}));
    EXPECT_EQ(tabs->AddTab(nullptr, nullptr), -1);
}

}  // namespace
}  // namespace zivad::test
