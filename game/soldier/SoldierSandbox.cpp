/*
 * Builds a small test level in code and puts the soldier in it. The registered scene starts from a
 * single object whose Awake prepares the shared services and the camera, lays out the blocks and
 * props, then adds the button relay and the soldier. From there the relay posts events that the
 * soldier listens for, and LateUpdate moves the camera after him. PrepareDeveloperScene must come
 * before SpawnDeveloperSoldier, since the soldier reads the loaded game data and the unit registry
 * when he starts.
 */
#include "game/soldier/SoldierSandbox.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EffectController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"
#include "game/soldier/Zivad.h"
#include "game/stage/props/PropFactory.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

using S = StaticValue;

GameObject* Block(const char* name, Vec2 at, Vec2 size, Color color, int layer) {
    GameObject* block = GameObject::Create(name);
    block->SetLayer(layer);
    block->transform().SetPosition(at);
    block->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    block->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sprite = block->AddComponent<SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    sprite->SetSortingOrder(-5);
    return block;
}

}  // namespace

void RegisterSoldierSandbox(Engine& engine) {
    engine.scenes().Register(SOLDIER_SANDBOX_SCENE, [](Scene&) {
        GameObject::Create("SoldierSandbox")->AddComponent<SoldierSandbox>();
    });
}

void ButtonsToEvents::Update() {
    EventDispatcher& events = EventDispatcher::Instance();
    // Shoot posts both edges, true on press and false on release, because the soldier keeps firing
    // in between; the other buttons matter only when pressed.
    if (Input::GetButtonDown("Shoot")) events.PostEvent(EventID::ClickButtonShoot, this, true);
    if (Input::GetButtonUp("Shoot")) events.PostEvent(EventID::ClickButtonShoot, this, false);
    if (Input::GetButtonDown("Jump")) events.PostEvent(EventID::ClickButtonJump, this);
    if (Input::GetButtonDown("Grenade")) events.PostEvent(EventID::ClickButtonThrowGrenade, this);
    if (Input::GetButtonDown("SwitchGun")) events.PostEvent(EventID::ToggleSwitchGun, this);
    if (Input::GetButtonDown("Skill")) events.PostEvent(EventID::ZivadActiveSkill, this);
}

GameObject* PrepareDeveloperScene(const char* what, Vec2 cameraAt, float cameraSize) {
    const Status loaded = PlayerRecordsLoader::LoadForSceneStartedAlone();
    // A failed load is logged and the scene still goes on; the soldier then falls back to defaults
    // where the profile or the player tables are missing.
    if (!loaded) DebugCustom::LogError(std::string(what) + " could not load the game data: " + loaded.error());
    SoundManager::Instance();
    EffectController::Instance();
    PoolingController::Instance().InitPool();
    UnitRegistry::Instance();
    // Zivad applies boosters and skill bonuses in campaign mode only. A stage chosen earlier is
    // kept.
    GameData::mode = GameMode::Campaign;
    if (GameData::currentStage.id.empty()) GameData::currentStage = {"1.1", Difficulty::Normal};

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::MAIN_TAG);
    auto* camera = eye->AddComponent<Camera>();
    if (cameraSize > 0.f) camera->SetOrthographicSize(cameraSize);
    camera->backgroundColor = Color(0.93f, 0.76f, 0.5f);
    eye->transform().SetPosition(cameraAt);
    return eye;
}

Zivad* SpawnDeveloperSoldier(Vec2 at) {
    GameObject* made = Prefabs::Instantiate(GameResourcesUtils::GetZivadPrefab(S::ZIVAD_ID_RUVE), at);
    Zivad* zivad = made ? made->GetComponent<Zivad>() : nullptr;
    if (zivad) zivad->Active(S::ZIVAD_ID_RUVE, zivad->level, at);
    return zivad;
}

void SoldierSandbox::Awake() {
    camera_ = PrepareDeveloperScene("the sandbox", {4.f, 3.f});

    const int ground = S::LAYER_GROUND;
    // Blocks are placed by their centre, so the ground reaches from x -10 to 50 with its top at y
    // 0, and the right face of the wall at x -10 closes its left end.
    Block("Ground", {20.f, -0.5f}, {60.f, 1.f}, Color(0.78f, 0.6f, 0.34f), ground);
    Block("Step", {8.f, 0.4f}, {3.f, 0.8f}, Color(0.7f, 0.52f, 0.3f), ground);
    Block("Ledge", {13.f, 1.6f}, {3.f, 0.4f}, Color(0.6f, 0.45f, 0.28f), ground);
    Block("WallLeft", {-10.5f, 3.f}, {1.f, 8.f}, Color(0.5f, 0.38f, 0.24f), ground);
    CreateBreakableProp({4.f, 0.4f}, false);
    CreateBreakableProp({5.f, 0.4f}, true);
    CreateBreakableProp({5.7f, 0.4f}, true);

    GameObject::Create("Controls")->AddComponent<ButtonsToEvents>();
    soldier_ = SpawnDeveloperSoldier({0.f, 0.1f});
}

void SoldierSandbox::LateUpdate() {
    Zivad* zivad = soldier_.Get();
    GameObject* eye = camera_.Get();
    if (!zivad || !eye) return;
    // Each frame closes a tenth of the gap to a point 3 units to the right of the soldier: with
    // him at x 10 and the camera at 4, the goal is 13 and the camera moves to 4.9. Its height
    // stays at 3.
    const Vec2 at = zivad->transform().position();
    const Vec2 view = eye->transform().position();
    // Follows with a little lag, keeping the soldier left of centre.
    eye->transform().SetPosition({view.x + (at.x + 3.f - view.x) * 0.1f, 3.f});
}

}  // namespace zivad
