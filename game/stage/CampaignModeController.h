#pragma once
// The campaign mode: builds the stage's map, spawns each zone's enemies and
// the side enemies, brings the soldier in (on foot, by jet or on a boat),
// runs the round timer, counts the coins and ends the stage with its
// rewards, progress, rate prompt, interstitial advert and analytics.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "game/core/GameEnums.h"
#include "game/core/RewardData.h"
#include "game/data/ItemDropData.h"
#include "game/data/MapData.h"
#include "game/stage/BaseModeController.h"
#include "game/stage/StageReport.h"
#include "game/stage/map/StageMapData.h"

namespace zivad {

class BaseEnemy;
class Map;

class CampaignModeController : public BaseModeController {
public:
    static constexpr float CAMERA_SIZE = 4.f;
    static constexpr float JET_LANDING_DURATION = 1.f;
    static constexpr float MUSIC_FADE_STEP = 0.2f;
    static constexpr float MUSIC_FADE_INTERVAL = 0.2f;
    static constexpr float GAME_END_DELAY = 0.5f;
    // Side spawns come no more often than this, whatever the map asks.
    static constexpr float MIN_SIDE_SPAWN_PERIOD = 1.f;
    // The longest wait for the victory animation before the stage ends anyway.
    static constexpr float VICTORY_WAIT_LIMIT = 5.f;
    static constexpr int INTERSTITIAL_GEM_REWARD = 5;
    static constexpr int INTERSTITIAL_REWARD_LIMIT = 10;

    std::string transportJetPrefab = "Vehicles/transport_jet";
    int highestComboKill = 0;
    int coinCollected = 0;
    int coinBonusComboKill = 0;
    int coinTotal = 0;
    Ref<GameObject> jet;
    bool IsAllowSpawnSideEnemy = false;
    // Enemies that died in this stage (the result report).
    int kills = 0;

    // Where the stage's map comes from: the map file of the stage id by
    // default; tests and tools hand one over.
    std::function<Result<StageMapData>(const std::string& stageId)> stageMapSource;
    // The interstitial advert; without one the answer is Failed at once.
    std::function<void(std::function<void(ShowResult)>)> showInterstitial;
    // The stage's result, after the rewards were granted.
    std::function<void(const StageReport&, const std::vector<RewardData>&)> onResult;
    // Not built yet: the daily-quest and achievement saves, and the in-stage
    // tutorial's step 2 on stage "1.1". Called at their moments when set.
    std::function<void()> saveQuestAndAchievementProgress;
    std::function<void()> showTutorialStep2;

    // ---- BaseModeController ----
    void InitMode() override;
    void StartGame() override;
    void QuitGame() override {}
    void EndGame(bool isWin) override;
    void ReplayGame() override {}
    void OnPlayerRevive() override {}
    void OnPlayerDie() override {}
    std::string GetEnemyPrefab(int id) const override;

    Map* map() const { return map_.Get(); }

    void CreateEnemyInZone(int zoneId);
    // Every layout entry of the pack (a LoadNextEnemyPack trigger).
    void CreateEnemyInPack(int packId);
    BaseEnemy* SpawnEnemy(const EnemySpawnData& spawnData);
    BaseEnemy* SpawnEnemy(int id, int level, Vec2 position);
    void SpawnEnemyFromSide(Vec2 position);
    void AutoSpawnEnemy();
    void OnFinishStage();

    void OnSelectBoosterDone();
    void CreateTransportJet();
    void OnTransportJetDone();
    void OnGetComboKill(int count);
    void OnGetItemDrop(const ItemDropData& item);
    void OnBonusCoinCollected(float percent);

    // The combo bonus for reaching `count`.
    static int ComboBonus(int count);
    // The win's reward list: one Coin entry when the stage was passed at the
    // difficulty before (or has no table record), else a copy of the
    // first-time list with coinTotal added to every Coin entry.
    static std::vector<RewardData> WinRewards(const std::string& stageId, Difficulty difficulty,
                                              int coinTotal, bool isPassedBefore);
    // A stage id the stage table has no record of (the practice stages).
    static bool IsPracticeStage(const std::string& stageId);
    // The enemy level of the current stage: the table's, or for a practice
    // stage 1 raised by difficulty (+2 Hard, +7 Crazy).
    static int StageLevel();
    bool isEndGameDone() const { return isEndGameDone_; }
    bool isRoundTimerRunning() const { return roundTimer_.Valid(); }
    bool isSideSpawnClockRunning() const { return sideSpawnClock_.Valid(); }

private:
    Routine RoundTimer();
    // Every timeAutoSpawn seconds of play, a round of side spawns (when the
    // map and its trigger points allow one).
    Routine SideSpawnClock();
    Routine SideSpawn(int rounds);
    Routine MusicFade(bool isWin);
    Routine WaitVictoryThenEnd(float delay);
    void OnInterstitialResult(ShowResult result);
    void RateIfDue();
    void LogResult(bool isWin);

    Ref<Map> map_;
    RoutineHandle roundTimer_;
    RoutineHandle sideSpawnClock_;
    bool isEndGameDone_ = false;
    bool isFinished_ = false;
    bool isGameStartDone_ = false;
};

}  // namespace zivad
