/*
 * Walks three lists of registered components once a turn and ticks those whose object is live and
 * active. A component that leaves has its slot nulled, not erased, so a callback may destroy one
 * in mid-walk; Update compacts the lists last. Components also point back here, and the destructor
 * clears those pointers so that none calls Remove on a dead system.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"

namespace zivad {

namespace {
// Enabled or not: only the object's state counts.
bool Runs(const Component* c) {
    const GameObject* o = c->gameObject();
    return c->IsAlive() && !c->isPendingDestroy() && o && o->activeInHierarchy() && !o->isPendingDestroy();
}
}  // namespace

AnimationSystem::~AnimationSystem() {
    for (auto* s : skeletons_)
        if (s) s->system_ = nullptr;
    for (auto* p : players_)
        if (p) p->system_ = nullptr;
    for (auto* f : followers_)
        if (f) f->system_ = nullptr;
}

AnimationSystem* AnimationSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Update(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    // The count is fixed before the walk and slots are read by index, because a handler may add a
    // player and make the vector reallocate.
    for (size_t i = 0, n = players_.size(); i < n; ++i) {
        ClipPlayer* p = players_[i];
        if (p && Runs(p)) p->Tick(p->useRealtime ? unscaled : dt);
    }
    for (size_t i = 0, n = skeletons_.size(); i < n; ++i) {
        SkeletonAnimation* s = skeletons_[i];
        if (s && Runs(s)) s->Tick(dt);
    }
    for (size_t i = 0, n = followers_.size(); i < n; ++i) {
        BoneFollower* f = followers_[i];
        if (f && Runs(f) && f->enabled()) f->Follow();
    }
    if (dirty_) Compact();
}

void AnimationSystem::OnObjectDeactivated(GameObject& object) {
    for (SkeletonAnimation* s : skeletons_)
        if (s && s->state_->hasQueuedEvents() && s->gameObject() == &object) s->state_->DiscardEvents();
}

void AnimationSystem::Compact() {
    dirty_ = false;
    std::erase(skeletons_, nullptr);
    std::erase(players_, nullptr);
    std::erase(followers_, nullptr);
}

}  // namespace zivad
