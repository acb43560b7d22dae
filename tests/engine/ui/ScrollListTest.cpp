// The recycling list: only rows in view exist, binding follows the scroll.
#include <algorithm>
#include <set>

#include "UiTestFixture.h"

namespace zivad::test {
namespace {

// A list 400 x 500 at (0, 100) with 50-unit rows: ten rows fill it.
class ScrollList : public UiTest {
protected:
    // The builder counts how many row objects are made and the binder records which items are
    // shown, so the tests can tell creating a row from reusing one.
    ScrollList() {
        canvas = MakeCanvas();
        list = Add<UiScrollList>("list", T(canvas), {0, 100}, {400, 500});
        list->rowHeight = 50;
        list->SetRowBuilder([this](Transform& content) {
            ++built;
            GameObject* row = CreateUiObject("row", &content);
            auto* b = row->AddComponent<UiButton>();
            // The index is looked up at the time of the click, because a recycled row shows
            // different items over its life; an index stored when the row was built would soon be
            // out of date.
            b->onClick.Connect([this, row] { clicked.push_back(list->IndexOf(row)); });
            return row;
        });
        list->SetRowBinder([this](GameObject& row, int index) {
            bound.push_back(index);
            row.SetName("row " + std::to_string(index));
        });
    }

    // Spare rows stay under the content, switched off, so inactive children are skipped. The
    // result is sorted because recycling leaves the children in no useful order.
    std::vector<int> ActiveRowIndexes() {
        std::vector<int> out;
        for (Transform* t : list->content().children())
            if (t->gameObject()->activeSelf()) out.push_back(list->IndexOf(t->gameObject()));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Both ends are included: Range(0, 9) has ten entries.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) r.push_back(i);
        return r;
    }
    // Empties the record as it returns it, so each check sees just the binds made since the
    // previous call.
    std::vector<int> TakeBound() {
        std::vector<int> b = bound;
        std::sort(b.begin(), b.end());
        bound.clear();
        return b;
    }

