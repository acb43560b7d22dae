#pragma once
// A developer scene "SoldierSandbox": the soldier on a strip of desert with
// steps, crates and barrels, driven by the keyboard or a gamepad (stick or
// arrows to run, jump, crouch and aim; Shoot, Jump, Grenade, SwitchGun,
// Skill), the camera following him. For trying the soldier before the
// stages exist; `zivad --scene SoldierSandbox`.
#include "engine/core/GameObject.h"

namespace zivad {

class Engine;
class Zivad;

inline constexpr const char* SOLDIER_SANDBOX_SCENE = "SoldierSandbox";

void RegisterSoldierSandbox(Engine& engine);

// What a developer scene started on its own needs before its soldier: the
// game data, the run-wide services, the stage's pools and unit registry, a
// campaign stage to stand in; then the main camera at a point (a size of 0
// keeps the camera's own). `what` names the scene in a load error.
GameObject* PrepareDeveloperScene(const char* what, Vec2 cameraAt, float cameraSize = 0.f);
// The player's soldier at a point, switched on; nullptr when his template
// cannot be made.
Zivad* SpawnDeveloperSoldier(Vec2 at);

// The controls a stage's screen will have, from the input buttons: each
// press posts the event the on-screen button posts.
class ButtonsToEvents : public Component {
public:
    void Update() override;
};

class SoldierSandbox : public Component {
public:
    void Awake() override;
    void LateUpdate() override;
    Zivad* soldier() const { return soldier_.Get(); }

private:
    Ref<Zivad> soldier_;
    Ref<GameObject> camera_;
};

}  // namespace zivad
