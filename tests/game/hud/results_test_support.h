#pragma once
// The win and lose screens' tests share this: the pause and revive screens'
// headless game (a profile, the HUD canvas, the player's resources), the two
// scenes a screen may load, counted, and an ear on the events they post.
#include <map>
#include <string>
#include <vector>

#include "game/core/StaticValue.h"
#include "game/hud/ResultScreens.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapChooser.h"
#include "tests/game/hud/screens_test_support.h"

namespace zivad::test {

class ResultEar : public Component {
public:
    void Listen(std::initializer_list<EventID> ids) {
        for (EventID id : ids)
            RegisterListener(this, id, [this, id](Component*, const EventParam& p) {
                const bool* flag = p.As<bool>();
                heard.push_back({id, flag && *flag});
            });
    }
    int Count(EventID id) const {
        int n = 0;
        for (const auto& h : heard) n += h.first == id;
        return n;
    }
    std::vector<std::pair<EventID, bool>> heard;
};

class ResultsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        for (const char* scene : {StaticValue::SCENE_MENU, StaticValue::SCENE_GAME_PLAY})
            engine.scenes().Register(scene, [this, scene](Scene&) { ++built[scene]; });
        MainMenu::navigation = MainMenuNavigation::None;
        MapChooser::navigation = WorldMapNavigation::None;
        results = GameObject::Create("ResultEar")->AddComponent<ResultEar>();
    }
    void TearDown() override {
        ResultHooks::Clear();
        MainMenu::navigation = MainMenuNavigation::None;
        MapChooser::navigation = WorldMapNavigation::None;
        GameData::isShowingTutorial = false;
        ScreensTest::TearDown();
    }

    // Frames until the loading screen has loaded a scene (or a limit).
    std::string SceneAfterLoading() {
        for (int i = 0; i < 900 && built.empty(); ++i) Frames(1);
        return engine.scenes().GetActiveScene().name();
    }

    std::map<std::string, int> built;
    ResultEar* results = nullptr;
};

}  // namespace zivad::test
