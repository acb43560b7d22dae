#pragma once
// What every game mode does for the stage's game controller: set up, start,
// end, the player's death and revive, and the enemy templates by id.
#include <string>

#include "engine/core/GameObject.h"

namespace zivad {

class BaseEnemy;

class BaseModeController : public Component {
public:
    virtual void InitMode() = 0;
    virtual void StartGame() = 0;
    virtual void QuitGame() = 0;
    virtual void EndGame(bool isWin) = 0;
    virtual void ReplayGame() = 0;
    virtual void OnPlayerRevive() = 0;
    virtual void OnPlayerDie() = 0;
    // The template name of an enemy id the mode may spawn; empty when the
    // mode does not list it.
    virtual std::string GetEnemyPrefab(int id) const = 0;
    // Time scale 0 / 1.
    virtual void PauseGame();
    virtual void ResumeGame();
};

}  // namespace zivad
