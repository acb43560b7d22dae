/*
 * Builds the playable soldier's object in code and registers the builder under his prefab name.
 * BuildZivad0 puts the physics body, two colliders and the audio source on the root, then adds the
 * skeleton, two trigger sensors and finally the Zivad_0 component, whose references it fills from
 * the parts just made. Mark and Sensor create the child objects it needs. RegisterZivadTemplates
 * hands the builder to Prefabs and does not run it itself.
 */
#include "game/soldier/ZivadTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/GameResourcesUtils.h"
#include "game/soldier/Zivad_0.h"
#include "game/units/AutoAimSensor.h"
#include "game/units/ColliderDetectNearbyEnemies.h"
#include "game/units/soldier/SoldierBody.h"

namespace zivad {
namespace {

using S = StaticValue;
using Names = SoldierBodyNames;

// Enemies this far away are aimed at by themselves.
constexpr float AUTO_AIM_RADIUS = 7.f;
// Enemies this close get the melee weapon.
constexpr float MELEE_RADIUS = 0.9f;

// Makes a coloured round sprite as a child of the soldier, so it moves with him. It starts
// inactive: the holder of the reference must switch it on, as Zivad_0 does with effectRage and
// effectImmortal.
GameObject* Mark(Transform& parent, const char* name, Color color, Vec2 size, Vec2 at) {
    GameObject* mark = GameObject::Create(name, &parent);
    mark->transform().SetLocalPosition(at);
    auto* sprite = mark->AddComponent<SpriteRenderer>();
    sprite->shape = SpriteShape::Circle;
    sprite->size = size;
    sprite->color = color;
    sprite->SetSortingOrder(30);
    mark->SetActive(false);
    return mark;
}

// Makes a child with a circle around the body centre. Being a trigger, it detects overlaps without
// pushing anything; the caller adds the component that makes use of them.
GameObject* Sensor(Transform& parent, const char* name, float radius) {
    GameObject* sensor = GameObject::Create(name, &parent);
    sensor->SetLayer(S::LAYER_SENSOR);
    sensor->transform().SetLocalPosition(SoldierBodyLayout::BODY_CENTER);
    auto* circle = sensor->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetTrigger(true);
    return sensor;
}

void BuildZivad0(GameObject& root) {
    root.SetTag(S::TAG_PLAYER);
    auto* body = root.AddComponent<Rigidbody2D>();
    // Frozen rotation keeps a knock or a slope from tipping him over, so both boxes stay upright.
    body->SetFreezeRotation(true);
    body->SetMass(1.f);
    body->SetGravityScale(2.f);
    body->SetLinearDamping(0.f);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, Zivad::STAND_HEIGHT});
    box->SetOffset({0.f, Zivad::STAND_OFFSET_Y});
    box->SetFriction(0.f);
    // The boots: the body box stops above the feet, which would sink without it.
    auto* feet = root.AddComponent<BoxCollider2D>();
    // With its centre at 0.06 and a height of 0.12, this box reaches from 0 to 0.12, so its lower
    // edge lies exactly at the root's origin.
    feet->SetSize({0.3f, 0.12f});
    feet->SetOffset({0.f, 0.06f});
    feet->SetFriction(0.f);
    root.AddComponent<AudioSource>();

    auto built = BuildSoldierBody(root);
    // On failure the root keeps its physics parts but gets no sensors, marks or Zivad_0. The
    // return must stay ahead of the first use of parts.
    if (!built) {
        DebugCustom::LogError("the soldier could not be built: " + built.error());
        return;
    }
    const SoldierBody& parts = *built;
    Sensor(root.transform(), "AutoAimSensor", AUTO_AIM_RADIUS)->AddComponent<AutoAimSensor>();
    Sensor(root.transform(), "NearbyEnemies", MELEE_RADIUS)->AddComponent<ColliderDetectNearbyEnemies>();

    auto* zivad = root.AddComponent<Zivad_0>();
    zivad->colliderBody = box;
    zivad->skeletonAnimation = parts.skeleton;
    zivad->groupTransformFlip = parts.groupTransformFlip;
    zivad->groupWeapon = parts.groupWeapon;
    zivad->spawnCrossBulletPoint = parts.spawnCrossBulletPoint;
    zivad->throwGrenadePoint = parts.throwGrenadePoint;
    zivad->groundCheck = parts.groundCheck;
    zivad->straightAimPoint = parts.straightAimPoint;
    zivad->crossAimPoint = parts.crossAimPoint;
    zivad->upAimPoint = parts.upAimPoint;
    zivad->downAimPoint = parts.downAimPoint;
    zivad->crouchAimPoint = parts.crouchAimPoint;
    zivad->bodyCenterPoint = parts.bodyCenterPoint;
    zivad->aimPoint = parts.aimPoint;
    zivad->showDamagePoint = parts.showDamagePoint;
    zivad->aimBone = Names::AIM_BONE;
    zivad->equipGunBoneName = Names::GUN_BONE;
    zivad->equipMeleeWeaponBoneName = Names::MELEE_BONE;
    zivad->effectWindBoneName = Names::WIND_BONE;
    zivad->eventFootstep = Names::EVENT_FOOTSTEP;
    zivad->eventMeleeAttack = Names::EVENT_MELEE_ATTACK;
    zivad->eventThrowGrenade = Names::EVENT_THROW_GRENADE;
    zivad->dieAnimationNames.assign(Names::DIE.begin(), Names::DIE.end());
    zivad->rage = Names::RAGE;
    zivad->skinDefault = Names::SKIN_DEFAULT;
    zivad->skinRage = Names::SKIN_RAGE;
    // Every drop plays its own pick-up sound; a second one from him would double it.
    zivad->soundGetItemDrop.clear();
    // The two layer masks are joined with a bitwise or, so a check made with the result meets both
    // ground and obstacles.
    zivad->layerMaskCheckObstacle = S::LAYER_GROUND.Mask() | S::LAYER_OBSTACLE.Mask();
    zivad->effectStun = Mark(root.transform(), "EffectStun", Color(1.f, 0.95f, 0.3f, 0.8f), {0.5f, 0.2f}, {0.f, 1.75f});
    zivad->effectImmortal =
        Mark(root.transform(), "EffectImmortal", Color(0.4f, 0.8f, 1.f, 0.3f), {1.4f, 1.9f}, {0.f, 0.8f});
    zivad->effectRage = Mark(root.transform(), "EffectRage", Color(1.f, 0.25f, 0.1f, 0.35f), {1.5f, 2.f}, {0.f, 0.8f});
}

}  // namespace

void RegisterZivadTemplates() {
    SkillTreeZivad_0::RegisterPrefab();
    Prefabs::Register(GameResourcesUtils::GetZivadPrefab(S::ZIVAD_ID_RUVE), BuildZivad0);
}

}  // namespace zivad
