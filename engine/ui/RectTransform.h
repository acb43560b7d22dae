#pragma once
// Where a UI object sits inside its parent's rect. Units are canvas units (the
// canvas's reference resolution); y grows downwards and (0, 0) is the top-left
// corner, both for anchors and pivots. The anchored position is the object's
// Transform local position, so anything that moves a Transform (tweens) moves
// UI objects too; the Transform's local scale scales the rect about its pivot.
#include <string>

#include "engine/core/GameObject.h"

namespace zivad {

class Canvas;

class RectTransform final : public Component {
public:
    // Fractions of the parent rect; min == max pins a point, min != max stretches.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Fraction of this rect that the anchored position places.
    Vec2 pivot{0.5f, 0.5f};
    // Size minus the size of the anchor rect; plain size when anchors meet.
    Vec2 sizeDelta{100.f, 100.f};

    Vec2 anchoredPosition() const { return transform().localPosition(); }
    void SetAnchoredPosition(Vec2 p) { transform().SetLocalPosition(p); }

    // Anchors and pivot at one point of the parent, the rect of this size
    // placed with its pivot at `position` from that point.
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    // Fills the parent rect less these insets.
    void Stretch(float left = 0.f, float top = 0.f, float right = 0.f, float bottom = 0.f);

    // The rect for a parent rect, all in the same units.
    static Rect Compute(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta);
    Rect ComputeIn(const Rect& parent) const {
        return Compute(parent, anchorMin, anchorMax, pivot, anchoredPosition(), sizeDelta);
    }

    // Results of the latest layout pass (UiSystem::Layout).
    Rect screenRect() const { return screenRect_; }
    // Screen pixels per canvas unit here (canvas scale times Transform scales).
    Vec2 screenScale() const { return screenScale_; }
    // True when the latest pass reached this object (it is shown).
    bool laidOut() const;
    // 0..1 across the rect for a screen point (may fall outside 0..1).
    Vec2 ScreenToNormalized(Vec2 screen) const;

private:
    friend class UiSystem;
    Rect screenRect_;
    Vec2 screenScale_{1.f, 1.f};
    uint64_t stamp_ = 0;
};

// The object's RectTransform, added when it has none.
RectTransform& GetRectTransform(GameObject& object);
// An active object with a RectTransform under parent.
GameObject* CreateUiObject(const std::string& name, Transform* parent);

}  // namespace zivad
