/*
 * Runs tweens from creation to release. The static factories place a record in a pooled slot and
 * hand back a handle made of system id, slot index and generation, which the setters look up again
 * on each call. Update waits out the delay, reads the start value in Begin, writes eased values
 * through ApplyValue and kills the record before its complete callback. Killing takes two steps:
 * the record goes dead and its generation moves on at once, but its functions are released and its
 * slot freed in Reap, which runs only while updating_ is 0, so a callback isn't destroyed while it
 * runs.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <cstdio>

namespace zivad {

namespace {
// Counts from 1, so the 0 in a default handle matches no system, and a handle kept from an earlier
// system doesn't match a later one.
uint64_t NextSystemId() {
    static uint64_t next = 0;
    return ++next;
}

float Finite(float v) {
    return std::isfinite(v) ? v : 0.f;
}

// Tells how many of the four from, to and target slots a kind uses. It must agree with the count
// the kind's factory passes to Create, or Begin and ApplyValue would work on zeros or leave values
// out.
int ComponentsOf(TweenData::Kind kind) {
    switch (kind) {
        case TweenData::Kind::Move:
        case TweenData::Kind::MoveLocal:
        case TweenData::Kind::Scale:
            return 2;
        case TweenData::Kind::Color:
            return 4;
        default:
            return 1;
    }
}

TweenSystem* SystemOrReport() {
    TweenSystem* s = TweenSystem::Find();
    if (!s) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "Tween: the engine has no TweenSystem; tweens will not run\n");
        told = true;
    }
    return s;
}
}  // namespace

// ------------------------------------------------------------------ TweenHandle

TweenData* TweenHandle::Get() const {
    // The system is looked up afresh instead of stored, so a handle that outlives its system reads
    // as empty and holds no dangling pointer.
    TweenSystem* s = TweenSystem::Find();
    if (!s || s->id_ != system_) return nullptr;
    return s->Get(index_, generation_);
}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Get()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once started. While an earlier delay is still running this replaces what is left of
    // it; negative or non-finite seconds become 0.
    if (auto* t = Get(); t && !t->started) t->delay = std::max(0.f, Finite(seconds));
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (auto* t = Get()) t->onStart = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = Get()) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetRealtime(bool realtime) {
    if (auto* t = Get()) t->realtime = realtime;
    return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Begin reads this flag once to work out the end value, so a change after the start would have
    // no effect and is refused.
    if (auto* t = Get(); t && !t->started) t->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
    if (auto* t = Get(); t && !t->started) t->speedBased = speedBased;
    return *this;
}
void TweenHandle::Kill(bool complete) {
    TweenData* t = Get();
    if (!t) return;
    TweenSystem* s = TweenSystem::Find();
    if (complete)
        s->KillCompleting(*t);
    else
        s->KillSilently(*t);
}

// ------------------------------------------------------------------ Tween

TweenHandle Tween::Move(GameObject* object, Vec2 target, float duration) {
    const float v[2] = {target.x, target.y};
    auto* s = SystemOrReport();
    return s && object ? s->Create(TweenData::Kind::Move, object, object, 2, v, duration) : TweenHandle{};
}
TweenHandle Tween::MoveX(GameObject* object, float x, float duration) {
    auto* s = SystemOrReport();
    return s && object ? s->Create(TweenData::Kind::MoveX, object, object, 1, &x, duration) : TweenHandle{};
}
TweenHandle Tween::MoveY(GameObject* object, float y, float duration) {
    auto* s = SystemOrReport();
    return s && object ? s->Create(TweenData::Kind::MoveY, object, object, 1, &y, duration) : TweenHandle{};
}
TweenHandle Tween::MoveLocal(GameObject* object, Vec2 target, float duration) {
    const float v[2] = {target.x, target.y};
    auto* s = SystemOrReport();
    return s && object ? s->Create(TweenData::Kind::MoveLocal, object, object, 2, v, duration)
                       : TweenHandle{};
}
TweenHandle Tween::Scale(GameObject* object, Vec2 target, float duration) {
    const float v[2] = {target.x, target.y};
    auto* s = SystemOrReport();
    return s && object ? s->Create(TweenData::Kind::Scale, object, object, 2, v, duration) : TweenHandle{};
}
TweenHandle Tween::Rotate(GameObject* object, float degrees, float duration) {
    auto* s = SystemOrReport();
    return s && object ? s->Create(TweenData::Kind::Rotate, object, object, 1, &degrees, duration)
                       : TweenHandle{};
}

TweenHandle Tween::ColorTo(const Object* owner, std::function<Color()> get, std::function<void(Color)> set,
                           Color target, float duration) {
    auto* s = SystemOrReport();
    if (!s || !get || !set) return {};
    const float v[4] = {target.r, target.g, target.b, target.a};
    TweenHandle h = s->Create(TweenData::Kind::Color, owner, nullptr, 4, v, duration);
    if (TweenData* t = h.Get()) {
        t->getColor = std::move(get);
        t->setColor = std::move(set);
    }
    return h;
}

TweenHandle Tween::Fade(const Object* owner, std::function<float()> get, std::function<void(float)> set,
                        float target, float duration) {
    auto* s = SystemOrReport();
    if (!s || !get || !set) return {};
    TweenHandle h = s->Create(TweenData::Kind::Alpha, owner, nullptr, 1, &target, duration);
    if (TweenData* t = h.Get()) {
        t->getFloat = std::move(get);
        t->setFloat = std::move(set);
    }
    return h;
}

TweenHandle Tween::Value(const Object* owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate) {
    auto* s = SystemOrReport();
    if (!s || !onUpdate) return {};
    TweenHandle h = s->Create(TweenData::Kind::Value, owner, nullptr, 1, &to, duration);
    if (TweenData* t = h.Get()) {
        // Begin leaves from alone for this kind, so it has to be filled here.
        t->from[0] = Finite(from);
        t->setFloat = std::move(onUpdate);
    }
    return h;
}

// Counts the tweens it kills, including those KillCompleting ends silently because the object is
// inactive. One that a callback killed earlier in the loop is no longer alive and isn't counted.
int Tween::KillAll(const GameObject* object, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    if (!s || !object) return 0;
    int n = 0;
    ++s->updating_;  // completing may start new tweens: they are not ours to kill
    for (size_t i = 0, count = s->slots_.size(); i < count; ++i) {
        TweenData& t = *s->slots_[i];
        // The guard is checked as well as the address, since a new object may sit where a dead
        // owner was.
        if (!t.alive || t.ownerObject != object || !t.guard.Alive()) continue;
        ++n;
        if (complete)
            s->KillCompleting(t);
        else
            s->KillSilently(t);
    }
    --s->updating_;
    if (s->updating_ == 0) s->Reap();
    return n;
}

int Tween::Count(const GameObject* object) {
    TweenSystem* s = TweenSystem::Find();
    if (!s || !object) return 0;
    int n = 0;
    for (auto& t : s->slots_) n += t->alive && t->ownerObject == object && t->guard.Alive();
    return n;
}

// ------------------------------------------------------------------ TweenSystem

TweenSystem::TweenSystem() : id_(NextSystemId()) {}
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (auto& t : slots_) n += t->alive;
    return n;
}

TweenData* TweenSystem::Get(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    TweenData* t = slots_[index].get();
    // The generation tells the slot's present tween from earlier ones. A slot's first tween gets
    // 1, its kill makes that 2, and the next tween there is handed 2, so the old handle with 1
    // finds nothing.
    return t->alive && t->generation == generation ? t : nullptr;
}

TweenHandle TweenSystem::Create(TweenData::Kind kind, const Object* owner, GameObject* object, int components,
                                const float* target, float duration) {
    uint32_t index;
    // Reuses a freed slot first. Slots are held by pointer, so growing the vector leaves
    // references to running tweens valid.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        slots_.push_back(std::make_unique<TweenData>());
        index = static_cast<uint32_t>(slots_.size() - 1);
    }
    TweenData& t = *slots_[index];
    // The reset below would put the generation back to 1 and revive old handles, so it is carried
    // over.
    const uint32_t generation = t.generation;
    t = TweenData{};
    t.generation = generation;
    t.index = index;
    t.alive = true;
    t.kind = kind;
    t.object = Ref<GameObject>(object);
    t.guard = LifeGuard(owner);
    // An owner that is neither a game object nor a component leaves ownerObject null: the tween
    // then ignores activity, and KillAll and Count can't find it.
    if (auto* go = dynamic_cast<const GameObject*>(owner))
        t.ownerObject = go;
    else if (auto* c = dynamic_cast<const Component*>(owner))
        t.ownerObject = c->gameObject();
    for (int i = 0; i < components; ++i) t.target[i] = Finite(target[i]);
    t.duration = std::max(0.f, Finite(duration));
    return TweenHandle(id_, index, generation);
}

bool TweenSystem::OwnerOk(const TweenData& t) const {
    // Must come first: ownerObject is a raw pointer and may be followed only while the guard is
    // alive.
    if (!t.guard.Alive()) return false;
    if (t.ownerObject && (!t.ownerObject->activeInHierarchy() || t.ownerObject->isPendingDestroy()))
        return false;
    return true;
}

// Fixes start, end and duration. Callers check started so that it runs once per tween; a second
// run would take the computed duration for a speed again.
void TweenSystem::Begin(TweenData& t) {
    t.started = true;
    const int n = ComponentsOf(t.kind);
    GameObject* o = t.object.Get();
    switch (t.kind) {
        case TweenData::Kind::Move: {
            Vec2 p = o->transform().position();
            t.from[0] = p.x, t.from[1] = p.y;
            break;
        }
        case TweenData::Kind::MoveX:
            t.from[0] = o->transform().position().x;
            break;
        case TweenData::Kind::MoveY:
            t.from[0] = o->transform().position().y;
            break;
        case TweenData::Kind::MoveLocal: {
            Vec2 p = o->transform().localPosition();
            t.from[0] = p.x, t.from[1] = p.y;
            break;
        }
        case TweenData::Kind::Scale: {
            Vec2 s = o->transform().localScale();
            t.from[0] = s.x, t.from[1] = s.y;
            break;
        }
        case TweenData::Kind::Rotate:
            t.from[0] = o->transform().localRotation();
            break;
        case TweenData::Kind::Color: {
            Color c = t.getColor();
            t.from[0] = c.r, t.from[1] = c.g, t.from[2] = c.b, t.from[3] = c.a;
            break;
        }
        case TweenData::Kind::Alpha:
            t.from[0] = t.getFloat();
            break;
        case TweenData::Kind::Value:
            break;  // given when made
    }
    float distance2 = 0.f;
    for (int i = 0; i < n; ++i) {
        t.to[i] = t.relative ? t.from[i] + t.target[i] : t.target[i];
        distance2 += (t.to[i] - t.from[i]) * (t.to[i] - t.from[i]);
    }
    if (t.speedBased) {
        // The duration given was a speed; no speed means no time at all.
        const float speed = t.duration;
        // From (0, 0) to (3, 4) the distance is 5, so a speed of 2 gives 2.5 seconds. For colours
        // the distance spans all four channels.
        t.duration = speed > 0.f ? std::sqrt(distance2) / speed : 0.f;
    }
}

void TweenSystem::ApplyValue(TweenData& t, float progress) {
    const float e = Evaluate(t.ease, progress);
    float v[4];
    const int n = ComponentsOf(t.kind);
    // At the end the exact target is used, free of rounding and of where the ease curve ends.
    for (int i = 0; i < n; ++i) v[i] = progress >= 1.f ? t.to[i] : t.from[i] + (t.to[i] - t.from[i]) * e;
    GameObject* o = t.object.Get();
    switch (t.kind) {
        case TweenData::Kind::Move:
            o->transform().SetPosition({v[0], v[1]});
            break;
        case TweenData::Kind::MoveX: {
            // The other axis is read anew each time, so a MoveX and a MoveY can run on one object
            // together.
            Vec2 p = o->transform().position();
            o->transform().SetPosition({v[0], p.y});
            break;
        }
        case TweenData::Kind::MoveY: {
            Vec2 p = o->transform().position();
            o->transform().SetPosition({p.x, v[0]});
            break;
        }
        case TweenData::Kind::MoveLocal:
            o->transform().SetLocalPosition({v[0], v[1]});
            break;
        case TweenData::Kind::Scale:
            o->transform().SetLocalScale({v[0], v[1]});
            break;
        case TweenData::Kind::Rotate:
            o->transform().SetLocalRotation(v[0]);
            break;
        case TweenData::Kind::Color:
            t.setColor(Color(v[0], v[1], v[2], v[3]));
            break;
        case TweenData::Kind::Alpha:
        case TweenData::Kind::Value:
            t.setFloat(v[0]);
            break;
    }
}

void TweenSystem::KillSilently(TweenData& t) {
    // A second kill must stop here, or the index would enter dead_ twice and the slot could later
    // be given to two tweens.
    if (!t.alive) return;
    t.alive = false;
    ++t.generation;  // handles read as inactive at once
    // The functions go later: this may be running inside one of them.
    dead_.push_back(t.index);
    if (updating_ == 0) Reap();
}

void TweenSystem::KillCompleting(TweenData& t) {
    if (!t.alive) return;
    if (!OwnerOk(t)) return KillSilently(t);
    const uint32_t generation = t.generation;
    ++updating_;
    if (!t.started) {
        Begin(t);
        if (t.onStart) t.onStart();
    }
    // onStart may have killed this tween or put its owner out of action, so everything is checked
    // again.
    if (t.alive && t.generation == generation && OwnerOk(t)) {
        ApplyValue(t, 1.f);
        if (t.alive && t.generation == generation) {
            // Killed before onComplete, so the handle is already inactive inside it and a second
            // kill from there does nothing.
            KillSilently(t);
            if (t.onComplete && OwnerOk(t)) t.onComplete();
        }
    } else {
        KillSilently(t);
    }
    --updating_;
    if (updating_ == 0) Reap();
}

void TweenSystem::Update(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    ++updating_;
    // Tweens made during this turn start next frame.
    for (size_t i = 0, n = slots_.size(); i < n; ++i) {
        TweenData& t = *slots_[i];
        if (!t.alive) continue;
        if (!OwnerOk(t)) {
            KillSilently(t);
            continue;
        }
        // Remembered because callbacks below may kill the tween; t itself stays valid until the
        // turn is over.
        const uint32_t generation = t.generation;
        auto stillAlive = [&] { return t.alive && t.generation == generation; };
        float step = t.realtime ? unscaled : dt;
        if (t.delay > 0.f) {
            t.delay -= step;
            if (t.delay > 0.f) continue;
            // The part of the step beyond the delay counts as motion: with 0.05 s left, a step of
            // 0.08 s starts the tween 0.03 s in.
            step = -t.delay;
            t.delay = 0.f;
        }
        if (!t.started) {
            Begin(t);
            if (t.onStart) t.onStart();
            if (!stillAlive()) continue;
            if (!OwnerOk(t)) {
                KillSilently(t);
                continue;
            }
        }
        t.elapsed += step;
        const float progress = t.duration > 0.f ? std::min(1.f, t.elapsed / t.duration) : 1.f;
        ApplyValue(t, progress);
        if (!stillAlive()) continue;
        if (progress >= 1.f) {
            KillSilently(t);
            if (t.onComplete && OwnerOk(t)) t.onComplete();
        }
    }
    --updating_;
    if (updating_ == 0) Reap();
}

// Ends them at once rather than at the next Update, so a tween doesn't resume if the object is
// activated again before then.
void TweenSystem::OnObjectDeactivated(GameObject& object) {
    for (auto& t : slots_)
        if (t->alive && t->ownerObject == &object) KillSilently(*t);
}

// Must run only with updating_ at 0: it destroys the functions along with what they captured, and
// puts the slots up for reuse.
void TweenSystem::Reap() {
    for (uint32_t index : dead_) {
        TweenData& t = *slots_[index];
        if (t.alive) continue;
        t.getColor = nullptr;
        t.setColor = nullptr;
        t.getFloat = nullptr;
        t.setFloat = nullptr;
        t.onStart = nullptr;
        t.onComplete = nullptr;
        t.object.Reset();
        t.guard = LifeGuard();
        free_.push_back(index);
    }
    dead_.clear();
}

}  // namespace zivad
