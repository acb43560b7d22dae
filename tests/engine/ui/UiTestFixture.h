#pragma once
// A headless engine with the UI system and a recording painter; a canvas at
// its reference size, so canvas units are screen pixels unless a test
// changes the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTabGroup.h"
#include "engine/ui/UiToggle.h"

namespace zivad::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        ui->SetPainter(&painter);
        ui->SetScreenSize({1280, 720});
    }
    ~UiTest() override { ui->SetPainter(nullptr); }

    Canvas* MakeCanvas(UiLayer layer = UiLayer::Hud, bool modal = false, const std::string& name = "Canvas") {
        GameObject* o = CreateUiObject(name, nullptr);
        Canvas* c = o->AddComponent<Canvas>();
        c->layer = layer;
        c->modal = modal;
        return c;
    }

    // An object at (x, y) from its parent's top-left corner with this size.
    static GameObject* Box(const std::string& name, Transform* parent, Vec2 topLeft, Vec2 size) {
        GameObject* o = CreateUiObject(name, parent);
        GetRectTransform(*o).Place({0, 0}, topLeft, size);
        return o;
    }
    template <typename T>
    static T* Add(const std::string& name, Transform* parent, Vec2 topLeft, Vec2 size) {
        return Box(name, parent, topLeft, size)->AddComponent<T>();
    }
    static Transform* T(Component* c) { return &c->transform(); }

    void Tap(int id, Vec2 p) {
        ui->PointerDown(id, p);
        ui->PointerUp(id, p);
    }
    void Frame() { engine.Step(1.0 / 60.0); }
    // Lays out and paints once without running a frame.
    void Repaint() {
        ui->Layout();
        ui->Paint();
    }

    Engine engine{EngineConfig{}};
    UiSystem* ui = engine.AddSystem(std::make_unique<UiSystem>());
    RecordingPainter painter;
};

// Counts a button's signals.
struct ButtonProbe {
    int downs = 0, ups = 0, clicks = 0;
    void Attach(UiButton* b) {
        b->onPointerDown.Connect([this] { ++downs; });
        b->onPointerUp.Connect([this] { ++ups; });
        b->onClick.Connect([this] { ++clicks; });
    }
};

inline bool Near(Rect a, Rect b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.width - b.width) < eps &&
           std::fabs(a.height - b.height) < eps;
}

}  // namespace zivad::test

// Readable failures; found by argument lookup.
namespace zivad {
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline std::ostream& operator<<(std::ostream& os, const Vec2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace zivad
