#include "app/Scenes.h"

#include "app/EngineDemo.h"
#include "engine/core/Engine.h"
#include "game/menus/GameScenes.h"
#include "game/enemies/EnemyArena.h"
#include "game/progression/BoostersPreview.h"
#include "game/soldier/SoldierSandbox.h"

namespace zivad {

void RegisterScenes(Engine& engine, const BootOptions& boot) {
    // A scene with nothing in it: the engine runs its frame loop alone.
    engine.scenes().Register("Empty", [](Scene&) {});
    RegisterEngineDemo(engine);
    RegisterGameScenes(engine, boot);
    // Developer scenes: a screen on sample data.
    RegisterBoostersPreview(engine);
    RegisterSoldierSandbox(engine);
    RegisterEnemyArena(engine);
}

}  // namespace zivad
