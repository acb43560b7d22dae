/*
 * Lays out the canvases, routes pointer, wheel and key input to widgets, and paints them. Layout
 * flattens the canvas trees into entries_, a list of widgets and clip marks in paint order, with
 * one span per canvas from bottom to top. Hit-testing walks that list backwards, painting walks it
 * forwards, and the focus searches compare the widgets in it. Each pass raises stamp_, and a
 * widget is in reach only if it carries the latest one. Widget handlers may change the pointers,
 * so pointer code looks its records up again by id after calling them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace zivad {

UiSystem* UiSystem::Find() {
    // Null when no engine is running, so callers must check the result.
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

UiSystem::UiSystem() {
    // Canvases made before the system was added did not find it; pick them up.
    if (!Engine::HasCurrent()) return;
    std::vector<Canvas*> existing;
    Engine::Current().world().FindObjectsOfType<Canvas>(existing);
    for (Canvas* c : existing) RegisterCanvas(c);
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    // A minimised window reports 0 x 0; keep the last usable size.
    if (pixels.x > 0.f && pixels.y > 0.f && std::isfinite(pixels.x) && std::isfinite(pixels.y))
        screen_ = pixels;
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (!canvas) return;
    // A canvas listed twice would be laid out, hit and painted twice.
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::LateUpdate(float /*dt*/) {
    Layout();
}
void UiSystem::Draw() {
    Paint();
}

// ------------------------------------------------------------------ layout

Rect UiSystem::Mapping::Apply(const Rect& r) const {
    // Both edges are mapped and then ordered. With scale -2 and offset 100, x 10 and width 20 map
    // to 80 and 40, which gives x 40 and width 40.
    float x0 = r.x * scale.x + offset.x, x1 = (r.x + r.width) * scale.x + offset.x;
    float y0 = r.y * scale.y + offset.y, y1 = (r.y + r.height) * scale.y + offset.y;
    // A negative scale mirrors the rect; it stays a rect.
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

void UiSystem::Layout() {
    // A hook that asks for layout while the lists are being built or walked
    // gets the pass already under way.
    if (inLayout_ || painting_) return;
    inLayout_ = true;
    // Makes the widgets of the last pass stale; those reached again below get the new stamp.
    ++stamp_;
    layoutFrame_ = Time::frameCount();
    laidOutOnce_ = true;
    entries_.clear();
    spans_.clear();
    // Destroyed canvases go first, since the loop below uses each reference unchecked.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    ordered_.clear();
    for (auto& c : canvases_)
        if (c->isActiveAndEnabled()) ordered_.push_back(c.Get());
    // Few canvases, and a stable insertion sort needs no scratch memory.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Higher layers come later and so on top; within a layer sortOrder decides, and equal
        // canvases keep their order of registration.
        if (a->layer != b->layer) return a->layer < b->layer;
        return a->sortOrder < b->sortOrder;
    };
    for (size_t i = 1; i < ordered_.size(); ++i)
        for (size_t j = i; j > 0 && before(ordered_[j], ordered_[j - 1]); --j)
            std::swap(ordered_[j], ordered_[j - 1]);
    for (size_t i = 0; i < ordered_.size(); ++i) LayoutCanvas(*ordered_[i], static_cast<int>(i));
    // The rank of the topmost modal canvas, or -1. Each canvas adds one span in order, so a rank
    // is also an index into spans_. Input and focus do not reach ranks below it.
    topModalRank_ = -1;
    for (int i = static_cast<int>(spans_.size()) - 1; i >= 0; --i)
        if (spans_[i].modal) {
            topModalRank_ = i;
            break;
        }
    // Cleared before ValidateInput, which calls widget handlers: a Layout they ask for then runs
    // in full.
    inLayout_ = false;
    ValidateInput();
}

