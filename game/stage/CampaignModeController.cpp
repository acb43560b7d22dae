/*
 * Runs a campaign stage from loading its map to paying its rewards. InitMode registers the event
 * handlers, builds the map and spawns zone 1; choosing boosters then leads to GameStart, either
 * directly or after the jet flight, and StartGame starts the round timer and the side-spawn clock.
 * FinishStage pauses play and waits for the victory animation before posting GameEnd, which
 * EndGame turns into rewards, saved progress, a report and an advert. The flags isGameStartDone_,
 * isFinished_ and isEndGameDone_ let each of these stages happen once, however many events ask for
 * it.
 */
#include "game/stage/CampaignModeController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/AttackData.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/core/popup/Popup.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/data/StaticGunData.h"
#include "game/enemies/BaseEnemy.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/MapUtils.h"
#include "game/profile/ProfileManager.h"
#include "game/profile/RewardUtils.h"
#include "game/profile/records/PlayerBoosterData.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/soldier/Zivad.h"
#include "game/stage/GameController.h"
#include "game/stage/Map.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageEnemies.h"
#include "game/stage/StageRig.h"
#include "game/stage/custom/CustomMapRacingBoat.h"
#include "game/stage/map/StageMapLoader.h"
#include "game/stage/quests/QuestController.h"
#include "game/vehicles/TransportJet.h"

