#pragma once
// The stage HUD's tests share this: a headless game with the HUD up (it
// registers itself as the IngameHud) and an ear on the events it posts.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/hud/UIController.h"

namespace zivad::test {

// Every post of the events it listens to, with a bool payload when one came.
class EventEar : public Component {
public:
    struct Heard {
        EventID id;
        std::optional<bool> flag;
        bool operator==(const Heard&) const = default;
    };
    void Listen(std::initializer_list<EventID> ids) {
        for (EventID id : ids)
            RegisterListener(this, id, [this, id](Component*, const EventParam& p) {
                const bool* flag = p.As<bool>();
                heard.push_back({id, flag ? std::optional<bool>(*flag) : std::nullopt});
            });
    }
    int Count(EventID id) const {
        int n = 0;
        for (const Heard& h : heard) n += h.id == id;
        return n;
    }
    std::vector<Heard> heard;
};

class HudTest : public GameTest {
protected:
    void SetUp() override {
        GameData::mode = GameMode::Campaign;
        hud = GameObject::Create("UIController")->AddComponent<UIController>();
        ear = GameObject::Create("Ear")->AddComponent<EventEar>();
        Frames(1);
    }

    // A press held down on a widget's centre (a finger on it), and its release.
    void PressOn(UiWidget* widget, int pointer = UiSystem::MOUSE_POINTER_ID) {
        shell.ui->Layout();
        shell.ui->PointerDown(pointer, widget->screenRect().Center());
    }
    void Release(UiWidget* widget, int pointer = UiSystem::MOUSE_POINTER_ID) {
        shell.ui->PointerUp(pointer, widget->screenRect().Center());
    }

    UIController* hud = nullptr;
    EventEar* ear = nullptr;
};

}  // namespace zivad::test
