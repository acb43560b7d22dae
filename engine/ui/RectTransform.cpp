/*
 * Turns anchors, pivot and size delta into a rect, and offers helpers that set those fields for
 * common placements. Place and Stretch only store inputs; the resulting rect comes from Compute.
 * The screen rect and stamp read here are cached layout results, so changing an anchor does not
 * alter them by itself.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiSystem.h"

namespace zivad {

// Across a 200 wide parent at x 0, anchors 0 to 1, pivot 0.5, position 0 and sizeDelta -20 give w
// = 180, px = 100 and a left edge of 10.
Rect RectTransform::Compute(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 anchoredPosition,
                            Vec2 sizeDelta) {
    const float ax0 = parent.x + aMin.x * parent.width, ax1 = parent.x + aMax.x * parent.width;
    const float ay0 = parent.y + aMin.y * parent.height, ay1 = parent.y + aMax.y * parent.height;
    const float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {-(left + right), -(top + bottom)};
    // The pivot weighting makes both insets come out exact: left 10 and right 30 at pivot 0.5
    // shift by -10.
    SetAnchoredPosition({left * (1.f - pivot.x) - right * pivot.x, top * (1.f - pivot.y) - bottom * pivot.y});
}

bool RectTransform::laidOut() const {
    UiSystem* ui = UiSystem::Find();
    // Stamp 0 marks an object no layout has reached, so it never counts as laid out.
    return ui && stamp_ != 0 && stamp_ == ui->layoutStamp();
}

Vec2 RectTransform::ScreenToNormalized(Vec2 screen) const {
    const Rect& r = screenRect_;
    return {r.width != 0.f ? (screen.x - r.x) / r.width : 0.f,
            r.height != 0.f ? (screen.y - r.y) / r.height : 0.f};
}

RectTransform& GetRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

GameObject* CreateUiObject(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>();
    return object;
}

}  // namespace zivad