namespace zivad {
namespace {

GameController* Game() {
    return GameController::Current();
}

// Looks the player up afresh on each call, so callers hold no stale pointer. The result is null
// when there is no game, no player yet, or a player that is not a Zivad.
Zivad* PlayerZivad() {
    GameController* game = Game();
    return game ? dynamic_cast<Zivad*>(game->Player()) : nullptr;
}

// A missing game counts as paused. RoundTimer depends on this: once the check has passed, it uses
// Game() without a null test of its own.
bool IsPaused() {
    GameController* game = Game();
    return !game || game->IsPaused;
}

// Gives the gun's name in the form used for analytics, with spaces turned into underscores, so
// "Big Gun" becomes "Big_Gun". A gun that is not in the table is logged by its id number.
std::string GunName(int gunId) {
    const auto& table = GameData::staticGunData;
    const StaticGunData* gun = table ? table->GetData(gunId) : nullptr;
    std::string name = gun ? gun->gunName : std::to_string(gunId);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

}  // namespace

// ------------------------------------------------------------ set-up

bool CampaignModeController::IsPracticeStage(const std::string& stageId) {
    // A stage is a practice stage when the table does not know it. If the table itself is missing,
    // this holds for all stages, and WinRewards then pays plain coins.
    const auto& table = GameData::staticCampaignStageData;
    return !table || !table->GetData(stageId);
}

// Stages in the table use the shared campaign level. A practice stage starts from 1, adds the
// raise for Hard or Crazy, and is clamped so that the raise cannot exceed the highest enemy level.
int CampaignModeController::StageLevel() {
    const StageData& stage = GameData::currentStage;
    if (!IsPracticeStage(stage.id)) return BaseEnemy::CampaignLevel();
    int level = 1;
    if (stage.difficulty == Difficulty::Hard) level += _StaticCampaignStageData::LEVEL_INCREASE_MODE_HARD;
    if (stage.difficulty == Difficulty::Crazy) level += _StaticCampaignStageData::LEVEL_INCREASE_MODE_CRAZY;
    return std::clamp(level, 1, _StaticCampaignStageData::MAX_LEVEL_ENEMY);
}

void CampaignModeController::InitMode() {
    using E = EventID;
    RegisterListener(this, E::ViewAdsx2CoinEndGame, [](Component*, const EventParam&) {});
    RegisterListener<int>(this, E::GetComboKill,
                          [this](Component*, const int& count) { OnGetComboKill(count); });
    RegisterListener(this, E::TransportJetDone,
                     [this](Component*, const EventParam&) { OnTransportJetDone(); });
    RegisterListener(this, E::SelectBoosterDone,
                     [this](Component*, const EventParam&) { OnSelectBoosterDone(); });
    RegisterListener(this, E::GameStart, [this](Component*, const EventParam&) { StartGame(); });
    RegisterListener<bool>(this, E::GameEnd, [this](Component*, const bool& isWin) { EndGame(isWin); });
    RegisterListener(this, E::FinishStage, [this](Component*, const EventParam& p) {
        // A boss death and the final zone may both finish the stage: once.
        if (isFinished_) return;
        // The event may carry its own delay; without a float in it the pointer is null and
        // GAME_END_DELAY is used. The isFinished_ test must come before OnFinishStage, which sets
        // that flag, or the ending routine would never start.
        const float* delay = p.As<float>();
        OnFinishStage();
        StartRoutine(WaitVictoryThenEnd(delay ? *delay : GAME_END_DELAY));
    });
    RegisterListener<ItemDropData>(this, E::GetItemDrop,
                                   [this](Component*, const ItemDropData& item) { OnGetItemDrop(item); });
    RegisterListener<float>(this, E::BonusCoinCollected,
                            [this](Component*, const float& percent) { OnBonusCoinCollected(percent); });
    // UnitDie is posted for more than enemies, so the cast keeps other units, such as the player,
    // out of the kill count.
    RegisterListener<UnitDieData>(this, E::UnitDie, [this](Component*, const UnitDieData& data) {
        if (dynamic_cast<BaseEnemy*>(data.unit.Get())) kills += 1;
    });
    IsAllowSpawnSideEnemy = false;

    const std::string stageId = GameData::currentStage.id;
    // A practice stage has no level in the table: it plays at level 1 raised
    // by difficulty, and every enemy's own level rule reads the table.
    if (IsPracticeStage(stageId) && GameData::campaignStageLevelData)
        GameData::campaignStageLevelData->emplace(stageId, 1);
    // A stageMapSource, when set, takes the place of the normal loader. If loading fails, map_
    // stays unset, and the later steps that need a map return early.
    Result<StageMapData> loaded = stageMapSource ? stageMapSource(stageId) : LoadStageMap(stageId);
    if (!loaded) {
        DebugCustom::LogError("the stage " + stageId + " cannot be played: " + loaded.error());
        return;
    }
    map_ = BuildStage(loaded.value());
    Map* map = map_.Get();
    if (!map) return;
    map->Init();
    // The first zone is filled here, before the player exists; he is created only after the
    // boosters have been chosen.
    CreateEnemyInZone(1);

    // The number before the dot picks the music: "3.4" gives 3. Without a dot the whole text is
    // converted, and atoi returns 0 for text that does not start with a number, which the check
    // below turns into 1.
    const size_t point = map->layout.stageNameId.find('.');
    int mapNumber = std::atoi(map->layout.stageNameId.substr(0, point).c_str());
    // Practice stages (map 0) sound like the first map.
    if (mapNumber <= 0) mapNumber = 1;
    SoundManager::Instance().PlayMusicFromBeginning("music_map_" + std::to_string(mapNumber));
    StageRig::SetCameraSize(CAMERA_SIZE);
    StageRig::SetInitialPoint(map->layout.cameraInitialPoint);
}

std::string CampaignModeController::GetEnemyPrefab(int id) const {
    Map* map = map_.Get();
    return map ? map->GetEnemyPrefab(id) : std::string();
}

// ------------------------------------------------------------ start of play

void CampaignModeController::OnSelectBoosterDone() {
    GameController* game = Game();
    Map* map = map_.Get();
    if (!game || !map) return;
    // Play is unpaused before the soldier or the boat appears, because RoundTimer and
    // SideSpawnClock do nothing while the game is paused.
    game->IsPaused = false;
    switch (map->layout.controllerType) {
        case ControllerType::Boat:
            // The custom map is set up before GameStart is posted, so listeners to that event find
            // it ready.
            if (map->customMap) map->customMap->Init(*map);
            game->IsGameStarted = true;
            PostEvent(this, EventID::GameStart);
            break;
        case ControllerType::Zivad:
            CreateTransportJet();
            break;
    }
}

// Brings the soldier in by jet or on foot. On foot he is created at the spawn point and GameStart
// follows at once. By jet he is seated and switched off, and GameStart waits until
// OnTransportJetDone has landed him.
void CampaignModeController::CreateTransportJet() {
    GameController* game = Game();
    Map* map = map_.Get();
    if (!game || !map) return;
    const StageMapData& layout = map->layout;
    // The start and destination points are optional, so both are tested here before they are
    // dereferenced below.
    if (!layout.isZivadStartOnJet || !layout.jetStartPoint || !layout.jetDestination) {
        game->CreatePlayer(layout.playerSpawnPoint);
        game->IsGameStarted = true;
        PostEvent(this, EventID::GameStart);
        return;
    }
    GameObject* made = Prefabs::Instantiate(transportJetPrefab, *layout.jetStartPoint);
    TransportJet* carrier = made ? made->GetComponent<TransportJet>() : nullptr;
    if (!carrier) {
        // No jet to fly: the soldier starts on foot rather than never.
        DebugCustom::LogWarning("no transport jet template \"" + transportJetPrefab +
                                "\": the soldier starts on foot");
        // An object can exist here without a TransportJet component; it is destroyed so that no
        // motionless jet stays in the stage.
        if (made) GameObject::Destroy(made);
        game->CreatePlayer(layout.playerSpawnPoint);
        game->IsGameStarted = true;
        PostEvent(this, EventID::GameStart);
        return;
    }
    jet = made;
    carrier->Active(*layout.jetDestination);
    // A jet without a marked standing point carries the soldier at its own origin.
    Transform* seat = carrier->playerStandPoint ? carrier->playerStandPoint : &made->transform();
    Zivad* zivad = game->CreatePlayer(seat->position(), seat);
    if (!zivad) return;
    zivad->ActiveHealthBar(false);
    if (SkeletonAnimation* skeleton = zivad->skeletonAnimation.Get())
        skeleton->SetAnimation(0, zivad->idleInJet, true);
    // While he rides, physics must not pull him off the seat, and the disabled component keeps his
    // own logic from running. The landing callback reverses both.
    if (Rigidbody2D* body = zivad->Rigid()) body->SetSimulated(false);
    zivad->SetEnabled(false);
}

void CampaignModeController::OnTransportJetDone() {
    Zivad* zivad = PlayerZivad();
    Map* map = map_.Get();
    if (!zivad || !map || isGameStartDone_) return;
    // He is detached from the jet first, so that its further flight does not drag him along while
    // the tween moves him.
    zivad->transform().SetParent(nullptr, true);
    if (SkeletonAnimation* skeleton = zivad->skeletonAnimation.Get())
        skeleton->SetAnimation(0, zivad->parachute, true);
    // The tween moves him down to the spawn point with his physics still off. The callback tests
    // the Ref and isGameStartDone_ again, because he may be destroyed, or the game started another
    // way, during the fall.
    Tween::Move(zivad->gameObject(), map->layout.playerSpawnPoint, JET_LANDING_DURATION)
        .SetEase(Ease::InCubic)
        .OnComplete([this, guard = Ref<Zivad>(zivad)] {
            Zivad* landed = guard.Get();
            GameController* game = Game();
            if (!landed || !game || isGameStartDone_) return;
            landed->SetEnabled(true);
            if (Rigidbody2D* body = landed->Rigid()) body->SetSimulated(true);
            if (SkeletonAnimation* skeleton = landed->skeletonAnimation.Get())
                skeleton->SetAnimation(0, landed->idle, true);
            landed->ActiveHealthBar(true);
            landed->transform().SetRotation(0.f);
            // The flag is set before the event goes out, so listeners that look at it already see
            // a started game.
            game->IsGameStarted = true;
            PostEvent(this, EventID::GameStart);
        });
}

// Runs through the GameStart listener set up in InitMode. The flag makes repeated events harmless,
// and the handle checks keep a second timer or spawn clock from running beside the first.
void CampaignModeController::StartGame() {
    if (isGameStartDone_) return;
    isGameStartDone_ = true;
    if (Zivad* zivad = PlayerZivad()) zivad->SetEnabled(true);
    if (!roundTimer_.Valid()) roundTimer_ = StartRoutine(RoundTimer());
    if (!sideSpawnClock_.Valid()) sideSpawnClock_ = StartRoutine(SideSpawnClock());
    if (GameData::currentStage.id == "1.1" && showTutorialStep2) showTutorialStep2();
}

Routine CampaignModeController::RoundTimer() {
    for (;;) {
        co_await WaitForSeconds(1.f);
        if (IsPaused()) continue;
        GameController* game = Game();
        // The time is shown before it is raised, so the first counted second displays 0:00. A
        // PlayTime of 75 is shown as 75 / 60 = 1 minute and 75 % 60 = 15 seconds.
        IngameHud::Current().UpdateGameTime(game->PlayTime / 60, game->PlayTime % 60);
        game->PlayTime += 1;
    }
}

Routine CampaignModeController::SideSpawnClock() {
    float elapsed = 0.f;
    for (;;) {
        co_await NextFrame();
        Map* map = map_.Get();
        if (!map || IsPaused()) continue;
        // Only unpaused frames add to the time, so a pause delays the next wave and does not use
        // up its waiting period.
        elapsed += Time::deltaTime();
        // The lower bound keeps a layout with a period of 0 from starting a wave every frame.
        if (elapsed < std::max(map->layout.timeAutoSpawn, MIN_SIDE_SPAWN_PERIOD)) continue;
        elapsed = 0.f;
        AutoSpawnEnemy();
    }
}

// ------------------------------------------------------------ enemies

void CampaignModeController::CreateEnemyInZone(int zoneId) {
    Map* map = map_.Get();
    if (!map) return;
    // The list is copied because SpawnEnemy runs code outside this loop; a change to the map's own
    // list in the meantime cannot upset the iteration.
    const std::vector<EnemySpawnData> entries = map->mapData.enemyData;
    for (const EnemySpawnData& entry : entries)
        if (entry.zoneId == zoneId) SpawnEnemy(entry);
}

// Reads the same list as CreateEnemyInZone but selects by pack, so an entry can be reached by
// either number.
void CampaignModeController::CreateEnemyInPack(int packId) {
    Map* map = map_.Get();
    if (!map) return;
    const std::vector<EnemySpawnData> entries = map->mapData.enemyData;
    for (const EnemySpawnData& entry : entries)
        if (entry.packId == packId) SpawnEnemy(entry);
}

// Spawns one entry of the map's list. An id without a template is logged and skipped, so a single
// bad entry does not stop the rest of its zone or pack. The enemy is activated from its data first
// and only then added to the game's units.
BaseEnemy* CampaignModeController::SpawnEnemy(const EnemySpawnData& spawnData) {
    BaseEnemy* enemy = TakeEnemy(GetEnemyPrefab(spawnData.id));
    if (!enemy) {
        DebugCustom::LogWarning("stage " + GameData::currentStage.id + ": no template for enemy id " +
                                std::to_string(spawnData.id) + "; entry " + std::to_string(spawnData.index) +
                                " skipped");
        return nullptr;
    }
    enemy->Active(spawnData);
    if (GameController* game = Game()) game->AddUnit(enemy->gameObject(), enemy);
    return enemy;
}

BaseEnemy* CampaignModeController::SpawnEnemy(int id, int level, Vec2 position) {
    BaseEnemy* enemy = TakeEnemy(GetEnemyPrefab(id));
    if (!enemy) return nullptr;
    enemy->Active(id, level, position);
    if (GameController* game = Game()) game->AddUnit(enemy->gameObject(), enemy);
    return enemy;
}

// Picks a random kind from the layout's list. The upper bound is exclusive, so three kinds give
// the indexes 0 to 2; the test for an empty list must come first, since there would be no valid
// index to draw.
void CampaignModeController::SpawnEnemyFromSide(Vec2 position) {
    Map* map = map_.Get();
    if (GameData::mode != GameMode::Campaign || !map || map->layout.enemyAutoSpawnPrefabs.empty()) return;
    const auto& kinds = map->layout.enemyAutoSpawnPrefabs;
    const int kind =
        kinds[static_cast<size_t>(Random::Game().RangeExclusive(0, static_cast<int>(kinds.size())))];
    // The level is drawn from 1 up to the stage's level, so side enemies may be weaker than those
    // placed on the map.
    const int level = Random::Game().Range(1, StageLevel());
    SpawnEnemy(kind, level, position);
}

// Needs both the layout's switch and IsAllowSpawnSideEnemy, which InitMode starts as false and
// OnFinishStage clears again.
void CampaignModeController::AutoSpawnEnemy() {
    Map* map = map_.Get();
    if (!map || !map->layout.isAutoSpawnEnemy || !IsAllowSpawnSideEnemy ||
        map->layout.enemyAutoSpawnPrefabs.empty())
        return;
    StartRoutine(SideSpawn(map->layout.enemyPerSpawn));
}

// Each round tries both sides and then waits a second, so 3 rounds bring at most 6 enemies. A side
// that cannot take a spawn is passed over and not made up for later.
Routine CampaignModeController::SideSpawn(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        if (StageRig::CanSpawnGroundLeft()) SpawnEnemyFromSide(StageRig::GroundSpawnLeft());
        if (StageRig::CanSpawnGroundRight()) SpawnEnemyFromSide(StageRig::GroundSpawnRight());
        co_await WaitForSeconds(1.f);
    }
}

// Pausing the game also stops RoundTimer and SideSpawnClock through IsPaused, so PlayTime stays at
// the finishing time that EndGame reports.
void CampaignModeController::OnFinishStage() {
    GameController* game = Game();
    if (!game || isFinished_) return;
    isFinished_ = true;
    game->IsPaused = true;
    game->DeactiveEnemies();
    IsAllowSpawnSideEnemy = false;
}

Routine CampaignModeController::WaitVictoryThenEnd(float delay) {
    // The soldier starts his victory after `delay`; the stage ends 0.5 s
    // after it played once (or after a limit, so a missing clip never holds it).
    co_await WaitForSecondsRealtime(delay);
    const double until = Time::realtimeSinceStartup() + VICTORY_WAIT_LIMIT;
    // The player is looked up at each check, so one who disappears during the wait ends it, as
    // does one without a skeleton.
    co_await WaitUntil([until] {
        Zivad* zivad = PlayerZivad();
        return !zivad || zivad->flagAnimVictory || !zivad->skeletonAnimation ||
               Time::realtimeSinceStartup() >= until;
    });
    co_await WaitForSecondsRealtime(GAME_END_DELAY);
    PostEvent(this, EventID::GameEnd, true);
}

// ------------------------------------------------------------ coins

int CampaignModeController::ComboBonus(int count) {
    // Coins are paid for the exact count reached. A combo that climbs one by one to 27 earns 5 +
    // 25 + 35 + 1 + 1 = 67 in all, while counts such as 15 or 22 add nothing.
    if (count == 10) return 5;
    if (count == 20) return 25;
    if (count == 25) return 35;
    return count > 25 ? 1 : 0;
}

void CampaignModeController::OnGetComboKill(int count) {
    coinBonusComboKill += ComboBonus(count);
    highestComboKill = std::max(highestComboKill, count);
}

void CampaignModeController::OnGetItemDrop(const ItemDropData& item) {
    if (item.type != ItemDropType::Coin) return;
    // The cast drops any fraction, so a value of 2.9 counts as 2 coins.
    coinCollected += static_cast<int>(item.value);
    IngameHud::Current().UpdateCoinCollectedText(coinCollected);
}

// Raises the collected coins only; the combo bonus is kept apart and added in EndGame. Under the
// default rounding mode nearbyint takes a half to the even neighbour, so 15 coins and 50 % give
// 22.5 and become 22.
void CampaignModeController::OnBonusCoinCollected(float percent) {
    // Half to even: 21 coins and 50 % make 32.
    coinCollected =
        static_cast<int>(std::nearbyint((static_cast<double>(percent) / 100.0 + 1.0) * coinCollected));
}

// ------------------------------------------------------------ end of stage

std::vector<RewardData> CampaignModeController::WinRewards(const std::string& stageId, Difficulty difficulty,
                                                           int total, bool isPassedBefore) {
    const auto& table = GameData::staticCampaignStageData;
    const std::vector<RewardData>* firstTime =
        table ? table->GetFirstTimeRewards(stageId, difficulty) : nullptr;
    // Repeat wins, practice stages and stages without a first-time list pay a single coin reward.
    if (isPassedBefore || IsPracticeStage(stageId) || !firstTime)
        return {RewardData{RewardType::Coin, total}};
    // The list is copied so that adding the coins leaves the shared table unchanged. With a total
    // of 120, a listed coin reward of 500 becomes 620, while other reward types keep their value.
    std::vector<RewardData> rewards = *firstTime;
    for (RewardData& reward : rewards)
        if (reward.type == RewardType::Coin) reward.value += total;
    return rewards;
}

void CampaignModeController::EndGame(bool isWin) {
    // Several posters may end the stage; it pays and reports once.
    if (isEndGameDone_) return;
    isEndGameDone_ = true;
    // A copy, so the rewards and the report stay with this stage even if a handler changes
    // currentStage on the way.
    const StageData stage = GameData::currentStage;
    std::vector<RewardData> rewards;
    // The fade runs as its own routine, so the results do not wait for the music.
    StartRoutine(MusicFade(isWin));
    if (isWin) {
        const auto& selected = GameData::selectingBoosters;
        auto has = [&](BoosterType type) {
            return selected && std::find(selected->begin(), selected->end(), type) != selected->end();
        };
        // One general event is posted if at least one booster was chosen, then a separate one for
        // each of these types in the list. A missing list counts as no boosters.
        if (selected && !selected->empty()) PostEvent(this, EventID::UseBooster);
        if (has(BoosterType::Damage)) PostEvent(this, EventID::UseBoosterDamage);
        if (has(BoosterType::Critical)) PostEvent(this, EventID::UseBoosterCritical);
        if (has(BoosterType::Speed)) PostEvent(this, EventID::UseBoosterSpeed);
        if (has(BoosterType::CoinMagnet)) PostEvent(this, EventID::UseBoosterCoinMagnet);
        // The completion coins must be added before the total is formed: 40 collected, 100 for
        // completing and 30 from combos make 170.
        if (Map* map = map_.Get()) coinCollected += map->CoinCompleteStage;
        coinTotal += coinCollected + coinBonusComboKill;
        const bool practice = IsPracticeStage(stage.id);
        // This has to be read before UnlockCampaignProgress below records the win; afterwards a
        // first win would look like a repeat and lose its first-time rewards.
        const bool passed = !practice && MapUtils::IsStagePassed(stage.id, stage.difficulty);
        rewards = WinRewards(stage.id, stage.difficulty, coinTotal, passed);
        // The quests read the finished stage (its time, the soldier's health)
        // before the win screen shows them.
        if (QuestController* quests = QuestController::Current()) quests->LoadQuestProgressWhenWin();
        IngameHud::Current().ShowStageResult(true, rewards);
        // Practice stages have no campaign progress to unlock. A failed save is only logged, and
        // the rewards are still granted.
        if (!practice) {
            if (Status saved = MapUtils::UnlockCampaignProgress(stage); !saved)
                DebugCustom::LogError("the stage's progress could not be saved: " + saved.error());
        }
        if (saveQuestAndAchievementProgress) saveQuestAndAchievementProgress();
        RateIfDue();
        if (Result<std::vector<RewardData>> granted = RewardUtils::Receive(rewards); !granted)
            DebugCustom::LogError("the stage's rewards could not be granted: " + granted.error());
    } else {
        GameData::isLoseToday = true;
        SoundManager::Instance().PlaySfx("sfx_voice_game_over");
        IngameHud::Current().ShowStageResult(false, {});
    }
    GameController* game = Game();
    // After a loss coinTotal has not been formed, so the report carries coinCollected, without the
    // combo bonus.
    const StageReport report{isWin,
                             stage.id,
                             stage.difficulty,
                             game ? game->PlayTime : 0,
                             kills,
                             isWin ? coinTotal : coinCollected};
    if (onResult) onResult(report, rewards);
    StageReports::Result(report);
    // Without a loaded profile the purchase cannot be known, so an advert is asked for.
    const bool noAds = ProfileManager::IsLoaded() && ProfileManager::Profile().isRemoveAds.Get();
    if (!noAds) {
        // The answer may come after the stage has been closed; the Ref turns it into nothing if
        // the controller is gone by then.
        auto answer = [guard = Ref<CampaignModeController>(this)](ShowResult result) {
            if (CampaignModeController* self = guard.Get()) self->OnInterstitialResult(result);
        };
        // Without an advert provider the answer is Failed at once, which OnInterstitialResult
        // ignores, so no gems are paid.
        if (showInterstitial)
            showInterstitial(answer);
        else
            answer(ShowResult::Failed);
    }
    LogResult(isWin);
}

// Asks for a rating after a win on 1.8, 2.4 or 3.4. Each has its own flag in the profile, set
// before the popup opens, so a replay of the stage does not ask again. A player who has opted out
// is not asked at all.
void CampaignModeController::RateIfDue() {
    if (!ProfileManager::IsLoaded()) return;
    UserProfile& profile = ProfileManager::Profile();
    if (profile.isNoLongerRate.Get()) return;
    const std::string& id = GameData::currentStage.id;
    BoolProfileData* flag = id == "1.8"   ? &profile.isShowRateMap1
                            : id == "2.4" ? &profile.isShowRateMap2
                            : id == "3.4" ? &profile.isShowRateMap3
                                          : nullptr;
    if (!flag || flag->Get()) return;
    (void)flag->Set(true);
    Popup::Instance().ShowRateUs();
}

// Pays gems only for an advert watched to the end, and only while the stored count is below the
// limit. The count goes up by one per reward, so with a limit of 5 the counts 0 to 4 pay and 5 no
// longer does.
void CampaignModeController::OnInterstitialResult(ShowResult result) {
    if (result != ShowResult::Finished || !ProfileManager::IsLoaded()) return;
    UserProfile& profile = ProfileManager::Profile();
    const int count = profile.countRewardInterstitialAds.Get();
    if (count >= INTERSTITIAL_REWARD_LIMIT) return;
    if (GameData::playerResources)
        if (Status got = GameData::playerResources->ReceiveGem(INTERSTITIAL_GEM_REWARD); !got)
            DebugCustom::LogError("the advert's gems could not be saved: " + got.error());
    Popup::Instance().Show(
        "Get <color=cyan>" + std::to_string(INTERSTITIAL_GEM_REWARD) + " gems</color> for the ads", "rewards",
        PopupType::Ok);
    SoundManager::Instance().PlaySfx("sfx_get_reward");
    (void)profile.countRewardInterstitialAds.Set(count + 1);
    if (GameData::isInTutorial)
        FirebaseAnalyticsHelper::LogEventFirstDay("tutorial_battle_result_reward_click",
                                                  {FirebaseAnalyticsHelper::SecondsSinceStartup()});
}

// The game result is logged even without a profile; the gun events need one, because the equipped
// ids come from it.
void CampaignModeController::LogResult(bool isWin) {
    const StageData& stage = GameData::currentStage;
    FirebaseAnalyticsHelper::LogEvent("N_GameResult",
                                      {isWin ? "Win" : "Lose", stage.id, static_cast<int>(stage.difficulty)});
    if (!ProfileManager::IsLoaded()) return;
    UserProfile& profile = ProfileManager::Profile();
    FirebaseAnalyticsHelper::LogEvent("N_UsePrimaryGun", {GunName(profile.gunNormalId.Get())});
    // An id of -1 means no special gun is equipped, so no event is sent for it.
    if (const int special = profile.gunSpecialId.Get(); special != -1)
        FirebaseAnalyticsHelper::LogEvent("N_UseSpecialGun", {GunName(special)});
}

// Lowers the music step by step in real time, so the fade also runs while the time scale is 0. If
// the volume is 0 from the start, the loop is skipped and the closing sound plays without delay.
Routine CampaignModeController::MusicFade(bool isWin) {
    const float before = ProfileManager::IsLoaded() ? ProfileManager::Profile().musicVolume.Get() : 1.f;
    float volume = before;
    SoundManager& sound = SoundManager::Instance();
    while (volume > 0.f) {
        co_await WaitForSecondsRealtime(MUSIC_FADE_INTERVAL);
        volume -= MUSIC_FADE_STEP;
        // The last step may go below zero, so the value is held at 0 before it is passed on.
        sound.AdjustMusicVolume(std::max(volume, 0.f));
    }
    // The player's own volume is put back, because the fade would otherwise leave the music at 0
    // for the next track.
    sound.AdjustMusicVolume(before);
    sound.StopMusic();
    sound.PlaySfx(isWin ? "music_win" : "music_lose");
}

}  // namespace zivad
