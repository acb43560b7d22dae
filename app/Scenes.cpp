#include "app/Scenes.h"

#include "engine/core/Engine.h"

namespace zivad {

void RegisterScenes(Engine& engine) {
    // A scene with nothing in it: the engine runs its frame loop alone.
    engine.scenes().Register("Empty", [](Scene&) {});
}

}  // namespace zivad
