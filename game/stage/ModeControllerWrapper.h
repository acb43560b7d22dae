#pragma once
// Both mode controllers a stage scene carries; the one the mode does not
// use is removed when the game controller starts.
#include "engine/core/Ref.h"

namespace zivad {

class BaseModeController;

struct ModeControllerWrapper {
    Ref<BaseModeController> campaignModeController;
    Ref<BaseModeController> survivalModeController;
};

}  // namespace zivad
