#pragma once
// A vertical list of any length that keeps only the rows in view as objects:
// a row scrolled out is handed to the index scrolling in and bound again.
// Rows are built by the row builder under content() and filled by the
// binder; both run during layout. The list clips its rows, scrolls by drag
// and wheel, and never scrolls past its ends.
#include <functional>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/UiWidget.h"

namespace zivad {

class UiScrollList : public UiWidget {
public:
    // Makes one row object under content and returns it (a row returned
    // elsewhere is moved under content).
    using RowBuilder = std::function<GameObject*(Transform& content)>;
    // Shows item `index` in the row.
    using RowBinder = std::function<void(GameObject& row, int index)>;

    // Canvas units.
    float rowHeight = 80.f;
    float spacing = 0.f;
    float paddingTop = 0.f;
    float paddingBottom = 0.f;
    // Per wheel step; 0: one row.
    float wheelStep = 0.f;
    // The new scroll offset.
    Signal<float> onScrolled;

    void SetRowBuilder(RowBuilder builder) { builder_ = std::move(builder); }
    void SetRowBinder(RowBinder binder) { binder_ = std::move(binder); }

    // A new item count. Rows that keep their index keep their content; rows
    // for indexes that came into view are bound; the scroll is clamped.
    void SetCount(int count);
    int count() const { return count_; }
    // Binds every visible row again (the data changed) and clamps the scroll.
    void Reload();
    void Reload(int count);
    // Binds every visible row again without moving.
    void RefreshVisible();
    // Scrolls so that row `index` is at the top, as far as the ends allow.
    void JumpTo(int index);

    // Canvas units from the top of the content.
    float scrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float contentHeight() const;
    // 0 until the first layout tells the list its height.
    float maxScrollOffset() const;
    float viewportHeight() const { return viewport_ > 0.f ? viewport_ : 0.f; }

    // -1 when no row is in view.
    int firstVisible() const { return last_ >= first_ ? first_ : -1; }
    int lastVisible() const { return last_ >= first_ ? last_ : -1; }
    // The object showing item `index`, or nullptr when it is not in view.
    GameObject* RowAt(int index) const;
    // The item a row object shows, or -1.
    int IndexOf(const GameObject* row) const;
    // Row objects made so far, shown or kept for reuse.
    int rowObjectCount() const;

    Transform& content();

    void Awake() override;
    bool ClipsChildren() const override { return true; }
    void OnLayout() override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    bool OnScroll(float steps) override;
    void OnRevealChild(const Rect& screenRect) override;
    bool OnChildNavigate(const Rect& fromScreenRect, UiDirection direction) override;

private:
    struct Slot {
        Ref<GameObject> row;
        int index = -1;      // -1: spare
        bool bound = false;  // the binder has filled it for index
    };
    float Step() const { return rowHeight + spacing; }
    float RowTop(int index) const { return paddingTop + static_cast<float>(index) * Step(); }
    void Refresh(bool rebindAll);
    void Place(GameObject& row, int index);
    void ReleaseRowInput(GameObject& row);

    RowBuilder builder_;
    RowBinder binder_;
    std::vector<Slot> slots_;
    // Kept to spare an allocation per pass.
    std::vector<std::pair<int, size_t>> bindScratch_;
    std::vector<UiWidget*> widgetScratch_;
    Ref<GameObject> content_;
    int count_ = 0;
    int first_ = 0, last_ = -1;
    float offset_ = 0.f;
    float viewport_ = -1.f;  // unknown until laid out
    float dragStartOffset_ = 0.f;
    float dragStartY_ = 0.f;
    bool pendingRebind_ = false;
    bool refreshing_ = false;
    bool again_ = false;
    bool againRebind_ = false;
};

}  // namespace zivad
