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
#include "game/menus/worldmap/CampaignBoxReward.h"
#include "game/menus/worldmap/StageButton.h"
#include "game/menus/worldmap/StageInformation.h"
#include "game/profile/MapUtils.h"
#include "game/profile/records/PlayerResourcesData.h"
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

// After the last stage of a run: opens the world map on the page of the map
// just played and presses each star box that has come ready, then presses
// it again. Prints one line for each: what the box gave, and that the second
// press gave nothing.
class AutoplayBoxOpener : public Component {
public:
    int mapIndex = 0;
    AutoplayReferee::Print print;
    // True when every ready box opened once and only once.
    std::function<void(bool ok)> done;

    void Update() override {
        if (!done) return;
        const double now = Time::unscaledTime();
        if (now - lastPress_ < AutoplayMenuDriver::PRESS_INTERVAL) return;
        lastPress_ = now;
        if (++presses_ > 20) return Finish(false, "the world map never showed map " + std::to_string(mapIndex + 1));
        MapChooser* map = MapChooser::Current();
        if (!map) {
            if (MainMenu* menu = Engine::Current().world().FindObjectOfType<MainMenu>()) menu->Open(MenuEntry::Campaign);
            return;
        }
        // The world map opens on the next stage's page: back to the map played.
        if (map->currentMapIndex() > mapIndex) return map->PreviousMap();
        if (map->currentMapIndex() < mapIndex) return map->NextMap();
        _PlayerResourcesData* purse = GameData::playerResources.get();
        if (!purse) return Finish(false, "no player resources");
        const std::string where = " of map " + std::to_string(mapIndex + 1);
        for (int i = 0; i < MapChooser::BOX_COUNT; ++i) {
            CampaignBoxReward* box = map->box(i);
            if (!box || box->look() != ChestLook::Ready) continue;
            const std::string name = "star box " + std::to_string(i + 1) + where;
            const int32_t coin = purse->coin, gem = purse->gem;
            box->Claim();
            const int32_t gotCoin = purse->coin - coin, gotGem = purse->gem - gem;
            if (box->look() != ChestLook::Opened) return Finish(false, name + " did not open");
            if (print)
                print(name + ": opened, +" + std::to_string(gotCoin) + " coins +" + std::to_string(gotGem) + " gems");
            box->Claim();
            if (purse->coin - coin != gotCoin || purse->gem - gem != gotGem)
                return Finish(false, name + " gave again on a second press");
            if (print) print(name + ": a second press gave nothing");
        }
        Finish(true, "");
    }

private:
    void Finish(bool ok, const std::string& why) {
        if (!ok) std::fprintf(stderr, "zivad: campaign: %s\n", why.c_str());
        auto then = std::move(done);
        done = nullptr;
        then(ok);
    }

    double lastPress_ = -1e9;
    int presses_ = 0;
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
                // The map the last stage won is on (after 1.8 the world map
                // already offers 2.1, on the next map): its ready star boxes
                // are opened, then its stars reported.
                const int map = MapUtils::GetMapType(run->lastWonStage.empty() ? AutoplayMenuDriver::NextStageId()
                                                                               : run->lastWonStage);
                auto* opener = GameObject::Create("Autoplay Boxes")->AddComponent<AutoplayBoxOpener>();
                opener->mapIndex = map - 1;
                opener->print = print;
                opener->done = [run, print, end, map](bool ok) {
                    if (print)
                        print("campaign: " + std::to_string(run->won) + " stages won, map " + std::to_string(map) +
                              " stars " + std::to_string(MapUtils::GetNumberOfStarOfMap(map)) + "/" +
                              std::to_string(MapUtils::GetNumberOfStage(map) * StageInformation::DIFFICULTY_COUNT));
                    end(ok ? 0 : 1);
                };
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
