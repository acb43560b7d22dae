#pragma once
// The base of everything the UI draws or hit-tests, and of the widgets that
// take pointer and focus input (UiSelectable). Widgets are components on
// objects under a Canvas; UiSystem lays them out, paints them and routes
// input to them. Derived widgets override the hooks below; the system calls
// them, game code does not.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace zivad {

class Canvas;
class UiSystem;

enum class UiDirection { Up, Down, Left, Right };

struct UiPointerEvent {
    int pointerId = 0;
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where this pointer went down
    Vec2 delta;          // since this pointer's previous event
    // OnPointerUp only: released over the widget that it pressed.
    bool over = false;
    // OnPointerUp / OnEndDrag only: the press ended without a release (a drag
    // took it over, the widget went away or became unusable, a modal opened
    // above it, or the pointer was cancelled). Never followed by a click.
    bool cancelled = false;
};

struct UiPaintContext {
    UiPainter& painter;
    Rect rect;          // this widget, screen pixels
    float alpha;        // of the canvas groups above it
    Vec2 scale;         // screen pixels per canvas unit
    bool interactable;  // the canvas groups above it allow interaction
};

class UiWidget : public Component {
public:
    // Takes pointers: the topmost raycast target under a pointer is hit, and
    // the nearest handler at or above it (a button under its icon) gets it.
    bool raycastTarget = true;

    RectTransform& rectTransform() const { return GetRectTransform(*gameObject()); }
    // From the latest layout pass.
    Rect screenRect() const { return screenRect_; }
    // The part of the screen rect that clipping ancestors leave visible.
    Rect visibleRect() const { return UiIntersect(screenRect_, clip_); }
    bool laidOut() const;
    Canvas* canvas() const { return canvas_; }
    Vec2 screenScale() const { return scale_; }
    float inheritedAlpha() const { return alpha_; }
    bool groupsInteractable() const { return groupsInteractable_; }

    bool isHeld() const { return heldBy_ != NO_POINTER; }
    // Held, and the holding pointer is over it now.
    bool isHeldOver() const { return isHeld() && heldOver_; }
    int heldBy() const { return heldBy_; }
    bool isHovered() const { return hoverCount_ > 0; }
    bool isFocused() const;

    // ---- hooks
    virtual void Paint(const UiPaintContext& /*ctx*/) {}
    // Children are clipped to this widget's rect (drawing and hits).
    virtual bool ClipsChildren() const { return false; }
    // In the layout pass, after this rect is known and before the children
    // are placed; may create, move or hide children.
    virtual void OnLayout() {}
    virtual bool HandlesPointer() const { return false; }
    // A handler that says no here swallows the pointer without reacting.
    virtual bool CanPress() const { return HandlesPointer(); }
    // Drags that start on it or below it come here once they pass the drag
    // threshold; a widget that handles the pointer itself gets every move.
    virtual bool WantsDrag() const { return false; }
    virtual bool IsFocusable() const { return false; }
    virtual void OnPointerDown(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerUp(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerClick(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnBeginDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnEndDrag(const UiPointerEvent& /*e*/) {}
    // Wheel steps, positive away from the player; true when taken.
    virtual bool OnScroll(float /*steps*/) { return false; }
    virtual void OnSubmit() {}
    // While focused; true when the widget used the direction itself.
    virtual bool OnNavigate(UiDirection /*direction*/) { return false; }
    // Focus moved to a widget below this one; a scrolling widget brings
    // that screen rect into view.
    virtual void OnRevealChild(const Rect& /*screenRect*/) {}
    // Focus is about to leave a widget below this one in that direction; a
    // scrolling widget with more content that way scrolls it in and says true.
    virtual bool OnChildNavigate(const Rect& /*fromScreenRect*/, UiDirection /*direction*/) { return false; }

    // Derived widgets that override these call the base.
    void OnDisable() override;

    static constexpr int NO_POINTER = -1000000;

protected:
    // Ends any press, drag and hover on this widget (as cancelled).
    void ReleaseInput();

private:
    friend class UiSystem;
    Rect screenRect_;
    Rect clip_;
    Vec2 scale_{1.f, 1.f};
    float alpha_ = 1.f;
    bool groupsInteractable_ = true;
    bool blocksRaycasts_ = true;
    Canvas* canvas_ = nullptr;  // valid while stamp_ is current
    int canvasRank_ = -1;
    uint64_t stamp_ = 0;
    int heldBy_ = NO_POINTER;
    int draggedBy_ = NO_POINTER;
    bool heldOver_ = false;
    int hoverCount_ = 0;
};

// How a selectable widget looks in one state: a colour, or a picture tinted
// by the colour.
struct UiLook {
    Color color = Color::White();
    std::string picture;
};

// Draws a look into rect: the picture tinted, or the colour (rounded when
// radius, in canvas units, is above 0); faded by the context's alpha.
void PaintUiLook(const UiPaintContext& ctx, const UiLook& look, const Rect& rect, float radius);

enum class UiSelectState { Normal, Highlighted, Pressed, Selected, Disabled };

// A widget the player presses and focuses: buttons, toggles, sliders.
class UiSelectable : public UiWidget {
public:
    UiLook normalLook;
    UiLook highlightedLook{Color(0.96f, 0.96f, 0.96f, 1.f), {}};
    UiLook pressedLook{Color(0.78f, 0.78f, 0.78f, 1.f), {}};
    UiLook selectedLook{Color(0.96f, 0.96f, 0.96f, 1.f), {}};
    UiLook disabledLook{Color(0.78f, 0.78f, 0.78f, 0.5f), {}};
    float cornerRadius = 0.f;  // canvas units; 0: square corners
    // False: the widget takes input but draws no background of its own.
    bool drawBackground = true;

    // Colours for the four pointer states, keeping any pictures.
    void SetColors(Color normal, Color highlighted, Color pressed, Color disabled);
    // One picture for every state (tinted by each state's colour).
    void SetPicture(const std::string& picture);

    bool interactable() const { return interactable_; }
    // Switching it off ends a press in progress without a click.
    void SetInteractable(bool value);
    // Its own flag, enabled on an active object, and the canvas groups allow it.
    bool IsInteractable() const;

    // A lasting "chosen" look: the open tab, a toggle that is on.
    bool selected() const { return selected_; }
    void SetSelected(bool value) { selected_ = value; }

    // Disabled > Pressed > Selected > Highlighted (hover or visible focus) > Normal.
    UiSelectState state() const;
    const UiLook& LookFor(UiSelectState s) const;

    void Paint(const UiPaintContext& ctx) override;
    bool HandlesPointer() const override { return true; }
    bool CanPress() const override { return IsInteractable(); }
    bool IsFocusable() const override { return IsInteractable(); }

private:
    bool interactable_ = true;
    bool selected_ = false;
};

}  // namespace zivad