void UiSystem::LayoutCanvas(Canvas& canvas, int rank) {
    const float s = Canvas::ComputeScale(screen_, canvas.referenceResolution, canvas.matchWidthOrHeight);
    canvas.scaleFactor_ = s;
    // Groups above the canvas object still count (a canvas nested in a faded menu).
    Group group;
    for (Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            group.alpha *= Mathf::Clamp01(g->alpha);
            group.interactable = group.interactable && g->interactable;
            group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
        }
    }
    Mapping map{{s, s}, {}};
    // The root rect in canvas units: a 1920 x 1080 screen at scale 1.5 gives 1280 x 720 units.
    const Rect units{0.f, 0.f, screen_.x / s, screen_.y / s};
    const Rect screen{0.f, 0.f, screen_.x, screen_.y};
    // The end is filled in once the tree has added its entries.
    Span span{&canvas, entries_.size(), 0, canvas.modal};
    LayoutNode(*canvas.gameObject(), units, map, group, screen, canvas, rank, true);
    span.end = entries_.size();
    spans_.push_back(span);
}

// Lays out one object and then its children, parents before children, which is also the paint
// order. The group is passed by value, so what one branch fades or locks does not leak into its
// siblings.
void UiSystem::LayoutNode(GameObject& object, const Rect& parentUnits, const Mapping& parentMap, Group group,
                          const Rect& clip, Canvas& canvas, int rank, bool isRoot) {
    RectTransform* rt = nullptr;
    CanvasGroup* cg = nullptr;
    for (auto& c : object.components()) {
        if (c->isPendingDestroy()) continue;
        // These classes are final: comparing the exact type is much cheaper
        // than a cast that fails, and layout asks every component each pass.
        const std::type_info& type = typeid(*c);
        if (type == typeid(RectTransform)) {
            if (!rt) rt = static_cast<RectTransform*>(c.get());
        } else if (type == typeid(CanvasGroup)) {
            if (!cg) cg = static_cast<CanvasGroup*>(c.get());
        } else if (type == typeid(Canvas) && !isRoot && c->enabled()) {
            // Returning here, before the widgets are looked at, keeps the nested canvas out of
            // this span. A disabled canvas does not stop the walk.
            return;  // a canvas further down is a tree of its own, laid out in its own turn
        }
    }

    Rect units = parentUnits;
    Mapping map = parentMap;
    // The root object fills the whole canvas, whatever its own RectTransform says.
    if (rt && !isRoot) {
        units = rt->ComputeIn(parentUnits);
        // A negative size is an empty rect at the pivot, not a flipped one.
        if (units.width < 0.f) {
            units.x += rt->pivot.x * units.width;
            units.width = 0.f;
        }
        if (units.height < 0.f) {
            units.y += rt->pivot.y * units.height;
            units.height = 0.f;
        }
        const Vec2 k = object.transform().localScale();
        // The local scale works about the pivot, so the offset is chosen to leave the pivot where
        // the parent's mapping puts it. With parent scale 2 and no offset, a pivot at 50 and local
        // scale 0.5, the scale is 1 and the offset 2 * (50 - 25) = 50: the pivot lands on 100
        // either way.
        const Vec2 p{units.x + rt->pivot.x * units.width, units.y + rt->pivot.y * units.height};
        map.scale = {parentMap.scale.x * k.x, parentMap.scale.y * k.y};
        map.offset = {parentMap.scale.x * (p.x - k.x * p.x) + parentMap.offset.x,
                      parentMap.scale.y * (p.y - k.y * p.y) + parentMap.offset.y};
    }
    const Rect screen = map.Apply(units);
    if (cg && cg->enabled()) {
        // A NaN alpha counts as opaque. The clamp means that a group can fade its children but not
        // undo a fade from above.
        group.alpha *= std::isnan(cg->alpha) ? 1.f : Mathf::Clamp01(cg->alpha);
        group.interactable = group.interactable && cg->interactable;
        group.blocksRaycasts = group.blocksRaycasts && cg->blocksRaycasts;
    }
    // Widgets size things by this, so mirroring must not make it negative.
    const Vec2 absScale{std::fabs(map.scale.x), std::fabs(map.scale.y)};
    if (rt) {
        rt->screenRect_ = screen;
        rt->screenScale_ = absScale;
        rt->stamp_ = stamp_;
    }

    bool clips = false;
    // By index: OnLayout may add components or children.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        const std::type_info& type = typeid(*c);
        if (type == typeid(RectTransform) || type == typeid(CanvasGroup) || type == typeid(Canvas)) continue;
        auto* w = dynamic_cast<UiWidget*>(c);
        if (!w || !w->enabled() || w->isPendingDestroy()) continue;
        // Filled in before OnLayout, which reads these: a scroll list takes its viewport height
        // from the screen rect and scale.
        w->screenRect_ = screen;
        w->clip_ = clip;
        w->scale_ = absScale;
        w->alpha_ = group.alpha;
        w->groupsInteractable_ = group.interactable;
        w->blocksRaycasts_ = group.blocksRaycasts;
        w->canvas_ = &canvas;
        w->canvasRank_ = rank;
        w->stamp_ = stamp_;
        w->OnLayout();
        // Added after the hook, with the rect it was laid out in, not one the hook may have led
        // to.
        entries_.push_back({Entry::Kind::Widget, Ref<UiWidget>(w), screen});
        clips = clips || w->ClipsChildren();
    }

    Rect childClip = clip;
    if (clips) {
        // Only the children get the narrower clip; the object's own widgets keep the one they
        // inherited. Hit tests use this rect, painting uses the marks in entries_.
        childClip = UiIntersect(clip, screen);
        entries_.push_back({Entry::Kind::PushClip, {}, screen});
    }
    Transform& t = object.transform();
    // The count is read anew each time round, so children added on the way are laid out too.
    // Inactive branches are never entered, so activeSelf is enough.
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* child = t.GetChild(i)->gameObject();
        if (!child->activeSelf() || child->isPendingDestroy()) continue;
        LayoutNode(*child, units, map, group, childClip, canvas, rank, false);
    }
    // Pairs with the PushClip above; the painter's clips must balance.
    if (clips) entries_.push_back({Entry::Kind::PopClip, {}, {}});
}

