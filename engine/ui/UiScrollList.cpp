/*
 * Shows a long list through a small pool of row objects. Refresh does the work: it clamps the
 * offset, works out which indexes overlap the viewport, frees the slots that left it, hands those
 * to indexes that came in, then places and binds them. Count changes, reloads, scrolling and
 * layout all end in Refresh, which before the first layout only remembers what was asked.
 * Scrolling moves the rows, not the content object. Offsets are in canvas units; pointer positions
 * and rects come in screen pixels and are divided by the screen scale.
 */
#include "engine/ui/UiScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace zivad {

void UiScrollList::Awake() {
    content();
}

Transform& UiScrollList::content() {
    // Made on first use, and made again if the object has been destroyed.
    if (!content_) {
        GameObject* c = CreateUiObject("Content", &transform());
        GetRectTransform(*c).Stretch();
        content_ = c;
    }
    return content_->transform();
}

float UiScrollList::contentHeight() const {
    if (count_ <= 0) return paddingTop + paddingBottom;
    // Spacing lies only between rows: three rows of 80 with spacing 10 take 240 + 20, plus the
    // padding.
    return paddingTop + static_cast<float>(count_) * rowHeight + static_cast<float>(count_ - 1) * spacing +
           paddingBottom;
}

float UiScrollList::maxScrollOffset() const {
    if (viewport_ < 0.f) return 0.f;
    return std::max(0.f, contentHeight() - viewport_);
}

void UiScrollList::SetCount(int count) {
    count_ = std::max(0, count);
    Refresh(false);
}

void UiScrollList::Reload() {
    Refresh(true);
}

void UiScrollList::Reload(int count) {
    count_ = std::max(0, count);
    Refresh(true);
}

void UiScrollList::RefreshVisible() {
    Refresh(true);
}

void UiScrollList::JumpTo(int index) {
    // An empty list has 0 as its upper bound too, so the jump then goes to offset 0.
    index = std::clamp(index, 0, std::max(0, count_ - 1));
    SetScrollOffset(static_cast<float>(index) * Step());
}

void UiScrollList::SetScrollOffset(float offset) {
    if (!std::isfinite(offset)) return;
    offset_ = offset;
    Refresh(false);
}

GameObject* UiScrollList::RowAt(int index) const {
    // Spare slots carry index -1, so a negative index must not match one of them.
    for (const Slot& s : slots_)
        if (s.index == index && index >= 0) return s.row.Get();
    return nullptr;
}

int UiScrollList::IndexOf(const GameObject* row) const {
    // A null row would otherwise match a slot whose object is gone.
    for (const Slot& s : slots_)
        if (row && s.row.Get() == row) return s.index;
    return -1;
}

int UiScrollList::rowObjectCount() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.row ? 1 : 0;
    return n;
}

void UiScrollList::ReleaseRowInput(GameObject& row) {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    std::vector<UiWidget*>& widgets = widgetScratch_;
    widgets.clear();
    row.GetComponentsInChildren<UiWidget>(widgets, true);
    // ReleaseWidget cancels the press, so the widget hears its pointer up but no click follows.
    for (UiWidget* w : widgets)
        if (w->isHeld()) ui->ReleaseWidget(w);
}

void UiScrollList::Place(GameObject& row, int index) {
    RectTransform& rt = GetRectTransform(row);
    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {1.f, 0.f};
    rt.pivot = {0.f, 0.f};
    rt.sizeDelta = {0.f, rowHeight};
    // With a step of 80 and no padding, row 3 at offset 100 sits at 240 - 100 = 140 below the
    // content's top.
    rt.SetAnchoredPosition({0.f, RowTop(index) - offset_});
}

