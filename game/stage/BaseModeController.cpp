/*
 * Freezes and restarts scaled time for modes that keep these default versions.
 */
#include "game/stage/BaseModeController.h"

#include "engine/core/Time.h"

namespace zivad {

void BaseModeController::PauseGame() {
    Time::SetTimeScale(0.f);
}

void BaseModeController::ResumeGame() {
    Time::SetTimeScale(1.f);
}

}  // namespace zivad
