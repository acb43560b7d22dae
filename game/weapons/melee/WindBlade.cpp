/*
 * Runs one swing from Play to Hide: Play shows the object and starts the animation, and the
 * handler connected in Awake hides it on completion.
 */
#include "game/weapons/melee/WindBlade.h"

namespace zivad {

void WindBlade::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
    // isConnected_ keeps a repeated Awake from adding a second handler.
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && !isConnected_) {
        skeleton->onComplete.Connect(this, [this](TrackEntry entry) { OnComplete(entry); });
        isConnected_ = true;
    }
}

void WindBlade::Play() {
    gameObject()->SetActive(true);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, animAttack, false).SetTimeScale(animTimeScale);
}

void WindBlade::Hide() {
    gameObject()->SetActive(false);
}

void WindBlade::OnComplete(TrackEntry entry) {
    // Other animations' completions are ignored; with isDeactiveCompleteAnimation off, the arc
    // stays until Hide is called.
    if (!isDeactiveCompleteAnimation || entry.animationName() != animAttack) return;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearTrack(1);
    Hide();
}

}  // namespace zivad
