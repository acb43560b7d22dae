#pragma once
// The marine, released by the submarine: fades in, leaps out of the water
// onto the deck line, then fights bare-handed at close range.
#include <string>

#include "engine/anim/Tween.h"
#include "game/enemies/EnemyPool.h"

namespace zivad {

class EnemyMarine : public PooledEnemy<EnemyMarine> {
public:
    static constexpr float APPEAR_FADE_DURATION = 0.5f;
    static constexpr float RISE_DURATION = 1.f;
    static constexpr float CLOSE_DISTANCE = 1.3f;
    static constexpr float CLOSE_HEIGHT = 1.2f;

    std::string jumpForward;
    float underWaterY = 0.f;
    bool isAppearDone = false;
    bool flagAttack = false;

    using BaseEnemy::Active;
    // The submarine's release: its own id, and where it surfaces to.
    void Active(int unitLevel, Vec2 position, float surfaceY);

    void Start() override;
    void Update() override;
    void LoadScriptableObject() override;
    void Renew() override;
    void Attack() override;
    void FadeIn(float duration = FADE_IN_DURATION) override;
    void FadeInDone() override;
    bool IsTargetInCloseRange() const override;
    void CheckAllowMoveForwardToTarget() override {}
    void HandleAnimationEvent(TrackEntry entry, const AnimationEvent& event) override;
    void HandleAnimationCompleted(TrackEntry entry) override;

private:
    void Rise();
    void EnableColliders(bool isEnabled);
    bool isListening_ = false;
    TweenHandle riseTween_;
};

}  // namespace zivad
