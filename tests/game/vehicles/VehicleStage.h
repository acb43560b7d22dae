/*
 * Builds the scene that vehicle tests share and records the events they check. SetUp loads the
 * profile and tables, registers the templates, fills the pools and only then instantiates the
 * soldier, who depends on them. Tests then spawn vehicles and obstacles through the helpers,
 * advance frames, and read the recorder, which listens through the game's own event system.
 * TearDown undoes the global state that would otherwise reach the next test: the scripted input
 * axis, the HUD pointer and the prefab registry.
 */
#pragma once
// A stage strip for the vehicles: ground on the left for the soldier to
// stand on, open water to the right, a camera, the soldier and the pools, and
// a recorder of what the boat and the jet post.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameData.h"
#include "game/core/IngameHud.h"
#include "game/core/PoolingController.h"
#include "game/core/SoundManager.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/soldier/ZivadTemplate.h"
#include "game/soldier/Zivad_0.h"
#include "game/units/UnitRegistry.h"
#include "game/vehicles/RubberBoat.h"
#include "game/vehicles/TransportJet.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/projectiles/ProjectileTemplates.h"

namespace zivad::test {

// Hears the stage events the vehicles post.
class EventRecorder : public Component {
public:
    void Start() override {
        // The callback captures id by value, because it runs long after this loop's variable is
        // gone.
        for (EventID id : {EventID::BoatTriggerWater, EventID::BoatTriggerObstacle, EventID::BoatStop,
                           EventID::TransportJetDone})
            RegisterListener(this, id, [this, id](Component*, const EventParam& p) {
                posted.push_back(id);
                // An event without a Vec2 payload is still counted but leaves lastPosition as it
                // was, so the position may belong to an earlier event than the last one in posted.
                if (const Vec2* at = p.As<Vec2>()) lastPosition = *at;
            });
    }
    int Count(EventID id) const {
        int n = 0;
        for (EventID e : posted) n += e == id;
        return n;
    }
    std::vector<EventID> posted;
    // Keeps this starting value until an event brings a position.
    Vec2 lastPosition{-999.f, -999.f};
};

class VehicleStage : public GameTest {
protected:
    static constexpr float RIDER_HP = 1000.f;

    // A failed ASSERT here ends SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown, so TearDown must cope with a half-built stage.
    void SetUp() override {
        StaticValue::RegisterLayers();
        OpenProfile();
        ASSERT_TRUE(LoadStaticTables());
        ASSERT_TRUE(PlayerRecordsLoader::LoadAll());
        IngameHud::Set(&hud);
        RegisterProjectileTemplates();
        RegisterWeaponTemplates();
        RegisterZivadTemplates();
        RegisterVehicleTemplates();
        PoolingController::Instance().InitPool();
        UnitRegistry::Instance();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->SetOrthographicSize(4.f);
        recorder = GameObject::Create("Recorder")->AddComponent<EventRecorder>();
        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(StaticValue::LAYER_GROUND);
        // Centred at x -10 and 12 wide, the ground spans x from -16 to -4. Its centre is half its
        // height below zero, which puts its top at y 0, just under the soldier's spawn height of
        // 0.05.
        ground->transform().SetPosition({-10.f, -0.5f});
        ground->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        ground->AddComponent<BoxCollider2D>()->SetSize({12.f, 1.f});
        const std::string soldier = GameResourcesUtils::GetZivadPrefab(StaticValue::ZIVAD_ID_RUVE);
        GameObject* made = Prefabs::Instantiate(soldier, Vec2{-8.f, 0.05f});
        ASSERT_NE(made, nullptr);
        zivad = made->GetComponent<Zivad_0>();
        ASSERT_NE(zivad, nullptr);
        zivad->Active(StaticValue::ZIVAD_ID_RUVE, 1, {-8.f, 0.05f});
        Frames(10);
        // Set after Active and the settling frames, with maximum and current health raised
        // together so that the two stay equal.
        zivad->stats.maxHp = zivad->stats.hp = RIDER_HP;
    }
    void TearDown() override {
        Input::SetScriptedAxis("Horizontal", 0.f);
        // The global HUD pointer refers to a member of this fixture, so it has to be cleared
        // before the fixture is destroyed.
        IngameHud::Set(nullptr);
        Prefabs::Clear();
    }

    RubberBoat* MakeBoat(Vec2 at = {0.f, 0.f}) {
        GameObject* made = Prefabs::Instantiate(vehicles::RUBBER_BOAT_TEMPLATE, at);
        return made ? made->GetComponent<RubberBoat>() : nullptr;
    }
    // A boat with the soldier aboard, started.
    RubberBoat* BoardedBoat(Vec2 at = {0.f, 0.f}) {
        RubberBoat* boat = MakeBoat(at);
        if (!boat) return nullptr;
        // The soldier boards before the two frames run, so the boat's first updates already have a
        // rider.
        boat->GetIn(zivad);
        Frames(2);
        return boat;
    }
    // Something the boat can run into: a solid box, tagged, on a layer.
    GameObject* Thing(const char* tag, Vec2 at, int layer = StaticValue::LAYER_DEFAULT,
                      Vec2 size = {0.6f, 0.6f}, bool isTrigger = false) {
        // The tag also serves as the object's name. The body is static, so the thing stays where
        // it was put when the boat hits it.
        GameObject* thing = GameObject::Create(tag);
        thing->SetTag(tag);
        thing->SetLayer(layer);
        thing->transform().SetPosition(at);
        thing->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        auto* box = thing->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(isTrigger);
        return thing;
    }
    // Reads the rigid body's horizontal velocity; the sign gives the direction, negative being
    // left.
    float BoatVelocityX(RubberBoat* boat) { return boat->Rigid()->velocity().x; }

    IngameHud hud;
    Camera* camera = nullptr;
    EventRecorder* recorder = nullptr;
    Zivad_0* zivad = nullptr;
};

}  // namespace zivad::test
