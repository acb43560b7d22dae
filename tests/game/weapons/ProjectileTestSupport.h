/*
 * Builds the scene that projectile tests share. SetUp prepares layers, pools, templates and a main
 * camera, and the helpers then add units, blocks, release points and guns to that world. Units are
 * Dummies, which write hits down instead of losing health, both in their own lists and in the
 * fixture's shared log, so a test can check what one unit took as well as the order across units.
 * Beams ask their questions of a FakeBeamGun, whose public fields set the answers and whose
 * counters show how often it was asked.
 */
#pragma once
// Small physics scenes for projectiles: a camera at the origin, the stage's
// registry and pools, the projectile templates, units that record the hits
// they take, and a gun for the beams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EffectController.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/projectiles/BeamGun.h"
#include "game/weapons/projectiles/ProjectileTemplates.h"

namespace zivad::test {

// Every hit of a scene, in the order they landed.
struct HitLog {
    struct Entry {
        const BaseUnit* unit;
        float damage;
        bool isCritical;
    };
    std::vector<Entry> entries;
};

// Neither TakeDamage override lowers health or sets isDead, so a Dummy stays a valid target
// however many hits a test lands on it.
class Dummy : public BaseUnit {
public:
    // The stats are built in memory, a fresh object for each unit, so the numbers here are the
    // whole setup and no stat file is read.
    void LoadScriptableObject() override {
        auto asset = std::make_shared<SO_BaseUnitStats>();
        asset->hp = 1000.f;
        asset->damage = 1.f;
        asset->moveSpeed = 1.f;
        asset->attackTimePerSecond = 1.f;
        baseStats = asset;
    }
    void TakeDamage(AttackData& hit) override {
        // Refused hits leave no trace in either list, so the size of taken is the number of
        // accepted hits, not of attempts.
        if (isDead || IsAttackerDead(hit)) return;
        taken.push_back(hit.damage);
        // The log is optional: a Dummy added without the fixture's helpers has none and keeps only
        // its own lists.
        if (log) log->entries.push_back({this, hit.damage, hit.isCritical});
    }
    void TakeDamage(float damage) override {
        if (!isDead) plain.push_back(damage);
    }
    std::vector<float> taken;
    // Damage that arrives as a bare number. It carries no attacker or critical flag, so it is kept
    // apart from taken and does not reach the shared log.
    std::vector<float> plain;
    HitLog* log = nullptr;
};

class FakeBeamGun : public Component, public BeamGun {
public:
    Component* GunComponent() override { return this; }
    BaseUnit* Shooter() const override { return shooter.Get(); }
    AttackData GetGunAttackData() override {
        // The pattern repeats by request count: with {false, true}, requests 0, 1, 2 give normal,
        // critical, normal. The empty check comes first because a modulo by a size of zero is
        // undefined. With the default damage a critical record carries 4 instead of 2.
        const bool critical = !crits.empty() && crits[gunRecords % crits.size()];
        ++gunRecords;
        return AttackData(shooter, critical ? gunDamage * 2.f : gunDamage, 0.f, critical,
                          WeaponType::SpecialGun);
    }
    AttackData GetPlainAttackData() override {
        ++plainRecords;
        return AttackData(shooter, plainDamage);
    }
    float TimeApplyDamage() const override { return tick; }
    int NumberEnemyChain() const override { return chain; }
    void ConsumeCartridge() override { ++cartridges; }
    bool IsAimingUp() const override { return aimingUp; }
    bool IsAimingDownInAir() const override { return aimingDownInAir; }
    bool IsFacingRight() const override { return facingRight; }

    Ref<BaseUnit> shooter;
    float gunDamage = 2.f;
    float plainDamage = 1.f;
    std::vector<bool> crits;
    float tick = 0.1f;
    int chain = 3;
    bool aimingUp = false;
    bool aimingDownInAir = false;
    bool facingRight = true;
    int gunRecords = 0;
    int plainRecords = 0;
    int cartridges = 0;
};

class ProjectileTest : public GameTest {
protected:
    // The camera's view: 16:9 around the origin, half height 5.
    static constexpr float HALF_HEIGHT = 5.f;
    // About 8.89, so x = -8 is still in view and x = -9 is not.
    static constexpr float HALF_WIDTH = 5.f * 16.f / 9.f;

