#include "game/autoplay/AutoplayCampaign.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameData.h"
#include "game/core/StaticValue.h"
#include "game/hud/HudLose.h"
#include "game/hud/HudWin.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapChooser.h"
#include "game/menus/worldmap/StageButton.h"
#include "game/menus/worldmap/StageInformation.h"
#include "game/profile/MapUtils.h"
#include "game/stage/GamePlayScene.h"

namespace zivad {

namespace {

// A press of the win or lose screen's button this long after the result,
// when the screen has come up and the player has read it.
constexpr double RESULT_READ_SECONDS = 2.0;

// Waits on the stage's result screen, then leaves it as its buttons do.
class AutoplayResultPress : public Component {
public:
    std::function<void()> press;
    double at = 0.0;

    void Update() override {
        if (!press || Time::unscaledTime() < at) return;
        auto once = std::move(press);
        press = nullptr;
        once();
    }
};

}  // namespace

std::string AutoplayMenuDriver::NextStageId() {
    return MapUtils::GetCurrentProgressStageId();
}

void AutoplayMenuDriver::Update() {
    if (started_) return;
    const double now = Time::unscaledTime();
    if (now - lastPress_ < PRESS_INTERVAL) return;
    lastPress_ = now;
    // A run of presses that never gets to a start: the menus offer nothing.
    if (++presses_ > 40) {
        started_ = true;
        if (onStuck) onStuck("the world map never offered stage " + NextStageId());
        return;
    }
    MapChooser* map = MapChooser::Current();
    if (!map) {
        if (MainMenu* menu = Engine::Current().world().FindObjectOfType<MainMenu>()) menu->Open(MenuEntry::Campaign);
        return;
    }
    const std::string target = NextStageId();
    StageInformation* panel = StageInformation::Current();
    if (!panel || !panel->isOpen() || panel->stageId() != target) {
        if (StageButton* button = map->FindStageButton(target)) {
            button->SelectStage();
        } else {
            // Not on this page: the map turns to it.
            map->ShowStageInformation(target);
        }
        return;
    }
    if (panel->selectingDifficulty() != difficulty) {
        panel->SelectDifficulty(difficulty);
        return;
    }
    if (!panel->canStart()) {
        started_ = true;
        if (onStuck) onStuck("stage " + target + " cannot be started on " + std::string(EnumName(difficulty)));
        return;
    }
    started_ = true;
    if (onStart) onStart(target);
    panel->Play();
}

void InstallAutoplayCampaign(Engine& engine, const CampaignRunOptions& options, AutoplayReferee::Print print,
                             std::function<void(int exitCode)> finished) {
    auto run = std::make_shared<CampaignRun>();
    run->options = options;
    GamePlayOptions::confirmBoostersAtOnce = true;
    auto end = [run, finished](int code) {
        if (run->isDone) return;
        run->isDone = true;
        if (finished) finished(code);
    };
    engine.scenes().sceneLoaded.Connect([run, print, end](const Scene& scene) {
        if (run->isDone) return;
        const std::string& name = scene.name();
        if (name == StaticValue::SCENE_MENU) {
            if (run->won >= run->options.stages) {
                // The stars of the map the last stage won is on (after 1.8 the
                // world map already offers 2.1, on the next map).
                const int map = MapUtils::GetMapType(run->lastWonStage.empty() ? AutoplayMenuDriver::NextStageId()
                                                                               : run->lastWonStage);
                if (print)
                    print("campaign: " + std::to_string(run->won) + " stages won, map " + std::to_string(map) +
                          " stars " + std::to_string(MapUtils::GetNumberOfStarOfMap(map)) + "/" +
                          std::to_string(MapUtils::GetNumberOfStage(map) * StageInformation::DIFFICULTY_COUNT));
                end(0);
                return;
            }
            auto* driver = GameObject::Create("Autoplay Menu")->AddComponent<AutoplayMenuDriver>();
            driver->difficulty = run->options.difficulty;
            driver->onStuck = [end](const std::string& why) {
                std::fprintf(stderr, "zivad: campaign: %s\n", why.c_str());
                end(1);
            };
            return;
        }
        if (name != StaticValue::SCENE_GAME_PLAY) return;
        GameObject* object = GameObject::Create("Autoplay");
        object->AddComponent<AutoplayBot>();
        auto* press = object->AddComponent<AutoplayResultPress>();
        auto* referee = object->AddComponent<AutoplayReferee>();
        referee->print = print;
        referee->onFinished = [run, end, press](const std::optional<AutoplayResult>& result) {
            if (!result) {
                std::fprintf(stderr, "zivad: campaign: the stage did not end within %s of game time\n",
                             AutoplayClock(AutoplayReferee::MAX_STAGE_SECONDS).c_str());
                end(1);
                return;
            }
            press->at = Time::unscaledTime() + RESULT_READ_SECONDS;
            if (result->won) {
                ++run->won;
                run->triesOfStage = 0;
                run->lastWonStage = result->stageId;
                // The win screen's next stage: back to the world map, on the next stage's panel.
                press->press = [end] {
                    if (HudWin* screen = HudWin::Current(); screen && screen->IsOpen()) {
                        screen->NextStage();
                        return;
                    }
                    std::fprintf(stderr, "zivad: campaign: no win screen after a win\n");
                    end(1);
                };
                return;
            }
            if (++run->triesOfStage >= run->options.maxTries) {
                std::fprintf(stderr, "zivad: campaign: stage %s lost %d times\n", result->stageId.c_str(),
                             run->triesOfStage);
                end(1);
                return;
            }
            // The lose screen's retry.
            press->press = [end] {
                if (HudLose* screen = HudLose::Current(); screen && screen->IsOpen()) {
                    screen->Retry();
                    return;
                }
                std::fprintf(stderr, "zivad: campaign: no lose screen after a loss\n");
                end(1);
            };
        };
    });
}

}  // namespace zivad