void UiScrollList::Refresh(bool rebindAll) {
    if (refreshing_) {
        // A binder changed the list; go round again once it returns.
        again_ = true;
        againRebind_ = againRebind_ || rebindAll;
        return;
    }
    if (viewport_ < 0.f) {
        // Not laid out yet: the first layout binds everything.
        pendingRebind_ = pendingRebind_ || rebindAll;
        // The far end is unknown without a viewport, so only the near end is clamped; the first
        // layout does the rest.
        offset_ = std::max(0.f, offset_);
        return;
    }
    rebindAll = rebindAll || pendingRebind_;
    pendingRebind_ = false;
    refreshing_ = true;
    const float before = offset_;
    // The limit stops a binder that changes the list each time from looping for ever.
    for (int pass = 0; pass < 8; ++pass) {
        again_ = false;
        offset_ = std::clamp(offset_, 0.f, maxScrollOffset());
        // Guards the divisions below against a zero or negative step.
        const float step = Step() > 0.f ? Step() : 1.f;
        // An empty range, first_ above last_, means that no row is in view. With rows of 80,
        // offset 100 and a viewport of 200, first_ is floor(20 / 80) + 1 = 1 and last_ is ceil(300
        // / 80) - 1 = 3.
        first_ = 0;
        last_ = -1;
        if (count_ > 0 && rowHeight > 0.f) {
            // Row i shows when its top is above the bottom edge and its bottom below the top edge.
            first_ = std::max(0, static_cast<int>(std::floor((offset_ - paddingTop - rowHeight) / step)) + 1);
            last_ = std::min(count_ - 1,
                             static_cast<int>(std::ceil((offset_ + viewport_ - paddingTop) / step)) - 1);
        }
        // A row destroyed from outside is replaced.
        std::erase_if(slots_, [](const Slot& s) { return !s.row || s.row->isPendingDestroy(); });
        for (Slot& s : slots_) {
            if (s.index >= 0 && (s.index < first_ || s.index > last_)) {
                s.index = -1;
                // It no longer shows that item: a press on it must not click the next one.
                ReleaseRowInput(*s.row);
            }
            if (s.index < 0 || rebindAll) s.bound = false;
        }
        // Used up by clearing the bound flags; requests made from here on collect in againRebind_
        // for the next pass.
        rebindAll = false;

        for (int i = first_; i <= last_; ++i) {
            auto it = std::find_if(slots_.begin(), slots_.end(), [i](const Slot& s) { return s.index == i; });
            if (it != slots_.end()) continue;
            // Spare rows are used up before a new one is built, so the pool grows only when more
            // rows are in view than it holds.
            it = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.index < 0; });
            if (it == slots_.end()) {
                GameObject* row = builder_ ? builder_(content()) : nullptr;
                if (!row) break;  // no builder, or it made nothing: show what exists
                if (row->transform().parent() != &content()) row->transform().SetParent(&content(), false);
                slots_.push_back({Ref<GameObject>(row), -1, false});
                // push_back may have moved the slots, so the iterator is taken afresh.
                it = slots_.end() - 1;
            }
            it->index = i;
            it->bound = false;
        }
        // Place and show before binding, so a binder meets an active row.
        for (Slot& s : slots_) {
            GameObject* row = s.row.Get();
            if (!row) continue;
            if (s.index >= 0) {
                Place(*row, s.index);
                row->SetActive(true);
            } else {
                row->SetActive(false);
            }
        }
        std::vector<std::pair<int, size_t>>& toBind = bindScratch_;
        toBind.clear();
        for (size_t k = 0; k < slots_.size(); ++k)
            if (slots_[k].index >= 0 && !slots_[k].bound) toBind.push_back({slots_[k].index, k});
        // Reused slots are in no particular order; sorting binds the rows from top to bottom.
        std::sort(toBind.begin(), toBind.end());
        for (size_t b = 0; b < toBind.size(); ++b) {
            const auto [index, k] = toBind[b];
            // A binder that changed the list ends this pass: the rest would be
            // bound for indexes that may no longer exist.
            if (again_) break;
            Slot& s = slots_[k];
            GameObject* row = s.row.Get();
            if (!row || index >= count_) continue;
            // Set before the call, so a binder that calls SetCount does not get the same row again
            // on the next pass.
            s.bound = true;
            if (binder_) binder_(*row, index);
        }
        if (!again_) break;
        rebindAll = againRebind_;
        againRebind_ = false;
    }
    refreshing_ = false;
    if (offset_ != before) onScrolled.Emit(offset_);
}

void UiScrollList::OnLayout() {
    const Vec2 s = screenScale();
    viewport_ = s.y > 0.f ? screenRect().height / s.y : 0.f;
    // Children are laid out after this hook, so rows placed here get their screen rects in the
    // same pass.
    Refresh(false);
}

void UiScrollList::OnBeginDrag(const UiPointerEvent& e) {
    dragStartOffset_ = offset_;
    // From the press, so the rows stay under the finger through the threshold.
    dragStartY_ = e.pressPosition.y;
}

void UiScrollList::OnDrag(const UiPointerEvent& e) {
    const float k = screenScale().y > 0.f ? screenScale().y : 1.f;
    // Measured from the press, not summed move by move, so clamping at an end adds no drift. A
    // finger 40 pixels higher at scale 2 adds 20 to the offset.
    SetScrollOffset(dragStartOffset_ - (e.position.y - dragStartY_) / k);
}

bool UiScrollList::OnScroll(float steps) {
    if (maxScrollOffset() <= 0.f) return false;  // nothing to scroll: let an outer list have it
    // Positive steps scroll towards the top. At an end the wheel is still taken.
    SetScrollOffset(offset_ - steps * (wheelStep > 0.f ? wheelStep : Step()));
    return true;
}

void UiScrollList::OnRevealChild(const Rect& r) {
    const Rect view = screenRect();
    const float k = screenScale().y > 0.f ? screenScale().y : 1.f;
    if (r.y < view.y)
        SetScrollOffset(offset_ - (view.y - r.y) / k);
    else if (r.y + r.height > view.y + view.height)
        SetScrollOffset(offset_ + (r.y + r.height - view.y - view.height) / k);
}

bool UiScrollList::OnChildNavigate(const Rect& from, UiDirection direction) {
    if (direction != UiDirection::Up && direction != UiDirection::Down) return false;
    const Rect view = screenRect();
    const float k = screenScale().y > 0.f ? screenScale().y : 1.f;
    // In screen pixels, like the rects it is added to.
    const float next = (rowHeight + spacing) * k;  // the row beyond the one focused
    if (direction == UiDirection::Down) {
        // How far the next row reaches past the bottom edge: a focus at 320 to 400 in a view
        // ending at 400, with rows of 80, needs 80 more. Half a pixel is ignored as rounding.
        const float need = from.y + from.height + next - (view.y + view.height);
        if (need <= 0.5f || offset_ >= maxScrollOffset()) return false;
        SetScrollOffset(offset_ + need / k);
    } else {
        const float need = view.y - (from.y - next);
        if (need <= 0.5f || offset_ <= 0.f) return false;
        SetScrollOffset(offset_ - need / k);
    }
    return true;
}

}  // namespace zivad
