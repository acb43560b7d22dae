#pragma once
// A campaign run of the executable: `zivad --headless --autoplay --campaign N`.
// It starts as a new player would: the log-in, the main menu's CAMPAIGN
// button, the world map, the stage the map offers next, its panel's start
// button. The bot plays the stage; the result line is printed; the win
// screen's next-stage button goes back to the world map (a lost stage is
// retried from the lose screen's retry button, up to maxTries), until N
// stages are won. Then the star boxes that have come ready on the map last
// played are opened from the world map, each pressed twice.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/autoplay/AutoplaySession.h"

namespace zivad {

class Engine;

// Clicks through the main menu and the world map the way a player's hand
// would: one press at a time, PRESS_INTERVAL real seconds apart.
class AutoplayMenuDriver : public Component {
public:
    static constexpr float PRESS_INTERVAL = 0.4f;

    Difficulty difficulty = Difficulty::Normal;
    // Called once, at the start button's press, with the stage started.
    std::function<void(const std::string& stageId)> onStart;
    // Called when the menu shows no stage it can start.
    std::function<void(const std::string& why)> onStuck;

    void Update() override;

    // The stage it means to start: the one the world map offers next.
    static std::string NextStageId();

private:
    double lastPress_ = -1e9;
    int presses_ = 0;
    bool started_ = false;
};

struct CampaignRunOptions {
    int stages = 0;
    Difficulty difficulty = Difficulty::Normal;
    // A stage lost this many times in a row ends the run.
    int maxTries = 3;
};

// The state of a run, shared by the scene hooks.
struct CampaignRun {
    CampaignRunOptions options;
    int won = 0;
    int triesOfStage = 0;
    // The stage won last: its map's stars are the ones the last line reports.
    std::string lastWonStage;
    bool isDone = false;
};

// Hooks the scene changes for a campaign run. `finished` gets 0 when N
// stages were won, 1 when a stage was lost MAX_TRIES times, never ended,
// or the menus offered nothing to start.
void InstallAutoplayCampaign(Engine& engine, const CampaignRunOptions& options, AutoplayReferee::Print print,
                             std::function<void(int exitCode)> finished);

}  // namespace zivad
