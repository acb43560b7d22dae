#pragma once
// The projectile scene with the enemies' weapon templates, an enemy shooter
// with a bullet speed, and a soldier with a body that records the modifiers
// it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/weapons/EnemyWeaponTemplates.h"
#include "game/weapons/ProjectileTestSupport.h"

namespace zivad::test {

// The soldier as the enemies' weapons see it: its modifiers are kept.
class SlowableSoldier : public Dummy {
public:
    void AddModifier(const ModifierData& modifier) override { modifiers.push_back(modifier); }
    void RemoveModifier(const ModifierData& modifier) override {
        auto found = std::find(modifiers.begin(), modifiers.end(), modifier);
        if (found != modifiers.end()) modifiers.erase(found);
    }
    void ReloadStats() override { ++reloads; }
    std::vector<ModifierData> modifiers;
    int reloads = 0;
};

class EnemyWeaponTest : public ProjectileTest {
protected:
    static constexpr float BULLET_SPEED = 8.f;

    void SetUp() override {
        ProjectileTest::SetUp();
        RegisterEnemyWeaponTemplates();
        ear = GameObject::Create("ear");
        EventDispatcher::Instance().RegisterListener(EventID::EnemyShootHitPlayer, ear->AddComponent<Ear>(),
                                                     [this](Component*, const EventParam&) { ++hitEvents; });
    }

    // An enemy whose asset gives its shots a speed (and the flame its numbers).
    template <typename Asset = SO_BaseUnitStats>
    Dummy* Shooter(Vec2 at, std::shared_ptr<Asset> asset = nullptr) {
        Dummy* unit = Enemy(at);
        if (!asset) asset = std::make_shared<Asset>();
        asset->damage = 1.f;
        asset->bulletSpeed = BULLET_SPEED;
        asset->hp = 1000.f;
        unit->baseStats = asset;
        return unit;
    }

    // The player's soldier with a body of its own, so contacts reach it.
    SlowableSoldier* Player(Vec2 at) {
        GameObject* object = GameObject::Create("soldier");
        object->SetTag(StaticValue::TAG_PLAYER);
        object->transform().SetPosition(at);
        auto* body = object->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        body->SetGravityScale(0.f);
        object->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        auto* unit = object->AddComponent<SlowableSoldier>();
        unit->Active(StaticValue::ZIVAD_ID_RUVE, 1, at);
        unit->log = &hits;
        UnitRegistry::Instance().AddUnit(object, unit);
        return unit;
    }

    // Frames until the condition holds (at most two seconds' worth).
    template <typename F>
    void RunUntil(F&& done) {
        for (int i = 0; i < 120 && !done(); ++i) Frames(1);
    }

    class Ear : public Component {};
    GameObject* ear = nullptr;
    int hitEvents = 0;
};

}  // namespace zivad::test