    Canvas* canvas;
    UiScrollList* list;
    int built = 0;
    std::vector<int> bound;
    std::vector<int> clicked;
};

TEST_F(ScrollList, AThousandItemsMakeOnlyTheVisibleRows) {
    list->SetCount(1000);
    EXPECT_EQ(built, 0);  // nothing until the list knows its height
    ui->Layout();
    EXPECT_EQ(ActiveRowIndexes(), Range(0, 9));
    EXPECT_EQ(TakeBound(), Range(0, 9));
    EXPECT_EQ(built, 10);
    EXPECT_EQ(list->rowObjectCount(), 10);
    ui->Layout();
    EXPECT_TRUE(TakeBound().empty());  // a pass with no scroll binds nothing

    // The view covers 125..625 of the content, from inside row 2 to inside row 12. That is eleven
    // rows, one more than fits exactly. Rows 0 and 1 are reused for two of the three newcomers, so
    // a single new object is built.
    list->SetScrollOffset(125);  // rows 2..12 touch the view
    EXPECT_EQ(ActiveRowIndexes(), Range(2, 12));
    EXPECT_EQ(TakeBound(), (std::vector<int>{10, 11, 12}));  // only the newcomers
    EXPECT_EQ(built, 11);
    ui->Layout();
    // Row 2 starts at 100 in the content; with the list at y = 100 and an offset of 125 that is
    // 100 + 100 - 125 = 75.
    EXPECT_TRUE(Near(list->RowAt(2)->GetComponent<RectTransform>()->screenRect(), {0, 75, 400, 50}));
    EXPECT_EQ(list->RowAt(1), nullptr);
    EXPECT_EQ(list->firstVisible(), 2);
    EXPECT_EQ(list->lastVisible(), 12);

    // Steps of 37 land mostly between row edges, so the walk keeps asking for a partly visible row
    // at each end. The pool must stay at eleven objects all the way.
    for (float offset = 0; offset < 5000; offset += 37) list->SetScrollOffset(offset);
    EXPECT_LE(list->rowObjectCount(), 11);  // never more than fit
}

TEST_F(ScrollList, JumpToClampsAtTheEnd) {
    list->SetCount(1000);
    ui->Layout();
    TakeBound();
    list->JumpTo(500);
    // JumpTo() brings the item to the top of the view: 500 * 50 = 25000.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 25000);
    EXPECT_EQ(ActiveRowIndexes(), Range(500, 509));
    EXPECT_EQ(TakeBound(), Range(500, 509));
    ui->Layout();
    EXPECT_FLOAT_EQ(list->RowAt(500)->GetComponent<RectTransform>()->screenRect().y, 100);

    // Item 999 at the top would need an offset of 49950, but the last full view starts at 49500,
    // so the jump stops there with rows 990..999. A negative index goes to the start.
    list->JumpTo(999);
    EXPECT_FLOAT_EQ(list->scrollOffset(), list->maxScrollOffset());
    EXPECT_FLOAT_EQ(list->maxScrollOffset(), 1000 * 50 - 500);
    EXPECT_EQ(ActiveRowIndexes(), Range(990, 999));
    list->JumpTo(-7);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

// The list has no height before its first layout, so the jump has to be remembered and clamped
// later. Item 95 asks for 4750, and the limit is 4500.
TEST_F(ScrollList, JumpBeforeTheFirstLayoutAppliesThen) {
    list->SetCount(100);
    list->JumpTo(95);
    ui->Layout();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100 * 50 - 500);
    EXPECT_EQ(ActiveRowIndexes(), Range(90, 99));
}

TEST_F(ScrollList, ReloadWithASmallerCountHidesSpareRowsAndClamps) {
    list->SetCount(1000);
    ui->Layout();
    list->JumpTo(300);
    TakeBound();
    // Five rows take 250 units of a 500-unit view, so nothing is left to scroll and the offset
    // drops to 0. Reload() binds every visible row again, since the data behind an index may have
    // changed.
    list->Reload(5);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(ActiveRowIndexes(), Range(0, 4));
    EXPECT_EQ(TakeBound(), Range(0, 4));
    EXPECT_EQ(list->rowObjectCount(), 10);  // kept for later, switched off
    EXPECT_EQ(list->RowAt(7), nullptr);
    EXPECT_EQ(built, 10);

    list->RefreshVisible();
    EXPECT_EQ(TakeBound(), Range(0, 4));
    list->SetCount(7);  // growing binds only the new rows
    EXPECT_EQ(TakeBound(), (std::vector<int>{5, 6}));
    list->Reload(0);
    EXPECT_TRUE(ActiveRowIndexes().empty());
    // With no items there is no first row, and -1 says so.
    EXPECT_EQ(list->firstVisible(), -1);
}

// A drag starts as a press on a row button, and the list takes it over once the pointer has moved
// far enough. The button must then hear its up without a click, or each scroll by finger would
// also pick a row.
TEST_F(ScrollList, DragScrollsAndCancelsTheRowButtonsClick) {
    list->SetCount(1000);
    ui->Layout();
    UiButton* row3 = list->RowAt(3)->GetComponent<UiButton>();
    int ups = 0;
    row3->onPointerUp.Connect([&] { ++ups; });
    ui->PointerDown(1, {200, 280});  // on row 3
    EXPECT_TRUE(row3->isHeld());
    ui->PointerMove(1, {200, 275});  // under the drag threshold
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    ui->PointerMove(1, {200, 80});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 200);  // the rows follow the finger from the press
    EXPECT_EQ(ups, 1);                           // the press let go
    ui->PointerMove(1, {200, 600});              // past the top: clamped
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    // The offset is measured from the press at y = 280, not from the last clamped move: 280 - 180
    // = 100. Adding up the moves instead would give 420.
    ui->PointerMove(1, {200, 180});
    ui->PointerUp(1, {200, 180});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100);
    EXPECT_TRUE(clicked.empty());

    Tap(1, {200, 130});  // a tap is a click on the row under it: item 2 + 0.6 rows down
    EXPECT_EQ(clicked, (std::vector<int>{2}));
}

