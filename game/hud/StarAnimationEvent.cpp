/*
 * Gives a landing star its own sound and a camera shake; index 0, 1 or 2 picks the sound and other
 * values do nothing.
 */
#include "game/hud/StarAnimationEvent.h"

#include "game/core/SoundManager.h"
#include "game/core/StageCamera.h"

namespace zivad {

void StarAnimationEvent::OneStarAnimationFinish() {
    Land(SFX_ONE_STAR);
}

void StarAnimationEvent::TwoStarAnimationFinish() {
    Land(SFX_TWO_STAR);
}

void StarAnimationEvent::ThreeStarAnimationFinish() {
    Land(SFX_THREE_STAR);
}

void StarAnimationEvent::StarAnimationFinish(int index) {
    if (index == 0) OneStarAnimationFinish();
    if (index == 1) TwoStarAnimationFinish();
    if (index == 2) ThreeStarAnimationFinish();
}

void StarAnimationEvent::Land(const char* sound) {
    SoundManager::Instance().PlaySfx(sound);
    // Amount divided by fall per second gives the duration: 0.3 / 2 = 0.15 s.
    StageCamera::AddShake(SHAKE_AMOUNT, SHAKE_AMOUNT / SHAKE_DELTA);
}

}  // namespace zivad
