#pragma once
// Timed helpers every component uses: run something later, or at the end of
// this frame, as a routine of that component (so it is cancelled with the
// component's routines, and never runs once the component has gone).
#include <functional>

#include "engine/core/GameObject.h"

namespace zivad {

class Extensions {
public:
    Extensions() = delete;

    // Once, after this many seconds of game time. An invalid handle comes
    // back when the component's object is inactive (nothing will run).
    static RoutineHandle StartDelayAction(Component* component, std::function<void()> callback,
                                          float seconds);
    // Once, at the end of the current frame, after drawing.
    static RoutineHandle StartActionEndOfFrame(Component* component, std::function<void()> callback);
};

}  // namespace zivad
