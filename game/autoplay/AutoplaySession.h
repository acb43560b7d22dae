#pragma once
// An autoplay run of the executable: `zivad --headless --autoplay --stage ID
// --difficulty D`. The ordinary scenes come in turn; the main menu is passed
// straight on to the stage scene, where a bot plays and a referee prints one
// line per zone cleared and a last `result:` line, then the run ends. With a
// developer scene instead (`--autoplay --scene SoldierSandbox`) the bot only
// plays there, for watching.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/core/GameEnums.h"

namespace zivad {

class Engine;

// "Normal", "Hard" or "Crazy", as the menus name them.
std::optional<Difficulty> ParseAutoplayDifficulty(std::string_view name);
// Nothing when the id names a stage to play: a record of the campaign table
// or a practice stage's map ("Map/<id>"). Otherwise why not. The tables must
// be loaded.
std::optional<std::string> CheckAutoplayStage(const std::string& stageId);

// Minutes and seconds, "0:41", "12:05".
std::string AutoplayClock(double seconds);
// "zone 2 cleared at 0:41"
std::string ZoneClearedLine(int zoneId, double seconds);

struct AutoplayResult {
    bool won = false;
    std::string stageId;
    Difficulty difficulty = Difficulty::Normal;
    double seconds = 0.0;
    int kills = 0;
    int coins = 0;
};
// "result: win stage=1.1 difficulty=Normal time=3:12 kills=41 coins=530"
std::string ResultLine(const AutoplayResult& result);

// Watches a stage for the lines of an autoplay run: it takes the stage's
// reports (StageReports: each zone cleared, then the result) while it
// lives. Zone times count game time from its start.
class AutoplayReferee : public Component {
public:
    using Print = std::function<void(const std::string& line)>;
    // A stage that has not ended after this much game time is given up on.
    static constexpr double MAX_STAGE_SECONDS = 30.0 * 60.0;

    Print print;
    // Once, with the result line already printed (won or lost), or with
    // nullopt when the stage never ended.
    std::function<void(const std::optional<AutoplayResult>&)> onFinished;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    double seconds() const { return seconds_; }
    bool isFinished() const { return finished_; }

private:
    void Finish(const AutoplayResult& result);

    double seconds_ = 0.0;
    bool finished_ = false;
};

struct AutoplayOptions {
    // Empty with a developer scene alone.
    std::string stageId;
    Difficulty difficulty = Difficulty::Normal;
    // Scenes besides the stage scene the bot joins.
    std::string developerScene;
    // False: a player plays the stage; nothing joins it and nothing ends the run.
    bool withBot = true;
};

// Sets the stage to play and hooks the scene changes: the main menu goes on
// to the stage scene at once, and the stage scene (or the developer scene)
// gets the bot and, for a stage, the referee. `finished` gets the exit code
// of the run: 0 at a result, 1 when the stage never ended.
void InstallAutoplay(Engine& engine, const AutoplayOptions& options, AutoplayReferee::Print print,
                     std::function<void(int exitCode)> finished);

}  // namespace zivad
