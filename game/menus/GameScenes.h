#pragma once
// The game's scenes: the entry scene with Root, then "Login", "Menu" and
// "GamePlay". The app registers them and starts in ENTRY_SCENE.
namespace zivad {

class Engine;

inline constexpr const char* ENTRY_SCENE = "Entry";

void RegisterGameScenes(Engine& engine);

}  // namespace zivad
