/*
 * Prepares the engine for the game: layers first, then the object templates, then one builder
 * function per scene name. The builders carry the start-up choices into the components they
 * create, Root in the entry scene and Login after it. Control then passes from scene to scene by
 * name.
 */
#include "game/menus/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/core/StaticValue.h"
#include "game/menus/Login.h"
#include "game/menus/MainMenu.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/weapons/EnemyWeaponTemplates.h"
#include "game/soldier/ZivadTemplate.h"
#include "game/stage/GamePlayScene.h"
#include "game/stage/drops/DropTemplates.h"
#include "game/stage/triggers/TriggerTemplates.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/projectiles/ProjectileTemplates.h"

namespace zivad {

void RegisterGameScenes(Engine& engine, BootOptions options) {
    // Layers first: templates and scenes started directly (developer scenes)
    // read them.
    StaticValue::RegisterLayers();
    // The templates every stage builds its soldier, weapons and shots from.
    RegisterProjectileTemplates();
    RegisterWeaponTemplates();
    RegisterEnemyWeaponTemplates();
    RegisterEnemyTemplates();
    RegisterDropTemplates();
    RegisterZivadTemplates();
    RegisterVehicleTemplates();
    RegisterTriggerTemplates();
    SceneManager& scenes = engine.scenes();
    // The options are captured by value, since the parameter is gone once this function returns
    // and a builder may run later.
    scenes.Register(ENTRY_SCENE, [options](Scene&) {
        Root* root = GameObject::Create("Root")->AddComponent<Root>();
        // Names the scene that follows the entry scene; it must match a name registered below.
        root->nextScene = StaticValue::SCENE_LOGIN;
        root->regionOverride = options.region;
        root->unattended = options.headless;
        root->consentAnswer = options.consent;
        root->onStop = options.onStop;
    });
    scenes.Register(StaticValue::SCENE_LOGIN, [options](Scene&) {
        Login* login = GameObject::Create("Login")->AddComponent<Login>();
        // A headless run has nobody to press play, so Login is told to do it through its own
        // button.
        login->autoPlay = options.headless;
        login->onStop = options.onStop;
    });
    scenes.Register(StaticValue::SCENE_MENU,
                    [](Scene&) { GameObject::Create("MainMenu")->AddComponent<MainMenu>(); });
    scenes.Register(StaticValue::SCENE_GAME_PLAY, [](Scene& scene) { BuildGamePlayScene(scene); });
}

}  // namespace zivad