bool UiSystem::IsCurrent(const UiWidget* w) const {
    // The stamp turns away widgets that are active themselves but were not reached by the last
    // layout, such as those under a disabled canvas.
    return w && w->stamp_ == stamp_ && w->isActiveAndEnabled();
}

void UiSystem::ValidateInput() {
    // Presses on widgets that went out of reach end now, so a held button
    // always hears its release (a fire button under a pause menu stops firing).
    for (size_t i = 0; i < pointers_.size(); ++i) {
        // The id is copied and the pointer found again before each step, because the handlers
        // called here may add or remove pointers.
        const int id = pointers_[i].id;
        if (Pointer* p = FindPointer(id); p && p->pressed) {
            UiWidget* w = p->pressed.Get();
            if (!IsCurrent(w) || !w->CanPress() || w->canvasRank_ < topModalRank_) CancelPress(id);
        }
        if (Pointer* p = FindPointer(id); p && p->dragTarget) {
            UiWidget* w = p->dragTarget.Get();
            // CanPress is not asked here, so a drag under way outlives a lock on its widget.
            if (!IsCurrent(w) || w->canvasRank_ < topModalRank_) {
                // A drag that never began has told the widget nothing, so it is dropped without
                // OnEndDrag.
                if (p->dragging)
                    EndDrag(id, true);
                else
                    p->dragTarget.Reset();
            }
        }
        if (Pointer* p = FindPointer(id); p && p->hovered) {
            UiWidget* w = p->hovered.Get();
            if (!IsCurrent(w) || w->canvasRank_ < topModalRank_) SetHover(id, nullptr);
        }
    }
    // Nothing takes the focus over here; the next Navigate or Submit picks a new default.
    if (focus_ && !CanFocus(focus_.Get())) focus_.Reset();
}

// ------------------------------------------------------------------ hit-testing

UiHit UiSystem::HitTest(Vec2 position) {
    // Lays out first, so the answer fits the widgets as they are now.
    Layout();
    return HitTestLaidOut(position);
}

