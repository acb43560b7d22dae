#pragma once
// The stage's one game controller: it picks the mode controller, owns the
// stage's hold state (started, paused), counts the play time, creates the
// player's soldier, forwards the unit registry's operations and moves the
// auto-aim marker. One per "GamePlay" scene; GameController::Current() finds it.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"
#include "game/stage/ModeControllerWrapper.h"

namespace zivad {

class BaseEnemy;
class BaseModeController;
class BaseUnit;
class CampaignModeController;
class ItemDropController;
class Map;
class Zivad;

class GameController : public Component {
public:
    // The marker's glide toward a new target, units per second.
    static constexpr float AUTO_AIM_SPEED = 10.f;

    Ref<BaseModeController> modeController;
    Ref<ItemDropController> itemDropController;
    Ref<GameObject> autoAimIcon;
    ModeControllerWrapper modeControllerWrapper;
    int PlayTime = 0;
    bool IsGameStarted = false;
    bool IsPaused = true;

    // The stage's controller, or nullptr outside a stage.
    static GameController* Current();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Prepares the pools, keeps the mode's controller (removing the other)
    // and calls its InitMode. A mode neither controller plays leaves no
    // controller: nothing runs. Call once, after the wrapper is filled.
    void SelectMode(GameMode mode);

    // The selected soldier at `position`, registered as the player, under
    // parent (keeping its world position) when one is given.
    Zivad* CreatePlayer(Vec2 position, Transform* parent = nullptr);

    void AddUnit(GameObject* object, BaseUnit* unit);
    void RemoveUnit(GameObject* object);
    BaseUnit* GetUnit(GameObject* object) const;
    BaseUnit* Player() const;
    void SetActiveAllUnits(bool isActive);
    // Sends Deactive to every registered unit whose root carries "Enemy",
    // over a copy: a leaving enemy unregisters itself.
    void DeactiveEnemies();
    std::string GetEnemyPrefab(int id) const;

    void ShowAutoAim(Vec2 position);
    void HideAutoAim();

    // The pause menu's way in and out: holds the game (time scale 0, slow
    // motion held) and lets it go again.
    void PauseGame();
    // Only lets go of a hold PauseGame made: a dead or finished stage stays held.
    void ResumeGame();
    bool IsPausedByMenu() const { return isPausedByMenu_; }

    CampaignModeController* campaignModeController() const;
    Map* CampaignMap() const;

private:
    bool isPausedByMenu_ = false;
    static inline Ref<GameController> current_;
};

}  // namespace zivad