// Three wheel steps of 50 show rows 3..12, so the object that showed item 0 is reused for item 10
// while the pointer is still down on it. The press must end at that moment; otherwise the release
// would click an item that was not pressed.
TEST_F(ScrollList, AHeldRowScrolledAwayLetsGoWithoutClicking) {
    list->SetCount(1000);
    ui->Layout();
    UiButton* row0 = list->RowAt(0)->GetComponent<UiButton>();
    int ups = 0;
    row0->onPointerUp.Connect([&] { ++ups; });
    ui->PointerDown(UiSystem::MOUSE_POINTER_ID, {200, 120});  // holding item 0
    ui->Wheel({200, 120}, -3);                                 // its row now shows item 10
    EXPECT_EQ(list->IndexOf(row0->gameObject()), 10);
    EXPECT_EQ(ups, 1);
    ui->PointerUp(UiSystem::MOUSE_POINTER_ID, {200, 120});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollList, WheelScrollsOnlyOverTheList) {
    list->SetCount(1000);
    ui->Layout();
    // A negative delta scrolls towards the end, here two steps of 50 units. With wheelStep at 30
    // one step back gives 100 - 30 = 70, and a large delta stops at 0.
    EXPECT_TRUE(ui->Wheel({200, 300}, -2));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100);
    list->wheelStep = 30;
    ui->Wheel({200, 300}, 1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 70);
    ui->Wheel({200, 300}, 100);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_FALSE(ui->Wheel({700, 300}, -1));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    ui->Wheel({200, 300}, NAN);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);

    std::vector<float> heard;
    // Connected after the scrolling above, so it hears just what follows: a list that fits its
    // view must not report a scroll when the wheel turns over it.
    list->onScrolled.Connect([&](float o) { heard.push_back(o); });
    list->SetCount(5);                       // fits: nothing to scroll
    EXPECT_TRUE(ui->Wheel({200, 300}, -1));  // over the UI all the same
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScrollList, RowsAreClippedForDrawingAndHits) {
    list->SetCount(1000);
    list->SetScrollOffset(25);
    ui->Layout();
    // Row 0 spans y 75..125 on screen, but the list starts at 100.
    EXPECT_EQ(ui->HitTest({200, 90}).widget, nullptr);
    EXPECT_EQ(ui->HitTest({200, 110}).widget, list->RowAt(0)->GetComponent<UiButton>());
    Repaint();
    int clippedRows = 0;
    for (auto& c : painter.commands())
        if (c.kind == PaintCommand::Kind::FillRect) {
            EXPECT_TRUE(c.clipped);
            EXPECT_TRUE(Near(c.clip, {0, 100, 400, 500}));
            ++clippedRows;
        }
    // An offset of 25 shows 25..525 of the content, which touches rows 0..10. Each of them is
    // drawn with the list's rect as its clip.
    EXPECT_EQ(clippedRows, 11);
}

TEST_F(ScrollList, BinderMayChangeTheListAndBuilderMayFail) {
    list->SetRowBinder([this](GameObject&, int index) {
        bound.push_back(index);
        // Shrinks the list from inside its own bind pass, while rows up to 9 are still waiting.
        // The pass has to notice the new count and stop after item 2.
        if (index == 0) list->SetCount(3);
    });
    list->SetCount(1000);
    ui->Layout();
    EXPECT_EQ(ActiveRowIndexes(), Range(0, 2));
    EXPECT_EQ(TakeBound(), Range(0, 2));  // never an index past the new count

    auto* other = Add<UiScrollList>("empty", T(canvas), {500, 0}, {100, 100});
    // A builder that returns null leaves the list without row objects, and the layout pass still
    // has to finish.
    other->SetRowBuilder([](Transform&) { return nullptr; });
    other->SetCount(50);
    ui->Layout();
    EXPECT_EQ(other->rowObjectCount(), 0);

    // A row destroyed from outside is rebuilt.
    GameObject::Destroy(list->RowAt(1));
    Frame();
    EXPECT_EQ(ActiveRowIndexes(), Range(0, 2));
}

// The builder ignores the parent it is given and creates rows elsewhere. The list has to move them
// under its content, or they would neither scroll nor be clipped with it.
TEST_F(ScrollList, RowsBuiltElsewhereMoveUnderTheContent) {
    GameObject* outside = CreateUiObject("outside", T(canvas));
    list->SetRowBuilder([outside](Transform&) { return CreateUiObject("row", &outside->transform()); });
    list->SetCount(2);
    ui->Layout();
    EXPECT_EQ(outside->transform().childCount(), 0);
    EXPECT_EQ(list->content().childCount(), 2);
}

}  // namespace
}  // namespace zivad::test