UiHit UiSystem::HitTestLaidOut(Vec2 position) const {
    for (size_t s = spans_.size(); s-- > 0;) {
        const Span& span = spans_[s];
        // Backwards, so the widget painted last, on top, is found first.
        for (size_t i = span.end; i-- > span.begin;) {
            const Entry& e = entries_[i];
            if (e.kind != Entry::Kind::Widget) continue;
            UiWidget* w = e.widget.Get();
            if (!w || !w->raycastTarget || !w->blocksRaycasts_ || !IsCurrent(w)) continue;
            // The clip check keeps rows scrolled out of a list from being hit outside it.
            if (UiRectEmpty(w->screenRect_) || !w->screenRect_.Contains(position) ||
                !w->clip_.Contains(position))
                continue;
            return {w, false, span.canvas};
        }
        // A miss on a modal canvas ends the search, so nothing beneath it can be hit.
        if (span.modal) return {nullptr, true, span.canvas};
    }
    return {};
}

// Finds the first widget that satisfies pred, starting on the object of start itself and climbing
// to the canvas object, which is included. The predicate may act as well as ask: Wheel scrolls
// with it.
template <typename Pred>
UiWidget* UiSystem::FindUp(UiWidget* start, Pred pred) const {
    if (!start) return nullptr;
    const GameObject* top = start->canvas_ ? start->canvas_->gameObject() : nullptr;
    for (Transform* t = &start->transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* w = dynamic_cast<UiWidget*>(c.get());
            if (w && IsCurrent(w) && pred(*w)) return w;
        }
        if (t->gameObject() == top) break;
    }
    return nullptr;
}

UiWidget* UiSystem::PressedBy(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p ? p->pressed.Get() : nullptr;
}

UiWidget* UiSystem::HoveredBy(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p ? p->hovered.Get() : nullptr;
}

Canvas* UiSystem::TopmostModal() const {
    return topModalRank_ >= 0 ? spans_[topModalRank_].canvas : nullptr;
}

// ------------------------------------------------------------------ pointers

UiSystem::Pointer* UiSystem::FindPointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const UiSystem::Pointer* UiSystem::FindPointer(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

UiSystem::Pointer& UiSystem::GetPointer(int id) {
    // Pointers are made on first use, so a mouse that only hovers has a record too. Look the
    // record up again after calling a handler instead of keeping this reference.
    if (Pointer* p = FindPointer(id)) return *p;
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    return p;
}

void UiSystem::ErasePointer(int id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

UiPointerEvent UiSystem::EventFor(const Pointer& p) const {
    UiPointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    return e;
}

void UiSystem::SetHover(int id, UiWidget* handler) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    UiWidget* old = p->hovered.Get();
    if (old == handler) return;
    // Stored before the handlers run, so they already see the new state.
    p->hovered = handler;
    if (old) {
        // A count, not a flag: several pointers can hover one widget, and one leaving must not end
        // the hover of the others.
        old->hoverCount_ = std::max(0, old->hoverCount_ - 1);
        old->OnPointerExit();
    }
    if (handler) {
        handler->hoverCount_++;
        handler->OnPointerEnter();
    }
}

void UiSystem::CancelPress(int id) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    UiWidget* w = p->pressed.Get();
    // Cleared before OnPointerUp, so a handler that cancels again finds no press and the widget
    // hears one release.
    p->pressed.Reset();
    if (!w) return;
    UiPointerEvent e = EventFor(*p);
    // Tells the widget that the press was broken off; no OnPointerClick follows on this path.
    e.cancelled = true;
    w->heldBy_ = UiWidget::NO_POINTER;
    w->heldOver_ = false;
    w->OnPointerUp(e);
}

void UiSystem::BeginDrag(int id) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    UiWidget* w = p->dragTarget.Get();
    if (!w) return;
    p->dragging = true;
    w->draggedBy_ = id;
    w->OnBeginDrag(EventFor(*p));
}

void UiSystem::EndDrag(int id, bool cancelled) {
    Pointer* p = FindPointer(id);
    if (!p) return;
    UiWidget* w = p->dragTarget.Get();
    const bool wasDragging = p->dragging;
    // Cleared even if the drag never began, but OnEndDrag below is sent only to match an
    // OnBeginDrag.
    p->dragTarget.Reset();
    p->dragging = false;
    if (!w || !wasDragging) return;
    UiPointerEvent e = EventFor(*p);
    e.cancelled = cancelled;
    w->draggedBy_ = UiWidget::NO_POINTER;
    w->OnEndDrag(e);
}

