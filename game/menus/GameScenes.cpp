#include "game/menus/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/core/Root.h"
#include "game/core/StaticValue.h"
#include "game/menus/Login.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PauseMenu.h"

namespace zivad {

void RegisterGameScenes(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    scenes.Register(ENTRY_SCENE, [](Scene&) {
        Root* root = GameObject::Create("Root")->AddComponent<Root>();
        root->nextScene = StaticValue::SCENE_LOGIN;
    });
    scenes.Register(StaticValue::SCENE_LOGIN,
                    [](Scene&) { GameObject::Create("Login")->AddComponent<Login>(); });
    scenes.Register(StaticValue::SCENE_MENU,
                    [](Scene&) { GameObject::Create("MainMenu")->AddComponent<MainMenu>(); });
    scenes.Register(StaticValue::SCENE_GAME_PLAY,
                    [](Scene&) { GameObject::Create("GamePlay")->AddComponent<PauseMenu>(); });
}

}  // namespace zivad
