// UI cost per frame: layout, painting and pointer events on a HUD-sized tree,
// a menu-sized tree and a long recycling list.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiSystem.h"

using namespace zivad;

namespace {

// widgets: buttons, each with an icon and a label, in panels of ten.
struct Scene {
    // Comes before ui because ui's initializer calls engine.AddSystem, and members are initialised
    // in declaration order.
    Engine engine{EngineConfig{}};
    UiSystem* ui = engine.AddSystem(std::make_unique<UiSystem>());
    RecordingPainter painter;
    UiScrollList* list = nullptr;

    explicit Scene(int buttons, int listCount = 0) {
        painter.clearOnBegin = true;
        ui->SetPainter(&painter);
        ui->SetScreenSize({1920, 1080});
        GameObject* root = CreateUiObject("canvas", nullptr);
        root->AddComponent<Canvas>();
        GameObject* panel = nullptr;
        for (int i = 0; i < buttons; ++i) {
            // True at i = 0, so panel is set before the first button is parented to it.
            if (i % 10 == 0) {
                panel = CreateUiObject("panel", &root->transform());
                // Ten panels to a row, 120 apart, and 60 further along y for each hundred buttons:
                // button 230 opens panel 23, placed at x = 3 * 120 = 360, y = 2 * 60 = 120.
                GetRectTransform(*panel).Place({0, 0}, {float(i / 10 % 10) * 120.f, float(i / 100) * 60.f}, {110, 600});
                panel->AddComponent<UiPanel>()->cornerRadius = 8;
            }
            GameObject* b = CreateUiObject("button", &panel->transform());
            // Steps of 55 with a size of 50 put the tenth button at 495 to 545, inside the panel's
            // 600.
            GetRectTransform(*b).Place({0, 0}, {5, float(i % 10) * 55.f}, {100, 50});
            b->AddComponent<UiButton>();
            GameObject* icon = CreateUiObject("icon", &b->transform());
            GetRectTransform(*icon).Place({0, 0}, {5, 5}, {40, 40});
            icon->AddComponent<UiImage>()->picture = "UI/icon";
            GameObject* text = CreateUiObject("text", &b->transform());
            GetRectTransform(*text).Stretch(50, 0, 0, 0);
            auto* l = text->AddComponent<UiLabel>();
            l->fontSize = 18;
            l->SetText("Button <color=yellow>" + std::to_string(i) + "</color>");
        }
        // Without a listCount no list is made and list stays null.
        if (listCount > 0) {
            GameObject* lo = CreateUiObject("list", &root->transform());
            GetRectTransform(*lo).Place({0, 0}, {0, 0}, {600, 700});
            list = lo->AddComponent<UiScrollList>();
            list->rowHeight = 60;
            // The label must stay the row's first child, because the binder below finds it with
            // GetChild(0).
            list->SetRowBuilder([](Transform& c) {
                GameObject* row = CreateUiObject("row", &c);
                row->AddComponent<UiButton>();
                GameObject* t = CreateUiObject("t", &row->transform());
                GetRectTransform(*t).Stretch();
                t->AddComponent<UiLabel>();
                return row;
            });
            list->SetRowBinder([](GameObject& row, int index) {
                row.transform().GetChild(0)->gameObject()->GetComponent<UiLabel>()->SetNumber(index * 1000);
            });
            list->SetCount(listCount);
        }
        // One layout and one paint run here, ahead of the timed loops, so the cost of the first
        // pass is not measured.
        ui->Layout();
        ui->Paint();
    }
};

void BM_UiLayout(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.ui->Layout();
    // Three objects per button: the button, its icon and its text. 300 buttons count as 900 items
    // per pass; the canvas and panels are left out.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_UiLayout)->Arg(30)->Arg(100)->Arg(300);

void BM_UiPaint(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.ui->Paint();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_UiPaint)->Arg(30)->Arg(100)->Arg(300);

void BM_UiFrame(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_UiFrame)->Arg(30)->Arg(100)->Arg(300);

void BM_UiTap(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The point lies within the first button's rectangle, x 5 to 105 and y 0 to 50. Down and
        // up use the same pointer id, so no press carries over into the next pass.
        s.ui->PointerDown(1, {60, 30});
        s.ui->PointerUp(1, {60, 30});
    }
}
BENCHMARK(BM_UiTap)->Arg(30)->Arg(300);

void BM_UiScrollListDrag(benchmark::State& state) {
    Scene s(0, 100000);
    float y = 0;
    s.ui->PointerDown(1, {300, 650});
    for (auto _ : state) {
        y += 7;
        // y climbs 7 at a time to 595, and the next step, 602, wraps to 0. The pointer thus moves
        // from 643 to 55, inside the 700 high list, then jumps back to 650 without being released.
        if (y > 600) y = 0;
        s.ui->PointerMove(1, {300, 650 - y});
        s.ui->Paint();
    }
}
BENCHMARK(BM_UiScrollListDrag);

}  // namespace
