/*
 * Keeps a stage's shared state and passes work between the chosen mode controller, the unit
 * registry and the stage rig. Awake publishes the instance that Current returns, and SelectMode
 * then picks the mode controller that later pause, resume and prefab calls go through. Two flags
 * describe a hold: IsPaused says that play is stopped, and isPausedByMenu_ says that PauseGame
 * stopped it, which is what lets ResumeGame release it. Units live in the registry, so the lookup
 * methods here answer null when there is none.
 */
#include "game/stage/GameController.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/GameResourcesUtils.h"
#include "game/enemies/BaseEnemy.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/records/PlayerZivadData.h"
#include "game/soldier/Zivad.h"
#include "game/stage/BaseModeController.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/Map.h"
#include "game/stage/StageRig.h"
#include "game/units/UnitRegistry.h"

namespace zivad {

GameController* GameController::Current() {
    return current_.Get();
}

void GameController::Awake() {
    current_ = this;
    // The result is dropped because the call is made to have the registry in place early; most
    // methods below ask Current instead and do nothing without one.
    UnitRegistry::Instance();
    // A death holds the stage (no pause menu, no clock) until a revive lets
    // it go; a time-out or giving up ends it held.
    RegisterListener(this, EventID::PlayerDie, [this](Component*, const EventParam&) { IsPaused = true; });
    // A revive lifts the hold that a death set, but not one made by the menu. With the menu's flag
    // set, IsPaused stays true until ResumeGame clears both.
    auto revived = [this](Component*, const EventParam&) {
        if (!isPausedByMenu_) IsPaused = false;
    };
    RegisterListener(this, EventID::ReviveByGem, revived);
    RegisterListener(this, EventID::ReviveByAds, revived);
}

void GameController::OnDestroy() {
    // The check matters when a newer controller has already run Awake: destroying the older one
    // must not clear the newer one's entry.
    if (current_.Get() == this) current_.Reset();
}

void GameController::SelectMode(GameMode mode) {
    PoolingController::Instance().InitPool();
    // Not started and paused is the state before play, so PauseGame and OnApplicationPause both
    // return early until something clears IsPaused. The reset comes before InitMode, which may
    // then change these values.
    IsGameStarted = false;
    IsPaused = true;
    GameData::isUseRevive = false;
    BaseModeController* campaign = modeControllerWrapper.campaignModeController.Get();
    BaseModeController* survival = modeControllerWrapper.survivalModeController.Get();
    BaseModeController* chosen = nullptr;
    BaseModeController* unused = nullptr;
    if (mode == GameMode::Campaign) {
        chosen = campaign;
        unused = survival;
    } else if (mode == GameMode::Survival) {
        chosen = survival;
        unused = campaign;
    } else {
        DebugCustom::LogWarning("the stage has no controller for game mode " +
                                std::to_string(static_cast<int>(mode)) + ": nothing runs");
    }
    // The controller that lost goes with its whole game object, so it must not share that object
    // with anything the stage still needs. An empty wrapper slot leaves nothing to destroy.
    if (unused) GameObject::Destroy(unused->gameObject());
    modeController = chosen;
    if (!chosen) {
        // An unknown mode was already reported above, so this warning is kept for a known mode
        // whose wrapper slot is empty.
        if (mode == GameMode::Campaign || mode == GameMode::Survival)
            DebugCustom::LogWarning("the stage scene has no controller for its mode: nothing runs");
        return;
    }
    chosen->SetEnabled(true);
    chosen->InitMode();
}

// The argument is ignored, so leaving and returning to the application are handled alike. If
// leaving paused the game, the call on return finds IsPaused set and does not open the menu again.
void GameController::OnApplicationPause(bool /*paused*/) {
    if (IsPaused) return;
    if (IsGameStarted) {
        PauseGame();
        IngameHud::Current().ShowPauseMenu();
    }
}

void GameController::PauseGame() {
    // A stage held by a death or not yet begun is left alone, and isPausedByMenu_ stays false.
    // Marking such a hold as the menu's would let ResumeGame release it.
    if (IsPaused) return;
    IsPaused = true;
    isPausedByMenu_ = true;
    if (BaseModeController* mode = modeController.Get()) mode->PauseGame();
    StageRig::HoldForPause(true);
}

void GameController::ResumeGame() {
    // Without the menu's own hold there is nothing to undo, so a stray or repeated call changes
    // nothing.
    if (!isPausedByMenu_) return;
    isPausedByMenu_ = false;
    IsPaused = false;
    if (BaseModeController* mode = modeController.Get()) mode->ResumeGame();
    // The slow motion's 0.2 comes back if it still runs.
    StageRig::HoldForPause(false);
}

Zivad* GameController::CreatePlayer(Vec2 position, Transform* parent) {
    int zivadId = StaticValue::ZIVAD_ID_RUVE;
    // With no profile loaded the default soldier is used, so a stage can still get a player.
    if (ProfileManager::IsLoaded()) zivadId = ProfileManager::Profile().zivadId.Get();
    GameObject* made = Prefabs::Instantiate(GameResourcesUtils::GetZivadPrefab(zivadId), position);
    Zivad* zivad = made ? made->GetComponent<Zivad>() : nullptr;
    if (!zivad) {
        // A prefab that loads but carries no Zivad component would stay in the scene as a stray
        // object, so it is destroyed before null is returned.
        if (made) GameObject::Destroy(made);
        DebugCustom::LogError("the stage could not make the soldier " + std::to_string(zivadId));
        return nullptr;
    }
    // Without soldier records, the level set on the prefab's own component stands.
    const int level = GameData::playerZivads ? GameData::playerZivads->GetZivadLevel(zivadId) : zivad->level;
    zivad->Active(zivadId, level, position);
    if (Rigidbody2D* body = zivad->Rigid()) body->SetSimulated(true);
    UnitRegistry::Instance().SetPlayer(zivad);
    StageRig::SetTarget(&zivad->transform());
    AddUnit(zivad->gameObject(), zivad);
    // The world position is settled before the parent is attached, because SetParent is told to
    // keep it. Attaching first would still work only if this call also followed it.
    zivad->transform().SetPosition(position);
    if (parent) zivad->transform().SetParent(parent, true);
    return zivad;
}

void GameController::AddUnit(GameObject* object, BaseUnit* unit) {
    UnitRegistry::Instance().AddUnit(object, unit);
}

void GameController::RemoveUnit(GameObject* object) {
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->RemoveUnit(object);
}

BaseUnit* GameController::GetUnit(GameObject* object) const {
    UnitRegistry* registry = UnitRegistry::Current();
    return registry ? registry->GetUnit(object) : nullptr;
}

BaseUnit* GameController::Player() const {
    UnitRegistry* registry = UnitRegistry::Current();
    return registry ? registry->Player() : nullptr;
}

void GameController::SetActiveAllUnits(bool isActive) {
    if (UnitRegistry* registry = UnitRegistry::Current()) registry->SetActiveAllUnits(isActive);
}

void GameController::DeactiveEnemies() {
    UnitRegistry* registry = UnitRegistry::Current();
    if (!registry) return;
    std::vector<BaseEnemy*> found;
    Engine::Current().world().FindObjectsOfType<BaseEnemy>(found);
    // A copy of the registered ones first: each Deactive unregisters its enemy.
    std::vector<Ref<BaseEnemy>> enemies;
    for (BaseEnemy* enemy : found) {
        // An enemy counts only if its root has the enemy tag and the registry holds this very
        // component for that root. Enemies that are in the scene but not registered are passed
        // over.
        Transform* root = enemy->transform().root();
        if (root->gameObject()->CompareTag(StaticValue::TAG_ENEMY) &&
            registry->GetUnit(root->gameObject()) == enemy)
            enemies.emplace_back(enemy);
    }
    // Each reference is looked up again just before use, since one enemy's Deactive may remove
    // another that is still waiting in the list.
    for (Ref<BaseEnemy>& enemy : enemies)
        if (BaseEnemy* live = enemy.Get()) live->Deactive();
}

std::string GameController::GetEnemyPrefab(int id) const {
    BaseModeController* mode = modeController.Get();
    return mode ? mode->GetEnemyPrefab(id) : std::string();
}

// Meant to be called each frame while there is a target. A hidden marker appears right on the
// target, and a visible one glides there, so HideAutoAim also decides that the next target is
// jumped to.
void GameController::ShowAutoAim(Vec2 position) {
    GameObject* icon = autoAimIcon.Get();
    if (!icon) return;
    if (!icon->activeSelf()) {
        icon->transform().SetPosition(position);
        icon->SetActive(true);
        return;
    }
    const Vec2 from = icon->transform().position();
    const Vec2 delta = position - from;
    // The step is the farthest the marker may move this frame. At 10 units per second and a 0.02
    // second frame it is 0.2, so a target 1 unit away is reached in about five calls.
    const float step = AUTO_AIM_SPEED * Time::deltaTime();
    const float length = delta.Length();
    // The last stretch snaps to the target so the marker cannot overshoot. The same test keeps a
    // zero length away from the division.
    icon->transform().SetPosition(length <= step || length <= 0.f ? position
                                                                  : from + delta * (step / length));
}

void GameController::HideAutoAim() {
    if (GameObject* icon = autoAimIcon.Get()) icon->SetActive(false);
}

// Null both when no mode is selected and when the selected one is not the campaign, so CampaignMap
// and other callers must check.
CampaignModeController* GameController::campaignModeController() const {
    return dynamic_cast<CampaignModeController*>(modeController.Get());
}

Map* GameController::CampaignMap() const {
    CampaignModeController* campaign = campaignModeController();
    return campaign ? campaign->map() : nullptr;
}

}  // namespace zivad