bool UiSystem::PointerDown(int pointerId, Vec2 position) {
    if (Pointer* old = FindPointer(pointerId); old && old->down)
        PointerCancel(pointerId);  // a down without an up
    Layout();
    const UiHit hit = HitTestLaidOut(position);
    // Press and drag are looked for separately: on a button in a scroll list the button gets the
    // press and the list is the drag target.
    UiWidget* handler = FindUp(hit.widget, [](const UiWidget& w) { return w.HandlesPointer(); });
    UiWidget* drag = FindUp(hit.widget, [](const UiWidget& w) { return w.WantsDrag(); });

    Pointer& p = GetPointer(pointerId);
    p.down = true;
    p.dragging = false;
    p.position = p.pressPosition = position;
    p.pressed.Reset();
    p.dragTarget = drag;
    SetHover(pointerId, handler);

    // One pointer per widget: a second finger on a held button does nothing.
    if (handler && handler->heldBy_ == UiWidget::NO_POINTER && handler->CanPress()) {
        // Looked up again because the hover handlers ran in between.
        Pointer& q = GetPointer(pointerId);
        q.pressed = handler;
        handler->heldBy_ = pointerId;
        handler->heldOver_ = true;
        if (handler->IsFocusable()) {
            // Pressing moves the focus without showing its frame; the frame appears with the next
            // Navigate or Submit.
            focus_ = handler;
            focusVisible_ = false;
        }
        handler->OnPointerDown(EventFor(q));
    }
    // A widget that takes its own drags (a slider, a stick) follows at once.
    if (Pointer* q = FindPointer(pointerId);
        q && q->pressed && q->pressed == q->dragTarget && q->dragTarget->draggedBy_ == UiWidget::NO_POINTER)
        BeginDrag(pointerId);
    return hit.any();
}

bool UiSystem::PointerMove(int pointerId, Vec2 position) {
    Layout();
    const UiHit hit = HitTestLaidOut(position);
    UiWidget* handler = FindUp(hit.widget, [](const UiWidget& w) { return w.HandlesPointer(); });
    Pointer& p = GetPointer(pointerId);
    // Taken before the stored position is overwritten.
    const Vec2 delta = position - p.position;
    p.position = position;
    SetHover(pointerId, handler);
    Pointer* q = FindPointer(pointerId);
    // A pointer that is not down only hovers.
    if (!q || !q->down) return hit.any();

    // A held widget stays held when the pointer leaves it; only heldOver_ follows.
    if (UiWidget* w = q->pressed.Get()) w->heldOver_ = (handler == w);
    if (UiWidget* d = q->dragTarget.Get(); d && !q->dragging && d->draggedBy_ == UiWidget::NO_POINTER &&
                                           Vec2::Distance(position, q->pressPosition) >= dragThreshold) {
        // The drag wins over a press below it: a button in a scrolling list
        // lets go without a click once the list starts moving.
        if (q->pressed && q->pressed != q->dragTarget) CancelPress(pointerId);
        BeginDrag(pointerId);
    }
    // CancelPress and BeginDrag call handlers, which may have ended the drag or removed the
    // pointer.
    q = FindPointer(pointerId);
    if (q && q->dragging) {
        if (UiWidget* d = q->dragTarget.Get()) {
            UiPointerEvent e = EventFor(*q);
            e.delta = delta;
            d->OnDrag(e);
        }
    }
    q = FindPointer(pointerId);
    // A pointer that holds or drags a widget still belongs to the UI, even away from all widgets.
    return hit.any() || (q && (q->pressed || q->dragging));
}

