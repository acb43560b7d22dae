#pragma once
// Every scene the executable knows, registered by name.
#include "game/menus/GameScenes.h"

namespace zivad {
class Engine;
// The game starts where a player starts: the entry scene, then log-in.
inline constexpr const char* DEFAULT_SCENE = "Entry";
void RegisterScenes(Engine& engine, const BootOptions& boot = {});
}  // namespace zivad
