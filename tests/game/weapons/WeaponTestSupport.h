#pragma once
// The projectile scene plus what the soldier's weapons need: the weapon
// templates, the gun table, the player's gun records, a soldier that holds
// the guns, a screen that records the ammunition shown, and an ear on the
// events the weapons post.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProjectileTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/EventDispatcher.h"
#include "game/core/IngameHud.h"
#include "game/data/StaticGunData.h"
#include "game/profile/records/PlayerGunData.h"
#include "game/weapons/WeaponHolder.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/guns/BaseGun.h"

namespace zivad::test {

class RecordingHud : public IngameHud {
public:
    void UpdateGunTypeText(bool isUsingNormalGun, int specialAmmo) override {
        normalShown.push_back(isUsingNormalGun);
        ammoShown.push_back(specialAmmo);
    }
    std::vector<bool> normalShown;
    std::vector<int> ammoShown;
};

// The soldier as the guns see it: fixed records, counted.
class HoldingSoldier : public Dummy, public WeaponHolder {
public:
    BaseUnit* ShootingUnit() override { return this; }
    bool IsFireHeld() const override { return isFireHeld; }
    AttackData MakeGunAttackRecord() override {
        ++gunRecords;
        return AttackData(this, gunDamage, 0.f, false, WeaponType::SpecialGun);
    }
    AttackData MakePlainAttackRecord() override {
        ++plainRecords;
        return AttackData(this, plainDamage);
    }
    bool IsAimingUp() const override { return aimingUp; }
    bool IsAimingDownAirborne() const override { return aimingDownInAir; }
    bool IsHolderFacingRight() const override { return facingRight; }

    bool isFireHeld = false;
    float gunDamage = 3.f;
    float plainDamage = 10.f;
    bool aimingUp = false;
    bool aimingDownInAir = false;
    bool facingRight = true;
    int gunRecords = 0;
    int plainRecords = 0;
};

// Hears the events the weapons post.
class Ear : public Component {};

class WeaponTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        RegisterWeaponTemplates();
        auto table = _StaticGunData::Load();
        ASSERT_TRUE(table) << table.error();
        GameData::staticGunData = std::make_shared<_StaticGunData>(std::move(*table));
        GameData::playerGuns = std::make_shared<_PlayerGunData>();
        IngameHud::Set(&hud);
        ear = GameObject::Create("ear")->AddComponent<Ear>();
        EventDispatcher::Instance().RegisterListener(EventID::OutOfAmmo, ear,
                                                     [this](Component*, const EventParam&) { ++outOfAmmo; });
        soldier = MakeSoldier({-4.f, 0.f});
    }
    void TearDown() override {
        IngameHud::Set(nullptr);
        Random::Game().Seed(1);
        ProjectileTest::TearDown();
    }

    HoldingSoldier* MakeSoldier(Vec2 at) {
        GameObject* object = GameObject::Create("soldier");
        object->SetTag(StaticValue::TAG_PLAYER);
        object->transform().SetPosition(at);
        object->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        auto* unit = object->AddComponent<HoldingSoldier>();
        unit->Active(StaticValue::ZIVAD_ID_RUVE, 1, at);
        UnitRegistry::Instance().AddUnit(object, unit);
        return unit;
    }

    // The player owns the gun with this many cartridges in the record.
    void Own(int gunId, int ammo) {
        GameData::playerGuns->Insert(gunId, PlayerGunData{gunId, 1, ammo, false});
    }

    // The gun's template made under the soldier and initialised at a level.
    template <typename T = BaseGun>
    T* MakeGun(int gunId, int level = 1) {
        GameObject* made =
            Prefabs::Instantiate(GameResourcesUtils::GetGunPrefab(gunId), &soldier->transform());
        EXPECT_NE(made, nullptr) << GameResourcesUtils::GetGunPrefab(gunId);
        if (!made) return nullptr;
        made->transform().SetLocalPosition({0.3f, 0.8f});
        T* gun = made->template GetComponent<T>();
        EXPECT_NE(gun, nullptr) << GameResourcesUtils::GetGunPrefab(gunId);
        if (gun) gun->Init(level);
        return gun;
    }

    // The projectiles of a class in flight now.
    template <typename T>
    std::vector<T*> InFlight() const {
        std::vector<T*> found;
        for (const auto& object : Engine::Current().world().objects()) {
            if (object->isPendingDestroy() || !object->activeInHierarchy()) continue;
            if (T* bullet = object->GetComponent<T>(); bullet && bullet->isFlying()) found.push_back(bullet);
        }
        return found;
    }

    void PressShoot(bool isPressed) {
        EventDispatcher::Instance().PostEvent(EventID::ClickButtonShoot, ear, isPressed);
    }

    RecordingHud hud;
    Ear* ear = nullptr;
    int outOfAmmo = 0;
    HoldingSoldier* soldier = nullptr;
};

}  // namespace zivad::test