bool UiSystem::PointerUp(int pointerId, Vec2 position) {
    Pointer* p = FindPointer(pointerId);
    if (!p || !p->down) {
        // An up with no down (the press began off the window): only hover moves.
        const bool took = PointerMove(pointerId, position);
        if (pointerId != MOUSE_POINTER_ID) {
            SetHover(pointerId, nullptr);
            ErasePointer(pointerId);
        }
        return took;
    }
    // Runs a move first, so hover and drag get the final position before the release.
    bool took = PointerMove(pointerId, position);
    const UiHit hit = HitTestLaidOut(position);
    UiWidget* handler = FindUp(hit.widget, [](const UiWidget& w) { return w.HandlesPointer(); });
    p = FindPointer(pointerId);
    if (!p) return took;
    // OnEndDrag comes before OnPointerUp.
    if (p->dragging) EndDrag(pointerId, false);
    p = FindPointer(pointerId);
    if (p && p->pressed) {
        UiWidget* w = p->pressed.Get();
        // Goes null if OnPointerUp destroys the widget; it is tested before w is used again.
        Ref<UiWidget> keep(w);
        p->pressed.Reset();
        UiPointerEvent e = EventFor(*p);
        // A click needs the release to be over the widget that was pressed.
        e.over = handler == w;
        w->heldBy_ = UiWidget::NO_POINTER;
        w->heldOver_ = false;
        took = true;
        w->OnPointerUp(e);
        // The up handler may have hidden or locked it; then there is no click.
        if (e.over && keep && IsCurrent(w) && w->CanPress()) w->OnPointerClick(e);
    }
    p = FindPointer(pointerId);
    if (p) {
        p->down = false;
        p->dragTarget.Reset();
    }
    // A touch ends with its up, so its hover and record go; the mouse keeps both.
    if (pointerId != MOUSE_POINTER_ID) {
        SetHover(pointerId, nullptr);
        ErasePointer(pointerId);
    }
    return took;
}

void UiSystem::PointerCancel(int pointerId) {
    if (!FindPointer(pointerId)) return;
    // Drag, press and hover end in that order while the record still exists, since each of them
    // looks it up.
    EndDrag(pointerId, true);
    CancelPress(pointerId);
    SetHover(pointerId, nullptr);
    ErasePointer(pointerId);
}

void UiSystem::CancelAllPointers() {
    while (!pointers_.empty()) PointerCancel(pointers_.back().id);
}

bool UiSystem::Wheel(Vec2 position, float steps) {
    Layout();
    const UiHit hit = HitTestLaidOut(position);
    // Offers the wheel to the hit widget and then its ancestors until one takes it, so an inner
    // list that has nothing to scroll passes it on.
    if (std::isfinite(steps) && steps != 0.f)
        if (FindUp(hit.widget, [steps](UiWidget& w) { return w.OnScroll(steps); })) return true;
    return hit.any();
}

// Ends presses and drags on the widget as cancelled; hover and focus stay.
void UiSystem::ReleaseWidget(UiWidget* widget) {
    if (!widget) return;
    for (size_t i = 0; i < pointers_.size(); ++i) {
        const int id = pointers_[i].id;
        if (Pointer* p = FindPointer(id); p && p->pressed.Get() == widget) CancelPress(id);
        if (Pointer* p = FindPointer(id); p && p->dragTarget.Get() == widget) {
            if (p->dragging)
                EndDrag(id, true);
            else
                p->dragTarget.Reset();
        }
    }
}

void UiSystem::ForgetWidget(UiWidget* widget) {
    if (!widget) return;
    ReleaseWidget(widget);
    // Hover is dropped without OnPointerExit, unlike in SetHover.
    for (auto& p : pointers_)
        if (p.hovered.Get() == widget) p.hovered.Reset();
    widget->hoverCount_ = 0;
    if (focus_.Get() == widget) focus_.Reset();
}

// ------------------------------------------------------------------ focus

bool UiSystem::CanFocus(const UiWidget* w) const {
    // The visible rect must not be empty, so a row scrolled out of its list cannot hold the focus.
    return IsCurrent(w) && w->IsFocusable() && w->canvasRank_ >= topModalRank_ &&
           (!w->canvas_ || w->canvas_->navigable) && !UiRectEmpty(w->visibleRect());
}

void UiSystem::SetFocus(UiWidget* widget, bool visible) {
    // Not checked here: the next layout drops a focus that CanFocus refuses.
    focus_ = widget;
    focusVisible_ = widget && visible;
}

