/*
 * Adds the game's systems to an engine and connects them to each other. Input is polled into the
 * UI, while drawing runs the other way: the render system's callbacks ask the UI to paint and
 * physics to outline its colliders. A windowed engine also routes SDL events to input, audio and
 * the UI. The engine takes ownership of the systems created here, and the returned shell holds
 * plain pointers to them.
 */
#include "engine/platform/AppShell.h"

#include <SDL.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsDebugSink.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/DebugDraw.h"
#include "engine/platform/UiRenderPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace zivad {

namespace {

// Feeds the UI from the input module once per frame: every pointer's press,
// move and release, the wheel, and the menu keys. It also keeps the UI's idea
// of the screen size in step with the renderer's output.
class UiInputSystem : public EngineSystem {
public:
    // Both references must stay valid for as long as this system is polled.
    UiInputSystem(UiSystem& ui, RenderSystem& render) : ui_(ui), render_(render) {}

    void PollInput() override {
        PixelSize out = render_.renderer().OutputSize();
        // An output without an area is skipped, so the UI keeps its last usable size.
        if (out.width > 0 && out.height > 0)
            ui_.SetScreenSize({static_cast<float>(out.width), static_cast<float>(out.height)});
        for (const Pointer& p : Input::Pointers()) {
            // The mouse gets -1 so that it stays apart from the touch ids, which are passed on as
            // they are.
            const int id = p.isMouse ? -1 : static_cast<int>(p.id);
            // Down is sent before up, so a tap that starts and ends within one frame still reaches
            // the UI as a press and a release. The frame of the press sends no separate move, as
            // PointerDown() already carries the position.
            if (p.down) ui_.PointerDown(id, p.position);
            if (p.held && !p.down) ui_.PointerMove(id, p.position);
            if (p.up) ui_.PointerUp(id, p.position);
        }
        // Only vertical scrolling is passed on, and it is dropped when there is no mouse pointer
        // to say where it happened.
        if (Vec2 wheel = Input::mouseScrollDelta(); wheel.y != 0.f)
            if (const Pointer* mouse = Input::GetPointer(MOUSE_POINTER_ID)) ui_.Wheel(mouse->position, wheel.y);
        if (Input::GetButtonDown("Up")) ui_.Navigate(UiDirection::Up);
        if (Input::GetButtonDown("Down")) ui_.Navigate(UiDirection::Down);
        if (Input::GetButtonDown("Left")) ui_.Navigate(UiDirection::Left);
        if (Input::GetButtonDown("Right")) ui_.Navigate(UiDirection::Right);
        // Comes after the direction keys, so a direction and Submit pressed in the same frame are
        // handled in that order.
        if (Input::GetButtonDown("Submit")) ui_.Submit();
        if (Input::GetButtonDown("Cancel")) ui_.Cancel();
    }

private:
    UiSystem& ui_;
    RenderSystem& render_;
};

// Owns the painter that draws the UI through the renderer, once the world is drawn.
class UiPaintSystem : public EngineSystem {
public:
    UiPaintSystem(UiSystem& ui, RenderSystem& render) : ui_(ui), painter_(render.renderer()) {
        // The callback captures this, so the object must keep its address while the renderer can
        // still call it. The engine holds it through a unique_ptr, which keeps it in place.
        render.onDrawScreen.Connect([this](Renderer&) {
            // The painter is lent for the Paint() call only and taken back right after it.
            ui_.SetPainter(&painter_);
            ui_.Paint();
            ui_.SetPainter(nullptr);
        });
    }

private:
    UiSystem& ui_;
    UiRenderPainter painter_;
};

// The F3 overlay shows the colliders: physics outlines handed to the renderer's sink.
class ColliderOverlay : public PhysicsDebugSink {
public:
    // Keeps a reference to the sink, so an overlay must not outlive the callback that received it.
    explicit ColliderOverlay(DebugDrawSink& out) : out_(out) {}
    void DrawPolygon(std::span<const Vec2> points, Color color) override {
        out_.DrawPolygon(points.data(), static_cast<int>(points.size()), color);
    }
    void DrawCircle(Vec2 center, float radius, Color color) override { out_.DrawCircle(center, radius, color); }
    void DrawSegment(Vec2 a, Vec2 b, Color color) override { out_.DrawLine(a, b, color); }

private:
    DebugDrawSink& out_;
};

}  // namespace

// The render system comes first because later steps need it, and a window that fails to open
// returns before the other systems are added. The order of the AddSystem() calls follows what each
// constructor needs; the turn in the frame comes from the SystemOrder values.
Result<AppShell> InstallAppShell(Engine& engine, const AppShellConfig& config) {
    AppShell shell;
    if (engine.headless()) {
        shell.render = RenderSystem::InstallHeadless(engine);
    } else {
        auto windowed = InstallWindowedApp(engine, config.window);
        if (!windowed) return Error{windowed.error()};
        shell.window = windowed->windowSystem;
        shell.render = windowed->renderSystem;
    }
    shell.input = engine.AddSystem(std::make_unique<InputSystem>(), SystemOrder::INPUT);
    // Problems in the file are reported by the input module; defaults stay.
    if (!config.settingsFile.empty()) (void)shell.input->LoadBindingsFile(config.settingsFile);
    shell.physics = engine.AddSystem(std::make_unique<PhysicsSystem>(), SystemOrder::PHYSICS);
    shell.render->onDebugDraw.Connect([](DebugDrawSink& sink) {
        ColliderOverlay overlay(sink);
        Physics2D::DebugDraw(overlay);
    });
    shell.audio = engine.AddSystem(std::make_unique<AudioSystem>(), SystemOrder::AUDIO);
    shell.tweens = engine.AddSystem(std::make_unique<TweenSystem>(), SystemOrder::TWEENS);
    shell.animation = engine.AddSystem(std::make_unique<AnimationSystem>(), SystemOrder::ANIMATION);
    shell.ui = engine.AddSystem(std::make_unique<UiSystem>(), SystemOrder::UI);
    // Its turn at -800 follows INPUT at -900, so it sees the input gathered in the same frame. The
    // UI and render systems must already exist, as both are passed by reference.
    engine.AddSystem(std::make_unique<UiInputSystem>(*shell.ui, *shell.render), SystemOrder::UI_INPUT);
    // Has no frame method of its own; the painting happens when the renderer fires onDrawScreen.
    engine.AddSystem(std::make_unique<UiPaintSystem>(*shell.ui, *shell.render), SystemOrder::UI + 1);

    if (shell.window) {
        // Copies of the pointers are captured because shell is a local that is gone once this
        // function returns.
        InputSystem* input = shell.input;
        AudioSystem* audio = shell.audio;
        UiSystem* ui = shell.ui;
        PixelSize size = shell.window->window().size();
        // Sets the starting size, since later updates come only with a size change event.
        input->SetScreenSize(size.width, size.height);
        shell.window->onEvent.Connect([input, audio, ui](const SDL_Event& e) {
            input->HandleSdlEvent(e);
            if (e.type == SDL_WINDOWEVENT) {
                // For this event data1 and data2 hold the new width and height.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    input->SetScreenSize(e.window.data1, e.window.data2);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    audio->SetPaused(true);
                    // A release may not arrive while another window has the focus, so presses in
                    // progress are cancelled and do not stay held.
                    ui->CancelAllPointers();
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) audio->SetPaused(false);
            }
        });
    }
    return shell;
}

}  // namespace zivad
