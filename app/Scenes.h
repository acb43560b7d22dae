#pragma once
// Every scene the executable knows, registered by name.
namespace zivad {
class Engine;
inline constexpr const char* DEFAULT_SCENE = "Empty";
void RegisterScenes(Engine& engine);
}  // namespace zivad
