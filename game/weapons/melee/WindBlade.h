#pragma once
// The swing of a melee weapon (and of the enemies' knives): an arc that
// plays its animation once and hides itself when it ends.
#include <string>

#include "engine/anim/SkeletonAnimation.h"

namespace zivad {

class WindBlade : public Component {
public:
    float animTimeScale = 1.f;
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string animAttack = "attack";
    bool isDeactiveCompleteAnimation = true;

    void Awake() override;

    // Shown, and the swing played once from its start.
    void Play();
    void Hide();

private:
    void OnComplete(TrackEntry entry);
    bool isConnected_ = false;
};

}  // namespace zivad
