#pragma once
// Every scene the executable knows, registered by name.
namespace zivad {
class Engine;
// The game starts where a player starts: the entry scene, then log-in.
inline constexpr const char* DEFAULT_SCENE = "Entry";
void RegisterScenes(Engine& engine);
}  // namespace zivad
