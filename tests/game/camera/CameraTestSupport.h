#pragma once
// A headless stage camera rig with a soldier stand-in and ground to test the
// side checks against.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/enemies/EnemyHelicopter.h"
#include "game/stage/camera/CameraFollow.h"
#include "game/stage/camera/SlowMotion.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {

class StandInPlayer : public BaseUnit {};

class CameraTest : public GameTest {
protected:
    static constexpr float FRAME = 1.f / 60.f;
    // 16:9 at this half height is 7 units to either side.
    static constexpr float SIZE_FOR_HALF_WIDTH_7 = 7.f * 9.f / 16.f;

    void SetUp() override {
        StaticValue::RegisterLayers();
        follow = CreateStageCamera(CameraFollow::CAMPAIGN_SIZE);
        ASSERT_NE(follow, nullptr);
        slowMotion = follow->GetSlowMotion();
        ASSERT_NE(slowMotion, nullptr);
        GameObject* listener = GameObject::Create("event log");
        auto* owner = listener->AddComponent<StandInPlayer>();
        EventDispatcher::Instance().RegisterListener<int>(
            EventID::ClearZone, owner,
            [this](Component*, const int& zoneId) { clearedZones.push_back(zoneId); });
    }
    void TearDown() override {
        // A failed check must not leave the clock slowed for the next one.
        Time::SetTimeScale(1.f);
        Time::SetFixedDeltaTime(SlowMotion::NORMAL_FIXED_STEP);
        StageCamera::SetDriver(nullptr);
        HelicopterRoute::Set(nullptr);
    }

    Vec2 CameraAt() const { return follow->transform().position(); }

    GameObject* Dot(Vec2 at) {
        GameObject* o = GameObject::Create("target");
        o->transform().SetPosition(at);
        return o;
    }

    StandInPlayer* Player(Vec2 at) {
        GameObject* o = Dot(at);
        auto* player = o->AddComponent<StandInPlayer>();
        UnitRegistry::Instance().SetPlayer(player);
        return player;
    }

    // A solid box on a layer, centred at `center`.
    GameObject* Block(const char* layer, Vec2 center, Vec2 size) {
        GameObject* o = GameObject::Create(layer);
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }

    CameraFollow* follow = nullptr;
    SlowMotion* slowMotion = nullptr;
    std::vector<int> clearedZones;
};

}  // namespace zivad::test
