/*
 * Filters out null components and empty callbacks, then hands the request to the engine's free
 * functions.
 */
#include "game/core/Extensions.h"

namespace zivad {

RoutineHandle Extensions::StartDelayAction(Component* component, std::function<void()> callback,
                                           float seconds) {
    if (!component || !callback) return {};
    // The zivad:: prefix is needed: the bare name would find this member and recurse.
    return zivad::StartDelayAction(component, std::move(callback), seconds);
}

RoutineHandle Extensions::StartActionEndOfFrame(Component* component, std::function<void()> callback) {
    if (!component || !callback) return {};
    return zivad::StartActionEndOfFrame(component, std::move(callback));
}

}  // namespace zivad
