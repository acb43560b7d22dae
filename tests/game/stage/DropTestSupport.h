#pragma once
// A flat stage for pick-ups: a floor, the stage's registry and pools, the
// drop templates and controller, a soldier standing on the floor (a solid
// body tagged "Player" with a wide trigger sensor, like his aim sensor), and
// a log of every GetItemDrop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/stage/drops/DropTemplates.h"
#include "game/stage/drops/ItemDropCoin.h"
#include "game/stage/drops/ItemDropController.h"
#include "game/stage/drops/ItemDropGun.h"
#include "game/stage/drops/ItemDropHealth.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"

namespace zivad::test {

class DropSoldier : public BaseUnit {
public:
    void LoadScriptableObject() override {
        auto asset = std::make_shared<SO_BaseUnitStats>();
        asset->hp = 100.f;
        asset->damage = 1.f;
        asset->moveSpeed = 1.f;
        asset->attackTimePerSecond = 1.f;
        baseStats = asset;
    }
};

// Hears GetItemDrop: the records and where the sender was at that moment.
class PickLog : public Component {
public:
    void Awake() override {
        RegisterListener<ItemDropData>(this, EventID::GetItemDrop,
                                       [this](Component* sender, const ItemDropData& d) {
                                           records.push_back(d);
                                           where.push_back(sender ? sender->transform().position() : Vec2{});
                                       });
    }
    std::vector<ItemDropData> records;
    std::vector<Vec2> where;
};

class DropTest : public GameTest {
protected:
    // The floor's top; the soldier and the drops stand on it.
    static constexpr float FLOOR_TOP = 0.f;
    static constexpr float SOLDIER_HEIGHT = 1.6f;
    static constexpr float SENSOR_RADIUS = 3.f;

    void SetUp() override {
        StaticValue::RegisterLayers();
        GameData::mode = GameMode::Campaign;
        GameData::currentStage.difficulty = Difficulty::Normal;
        GameData::isAutoCollectCoin = false;
        Random::Game().Seed(7);
        UnitRegistry::Instance();
        PoolingController::Instance().InitPool();
        RegisterDropTemplates();
        controller = &ItemDropController::Instance();
        log = GameObject::Create("PickLog")->AddComponent<PickLog>();

        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(StaticValue::LAYER_GROUND);
        floor->transform().SetPosition({0.f, FLOOR_TOP - 0.5f});
        floor->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        floor->AddComponent<BoxCollider2D>()->SetSize({200.f, 1.f});
    }
    void TearDown() override {
        Prefabs::Clear();
        Random::Game().Seed(1);
    }

    // A soldier standing at x, his body centre at mid height.
    DropSoldier* Soldier(float x) {
        GameObject* root = GameObject::Create("Zivad");
        root->SetTag(StaticValue::TAG_PLAYER);
        root->transform().SetPosition({x, FLOOR_TOP});
        auto* body = root->AddComponent<Rigidbody2D>();
        body->SetFreezeRotation(true);
        auto* box = root->AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, SOLDIER_HEIGHT - 0.12f});
        box->SetOffset({0.f, 0.12f + (SOLDIER_HEIGHT - 0.12f) / 2.f});
        // His boots: a second solid collider, so one touch can be two contacts.
        auto* feet = root->AddComponent<BoxCollider2D>();
        feet->SetSize({0.3f, 0.12f});
        feet->SetOffset({0.f, 0.06f});
        GameObject* center = GameObject::Create("BodyCenter", &root->transform());
        center->transform().SetLocalPosition({0.f, SOLDIER_HEIGHT / 2.f});
        GameObject* sensor = GameObject::Create("AimSensor", &root->transform());
        sensor->transform().SetLocalPosition({0.f, SOLDIER_HEIGHT / 2.f});
        auto* circle = sensor->AddComponent<CircleCollider2D>();
        circle->SetRadius(SENSOR_RADIUS);
        circle->SetTrigger(true);
        auto* unit = root->AddComponent<DropSoldier>();
        unit->bodyCenterPoint = &center->transform();
        unit->Active(StaticValue::ZIVAD_ID_RUVE, 1, {x, FLOOR_TOP});
        UnitRegistry::Instance().AddUnit(root, unit);
        UnitRegistry::Instance().SetPlayer(unit);
        return unit;
    }

    // Every drop of a kind that is out on the stage.
    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        engine.world().FindObjectsOfType(out);
        return out;
    }
    template <typename T>
    size_t Stored() {
        return PoolingController::Instance().Pool<T>().Count();
    }

    ItemDropController* controller = nullptr;
    PickLog* log = nullptr;
};

}  // namespace zivad::test
