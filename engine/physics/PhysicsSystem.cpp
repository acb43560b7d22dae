/*
 * Runs a Box2D world on behalf of the engine's colliders and rigidbodies, and answers scene
 * queries against it. Component changes are only queued; Flush then finds the body each collider
 * belongs to and rebuilds its fixtures. A fixed step flushes, pulls in moved transforms, loads
 * forces and move targets, steps Box2D, writes poses back, compares touching pairs with those of
 * the step before, and calls the contact hooks last. Queries flush first and then search Box2D's
 * broad phase directly. The static Physics2D functions at the end forward to the system currently
 * in use.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/physics/PhysicsDebugSink.h"
#include "engine/physics/ShapeBuilder.h"

namespace zivad {

namespace {

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V2(b2Vec2 v) {
    return {v.x, v.y};
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// BuildFixtures stores the collider's address in the fixture's user data. The const_cast only
// serves to reach the accessor; nothing is written through it.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Angle is in radians, as Box2D wants it; transforms work in degrees, so crossings between the two
// go through RAD2DEG or DEG2RAD.
struct Pose {
    float x, y, angle;
};

// The body pose of a transform: its origin, and the on-screen angle of its x
// axis with any mirroring taken out (Box2D cannot mirror; mirroring and scale
// are baked into the shapes instead).
Pose PoseOf(const Transform::Matrix& m) {
    // The x axis of the matrix is (a, b). With a negative determinant it is negated first: a
    // sprite flipped left has a = -1, b = 0, d = 1, and the result is 0 instead of half a turn, so
    // flipping a character does not spin its body.
    float angle = m.Determinant() >= 0 ? std::atan2(m.b, m.a) : std::atan2(-m.b, -m.a);
    return {m.tx, m.ty, std::isfinite(angle) ? angle : 0.f};
}

// World -> body space for a body at (x, y) turned by angle.
Transform::Matrix BodyInverse(float x, float y, float angle) {
    // The rotation part turns by -angle and the translation sends (x, y) to the origin. For a body
    // at (3, 0) turned 90 degrees, c is 0, s is 1, tx is 0 and ty is 3, so the world point (3, 2)
    // becomes (2, 0): two units along the body's own x axis.
    float c = std::cos(angle), s = std::sin(angle);
    Transform::Matrix r;
    r.a = c;
    r.b = -s;
    r.c = s;
    r.d = c;
    r.tx = -(r.a * x + r.c * y);
    r.ty = -(r.b * x + r.d * y);
    return r;
}

// The tolerance is absolute up to magnitude 1 and relative beyond it: near 250 it is 0.025.
// Matrices recomputed from a body's pose differ by rounding, and without this slack that noise
// would pass for a resize and rebuild the fixtures.
bool Near(float p, float q) {
    return std::fabs(p - q) <= 1e-4f * std::max(1.f, std::fabs(p));
}
bool Near(const Transform::Matrix& p, const Transform::Matrix& q) {
    return Near(p.a, q.a) && Near(p.b, q.b) && Near(p.c, q.c) && Near(p.d, q.d) && Near(p.tx, q.tx) &&
           Near(p.ty, q.ty);
}

// Number of ancestors, 0 for a root. FinishBodies sorts by it to write children before parents.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Box2D skips sleeping bodies, so one resting on something that was moved or rebuilt would stay
// hanging where it was unless woken here. The list also holds neighbours whose bounding boxes
// merely overlap; waking those too does no harm.
void WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

bool Receiving(const GameObject* o) {
    return o->activeInHierarchy() && !o->isPendingDestroy();
}

}  // namespace

// ------------------------------------------------------------ internal types

struct PhysicsSystem::ContactData {
    // Points are copied out of Box2D's manifolds, and a pair made of several pieces pools its
    // points here, up to MAX_CONTACTS. DeliverOne flips the normal for side a.
    std::array<ContactPoint2D, Collision2D::MAX_CONTACTS> points{};  // normal: from a towards b
    int count = 0;
};

// One touching pair of colliders, however many fixtures they touch with. pairs_ is sorted by key,
// which the merge in Gather and the binary search in FindPair depend on. Ids 5 and 2 give the key
// 2 << 32 | 5 whichever way round Box2D reports them, so a pair keeps its key from step to step.
struct PhysicsSystem::PairRecord {
    uint64_t key = 0;  // lower collider id << 32 | higher id
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    int32_t contact = -1;  // into contacts_, solid pairs only
    bool trigger = false;
    // An exit is queued only for a side whose flag is set, so a receiver that was inactive during
    // the enter does not get an exit without one.
    bool entered[2] = {false, false};  // the enter reached side a / side b
    // The record stays in place, because queued events refer to pairs by index and the list must
    // keep its order. The next Gather drops it.
    bool dead = false;                 // ended by a disable since the last step
};

// One hook call waiting to be delivered, for one side of a pair. Exits carry -1 in both index
// fields, as their pair is not in the new list; that is also why an exit has no contact points.
struct PhysicsSystem::Event {
    enum Type : uint8_t { ENTER, STAY, EXIT };
    Type type;
    bool trigger;
    uint8_t side;  // 0: self is the pair's a, 1: its b
    Collider2D* self;
    Collider2D* other;
    int32_t pair;     // into pairs_, or -1
    int32_t contact;  // into contacts_, or -1
};

// Box2D's own filter data is unused (this filter replaces the default one),
// so each fixture carries its collider's layer in categoryBits, and each body
// its owner (the Rigidbody2D, or the object of a body-less collider) in its
// user data: no collider or object is touched while Box2D pairs shapes.
// The collider's id rides in the other two filter fields, so gathering
// contacts needs nothing but the fixtures Box2D just touched.
int LayerOf(const b2Fixture* f) {
    // The layer number itself, not a bit: callers shift by it or pass it to Layers::Bit.
    return f->GetFilterData().categoryBits;
}
// Undoes the split made in BuildFixtures. Id 70000 is stored as groupIndex 1 and maskBits 4464,
// and 1 << 16 | 4464 gives 70000 again.
uint32_t IdOf(const b2Fixture* f) {
    const b2Filter& d = f->GetFilterData();
    return static_cast<uint32_t>(static_cast<uint16>(d.groupIndex)) << 16 | d.maskBits;
}
// A body and its trigger carrier store the same Rigidbody2D here, which is what lets the filter
// recognise them as one owner.
uintptr_t OwnerOf(const b2Fixture* f) {
    return const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer;
}

// Box2D asks the filter when it is about to make a contact, not on every step. A change to the
// matrix therefore needs new fixtures to reach pairs that already exist; IgnoreLayerCollision sees
// to that.
class PhysicsSystem::ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(const std::array<uint32_t, 32>& mask) : mask_(mask) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Parts of one body never meet (its trigger carrier is a second
        // Box2D body); nor do the colliders of one body-less object.
        if (OwnerOf(fa) == OwnerOf(fb)) return false;
        // Reading one row is enough because the matrix is kept symmetric: IgnoreLayerCollision
        // writes both rows, so the order in which Box2D hands over the fixtures does not matter.
        return ((mask_[LayerOf(fa)] >> LayerOf(fb)) & 1u) != 0;
    }

private:
    // A reference to the system's collideMask_, so edits to the matrix are seen without replacing
    // the filter.
    const std::array<uint32_t, 32>& mask_;
};

// Callbacks handed straight to the broad phase, which reports proxies rather than fixtures. A
// proxy stands for one child of one fixture, so a collider built from several pieces can turn up
// several times in one query, and both callbacks have to fold those into one result.
struct PhysicsSystem::QueryCallbacks {
    static bool Accept(const b2Fixture* f, uint32_t mask, bool triggers) {
        return (mask & Layers::Bit(LayerOf(f))) != 0 && (triggers || !f->IsSensor());
    }

    // The output span must have room for at least one entry, since a hit is written before the
    // size is compared. The callers return early on an empty buffer.
    struct Overlap {
        const b2BroadPhase* broadPhase;
        const b2Shape* shape;  // nullptr: point test at point
        b2Transform xf;
        b2Vec2 point;
        uint32_t mask;
        bool triggers;
        std::span<Collider2D*> out;
        int count = 0;

        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            if (!Accept(f, mask, triggers)) return true;
            Collider2D* c = ColliderOf(f);
            // A collider already in the buffer is skipped before the exact shape test, which costs
            // more than this short scan.
            for (int i = 0; i < count; ++i)
                if (out[i] == c) return true;
            // The broad phase only compares bounding boxes, which are larger than the shapes, so
            // each candidate still needs this exact test.
            bool hit = shape ? b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, xf,
                                             f->GetBody()->GetTransform())
                             : f->TestPoint(point);
            if (!hit) return true;
            out[count++] = c;
            // Returning false ends the query, here as soon as the buffer is full. Which colliders
            // make it into a short buffer depends on the tree's order, not on distance.
            return count < static_cast<int>(out.size());
        }
    };

    // Serves two modes. With all unset it tracks the single nearest hit in best and leaves out
    // alone; with all set it keeps out sorted by fraction, with one entry per collider.
    struct Ray {
        const b2BroadPhase* broadPhase;
        uint32_t mask;
        bool triggers;
        bool startInside;
        b2Vec2 origin;
        b2Vec2 delta;  // p2 - p1
        Vec2 direction;
        float length;
        bool all;
        RaycastHit2D best;
        std::span<RaycastHit2D> out;
        int count = 0;

        // In nearest-only mode the new hit simply replaces the old one: the ray was already cut to
        // the previous hit's fraction, so whatever is reported afterwards lies no farther away.
        void Keep(const RaycastHit2D& h) {
            if (!all) {
                best = h;
                return;
            }
            int cap = static_cast<int>(out.size());
            for (int i = 0; i < count; ++i) {
                // Another piece of a known collider was hit. If the stored hit is at least as near
                // the new one is dropped; otherwise the old entry is closed up and the new one is
                // inserted below. With A at 0.2 and B at 0.6, a second hit on B at 0.1 first
                // leaves A alone, then gives B, A.
                if (out[i].collider != h.collider) continue;
                if (out[i].fraction <= h.fraction) return;
                for (int k = i; k + 1 < count; ++k) out[k] = out[k + 1];
                --count;
                break;
            }
            // With the buffer full, a hit must beat the last entry to get in, and pushes it out.
            // For room for two holding 0.2 and 0.6, a hit at 0.4 drops the 0.6 and lands second.
            // The capacity must be at least 1 here, or count - 1 would index before the buffer.
            if (count == cap) {
                if (h.fraction >= out[count - 1].fraction) return;
                --count;
            }
            int at = count;
            while (at > 0 && out[at - 1].fraction > h.fraction) {
                out[at] = out[at - 1];
                --at;
            }
            out[at] = h;
            ++count;
        }

        // The return value steers Box2D's sweep: the current maxFraction leaves the ray as it is,
        // a smaller one shortens it, and 0 ends the cast. Rejected and missed fixtures return the
        // current value so that they do not hide what lies behind them.
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            if (!Accept(f, mask, triggers)) return input.maxFraction;
            Collider2D* c = ColliderOf(f);
            // Box2D misses shapes that contain the origin; those are hits at 0.
            if (startInside && f->TestPoint(origin)) {
                // No surface was crossed, so the normal is made up as the reverse of the
                // direction, with distance and fraction 0.
                Keep({c, V2(origin), -direction, 0.f, 0.f});
                if (!all) return 0.f;  // nothing is nearer
                return Clip(input.maxFraction);
            }
            b2RayCastOutput o;
            if (!f->RayCast(&o, input, proxy->childIndex)) return input.maxFraction;
            // The fraction refers to the whole ray, even after it was shortened. On a ray of
            // length 10 a fraction of 0.25 is a distance of 2.5.
            b2Vec2 p = origin + o.fraction * delta;
            Keep({c, V2(p), V2(o.normal), o.fraction * length, o.fraction});
            return all ? Clip(input.maxFraction) : o.fraction;
        }

        // Once the buffer is full only nearer hits matter.
        float Clip(float current) const {
            // Until the buffer is full the ray must keep its length, because farther hits still
            // have a place in it.
            if (count == static_cast<int>(out.size()) && count > 0)
                return std::min(current, out[count - 1].fraction);
            return current;
        }
    };
};

// ------------------------------------------------------------ set-up

PhysicsSystem::PhysicsSystem() : PhysicsSystem(Settings{}) {}

PhysicsSystem::PhysicsSystem(Settings settings) : settings_(settings) {
    if (current_) Error("a second PhysicsSystem was created; the newest one is now in use");
    // The matrix starts with all layers colliding. The filter must be installed before the first
    // fixture is made: Box2D's default filter would read the layer and id kept in the filter
    // fields as bit masks and pair the wrong shapes.
    collideMask_.fill(Layers::ALL);
    world_ = std::make_unique<b2World>(B2(settings_.gravity));
    filter_ = std::make_unique<ContactFilter>(collideMask_);
    world_->SetContactFilter(filter_.get());
    builder_ = std::make_unique<ShapeBuilder>();
    current_ = this;
    // Room for a typical scene up front, so that early steps do not spend time growing these
    // buffers. They are reused from step to step and still grow when more is needed.
    pairs_.reserve(256);
    nextPairs_.reserve(256);
    contacts_.reserve(128);
    nextContacts_.reserve(128);
    events_.reserve(512);
    enterList_.reserve(128);
    stayList_.reserve(256);

    // Components already enabled before the system came take part now.
    if (!Engine::HasCurrent()) return;
    const auto& objects = Engine::Current().world().objects();
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& o : objects)
            for (const auto& comp : o->components()) {
                // Bodies are added on the first pass and colliders on the second. AddCollider
                // merely queues, so the shapes are built at the first Flush, when FindBodyFor can
                // see the bodies wherever they stood in the object list.
                if (!comp->awoken() || !comp->isActiveAndEnabled()) continue;
                if (pass == 0) {
                    if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get())) AddBody(rb);
                } else if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
                    AddCollider(c);
                }
            }
}

// Components can outlive the system, so their links to it and to Box2D objects are cut. Clearing
// system_ also matters for later: AddCollider and AddBody ignore a component that still has one.
// The fixture lists are just emptied, as the world frees the fixtures itself.
PhysicsSystem::~PhysicsSystem() {
    for (Collider2D* c : colliders_) {
        c->system_ = nullptr;
        c->index_ = -1;
        c->rb_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->dirty_ = false;
        c->pairCount_ = 0;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->system_ = nullptr;
        rb->index_ = -1;
        rb->body_ = rb->carrier_ = nullptr;
        rb->colliders_.clear();
        rb->layoutDirty_ = false;
    }
    world_.reset();  // frees every body and fixture
    // A system created later may have taken over as the current one; that one must stay in place.
    if (current_ == this) current_ = nullptr;
}

void PhysicsSystem::Error(const std::string& message) {
    std::fprintf(stderr, "[physics] %s\n", message.c_str());
}

Vec2 PhysicsSystem::gravity() const {
    return V2(world_->GetGravity());
}

// Everything is woken because Box2D does not apply gravity to sleeping bodies: a crate at rest
// would ignore the new direction until something bumped into it.
void PhysicsSystem::SetGravity(Vec2 gravity) {
    if (!Finite(gravity)) return Error("gravity must be finite; kept the old one");
    world_->SetGravity(B2(gravity));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT)
        return Error("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(layerA) + " and " +
                     std::to_string(layerB));
    // An unchanged setting stops here, since the loop below queues a rebuild for each collider on
    // the two layers.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    if (ignore) {
        // Both rows are updated to keep the matrix symmetric. Ignoring layers 3 and 5 clears bit 5
        // in row 3 and bit 3 in row 5. For a layer against itself the same bit is written twice.
        collideMask_[layerA] &= ~Layers::Bit(layerB);
        collideMask_[layerB] &= ~Layers::Bit(layerA);
    } else {
        collideMask_[layerA] |= Layers::Bit(layerB);
        collideMask_[layerB] |= Layers::Bit(layerA);
    }
    // New fixtures are filtered afresh: pairs the matrix now forbids end, and
    // pairs it now allows start, at the next step.
    for (Collider2D* c : colliders_)
        if (c->layer() == layerA || c->layer() == layerB) MarkDirty(c);
}

// An out-of-range layer counts as not ignored, and no error is logged.
bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) return false;
    return (collideMask_[layerA] & Layers::Bit(layerB)) == 0;
}

uint32_t PhysicsSystem::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::COUNT ? collideMask_[layer] : 0u;
}

void PhysicsSystem::OnLayerChanged(GameObject& object) {
    // The layer was copied into the fixtures when they were built, so a change only reaches
    // filtering and queries through a rebuild.
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
            if (c->system_ == this) MarkDirty(c);
}

// The two contact figures differ on purpose: contacts counts Box2D's own contact objects,
// including pairs whose boxes overlap without the shapes touching, while touchingPairs counts live
// collider pairs as of the last step.
PhysicsSystem::Stats PhysicsSystem::GetStats() const {
    Stats s;
    s.bodies = world_->GetBodyCount();
    for (const Collider2D* c : colliders_) s.fixtures += static_cast<int>(c->fixtures_.size());
    s.contacts = world_->GetContactCount();
    for (const PairRecord& r : pairs_) s.touchingPairs += r.dead ? 0 : 1;
    return s;
}

// ------------------------------------------------------------ registration

void PhysicsSystem::AddCollider(Collider2D* c) {
    if (c->system_) return;
    c->system_ = this;
    // Id 0 means none given yet. A collider keeps its id when it is disabled and enabled again, so
    // its place in the delivery order stays the same.
    if (c->id_ == 0) c->id_ = nextColliderId_++;
    c->index_ = static_cast<int32_t>(colliders_.size());
    colliders_.push_back(c);
    c->rb_ = nullptr;
    c->ownBody_ = nullptr;
    c->fixtures_.clear();
    c->pairCount_ = 0;
    // No Box2D object is made yet. The next Flush finds its body and builds the shapes, so several
    // changes made in between cost one build.
    MarkDirty(c);
}

// Takes the collider out of the simulation at once, without waiting for a Flush. With deliver set,
// the colliders it was touching get their exit.
void PhysicsSystem::RemoveCollider(Collider2D* c, bool deliver) {
    if (c->system_ != this) return;
    Detach(c);
    if (c->dirty_) {
        dirty_.erase(std::find(dirty_.begin(), dirty_.end(), c));
        c->dirty_ = false;
    }
    // The last entry fills the gap, so removal does not shift the list. This also works when c is
    // itself the last entry: its index is written once more and then reset to -1 below.
    Collider2D* last = colliders_.back();
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    c->index_ = -1;
    c->system_ = nullptr;
    // Last, as it may run game code.
    EndPairsOf(c, deliver);
}

void PhysicsSystem::AddBody(Rigidbody2D* rb) {
    if (rb->system_) return;
    rb->system_ = this;
    rb->index_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(rb);
    const GameObject* key = rb->gameObject();
    // The table is sorted by object address so that FindBodyFor can search it by halves. std::less
    // is used because plain < on unrelated pointers has no guaranteed order. Inserting at the
    // upper bound puts a second body on the same object after the first, and lookups return the
    // first.
    auto at = std::upper_bound(bodyByObject_.begin(), bodyByObject_.end(), key,
                               [](const GameObject* k, const auto& e) { return std::less<>()(k, e.first); });
    bodyByObject_.insert(at, {key, rb});
    if (rb->simulated_) RebuildBody(rb);
    // Colliders below it may belong to it now.
    walk_.clear();
    // Walks the subtree with an explicit stack whose storage is reused. Colliders below a nested
    // body are queued as well; Flush looks up the nearest body again and leaves those where they
    // belong.
    walk_.push_back(&rb->transform());
    while (!walk_.empty()) {
        Transform* t = walk_.back();
        walk_.pop_back();
        for (const auto& comp : t->gameObject()->components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
                if (c->system_ == this) MarkDirty(c);
        for (Transform* child : t->children()) walk_.push_back(child);
    }
}

void PhysicsSystem::RemoveBody(Rigidbody2D* rb) {
    if (rb->system_ != this) return;
    // Velocities have to be read while the Box2D body exists. RebuildBody starts from these saved
    // values, so a body that is removed and added again goes on moving as before.
    if (rb->body_) {
        rb->velocity_ = rb->velocity();
        rb->angularVelocity_ = rb->angularVelocity();
    }
    DestroyBodies(rb);
    // Its colliders stay; they find another body (or their own) at the next flush.
    for (Collider2D* c : rb->colliders_) {
        // The fixtures already went with the bodies in DestroyBodies, so only the link is cut
        // here. A full Detach would also edit the list this loop is walking.
        c->rb_ = nullptr;
        MarkDirty(c);
    }
    rb->colliders_.clear();
    if (rb->layoutDirty_) {
        layoutDirty_.erase(std::find(layoutDirty_.begin(), layoutDirty_.end(), rb));
        rb->layoutDirty_ = false;
    }
    // Searched by body rather than by object, since one object may have more than one entry.
    auto it = std::find_if(bodyByObject_.begin(), bodyByObject_.end(),
                           [rb](const auto& e) { return e.second == rb; });
    if (it != bodyByObject_.end()) bodyByObject_.erase(it);
    Rigidbody2D* last = bodies_.back();
    bodies_[rb->index_] = last;
    last->index_ = rb->index_;
    bodies_.pop_back();
    rb->index_ = -1;
    rb->system_ = nullptr;
    // Forces and move targets that no step has used yet are dropped, so they cannot act on a body
    // added again later.
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0.f;
    rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
}

// The flag mirrors membership in dirty_, so a collider is queued once however many of its settings
// change. Code that takes entries out of the list has to keep the two in agreement.
void PhysicsSystem::MarkDirty(Collider2D* c) {
    if (c->dirty_ || c->system_ != this) return;
    c->dirty_ = true;
    dirty_.push_back(c);
}

void PhysicsSystem::MarkLayoutDirty(Rigidbody2D* rb) {
    if (rb->layoutDirty_ || rb->system_ != this) return;
    rb->layoutDirty_ = true;
    layoutDirty_.push_back(rb);
}

// ------------------------------------------------------------ bodies and fixtures

Rigidbody2D* PhysicsSystem::FindBodyFor(const Collider2D* c) const {
    // Climbs from the collider's own object to the root and takes the first object with a body, so
    // the nearest ancestor wins. A nullptr result means the collider gets a Box2D body of its own.
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
        const GameObject* key = t->gameObject();
        auto it =
            std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), key,
                             [](const auto& e, const GameObject* k) { return std::less<>()(e.first, k); });
        if (it != bodyByObject_.end() && it->first == key) return it->second;
    }
    return nullptr;
}

void PhysicsSystem::Attach(Collider2D* c, Rigidbody2D* rb) {
    c->rb_ = rb;
    if (!rb) return;
    rb->colliders_.push_back(c);
    // A new member may change whether the body needs a trigger carrier, so the layout is checked
    // again in the same Flush.
    MarkLayoutDirty(rb);
}

// Removes fixtures and any own body, then leaves the Rigidbody2D. Box2D recomputes the mass from
// densities whenever a fixture is destroyed, so ApplyMass has to restore a mass set by hand.
void PhysicsSystem::Detach(Collider2D* c) {
    DestroyFixtures(c);
    DestroyOwnBody(c);
    if (Rigidbody2D* rb = c->rb_) {
        rb->colliders_.erase(std::find(rb->colliders_.begin(), rb->colliders_.end(), c));
        MarkLayoutDirty(rb);
        c->rb_ = nullptr;
        // A dynamic body's mass follows its colliders.
        if (rb->body_ && rb->type_ == RigidbodyType2D::Dynamic) ApplyMass(rb);
    }
}

// Only Box2D's contacts go with the fixtures; the records in pairs_ stay. A collider that is
// rebuilt and still touches at the next step therefore gets a stay, not an exit followed by an
// enter.
void PhysicsSystem::DestroyFixtures(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
    c->fixtures_.clear();
}

void PhysicsSystem::DestroyOwnBody(Collider2D* c) {
    if (!c->ownBody_) return;
    // Fixtures first: DestroyBody frees those still attached, and the pointers in fixtures_ would
    // be left dangling.
    DestroyFixtures(c);
    world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
}

void PhysicsSystem::DestroyBodies(Rigidbody2D* rb) {
    for (Collider2D* c : rb->colliders_) c->fixtures_.clear();  // they go with the bodies
    if (rb->body_) world_->DestroyBody(rb->body_);
    if (rb->carrier_) world_->DestroyBody(rb->carrier_);
    rb->body_ = rb->carrier_ = nullptr;
    rb->driven_ = false;
}

void PhysicsSystem::ApplyBodySettings(Rigidbody2D* rb) {
    if (!rb->body_) return;
    const bool dynamic = rb->type_ == RigidbodyType2D::Dynamic;
    if (dynamic) {
        rb->body_->SetLinearDamping(rb->linearDamping_);
        rb->body_->SetAngularDamping(rb->angularDamping_);
        rb->body_->SetGravityScale(rb->gravityScale_);
        bool fixed = rb->freezeRotation();
        if (rb->body_->IsFixedRotation() != fixed) {
            // Changing this flag makes Box2D recompute the mass from densities, so the mass asked
            // for has to be applied again.
            rb->body_->SetFixedRotation(fixed);
            ApplyMass(rb);
        }
    }
}

// Starts from the mass the densities give and stops there in auto mode. Otherwise mass and inertia
// are scaled together: computed values of mass 4 and inertia 2 with mass_ at 10 give k = 2.5 and
// an inertia of 5. The centre of mass stays where the shapes put it.
void PhysicsSystem::ApplyMass(Rigidbody2D* rb) {
    if (!rb->body_ || rb->type_ != RigidbodyType2D::Dynamic) return;
    rb->body_->ResetMassData();
    if (rb->useAutoMass_) return;
    b2MassData md;
    rb->body_->GetMassData(&md);
    // Same shape of mass, scaled to the mass asked for.
    float k = md.mass > 0 ? rb->mass_ / md.mass : 1.f;
    md.mass = rb->mass_;
    md.I *= k;
    rb->body_->SetMassData(&md);
}

// Destroys and recreates the Box2D side of a body, fixtures included, carrying its velocities
// over. With simulated_ off it stops after the destruction, and the colliders stay listed without
// fixtures.
void PhysicsSystem::RebuildBody(Rigidbody2D* rb) {
    if (rb->body_) {
        rb->velocity_ = rb->velocity();
        rb->angularVelocity_ = rb->angularVelocity();
    }
    DestroyBodies(rb);
    if (!rb->simulated_ || rb->system_ != this) return;
    const bool dynamic = rb->type_ == RigidbodyType2D::Dynamic;
    if (rb->type_ == RigidbodyType2D::Static) {
        rb->velocity_ = {};
        rb->angularVelocity_ = 0.f;
    }
    bool hasSolid = false, hasTrigger = false;
    for (const Collider2D* c : rb->colliders_) (c->isTrigger_ ? hasTrigger : hasSolid) = true;
    // Box2D never pairs two bodies that are not dynamic. Triggers of a
    // kinematic or static body therefore ride a dynamic stand-in with no
    // gravity and no damping, moved exactly as the body would be.
    rb->driven_ = !dynamic && hasTrigger && !hasSolid;
    const bool carrier = !dynamic && hasTrigger && hasSolid;

    Transform& t = rb->transform();
    Pose p = PoseOf(t.WorldMatrix());
    // Together these map a body angle to the transform's rotation: mirrorSign_ times the angle in
    // degrees, plus rotationOffset_. If rotation() gives 390 and the pose angle is 30 degrees, the
    // offset is 360, and a body that turns to 31 is written back as 391. PrepareBodies uses the
    // inverse for rotation targets.
    rb->mirrorSign_ = t.mirrored() ? -1.f : 1.f;
    rb->rotationOffset_ = t.rotation() - rb->mirrorSign_ * p.angle * RAD2DEG;
    // These must be set before the fixtures are built: BuildFixtures compares the version, and a
    // stale one would send it into SyncBodyPose halfway through.
    rb->syncedVersion_ = t.Version();
    rb->syncedX_ = p.x;
    rb->syncedY_ = p.y;
    rb->syncedAngle_ = p.angle;

    b2BodyDef def;
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    def.linearVelocity = B2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * DEG2RAD;
    def.allowSleep = true;
    def.awake = true;
    // Copied at this point to share pose and velocities with the real body, before the settings
    // that differ by type are filled in.
    b2BodyDef standIn = def;
    standIn.type = b2_dynamicBody;
    standIn.gravityScale = 0.f;
    standIn.linearDamping = 0.f;
    standIn.angularDamping = 0.f;
    if (rb->driven_) {
        def = standIn;
    } else {
        def.type = dynamic ? b2_dynamicBody
                           : (rb->type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
        def.linearDamping = rb->linearDamping_;
        def.angularDamping = rb->angularDamping_;
        def.gravityScale = rb->gravityScale_;
        def.fixedRotation = dynamic && rb->freezeRotation();
    }
    def.userData.pointer = standIn.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    if (carrier) rb->carrier_ = world_->CreateBody(&standIn);
    for (Collider2D* c : rb->colliders_) {
        BuildFixtures(c);
        c->dirty_ = false;  // built; a running Flush skips it
    }
    // Colliders built here have lost their flag, so their queue entries must go too, or a later
    // MarkDirty would list them twice. During a Flush the list is being walked by index and must
    // not shift; Flush skips such entries and clears the list at the end.
    if (!flushing_) std::erase_if(dirty_, [](const Collider2D* c) { return !c->dirty_; });
    ApplyMass(rb);
}

// Brings a body to where the game put its transform. The move is a teleport: velocities are kept
// and nothing is swept along the way.
void PhysicsSystem::SyncBodyPose(Rigidbody2D* rb, uint64_t version) {
    Transform& t = rb->transform();
    Pose p = PoseOf(t.WorldMatrix());
    rb->mirrorSign_ = t.mirrored() ? -1.f : 1.f;
    rb->rotationOffset_ = t.rotation() - rb->mirrorSign_ * p.angle * RAD2DEG;
    rb->syncedVersion_ = version;
    // The version also changes when only the scale did. Without this test such a write would wake
    // the body and its neighbours for nothing.
    if (p.x == rb->syncedX_ && p.y == rb->syncedY_ && p.angle == rb->syncedAngle_) return;
    rb->syncedX_ = p.x;
    rb->syncedY_ = p.y;
    rb->syncedAngle_ = p.angle;
    if (!rb->body_) return;
    b2Vec2 pos(p.x, p.y);
    rb->body_->SetTransform(pos, p.angle);
    if (rb->carrier_) rb->carrier_->SetTransform(pos, p.angle);
    rb->body_->SetAwake(true);
    if (rb->carrier_) rb->carrier_->SetAwake(true);
    // The contact list still holds the neighbours from before the jump, so what was resting on the
    // body wakes up and falls.
    WakeTouching(rb->body_);
}

// Replaces a collider's fixtures to match its current settings and transform. It picks the Box2D
// body to carry them, expresses the collider's matrix in that body's space, lets the collider fill
// the builder, and makes one fixture per shape.
void PhysicsSystem::BuildFixtures(Collider2D* c) {
    DestroyFixtures(c);
    Transform& t = c->transform();
    const Transform::Matrix world = t.WorldMatrix();
    const bool trigger = c->isTrigger_;
    b2Body* target = nullptr;
    Transform::Matrix toBody;
    bool standIn = false;  // a body that must not gain mass from the shape
    if (Rigidbody2D* rb = c->rb_) {
        uint64_t v = rb->transform().Version();
        // The body must be at its current pose first, as the shapes are expressed relative to it.
        if (v != rb->syncedVersion_) SyncBodyPose(rb, v);
        if (!rb->body_) {
            // The body is not simulated, so there is nothing to attach to. Matrix and version are
            // still recorded, to keep SyncAll from queueing the collider again over a move already
            // seen.
            DestroyOwnBody(c);
            c->builtToBody_ = BodyInverse(rb->syncedX_, rb->syncedY_, rb->syncedAngle_) * world;
            c->syncedVersion_ = t.Version();
            return;
        }
        target = trigger && rb->carrier_ ? rb->carrier_ : rb->body_;
        standIn = target == rb->carrier_ || rb->driven_;
        b2Vec2 bp = rb->body_->GetPosition();
        toBody = BodyInverse(bp.x, bp.y, rb->body_->GetAngle()) * world;
    } else {
        Pose p = PoseOf(world);
        toBody = BodyInverse(p.x, p.y, p.angle) * world;
        // The type of the own body follows the trigger flag, dynamic for triggers and static for
        // solids, so a flip of the flag needs a new body.
        if (c->ownBody_ && c->ownTrigger_ != trigger) DestroyOwnBody(c);
        if (!c->ownBody_) {
            b2BodyDef def;
            // A body-less trigger gets the dynamic stand-in too, so it meets
            // static and kinematic bodies; a solid one is static.
            def.type = trigger ? b2_dynamicBody : b2_staticBody;
            def.gravityScale = 0.f;
            def.position.Set(p.x, p.y);
            def.angle = p.angle;
            def.userData.pointer = reinterpret_cast<uintptr_t>(c->gameObject());
            c->ownBody_ = world_->CreateBody(&def);
            c->ownTrigger_ = trigger;
        } else if (c->ownBody_->GetPosition() != b2Vec2(p.x, p.y) || c->ownBody_->GetAngle() != p.angle) {
            c->ownBody_->SetTransform(b2Vec2(p.x, p.y), p.angle);
        }
        target = c->ownBody_;
        standIn = trigger;
    }
    // Recorded before the shapes are tried. A collider whose shapes fail is then not taken for
    // changed at each sync; it is tried again when its matrix or a setting changes.
    c->builtToBody_ = toBody;
    c->syncedVersion_ = t.Version();

    builder_->Reset(toBody);
    c->BuildShapes(*builder_);
    if (builder_->failed() || builder_->count() == 0) {
        // The message is compared with the last one so that a collider rebuilt over and over with
        // the same problem logs it once. A clean build resets the text below, so the problem is
        // logged again if it comes back.
        std::string why = builder_->error().empty() ? "collider has no shape" : builder_->error();
        if (why != c->shapeError_)
            Error(c->gameObject()->name() + ": " + why + "; it is out of the simulation");
        c->shapeError_ = std::move(why);
        if (!c->rb_) DestroyOwnBody(c);
        return;
    }
    if (builder_->error() != c->shapeError_) {
        if (!builder_->error().empty())
            Error(c->gameObject()->name() + ": some pieces were left out: " + builder_->error());
        c->shapeError_ = builder_->error();
    }
    b2FixtureDef fd;
    fd.friction = c->friction_;
    fd.restitution = c->bounciness_;
    fd.density = standIn ? 0.f : c->density_;
    fd.isSensor = trigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // The counterpart of LayerOf and IdOf: the layer number goes in one field and the two halves
    // of the id in the others.
    fd.filter.categoryBits = static_cast<uint16>(c->layer());
    fd.filter.maskBits = static_cast<uint16>(c->id_ & 0xFFFFu);
    fd.filter.groupIndex = static_cast<int16>(static_cast<uint16>(c->id_ >> 16));
    for (int i = 0; i < builder_->count(); ++i) {
        // CreateFixture clones the shape, so the builder's copy can be reused for the next
        // collider.
        fd.shape = &builder_->shape(i);
        c->fixtures_.push_back(target->CreateFixture(&fd));
    }
    target->SetAwake(true);
    WakeTouching(target);
}

// Applies queued changes in three stages: owners, then shapes, then bodies whose set of colliders
// changed. It does nothing during a step, when Box2D's world is locked, or when called from within
// itself. With nothing queued it costs two checks, so queries can call it freely.
void PhysicsSystem::Flush() {
    if (stepping_ || flushing_ || (dirty_.empty() && layoutDirty_.empty())) return;
    flushing_ = true;
    // 1. Which body each changed collider belongs to.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Collider2D* c = dirty_[i];
        Rigidbody2D* want = FindBodyFor(c);
        if (want != c->rb_) {
            // Detach destroys the old fixtures and queues the old body's layout check; Attach
            // queues the new body's. The shapes follow in the next stage, once the owners are
            // settled.
            Detach(c);
            Attach(c, want);
        } else if (c->rb_) {
            MarkLayoutDirty(c->rb_);  // its trigger flag may have changed
        }
    }
    // 2. Shapes, in the order they were queued (creation order, usually).
    // Box2D walks the contact list of the body whose shape came later each
    // time it pairs two shapes, so level geometry made first stays cheap.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Collider2D* c = dirty_[i];
        if (!c->dirty_) continue;  // already built along with its body
        // The layout comes before the shape: a first trigger on a kinematic body needs its carrier
        // to exist before BuildFixtures chooses a target. If this rebuilds the body, the collider
        // is built along with it and its flag is cleared, hence the second test.
        if (c->rb_ && c->rb_->layoutDirty_) UpdateLayout(c->rb_);
        if (!c->dirty_) continue;
        c->dirty_ = false;
        BuildFixtures(c);
        // Box2D recomputes the mass when a fixture with density is added, which would overwrite
        // one set by hand.
        if (c->rb_) ApplyMass(c->rb_);
    }
    dirty_.clear();
    // 3. Bodies that lost colliders without any other change queued.
    for (size_t i = 0; i < layoutDirty_.size(); ++i)
        if (layoutDirty_[i]->layoutDirty_) UpdateLayout(layoutDirty_[i]);
    layoutDirty_.clear();
    flushing_ = false;
}

// Rebuilds the body whole when its split into Box2D bodies has to change.
void PhysicsSystem::UpdateLayout(Rigidbody2D* rb) {
    // The flag alone is cleared; the entry stays in layoutDirty_, and Flush skips it there. A
    // rebuild follows only if the split differs: a kinematic body with a box that gains a trigger
    // now wants a carrier, has none, and is rebuilt.
    rb->layoutDirty_ = false;
    if (!rb->simulated_) return;
    bool hasSolid = false, hasTrigger = false;
    for (const Collider2D* c : rb->colliders_) (c->isTrigger_ ? hasTrigger : hasSolid) = true;
    bool dynamic = rb->type_ == RigidbodyType2D::Dynamic;
    bool driven = !dynamic && hasTrigger && !hasSolid;
    bool carrier = !dynamic && hasTrigger && hasSolid;
    if (!rb->body_ || driven != rb->driven_ || carrier != (rb->carrier_ != nullptr)) RebuildBody(rb);
}

void PhysicsSystem::SyncTransforms() {
    if (stepping_) return;
    // Queued changes go first so that the comparison runs against current owners and shapes.
    // SyncAll flushes again for what it finds itself.
    Flush();
    SyncAll();
}

// Finds transforms changed since the last sync by comparing version numbers, so untouched objects
// cost little. Bodies go first, because a collider is then judged relative to where its body is
// now.
void PhysicsSystem::SyncAll() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        uint64_t v = rb->transform().Version();
        if (v != rb->syncedVersion_) SyncBodyPose(rb, v);
    }
    for (Collider2D* c : colliders_) {
        Transform& t = c->transform();
        uint64_t v = t.Version();
        if (v == c->syncedVersion_ || c->dirty_) continue;
        c->syncedVersion_ = v;
        Rigidbody2D* rb = c->rb_;
        // Re-parenting may have put it under another body.
        if (!(rb && rb->gameObject() == c->gameObject()) && FindBodyFor(c) != rb) {
            MarkDirty(c);
            continue;
        }
        const Transform::Matrix world = t.WorldMatrix();
        // A collider that was just carried along by its body has the same matrix relative to it,
        // so nothing happens. Moving, turning or scaling it against the body changes that matrix
        // and means new fixtures.
        if (rb) {
            if (!rb->body_) continue;
            b2Vec2 bp = rb->body_->GetPosition();
            if (!Near(BodyInverse(bp.x, bp.y, rb->body_->GetAngle()) * world, c->builtToBody_)) MarkDirty(c);
            continue;
        }
        // Taking out the pose leaves only scale and mirroring. A plain move or turn thus matches
        // the built matrix and merely moves the own body further down, which is cheaper than new
        // fixtures.
        Pose p = PoseOf(world);
        if (!Near(BodyInverse(p.x, p.y, p.angle) * world, c->builtToBody_)) {
            MarkDirty(c);  // scaled or mirrored: new shape
            continue;
        }
        b2Body* b = c->ownBody_;
        if (!b || (b->GetPosition() == b2Vec2(p.x, p.y) && b->GetAngle() == p.angle)) continue;
        b->SetTransform(b2Vec2(p.x, p.y), p.angle);
        b->SetAwake(true);
        WakeTouching(b);
    }
    // Colliders queued by the loop above must be rebuilt before the step or query that follows.
    Flush();
}

// Loads each body with what the game asked for since the last step. Move targets become velocities
// that cover the distance in exactly one step, and FinishBodies takes them out again.
void PhysicsSystem::PrepareBodies(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        // Read before forces, targets and the solver change it; DeliverOne computes the relative
        // velocity of a contact from it.
        rb->preStepVelocity_ = V2(b->GetLinearVelocity());
        if (rb->type_ == RigidbodyType2D::Dynamic) {
            // The tests for zero matter: these calls wake the body, so passing on an empty force
            // would keep resting bodies from ever sleeping.
            if (rb->pendingForce_.x != 0.f || rb->pendingForce_.y != 0.f)
                b->ApplyForceToCenter(B2(rb->pendingForce_), true);
            if (rb->pendingTorque_ != 0.f) b->ApplyTorque(rb->pendingTorque_, true);
        }
        rb->pendingForce_ = {};
        rb->pendingTorque_ = 0.f;
        if (rb->type_ != RigidbodyType2D::Static && (rb->hasMoveTarget_ || rb->hasRotationTarget_)) {
            // The velocity set for a target is only a means to get there. The body's own velocity
            // is kept here and restored after the step.
            rb->savedVelocity_ = V2(b->GetLinearVelocity());
            rb->savedAngularVelocity_ = b->GetAngularVelocity();
            b2Vec2 pos = b->GetPosition();
            float angle = b->GetAngle();
            b2Vec2 move(0.f, 0.f);
            float turn = 0.f;
            if (rb->hasMoveTarget_) move = B2(rb->moveTarget_) - pos;
            if (rb->hasRotationTarget_) {
                // Inverse of the mapping in WriteBack. The sign is 1 or -1, so multiplying by it
                // undoes it.
                float target = rb->mirrorSign_ * (rb->rotationTarget_ - rb->rotationOffset_);
                turn = Mathf::DeltaAngle(angle * RAD2DEG, target) * DEG2RAD;
            }
            // Beyond Box2D's per-step limits a sweep would fall short: teleport.
            if (move.LengthSquared() > 0.99f * b2_maxTranslationSquared ||
                std::fabs(turn) > 0.99f * b2_maxRotation) {
                // The whole move is done here, so it is zeroed and the velocities set below do not
                // apply it a second time.
                b->SetTransform(pos + move, angle + turn);
                move.SetZero();
                turn = 0.f;
            }
            // A target 0.5 units away with a dt of 0.02 gives a speed of 25 units per second,
            // which covers the distance in this one step.
            if (rb->hasMoveTarget_) b->SetLinearVelocity((1.f / dt) * move);
            if (rb->hasRotationTarget_) b->SetAngularVelocity(turn / dt);
            b->SetAwake(true);
        }
        if (rb->type_ == RigidbodyType2D::Dynamic && (rb->constraints_ & FREEZE_POSITION)) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            // Noted after any teleport above, so that is the position FinishBodies returns to.
            // Clearing the velocity keeps most of the motion out of the step; contacts can still
            // push the body, and that is undone afterwards.
            rb->frozenX_ = p.x;
            rb->frozenY_ = p.y;
            if (rb->constraints_ & FREEZE_POSITION_X) v.x = 0.f;
            if (rb->constraints_ & FREEZE_POSITION_Y) v.y = 0.f;
            b->SetLinearVelocity(v);
        }
        // The carrier is a separate Box2D body and is not joined to the main one. Giving it the
        // same pose and velocities before each step keeps the triggers together with the solid
        // shapes while both are swept.
        if (b2Body* carrier = rb->carrier_) {
            if (carrier->GetPosition() != b->GetPosition() || carrier->GetAngle() != b->GetAngle()) {
                carrier->SetTransform(b->GetPosition(), b->GetAngle());
                carrier->SetAwake(true);
            }
            carrier->SetLinearVelocity(b->GetLinearVelocity());
            carrier->SetAngularVelocity(b->GetAngularVelocity());
        }
    }
}

// Cleans up after the step, then writes the bodies that moved back to their transforms. Bodies
// without a parent need no sorting and are written last, after whatever hangs below them.
void PhysicsSystem::FinishBodies() {
    written_.clear();
    deepWritten_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        if (rb->type_ == RigidbodyType2D::Dynamic && (rb->constraints_ & FREEZE_POSITION)) {
            // Box2D has no positional lock: undo the frozen axis of the move.
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            bool moved = false;
            if ((rb->constraints_ & FREEZE_POSITION_X) && p.x != rb->frozenX_) {
                p.x = rb->frozenX_;
                moved = true;
            }
            if ((rb->constraints_ & FREEZE_POSITION_Y) && p.y != rb->frozenY_) {
                p.y = rb->frozenY_;
                moved = true;
            }
            if (rb->constraints_ & FREEZE_POSITION_X) v.x = 0.f;
            if (rb->constraints_ & FREEZE_POSITION_Y) v.y = 0.f;
            if (moved) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        if (rb->hasMoveTarget_ || rb->hasRotationTarget_) {
            if (rb->hasMoveTarget_) b->SetLinearVelocity(B2(rb->savedVelocity_));
            if (rb->hasRotationTarget_) b->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
        }
        // Sleeping bodies count too: one may have moved in the step that put it to sleep.
        if (rb->type_ == RigidbodyType2D::Static) continue;
        b2Vec2 p = b->GetPosition();
        // Compared exactly with the pose last synced, so a body that did not move leaves its
        // transform and version number alone.
        if (p.x == rb->syncedX_ && p.y == rb->syncedY_ && b->GetAngle() == rb->syncedAngle_) continue;
        if (rb->transform().parent())
            deepWritten_.push_back({Depth(rb->transform()), rb});
        else
            written_.push_back(rb);
    }
    // Children before parents: a body's own write-back is not a move of it,
    // but its parent's is, so a body below a moving one is carried along.
    if (!deepWritten_.empty()) {
        // Deepest first; equal depths fall back to the registration index, which makes the order
        // independent of how the sort treats ties.
        std::sort(deepWritten_.begin(), deepWritten_.end(), [](const auto& x, const auto& y) {
            return x.first != y.first ? x.first > y.first : x.second->index_ < y.second->index_;
        });
        for (auto& [depth, rb] : deepWritten_) WriteBack(rb);
    }
    for (Rigidbody2D* rb : written_) WriteBack(rb);
}

void PhysicsSystem::WriteBack(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    b2Vec2 p = b->GetPosition();
    float angle = b->GetAngle();
    Transform& t = rb->transform();
    t.SetPosition({p.x, p.y});
    // An unchanged angle is not written, so the rotation the game set does not pick up rounding
    // from the trip through radians.
    if (angle != rb->syncedAngle_) t.SetRotation(rb->mirrorSign_ * angle * RAD2DEG + rb->rotationOffset_);
    rb->syncedX_ = p.x;
    rb->syncedY_ = p.y;
    rb->syncedAngle_ = angle;
    // Nothing else moved these transforms since they were synced.
    rb->syncedVersion_ = t.Version();
    // Without this and the line above, the next SyncAll would take the system's own writes for
    // moves made by the game.
    for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->transform().Version();
}

// ------------------------------------------------------------ the step

void PhysicsSystem::FixedStep(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative values. The order
    // below matters: changes and moves go in before the step, poses are written back before the
    // hooks run so that these see the new positions, and delivery comes last because hooks may
    // change the world.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    Flush();
    SyncAll();
    PrepareBodies(dt);
    stepping_ = true;
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    stepping_ = false;
    FinishBodies();
    Gather();
    Deliver();
}

void PhysicsSystem::Gather() {
    // Builds the list of pairs touching now, merges it with the list from the last step, and
    // queues the events. No game code runs until Deliver.
    nextPairs_.clear();
    nextContacts_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps a contact as soon as two bounding boxes overlap, so many of them are not
        // touching.
        if (!contact->IsTouching()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        PairRecord r;
        uint32_t ia = IdOf(fa), ib = IdOf(fb);
        bool swapped = ia > ib;
        // The lower id becomes side a. Box2D's normal points from its fixture A to B, so it is
        // negated along with a swap, which keeps the stored normal running from a to b.
        if (swapped) {
            std::swap(fa, fb);
            std::swap(ia, ib);
        }
        r.a = ColliderOf(fa);
        r.b = ColliderOf(fb);
        r.key = (static_cast<uint64_t>(ia) << 32) | ib;
        r.trigger = fa->IsSensor() || fb->IsSensor();
        if (!r.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            Vec2 normal = swapped ? -V2(wm.normal) : V2(wm.normal);
            ContactData d;
            int n = std::min(contact->GetManifold()->pointCount, Collision2D::MAX_CONTACTS);
            for (int i = 0; i < n; ++i) d.points[d.count++] = {V2(wm.points[i]), normal, wm.separations[i]};
            r.contact = static_cast<int32_t>(nextContacts_.size());
            nextContacts_.push_back(d);
        }
        nextPairs_.push_back(r);
    }
    // Sorting brings the pieces of one pair together. Ties are settled by contact index so that
    // their points are merged in a fixed order.
    std::sort(nextPairs_.begin(), nextPairs_.end(), [](const PairRecord& x, const PairRecord& y) {
        return x.key != y.key ? x.key < y.key : x.contact < y.contact;
    });
    // Colliders made of several pieces touch through several Box2D contacts.
    size_t w = 0;
    // Compacts the list in place: w is the number of pairs kept so far. Keys 5, 5, 9 end up as 5,
    // 9 with w = 2, the points of the second record added to the first until MAX_CONTACTS is
    // reached. Trigger pairs have no points to merge.
    for (size_t i = 0; i < nextPairs_.size(); ++i) {
        if (w > 0 && nextPairs_[w - 1].key == nextPairs_[i].key) {
            PairRecord& into = nextPairs_[w - 1];
            if (into.contact >= 0 && nextPairs_[i].contact >= 0) {
                ContactData& d = nextContacts_[into.contact];
                const ContactData& s = nextContacts_[nextPairs_[i].contact];
                for (int k = 0; k < s.count && d.count < Collision2D::MAX_CONTACTS; ++k)
                    d.points[d.count++] = s.points[k];
            }
            continue;
        }
        nextPairs_[w++] = nextPairs_[i];
    }
    nextPairs_.resize(w);

    // Compare with the last step: exits first, then enters, then stays, each
    // in collider-id order, side a before side b.
    for (const PairRecord& r : pairs_)
        if (!r.dead) r.a->pairCount_ = r.b->pairCount_ = 0;
    enterList_.clear();
    stayList_.clear();
    auto exit = [this](const PairRecord& r) {
        for (uint8_t side = 0; side < 2; ++side)
            if (r.entered[side])
                events_.push_back({Event::EXIT, r.trigger, side, side ? r.b : r.a, side ? r.a : r.b, -1, -1});
    };
    size_t i = 0, j = 0;
    const size_t np = pairs_.size(), nn = nextPairs_.size();
    // Walks both sorted lists side by side. With old keys 3 and 7 and new keys 7 and 9, pair 3 is
    // an exit, 7 a stay and 9 an enter. Dead records are passed over, because EndPairsOf has
    // already dealt with their exits.
    while (i < np || j < nn) {
        if (i < np && pairs_[i].dead) {
            ++i;
            continue;
        }
        if (j == nn || (i < np && pairs_[i].key < nextPairs_[j].key)) {
            exit(pairs_[i++]);
        } else if (i == np || nextPairs_[j].key < pairs_[i].key) {
            enterList_.push_back(static_cast<int32_t>(j++));
        } else {
            if (pairs_[i].trigger != nextPairs_[j].trigger) {  // turned trigger or solid: a new contact
                exit(pairs_[i]);
                enterList_.push_back(static_cast<int32_t>(j));
            } else {
                // The flags travel with the pair, so an exit many steps later still knows which
                // sides heard the enter.
                nextPairs_[j].entered[0] = pairs_[i].entered[0];
                nextPairs_[j].entered[1] = pairs_[i].entered[1];
                stayList_.push_back(static_cast<int32_t>(j));
            }
            ++i;
            ++j;
        }
    }
    // The counts were zeroed above through the live old pairs. Dead ones were left out there, as
    // one of their colliders has left the system and its pointer must not be followed.
    for (const PairRecord& r : nextPairs_) {
        ++r.a->pairCount_;
        ++r.b->pairCount_;
    }
    // The swap comes before the events are queued: enterList_ and stayList_ index the new list,
    // which from here on is pairs_. The old buffers become the scratch space of the next step.
    pairs_.swap(nextPairs_);
    contacts_.swap(nextContacts_);
    for (int pass = 0; pass < 2; ++pass) {
        const auto& list = pass == 0 ? enterList_ : stayList_;
        Event::Type type = pass == 0 ? Event::ENTER : Event::STAY;
        for (int32_t k : list) {
            const PairRecord& r = pairs_[k];
            events_.push_back({type, r.trigger, 0, r.a, r.b, k, r.contact});
            events_.push_back({type, r.trigger, 1, r.b, r.a, k, r.contact});
        }
    }
}

void PhysicsSystem::EndPairsOf(Collider2D* c, bool deliver) {
    // pairCount_ exists for this test: removing a collider that touches nothing skips the scan of
    // the whole pair list.
    if (c->pairCount_ == 0) return;
    for (PairRecord& r : pairs_) {
        if (r.dead || (r.a != c && r.b != c)) continue;
        r.dead = true;
        const uint8_t otherSide = r.a == c ? 1 : 0;
        Collider2D* other = otherSide ? r.b : r.a;
        --other->pairCount_;
        // Only the other party hears of it, and only if it heard the enter.
        if (deliver && r.entered[otherSide])
            events_.push_back({Event::EXIT, r.trigger, otherSide, other, c, -1, -1});
    }
    c->pairCount_ = 0;
    // If a hook caused this, delivery is already running and its loop reaches the new exits after
    // the events queued before them.
    if (deliver) Deliver();
}

const PhysicsSystem::PairRecord* PhysicsSystem::FindPair(const Collider2D* a, const Collider2D* b) const {
    // A collider outside this system touches nothing. The result points into pairs_, so it should
    // be used before the next Gather replaces that list.
    if (a == b || a->system_ != this || b->system_ != this) return nullptr;
    if (a->id_ > b->id_) std::swap(a, b);
    uint64_t key = (static_cast<uint64_t>(a->id_) << 32) | b->id_;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairRecord& r, uint64_t k) { return r.key < k; });
    for (; it != pairs_.end() && it->key == key; ++it)
        if (!it->dead) return &*it;
    return nullptr;
}

// Calls the hooks for queued events in order. A hook may disable colliders and so queue exits; the
// nested call returns at once and the outer loop, which reads the size afresh each time, picks
// them up.
void PhysicsSystem::Deliver() {
    if (delivering_) return;  // the running loop picks up what was added
    delivering_ = true;
    // Resets the state through a destructor, so that it also happens if a hook throws. A flag left
    // set would silence every later event.
    struct Reset {
        PhysicsSystem* s;
        ~Reset() {
            s->events_.clear();
            s->delivering_ = false;
        }
    } reset{this};
    for (size_t k = 0; k < events_.size(); ++k) {
        Event e = events_[k];  // handlers may append and move the buffer
        DeliverOne(e);
    }
}

// Delivers one event to the components of the collider's object and then to those of its body's
// object. The conditions are checked again here and between hooks, because an earlier hook may
// have changed them since the event was queued.
void PhysicsSystem::DeliverOne(const Event& e) {
    Collider2D* self = e.self;
    Collider2D* other = e.other;
    const bool exit = e.type == Event::EXIT;
    // A disabled or doomed collider hears nothing more; enter and stay need
    // both ends.
    if (self->system_ != this || self->isPendingDestroy()) return;
    if (!exit && (other->system_ != this || (e.pair >= 0 && pairs_[e.pair].dead))) return;
    GameObject* own = self->gameObject();
    if (!Receiving(own)) return;
    // Stays nullptr when the body sits on the collider's own object, so its components are not
    // called twice.
    GameObject* bodyObject = self->rb_ && self->rb_->gameObject() != own ? self->rb_->gameObject() : nullptr;
    // Set before the hooks run: if one of them ends the contact from the other side, EndPairsOf
    // already sees that this side is owed an exit.
    if (e.type == Event::ENTER) pairs_[e.pair].entered[e.side] = true;

    // Built only for solid contacts: most contacts are triggers.
    std::optional<Collision2D> solid;
    if (!e.trigger) {
        Collision2D& col = solid.emplace();
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->rb_;
        col.otherRigidbody = self->rb_;
        col.gameObject = other->gameObject();
        col.transform = &other->transform();
        // A party without a body counts as standing still. With the other moving at (3, 0) and the
        // receiver at (-2, 0), the result is (5, 0).
        Vec2 vo = other->rb_ ? other->rb_->preStepVelocity_ : Vec2{};
        Vec2 vs = self->rb_ ? self->rb_->preStepVelocity_ : Vec2{};
        col.relativeVelocity = vo - vs;
        if (e.contact >= 0) {
            const ContactData& d = contacts_[e.contact];
            for (int i = 0; i < d.count; ++i) {
                col.contacts[i] = d.points[i];
                // The stored normal runs from a to b, while a receiver expects it to run from the
                // other party towards itself. That already holds for side b, so only side a needs
                // the flip.
                if (e.side == 0) col.contacts[i].normal = -col.contacts[i].normal;
            }
            col.contactCount = d.count;
        }
    }
    GameObject* receivers[2] = {own, bodyObject};
    for (GameObject* obj : receivers) {
        if (!obj) continue;
        // By index and with the size read each time, as a hook may add components to the object
        // and move the list.
        for (size_t k = 0; k < obj->components().size(); ++k) {
            // Stop as soon as a handler switched off or destroyed either
            // receiver, or ended the contact. The body's object is an
            // ancestor of the collider's: switching it off disables the
            // collider, destroying it dooms the collider's object too.
            if (k > 0 || obj != own) {
                if (self->system_ != this || self->isPendingDestroy() || own->isPendingDestroy()) return;
                if (!exit && (other->system_ != this || (e.pair >= 0 && pairs_[e.pair].dead))) return;
            }
            Component* comp = obj->components()[k].get();
            if (comp->isPendingDestroy() || !comp->awoken()) continue;
            if (e.trigger) {
                switch (e.type) {
                    case Event::ENTER:
                        comp->OnTriggerEnter2D(*other);
                        break;
                    case Event::STAY:
                        comp->OnTriggerStay2D(*other);
                        break;
                    case Event::EXIT:
                        comp->OnTriggerExit2D(*other);
                        break;
                }
            } else {
                switch (e.type) {
                    case Event::ENTER:
                        comp->OnCollisionEnter2D(*solid);
                        break;
                    case Event::STAY:
                        comp->OnCollisionStay2D(*solid);
                        break;
                    case Event::EXIT:
                        comp->OnCollisionExit2D(*solid);
                        break;
                }
            }
        }
    }
}

// ------------------------------------------------------------ queries

bool PhysicsSystem::QueryReady(const char* what) {
    // Box2D's tree is in flux during a step, so queries are refused then. Otherwise queued
    // collider changes are applied first, which is why a collider enabled a moment ago is found;
    // moved transforms are not pulled in here.
    if (stepping_) {
        Error(std::string(what) + " during the physics step is not allowed");
        return false;
    }
    Flush();
    return true;
}

int PhysicsSystem::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results,
                                 uint32_t layerMask, QueryOptions options) {
    // A radius of 0 is allowed. Non-finite values are stopped here, before they reach the tree
    // search and the distance tests.
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Error("OverlapCircle: centre and radius must be finite, radius >= 0");
        return 0;
    }
    if (results.empty() || !QueryReady("OverlapCircle")) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    QueryCallbacks::Overlap q{&world_->GetContactManager().m_broadPhase,
                              &circle,
                              b2Transform(B2(center), b2Rot(0)),
                              B2(center),
                              layerMask,
                              options.hitTriggers,
                              results};
    // The box only narrows the search; a collider in its corner, outside the circle, is rejected
    // by the exact test in QueryCallback.
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    q.broadPhase->Query(&q, box);
    return q.count;
}

int PhysicsSystem::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                              uint32_t layerMask, QueryOptions options) {
    // The size tests are negated comparisons, so that NaN fails them as well.
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees) || !(size.x > 0) || !(size.y > 0)) {
        Error("OverlapBox: centre, size and angle must be finite, size > 0");
        return 0;
    }
    if (results.empty() || !QueryReady("OverlapBox")) return 0;
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of 4 by 2 is passed as 2 and 1.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    box.m_radius = 0.f;  // exact extent, no skin
    b2Transform xf(B2(center), b2Rot(angleDegrees * DEG2RAD));
    QueryCallbacks::Overlap q{&world_->GetContactManager().m_broadPhase,
                              &box,
                              xf,
                              B2(center),
                              layerMask,
                              options.hitTriggers,
                              results};
    b2AABB aabb;
    // Comes after the radius was cleared, since ComputeAABB widens the box by it.
    box.ComputeAABB(&aabb, xf, 0);
    q.broadPhase->Query(&q, aabb);
    return q.count;
}

int PhysicsSystem::OverlapPoint(Vec2 point, std::span<Collider2D*> results, uint32_t layerMask,
                                QueryOptions options) {
    if (!Finite(point)) {
        Error("OverlapPoint: point must be finite");
        return 0;
    }
    if (results.empty() || !QueryReady("OverlapPoint")) return 0;
    // A null shape selects the point test, in which case the transform is not read.
    QueryCallbacks::Overlap q{&world_->GetContactManager().m_broadPhase,
                              nullptr,
                              b2Transform(),
                              B2(point),
                              layerMask,
                              options.hitTriggers,
                              results};
    b2AABB box;
    box.lowerBound = box.upperBound = B2(point);
    q.broadPhase->Query(&q, box);
    return q.count;
}

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                    QueryOptions options) {
    RaycastHit2D none;
    // A buffer of one selects the nearest-hit mode of RaycastAll. On a miss or a refused call the
    // result has a null collider and tests false.
    RaycastAll(origin, direction, std::span<RaycastHit2D>(&none, 1), distance, layerMask, options);
    return none;
}

int PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                              uint32_t layerMask, QueryOptions options) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0) {
        Error("Raycast: origin and direction must be finite, distance >= 0");
        return 0;
    }
    const bool closest = results.size() == 1;  // Raycast, or an all-hits buffer of one: the same answer
    if (results.empty() || !QueryReady("Raycast")) return 0;
    float len = direction.Length();
    // An infinite distance is legal input and is cut here, so the end point below stays finite.
    float dist = std::min(distance, Physics2D::MAX_CAST_DISTANCE);
    // A missing direction is an error only when there is something to sweep. With distance 0 the
    // cast is a point test and goes on with (1, 0), which then only supplies the normal.
    if (len < 1e-12f && dist > 0) {
        Error("Raycast: direction must not be zero");
        return 0;
    }
    Vec2 unit = len > 0 ? direction / len : Vec2{1, 0};
    const b2BroadPhase* bp = &world_->GetContactManager().m_broadPhase;
    if (dist <= 0.f) {
        // Nothing to sweep: only what contains the origin.
        if (!options.startInColliders) return 0;
        Collider2D* found[1];
        // One collider is enough: all of them would be at distance 0, so none is nearer than
        // another. A longer buffer thus also gets a single hit here.
        if (OverlapPoint(origin, found, layerMask, options) == 0) return 0;
        results[0] = {found[0], origin, -unit, 0.f, 0.f};
        return 1;
    }
    Vec2 end = origin + unit * dist;
    QueryCallbacks::Ray ray{bp,
                            layerMask,
                            options.hitTriggers,
                            options.startInColliders,
                            B2(origin),
                            B2(end - origin),
                            unit,
                            dist,
                            !closest,
                            RaycastHit2D{},
                            results};
    b2RayCastInput input;
    input.p1 = B2(origin);
    input.p2 = B2(end);
    input.maxFraction = 1.f;
    bp->RayCast(&ray, input);
    if (closest) {
        // Written on a miss too, so a one-entry buffer then holds an empty hit and not its old
        // content.
        results[0] = ray.best;
        return ray.best.collider ? 1 : 0;
    }
    return ray.count;
}

// ------------------------------------------------------------ debug view

void PhysicsSystem::DebugDraw(PhysicsDebugSink& sink) {
    // A step in progress draws nothing. The flush makes the outlines match what a query would find
    // at this moment.
    if (stepping_) return;
    Flush();
    // By index: a sink that changes the world must not derail the walk.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Collider2D* c = colliders_[i];
        for (size_t k = 0; k < c->fixtures_.size(); ++k) {
            const b2Fixture* f = c->fixtures_[k];
            const b2Body* body = f->GetBody();
            Color color = PhysicsDebugColors::STATIC;
            RigidbodyType2D type = c->rb_ ? c->rb_->type_ : RigidbodyType2D::Static;
            if (f->IsSensor())
                color = PhysicsDebugColors::TRIGGER;
            else if (type == RigidbodyType2D::Kinematic)
                color = PhysicsDebugColors::KINEMATIC;
            else if (type == RigidbodyType2D::Dynamic)
                color = body->IsAwake() ? PhysicsDebugColors::DYNAMIC : PhysicsDebugColors::SLEEPING;
            // Shapes are stored in body space with scale and mirroring already built in, so the
            // body's transform alone takes them to the world.
            const b2Transform& xf = body->GetTransform();
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* s = static_cast<const b2CircleShape*>(shape);
                    sink.DrawCircle(V2(b2Mul(xf, s->m_p)), s->m_radius, color);
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* s = static_cast<const b2PolygonShape*>(shape);
                    std::array<Vec2, b2_maxPolygonVertices> pts;
                    for (int i = 0; i < s->m_count; ++i) pts[i] = V2(b2Mul(xf, s->m_vertices[i]));
                    sink.DrawPolygon(std::span<const Vec2>(pts.data(), s->m_count), color);
                    break;
                }
                case b2Shape::e_edge: {
                    auto* s = static_cast<const b2EdgeShape*>(shape);
                    sink.DrawSegment(V2(b2Mul(xf, s->m_vertex1)), V2(b2Mul(xf, s->m_vertex2)), color);
                    break;
                }
                default:
                    break;
            }
        }
    }
}

// ------------------------------------------------------------ Physics2D

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// Without a system this gives the gravity a default-made one would start with, so code that reads
// it early still gets a usable value.
Vec2 Physics2D::gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->gravity() : PhysicsSystem::Settings{}.gravity;
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsSystem* s = PhysicsSystem::Current())
        s->SetGravity(gravity);
    else
        PhysicsSystem::Error("SetGravity: no PhysicsSystem in use");
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* s = PhysicsSystem::Current())
        s->IgnoreLayerCollision(layerA, layerB, ignore);
    else
        PhysicsSystem::Error("IgnoreLayerCollision: no PhysicsSystem in use");
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->GetIgnoreLayerCollision(layerA, layerB);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    PhysicsSystem* s = PhysicsSystem::Current();
    // With no system there is no matrix, and the answer is the one a fresh matrix would give: all
    // layers collide.
    return s ? s->GetLayerCollisionMask(layer) : Layers::ALL;
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask,
                             QueryOptions options) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->OverlapCircle(center, radius, results, layerMask, options) : 0;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, QueryOptions options) {
    // The array turns into a span of one, which selects the buffer overload and ends the search at
    // the first overlap.
    Collider2D* found[1] = {nullptr};
    return OverlapCircle(center, radius, found, layerMask, options) ? found[0] : nullptr;
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::span<Collider2D*> results,
                          uint32_t layerMask, QueryOptions options) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->OverlapBox(center, size, angleDegrees, results, layerMask, options) : 0;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask, QueryOptions options) {
    PhysicsSystem* s = PhysicsSystem::Current();
    Collider2D* found[1] = {nullptr};
    return s && s->OverlapPoint(point, found, layerMask, options) ? found[0] : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                QueryOptions options) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->Raycast(origin, direction, distance, layerMask, options) : RaycastHit2D{};
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                          uint32_t layerMask, QueryOptions options) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->RaycastAll(origin, direction, results, distance, layerMask, options) : 0;
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t layerMask, QueryOptions options) {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return {};
    Vec2 d = end - start;
    float len = d.Length();
    // The length goes in as the distance, so fraction runs from 0 at start to 1 at end. When both
    // points coincide, len is 0 and the placeholder direction avoids a zero vector; the cast then
    // reports what contains the point.
    RaycastHit2D hit = s->Raycast(start, len > 0 ? d : Vec2{1, 0}, len, layerMask, options);
    return hit;
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

void Physics2D::DebugDraw(PhysicsDebugSink& sink) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->DebugDraw(sink);
}

}  // namespace zivad
