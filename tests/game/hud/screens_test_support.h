#pragma once
// The pause menu's and the revive screen's tests share this: a headless game
// with a loaded profile, a HUD canvas to build the screens under, an advert
// service the test drives by hand, one registered unit, and an ear on the
// stage's events that notes what the world looked like when each arrived.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/UiKit.h"
#include "game/hud/HudHooks.h"
#include "game/profile/records/PlayerResourcesData.h"
#include "game/store/AdTestSupport.h"
#include "game/store/IronSrcAdController.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {

class StageEar : public Component {
public:
    struct Heard {
        std::string event;
        // At the moment it arrived.
        bool unitEnabled = false;
        float timeScale = -1.f;
        float fixedStep = -1.f;
    };

    void Listen(Ref<BaseUnit> watched) {
        unit = watched;
        EventDispatcher& bus = EventDispatcher::Instance();
        bus.RegisterListener<bool>(EventID::GameEnd, this, [this](Component*, const bool& isWin) {
            Note(isWin ? "GameEnd(true)" : "GameEnd(false)");
        });
        for (auto [id, name] :
             {std::pair{EventID::ReviveByGem, "ReviveByGem"}, std::pair{EventID::ReviveByAds, "ReviveByAds"},
              std::pair{EventID::QuitSurvivalSession, "QuitSurvivalSession"}})
            bus.RegisterListener(id, this, [this, name](Component*, const EventParam&) { Note(name); });
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.event);
        return names;
    }

    std::vector<Heard> heard;
    Ref<BaseUnit> unit;

private:
    void Note(const char* event) {
        BaseUnit* u = unit.Get();
        heard.push_back({event, u && u->enabled(), Time::timeScale(), Time::fixedDeltaTime()});
    }
};

class ScreensTest : public GameTest {
protected:
    void SetUp() override {
        OpenProfile();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {"1.3", Difficulty::Hard};
        GameData::playerResources = std::make_shared<_PlayerResourcesData>();
        hud = UiKit::CreateCanvas("Hud", nullptr, UiLayer::Hud);

        GameObject* enemy = GameObject::Create("Enemy");
        unit = enemy->AddComponent<BaseUnit>();
        UnitRegistry::Instance().AddUnit(enemy, unit);
        ear = GameObject::Create("Ear")->AddComponent<StageEar>();
        ear->Listen(unit);
    }
    void TearDown() override {
        HudHooks::Clear();
        Time::SetFixedDeltaTime(0.02f);
    }

    void SetGems(int gems) { GameData::playerResources->gem = gems; }
    int Gems() const { return GameData::playerResources->gem; }

    // The advert service the test drives; every advert is ready unless told.
    FakeAdBackend& UseFakeAds() {
        auto fake = std::make_unique<FakeAdBackend>();
        FakeAdBackend& held = *fake;
        held.interstitialReady = true;
        held.rewardedReady = true;
        IronSrcAdController::Instance().SetBackend(std::move(fake));
        Frames(1);  // starts
        return held;
    }

    // The stage as the soldier's death leaves it: slowed, units off.
    void HoldLikeADeath() {
        UnitRegistry::Instance().SetActiveAllUnits(false);
        Time::SetTimeScale(0.2f);
        Time::SetFixedDeltaTime(0.004f);
    }

    Canvas* hud = nullptr;
    BaseUnit* unit = nullptr;
    StageEar* ear = nullptr;
};

}  // namespace zivad::test
