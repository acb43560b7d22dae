/*
 * Runs a stage with a bot in the player's seat and turns what happens into text lines and an exit
 * code. InstallAutoplay puts the stage into GameData and subscribes to scene loads; when the stage
 * scene arrives, the handler creates one object carrying the bot and the referee. The referee
 * listens to StageReports while also adding up game time, and whichever comes first, a result or
 * the time limit, sets finished_ and shuts out the other.
 */
#include "game/autoplay/AutoplaySession.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/data/StaticCampaignStageData.h"
#include "game/stage/GamePlayScene.h"
#include "game/stage/StageReport.h"

namespace zivad {

std::optional<Difficulty> ParseAutoplayDifficulty(std::string_view name) {
    return ParseEnumName<Difficulty>(name);
}

// For a practice stage the id becomes part of a resource path, so an id holding '/' or ".." is not
// looked up as a map and can pass through the table alone.
std::optional<std::string> CheckAutoplayStage(const std::string& stageId) {
    if (stageId.empty()) return "the stage id is empty";
    const auto& table = GameData::staticCampaignStageData;
    // With no table loaded the check falls through to the map test instead of dereferencing null.
    if (table && table->GetData(stageId)) return std::nullopt;
    // A practice stage has no table record, only its map.
    if (stageId.find('/') == std::string::npos && stageId.find("..") == std::string::npos &&
        Resources::Resolve("Map/" + stageId))
        return std::nullopt;
    return "no stage '" + stageId + "': neither the campaign table nor the maps have it";
}

std::string AutoplayClock(double seconds) {
    // Seconds are cut, not rounded, and minutes do not roll over into hours: 59.9 gives 0:59 and
    // 3725 gives 62:05. Zero or negative input gives 0:00.
    const long total = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0L;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

std::string ZoneClearedLine(int zoneId, double seconds) {
    return "zone " + std::to_string(zoneId) + " cleared at " + AutoplayClock(seconds);
}

std::string ResultLine(const AutoplayResult& r) {
    std::string line = r.won ? "result: win" : "result: lose";
    line += " stage=" + r.stageId;
    line += " difficulty=" + std::string(EnumName(r.difficulty));
    line += " time=" + AutoplayClock(r.seconds);
    line += " kills=" + std::to_string(r.kills);
    line += " coins=" + std::to_string(r.coins);
    return line;
}

// ---------------------------------------------------------------- the referee

void AutoplayReferee::Awake() {
    StageReportListener listener;
    listener.onZoneCleared = [this](int zoneId) {
        // Silent once the run has ended, so no zone line can follow the result line.
        if (!finished_ && print) print(ZoneClearedLine(zoneId, seconds_));
    };
    listener.onResult = [this](const StageReport& report) {
        AutoplayResult result;
        result.won = report.won;
        result.stageId = report.stage;
        result.difficulty = report.difficulty;
        // The result carries the report's own time, while zone lines use seconds_; the two are
        // counted separately.
        result.seconds = report.seconds;
        result.kills = report.kills;
        result.coins = report.coins;
        Finish(result);
    };
    StageReports::SetListener(std::move(listener));
}

void AutoplayReferee::OnDestroy() {
    // The callbacks set in Awake hold a raw this, so they must be replaced before the referee goes
    // away.
    StageReports::SetListener({});
}

void AutoplayReferee::Update() {
    if (finished_) return;
    seconds_ += Time::deltaTime();
    if (seconds_ < MAX_STAGE_SECONDS) return;
    // Set before the callback, so a report that arrives later is dropped in Finish and onFinished
    // cannot run twice.
    finished_ = true;
    if (onFinished) onFinished(std::nullopt);
}

void AutoplayReferee::Finish(const AutoplayResult& result) {
    if (finished_) return;
    finished_ = true;
    // Printed before onFinished, because that callback may end the run.
    if (print) print(ResultLine(result));
    if (onFinished) onFinished(result);
}

// ---------------------------------------------------------------- the run

void InstallAutoplay(Engine& engine, const AutoplayOptions& options, AutoplayReferee::Print print,
                     std::function<void(int exitCode)> finished) {
    if (!options.stageId.empty()) {
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {options.stageId, options.difficulty};
    }
    GamePlayOptions::confirmBoostersAtOnce = options.withBot;
    // Only the first main menu goes on to the stage: leaving the stage for
    // the menu later stays in the menu.
    auto passedMenu = std::make_shared<bool>(false);
    // The handler outlives this call, so it captures copies. The flag sits behind a shared pointer
    // because a value captured by a non-mutable lambda could not be changed.
    engine.scenes().sceneLoaded.Connect([options, print, finished, passedMenu](const Scene& scene) {
        const std::string& name = scene.name();
        if (!options.stageId.empty() && name == StaticValue::SCENE_MENU && !*passedMenu) {
            *passedMenu = true;
            // Straight on: the menu is built but never started.
            GameData::mode = GameMode::Campaign;
            // Repeats the assignment made at install, overwriting anything set since then.
            GameData::currentStage = {options.stageId, options.difficulty};
            Engine::Current().scenes().LoadScene(StaticValue::SCENE_GAME_PLAY);
            return;
        }
        const bool isStage = !options.stageId.empty() && name == StaticValue::SCENE_GAME_PLAY;
        if (!isStage && (options.developerScene.empty() || name != options.developerScene)) return;
        if (!options.withBot) return;
        GameObject* object = GameObject::Create("Autoplay");
        object->AddComponent<AutoplayBot>();
        // A developer scene has no result to wait for, so it gets no referee and never calls
        // finished.
        if (!isStage) return;
        auto* referee = object->AddComponent<AutoplayReferee>();
        // Setting this after AddComponent is in time: the callbacks from Awake read print through
        // this when a report comes.
        referee->print = print;
        referee->onFinished = [finished](const std::optional<AutoplayResult>& result) {
            if (result) {
                if (finished) finished(0);
                return;
            }
            std::fprintf(stderr, "zivad: the stage did not end within %s of game time\n",
                         AutoplayClock(AutoplayReferee::MAX_STAGE_SECONDS).c_str());
            if (finished) finished(1);
        };
    });
}

}  // namespace zivad