    void SetUp() override {
        StaticValue::RegisterLayers();
        // Bullets pass through each other, as on a stage.
        Physics2D::IgnoreLayerCollision(StaticValue::LAYER_BULLET_ZIVAD, StaticValue::LAYER_BULLET_ZIVAD);
        Physics2D::IgnoreLayerCollision(StaticValue::LAYER_BULLET_ENEMY, StaticValue::LAYER_BULLET_ENEMY);
        GameData::mode = GameMode::Campaign;
        UnitRegistry::Instance();
        PoolingController::Instance().InitPool();
        RegisterProjectileTemplates();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(Camera::MAIN_TAG);
        eye->AddComponent<Camera>()->SetOrthographicSize(HALF_HEIGHT);
    }
    void TearDown() override {
        // Templates are global, so they are dropped here rather than carried into the next test.
        Prefabs::Clear();
        GameData::mode = GameMode::Campaign;
    }

    // Makes a unit that is ready to be hit: collider, stats through Active, then the log and the
    // registry entry. The log pointer refers to a member of the fixture, so it holds only while
    // the test runs.
    Dummy* Unit(const char* tag, Vec2 at, float radius = 0.4f, int layer = StaticValue::LAYER_BODY_ENEMY) {
        GameObject* object = GameObject::Create(std::string(tag) + " unit");
        object->SetTag(tag);
        object->SetLayer(layer);
        object->transform().SetPosition(at);
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        auto* unit = object->AddComponent<Dummy>();
        unit->Active(StaticValue::ID_ENEMY_RIFLE, 1, at);
        unit->log = &hits;
        UnitRegistry::Instance().AddUnit(object, unit);
        return unit;
    }
    Dummy* Enemy(Vec2 at, float radius = 0.4f) { return Unit(StaticValue::TAG_ENEMY, at, radius); }
    Dummy* Soldier(Vec2 at = {-6.f, 0.f}) {
        return Unit(StaticValue::TAG_PLAYER, at, 0.4f, StaticValue::LAYER_DEFAULT);
    }

    // A body part of its own unit (a boss's arm), hanging under an owner.
    Dummy* BodyPart(Dummy* owner, Vec2 offset) {
        // The offset is local to the owner: for an unturned, unscaled owner at (4, 0), an offset
        // of (0, 1) puts the part at (4, 1). The part gets its own registry entry, so its hits are
        // recorded as its own and not the owner's.
        GameObject* part = GameObject::Create("part", &owner->transform());
        part->SetTag(StaticValue::TAG_ENEMY_BODY_PART);
        part->SetLayer(StaticValue::LAYER_BODY_ENEMY);
        part->transform().SetLocalPosition(offset);
        part->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* unit = part->AddComponent<Dummy>();
        unit->Renew();
        unit->log = &hits;
        UnitRegistry::Instance().AddUnit(part, unit);
        return unit;
    }
    GameObject* Block(Vec2 at, Vec2 size, const char* tag = StaticValue::TAG_NONE,
                      int layer = StaticValue::LAYER_GROUND) {
        GameObject* block = GameObject::Create("block");
        block->SetTag(tag);
        block->SetLayer(layer);
        block->transform().SetPosition(at);
        block->AddComponent<BoxCollider2D>()->SetSize(size);
        return block;
    }
    // A release point: where a gun's muzzle would be, aimed by angle.
    Transform& Point(Vec2 at, float degrees = 0.f) {
        GameObject* point = GameObject::Create("point");
        point->transform().SetPosition(at);
        point->transform().SetRotation(degrees);
        return point->transform();
    }
    template <typename T>
    T* Take(const char* name) {
        // EXPECT is used because gtest's ASSERT macros work only in functions returning void. A
        // failed take is reported, yet null still reaches the caller.
        T* projectile = PoolingController::Instance().Take<T>(name);
        EXPECT_NE(projectile, nullptr) << name;
        return projectile;
    }
    FakeBeamGun* Gun(BaseUnit* shooter) {
        auto* gun = GameObject::Create("gun")->AddComponent<FakeBeamGun>();
        gun->shooter = shooter;
        return gun;
    }
    AttackData Shot(BaseUnit* attacker, float damage = 10.f) { return AttackData(attacker, damage); }

    // The effect is playing or its particles are still about.
    bool Playing(EffectObjectName effect) const {
        ParticleSystem* system = EffectController::Instance().GetEffect(effect);
        // An effect with no particle system counts as not playing.
        return system && system->isAlive();
    }
    bool Shaking() const { return Camera::Main() && Camera::Main()->shaking(); }

    HitLog hits;
};

}  // namespace zivad::test
