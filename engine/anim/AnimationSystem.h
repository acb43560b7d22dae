#pragma once
// Moves every skeleton and clip player on by game time, then places the bone
// followers. Its turn in the frame is the systems' Update, after every
// component's Update (so a gameplay script's SetAnimation or aim target of
// this frame shows this frame), and it should come after systems that move
// objects and before drawing. Within its turn:
//   1. clip players (they may move objects that carry skeletons),
//   2. skeletons, each: advance the tracks, pose, aim, report (so a callback
//      reading a bone sees this frame's aimed pose),
//   3. bone followers.
// Objects that are inactive or being destroyed are skipped. Components added
// during the turn start on the next frame.
#include <vector>

#include "engine/core/Engine.h"

namespace zivad {

class SkeletonAnimation;
class ClipPlayer;
class BoneFollower;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem() = default;
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Update(float dt) override;
    // Reports a skeleton raised but has not handed out yet are dropped.
    void OnObjectDeactivated(GameObject& object) override;

    // The current engine's, or nullptr.
    static AnimationSystem* Find();

    // Called by the components when they wake and when they go.
    void Add(SkeletonAnimation* s) { skeletons_.push_back(s); }
    void Add(ClipPlayer* p) { players_.push_back(p); }
    void Add(BoneFollower* f) { followers_.push_back(f); }
    void Remove(SkeletonAnimation* s) { Erase(skeletons_, s); }
    void Remove(ClipPlayer* p) { Erase(players_, p); }
    void Remove(BoneFollower* f) { Erase(followers_, f); }

    size_t skeletonCount() const { return Count(skeletons_); }

private:
    template <typename T>
    void Erase(std::vector<T*>& list, T* item) {
        for (auto& p : list)
            if (p == item) {
                p = nullptr;  // compacted after the turn; the turn may be iterating
                dirty_ = true;
            }
    }
    template <typename T>
    static size_t Count(const std::vector<T*>& list) {
        size_t n = 0;
        for (auto* p : list) n += p != nullptr;
        return n;
    }
    void Compact();

    std::vector<SkeletonAnimation*> skeletons_;
    std::vector<ClipPlayer*> players_;
    std::vector<BoneFollower*> followers_;
    bool dirty_ = false;
};

}  // namespace zivad
