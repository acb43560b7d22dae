#pragma once
// Runs the screen-space UI: lays out every canvas, paints it through the
// painter, and routes pointer, wheel and focus input to its widgets. The
// window build feeds it from engine/input; tests call the input operations
// directly. Hit-testing, focus and layout rules: engine/ui/README.md.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

// What a pointer at a point reaches.
struct UiHit {
    UiWidget* widget = nullptr;  // topmost raycast target under it
    bool blocked = false;        // no widget, but a modal canvas swallowed it
    Canvas* canvas = nullptr;    // canvas of the widget, or the blocking one
    bool any() const { return widget != nullptr || blocked; }
};

// The frame drawn round the focused widget; canvas units.
struct UiFocusStyle {
    Color color{1.f, 0.84f, 0.f, 1.f};
    float thickness = 3.f;
    float padding = 2.f;
};

class UiSystem : public EngineSystem {
public:
    // The mouse keeps hovering after its button goes up; touches do not.
    static constexpr int MOUSE_POINTER_ID = -1;

    // The engine's UI system, or nullptr.
    static UiSystem* Find();

    UiSystem();

    // None: nothing is drawn (layout and input still work).
    void SetPainter(UiPainter* painter) { painter_ = painter; }
    UiPainter* painter() const { return painter_; }
    // Pixels; 1280 x 720 until told otherwise.
    void SetScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screen_; }

    // Pointer input, screen pixels. Each pointer id has its own press: one
    // finger can hold a stick while another taps a button. The result tells
    // whether the UI took the event (the game then leaves it alone).
    bool PointerDown(int pointerId, Vec2 position);
    bool PointerMove(int pointerId, Vec2 position);
    bool PointerUp(int pointerId, Vec2 position);
    // The pointer is gone without a release (touch cancelled, focus lost):
    // its press ends without a click.
    void PointerCancel(int pointerId);
    void CancelAllPointers();
    // Steps, positive away from the player (shows earlier rows).
    bool Wheel(Vec2 position, float steps);

    // Keyboard and gamepad. Navigate moves focus to the nearest focusable
    // widget in that direction (or to a default one when nothing is focused);
    // Submit clicks the focused widget; Cancel goes to the topmost modal
    // canvas's onCancel, or to onCancelUnhandled when no modal is shown.
    bool Navigate(UiDirection direction);
    bool Submit();
    bool Cancel();
    Signal<> onCancelUnhandled;

    // Lays out first, so the answer matches the current state.
    UiHit HitTest(Vec2 position);
    bool IsOverUi(Vec2 position) { return HitTest(position).any(); }
    UiWidget* PressedBy(int pointerId) const;
    UiWidget* HoveredBy(int pointerId) const;

    UiWidget* focused() const { return focus_.Get(); }
    // Focus is drawn only after keyboard or gamepad use; a press moves focus
    // to the pressed widget without drawing it.
    bool focusVisible() const { return focusVisible_ && focus_; }
    void SetFocus(UiWidget* widget, bool visible = true);
    void ClearFocus() { focus_.Reset(); }

    // Of the latest layout pass.
    Canvas* TopmostModal() const;

    UiFocusStyle focusStyle;
    // Screen pixels a press must travel before a drag takes it over.
    float dragThreshold = 10.f;

    // Places every widget of every shown canvas. Runs in LateUpdate, and
    // again before each input event so input always meets the current tree.
    void Layout();
    // Draws through the painter; lays out first if this frame has not.
    void Paint();
    // Bumped by every layout pass.
    uint64_t layoutStamp() const { return stamp_; }

    void LateUpdate(float dt) override;
    void Draw() override;

    // Called by canvases and widgets.
    void RegisterCanvas(Canvas* canvas);
    // Ends presses and drags on the widget, as cancelled.
    void ReleaseWidget(UiWidget* widget);
    // And forgets its hover and focus: it is going away.
    void ForgetWidget(UiWidget* widget);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        Vec2 position;
        Vec2 pressPosition;
        Ref<UiWidget> pressed;
        Ref<UiWidget> dragTarget;
        Ref<UiWidget> hovered;
    };
    struct Mapping {
        Vec2 scale{1.f, 1.f};
        Vec2 offset;
        Rect Apply(const Rect& r) const;
    };
    struct Group {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct Entry {
        enum class Kind : uint8_t { Widget, PushClip, PopClip };
        Kind kind;
        Ref<UiWidget> widget;
        Rect rect;
    };
    struct Span {
        Canvas* canvas;
        size_t begin, end;
        bool modal;
    };

    void LayoutCanvas(Canvas& canvas, int rank);
    void LayoutNode(GameObject& object, const Rect& parentUnits, const Mapping& parentMap, Group group,
                    const Rect& clip, Canvas& canvas, int rank, bool isRoot);
    void ValidateInput();
    UiHit HitTestLaidOut(Vec2 position) const;
    bool IsCurrent(const UiWidget* w) const;
    bool CanFocus(const UiWidget* w) const;
    UiWidget* DefaultFocus() const;
    UiWidget* FindNeighbour(const UiWidget& from, UiDirection direction) const;
    void RevealFocus(UiWidget& w);
    template <typename Pred>
    UiWidget* FindUp(UiWidget* start, Pred pred) const;
    void PaintFocus(const UiWidget& w);

    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    Pointer& GetPointer(int id);
    void ErasePointer(int id);
    void SetHover(int id, UiWidget* handler);
    void CancelPress(int id);
    void BeginDrag(int id);
    void EndDrag(int id, bool cancelled);
    UiPointerEvent EventFor(const Pointer& p) const;

    UiPainter* painter_ = nullptr;
    Vec2 screen_{1280.f, 720.f};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
    std::vector<Entry> entries_;
    std::vector<Span> spans_;
    int topModalRank_ = -1;
    uint64_t stamp_ = 0;
    uint64_t layoutFrame_ = 0;
    bool laidOutOnce_ = false;
    bool inLayout_ = false;
    bool painting_ = false;
    std::vector<Pointer> pointers_;
    Ref<UiWidget> focus_;
    bool focusVisible_ = false;
};

}  // namespace zivad
