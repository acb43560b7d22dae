/*
 * Runs the boss encounter from the player's entry to the boss's arrival. Entry locks the arena and
 * starts the warning; the spawn waits for the WarningBossDone event, which Awake subscribes to.
 * isTriggered_ and the boss reference link the two halves: the first says the player has come in,
 * the second that the boss is already there. In campaign the spawn also starts the music change.
 */
#include "game/stage/triggers/TriggerPointBoss.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/SoundManager.h"
#include "game/core/Utility.h"
#include "game/enemies/BaseEnemy.h"
#include "game/profile/ProfileManager.h"
#include "game/stage/CampaignModeController.h"
#include "game/stage/GameController.h"
#include "game/stage/MapTriggerPoint.h"
#include "game/stage/StageEnemies.h"
#include "game/stage/StageRig.h"
#include "game/stage/WarningBoss.h"
#include "game/stage/Zone.h"
#include "game/stage/triggers/TriggerPointHelicopter.h"

namespace zivad {
namespace {

// Lowers the music step by step, then the boss's own piece.
class BossMusicSwitch : public Component {
public:
    void Begin() { StartRoutine(Run()); }

private:
    // Each step waits 0.2 real seconds and takes 0.2 off the volume. From 0.5 it goes to 0.3, 0.1
    // and then -0.1, which is set as 0, so three waits; from 0 there is no wait at all.
    Routine Run() {
        const float before = ProfileManager::IsLoaded() ? ProfileManager::Profile().musicVolume.Get() : 1.f;
        SoundManager& sound = SoundManager::Instance();
        for (float volume = before; volume > 0.f;) {
            co_await WaitForSecondsRealtime(TriggerPointBoss::MUSIC_FADE_STEP);
            volume -= TriggerPointBoss::MUSIC_FADE_STEP;
            sound.AdjustMusicVolume(std::max(volume, 0.f));
        }
        // Restored before the new piece starts, or the boss music would play at the faded volume
        // of 0.
        sound.AdjustMusicVolume(before);
        sound.PlayMusic("music_boss");
    }
};

}  // namespace

int TriggerPointBoss::Level(int levelInNormal, GameMode mode, Difficulty difficulty) {
    return TriggerPointHelicopter::Level(levelInNormal, mode, difficulty);
}

void TriggerPointBoss::Awake() {
    Zone::ShowWall(lockWallLeft, false);
    Zone::ShowWall(lockWallRight, false);
    RegisterListener(this, EventID::WarningBossDone, [this](Component*, const EventParam&) {
        // The handler ignores who sent the event: a trigger not yet entered stays quiet, and a
        // boss already there is not doubled.
        if (isTriggered_ && !boss) SpawnBoss();
    });
}

void TriggerPointBoss::OnEnable() {
    if (Collider2D* own = sensor.Get()) own->SetEnabled(true);
}

void TriggerPointBoss::OnTriggerEnter2D(Collider2D& other) {
    Collider2D* own = sensor.Get();
    // OnEnable switches the sensor back on, so isTriggered_ is what stops a second encounter after
    // a re-enable.
    if ((own && !own->enabled()) || isTriggered_ || !IsPlayerCollider(other)) return;
    OnPlayerEnter();
}

void TriggerPointBoss::OnPlayerEnter() {
    isTriggered_ = true;
    if (Collider2D* own = sensor.Get()) own->SetEnabled(false);
    Lock();
    WarningBoss::Instance().Active();
    if (GameData::mode == GameMode::Campaign) {
        GameController* game = GameController::Current();
        if (CampaignModeController* campaign = game ? game->campaignModeController() : nullptr)
            campaign->IsAllowSpawnSideEnemy = isAutoSpawnEnemy;
    }
}

void TriggerPointBoss::Lock() {
    Zone::ShowWall(lockWallLeft, true);
    Zone::ShowWall(lockWallRight, true);
    // Each margin is tied to its own wall or point; one that is not set leaves that side's margin
    // as it was.
    if (lockWallLeft) StageRig::SetMarginLeft(Zone::WallX(lockWallLeft));
    if (lockWallRight) StageRig::SetMarginRight(Zone::WallX(lockWallRight));
    if (lockPointTop) StageRig::SetMarginTop(lockPointTop->y);
}

BaseEnemy* TriggerPointBoss::SpawnBoss() {
    if (!gameObject()->activeInHierarchy()) return nullptr;
    const std::string name = EnemyTemplateOf(bossId);
    // A new one, not pooled: a boss comes once.
    GameObject* made = name.empty() ? nullptr : Prefabs::Instantiate(name);
    BaseEnemy* enemy = made ? made->GetComponent<BaseEnemy>() : nullptr;
    if (!enemy) {
        // An instance without a BaseEnemy is of no use here and would otherwise stay in the scene.
        if (made) GameObject::Destroy(made);
        DebugCustom::LogError("the boss trigger has no template for boss id " + std::to_string(bossId));
        return nullptr;
    }
    if (enemy->prefabName.empty()) enemy->prefabName = name;
    enemy->basePosition = basePosition;
    enemy->Active(bossId, Level(levelInNormal, GameData::mode, GameData::currentStage.difficulty),
                  spawnPosition);
    // Its death ends the stage.
    enemy->isFinalBoss = true;
    GameController* game = GameController::Current();
    if (game) {
        enemy->SetTarget(game->Player());
        game->AddUnit(enemy->gameObject(), enemy);
    }
    IngameHud::Current().UpdateBossHpBar(1.f);
    if (GameData::mode == GameMode::Campaign)
        GameObject::Create("Boss Music")->AddComponent<BossMusicSwitch>()->Begin();
    // Stored only on success: after a failed spawn boss stays empty, and another WarningBossDone
    // tries again.
    boss = enemy;
    return enemy;
}

}  // namespace zivad