UiWidget* UiSystem::DefaultFocus() const {
    // The topmost canvas that has anything to focus: its own choice, or the
    // widget nearest its top-left corner.
    for (int s = static_cast<int>(spans_.size()) - 1; s >= std::max(0, topModalRank_); --s) {
        const Span& span = spans_[s];
        UiWidget* chosen = span.canvas->defaultFocus();
        // The chosen widget may sit on another canvas, hence the rank check.
        if (chosen && chosen->canvasRank_ == s && CanFocus(chosen)) return chosen;
        UiWidget* best = nullptr;
        for (size_t i = span.begin; i < span.end; ++i) {
            UiWidget* w = entries_[i].kind == Entry::Kind::Widget ? entries_[i].widget.Get() : nullptr;
            if (!CanFocus(w)) continue;
            const Rect r = w->visibleRect(), b = best ? best->visibleRect() : Rect{};
            // Tops within half a pixel count as one row, where the leftmost wins: with tops at 100
            // and 100.3 the smaller x decides.
            if (!best || r.y < b.y - 0.5f || (std::fabs(r.y - b.y) <= 0.5f && r.x < b.x)) best = w;
        }
        if (best) return best;
    }
    return nullptr;
}

UiWidget* UiSystem::FindNeighbour(const UiWidget& from, UiDirection direction) const {
    Vec2 dir;
    switch (direction) {
        case UiDirection::Up:
            dir = {0, -1};
            break;
        case UiDirection::Down:
            dir = {0, 1};
            break;
        case UiDirection::Left:
            dir = {-1, 0};
            break;
        case UiDirection::Right:
            dir = {1, 0};
            break;
    }
    const Vec2 origin = from.visibleRect().Center();
    UiWidget* best = nullptr;
    float bestScore = 0.f;
    // Starts at the modal canvas if there is one, so focus cannot leave it for the canvases below.
    for (size_t s = static_cast<size_t>(std::max(0, topModalRank_)); s < spans_.size(); ++s) {
        for (size_t i = spans_[s].begin; i < spans_[s].end; ++i) {
            UiWidget* w = entries_[i].kind == Entry::Kind::Widget ? entries_[i].widget.Get() : nullptr;
            if (w == &from || !CanFocus(w)) continue;
            const Vec2 d = w->visibleRect().Center() - origin;
            const float along = Vec2::Dot(d, dir);
            if (along <= 0.5f) continue;  // not in that direction
            // Sideways distance counts double in the score: a widget 100 straight ahead scores
            // 100, one 60 ahead and 40 aside scores 140 and loses.
            const float across = std::fabs(d.x * dir.y - d.y * dir.x);
            // Straight ahead beats closer but off to the side.
            const float score = along + 2.f * across;
            if (!best || score < bestScore) {
                best = w;
                bestScore = score;
            }
        }
    }
    return best;
}

void UiSystem::RevealFocus(UiWidget& w) {
    // The rect from the last layout. Each widget on the way up gets this same rect, as the
    // scrolling shows in screen rects only after another layout.
    const Rect r = w.screenRect_;
    for (Transform* t = w.transform().parent(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (auto* parent = dynamic_cast<UiWidget*>(c.get()); parent && IsCurrent(parent))
                parent->OnRevealChild(r);
        if (w.canvas_ && t->gameObject() == w.canvas_->gameObject()) break;
    }
}

bool UiSystem::Navigate(UiDirection direction) {
    Layout();
    UiWidget* current = focus_.Get();
    // With no usable focus the key only picks and shows one; it does not move on from there.
    if (!CanFocus(current)) {
        UiWidget* first = DefaultFocus();
        if (!first) return false;
        SetFocus(first, true);
        RevealFocus(*first);
        return true;
    }
    focusVisible_ = true;
    Ref<UiWidget> keep(current);
    // The widget comes first: a slider takes the keys along its track.
    if (current->OnNavigate(direction)) return true;
    // A list around the focus scrolls its next row in first, so focus walks
    // the whole list before it leaves it.
    bool scrolled = false;
    for (Transform* t = current->transform().parent(); t && !scrolled; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* w = dynamic_cast<UiWidget*>(c.get());
            if (w && IsCurrent(w) && w->OnChildNavigate(current->screenRect_, direction)) {
                scrolled = true;
                break;
            }
        }
        if (current->canvas_ && t->gameObject() == current->canvas_->gameObject()) break;
    }
    if (scrolled) {
        // The row scrolled in needs its new rect before FindNeighbour can find it.
        Layout();
        if (!CanFocus(keep.Get())) return true;  // the list moved it out of reach; the next press picks anew
    }
    UiWidget* next = FindNeighbour(*current, direction);
    // Nothing lies that way: the focus stays and the caller learns that the key was not used.
    if (!next) return false;
    SetFocus(next, true);
    RevealFocus(*next);
    return true;
}

bool UiSystem::Submit() {
    Layout();
    UiWidget* current = focus_.Get();
    // Only a widget the player can see focused gets clicked: the first
    // Submit after pointer use, or onto a freshly opened menu, shows focus.
    if (!CanFocus(current)) {
        UiWidget* first = DefaultFocus();
        if (!first) return false;
        SetFocus(first, true);
        RevealFocus(*first);
        return true;
    }
    if (!focusVisible_) {
        // Only shows the focus; the next Submit clicks.
        focusVisible_ = true;
        return true;
    }
    current->OnSubmit();
    return true;
}

bool UiSystem::Cancel() {
    Layout();
    // The topmost modal gets the cancel even if ordinary canvases lie above it.
    if (Canvas* modal = TopmostModal()) {
        modal->onCancel.Emit();
        return true;
    }
    onCancelUnhandled.Emit();
    return false;
}

// ------------------------------------------------------------------ painting

void UiSystem::Paint() {
    if (!painter_) return;
    // Lays out only if this frame has had no layout yet.
    if (!laidOutOnce_ || layoutFrame_ != Time::frameCount()) Layout();
    // Makes Layout return at once if a Paint hook asks for it, so entries_ is not rebuilt while it
    // is walked.
    painting_ = true;
    painter_->Begin(screen_);
    UiWidget* focus = focusVisible_ ? focus_.Get() : nullptr;
    for (size_t s = 0; s < spans_.size(); ++s) {
        for (size_t i = spans_[s].begin; i < spans_[s].end; ++i) {
            const Entry& e = entries_[i];
            switch (e.kind) {
                case Entry::Kind::PushClip:
                    painter_->PushClip(e.rect);
                    break;
                case Entry::Kind::PopClip:
                    painter_->PopClip();
                    break;
                case Entry::Kind::Widget: {
                    UiWidget* w = e.widget.Get();
                    // Checked again because a widget may have been hidden or destroyed since the
                    // layout. Its clip marks are still played, so they stay balanced.
                    if (!IsCurrent(w) || !(w->alpha_ > 0.f)) break;
                    UiPaintContext ctx{*painter_, w->screenRect_, w->alpha_, w->scale_,
                                       w->groupsInteractable_};
                    w->Paint(ctx);
                    break;
                }
            }
        }
        // Drawn after its own canvas, so the frame lies over that canvas and under the ones above.
        if (focus && focus->canvasRank_ == static_cast<int>(s) && CanFocus(focus)) PaintFocus(*focus);
    }
    painter_->End();
    painting_ = false;
}

void UiSystem::PaintFocus(const UiWidget& w) {
    Color c = focusStyle.color;
    c.a *= w.alpha_;
    if (c.a <= 0.f) return;
    const float k = std::min(w.scale_.x, w.scale_.y);
    // The frame is never thinner than one pixel, however small the scale.
    const float pad = focusStyle.padding * k, th = std::max(1.f, focusStyle.thickness * k);
    const Rect r = w.screenRect_;
    // Grows the rect by pad and thickness on each side: with 4 and 2 the frame is 12 wider and 12
    // higher than the widget.
    const Rect o{r.x - pad - th, r.y - pad - th, r.width + 2.f * (pad + th), r.height + 2.f * (pad + th)};
    // Uses the widget's own clip, so a focused row does not draw its frame outside the list.
    painter_->PushClip(w.clip_);
    painter_->FillRect({o.x, o.y, o.width, th}, c);
    painter_->FillRect({o.x, o.y + o.height - th, o.width, th}, c);
    // The side bars leave out the corners, which a translucent colour would otherwise cover twice.
    painter_->FillRect({o.x, o.y + th, th, o.height - 2.f * th}, c);
    painter_->FillRect({o.x + o.width - th, o.y + th, th, o.height - 2.f * th}, c);
    painter_->PopClip();
}

}  // namespace zivad
