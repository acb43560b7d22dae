/*
 * Registers the templates of six special enemy kinds, each made by its own build function.
 * BuildCommon does the shared part and returns an enemy even if the skeleton fails, which is why
 * the build functions use its result without a null check. Those that need points on the skeleton
 * pass in an EnemyBody, which keeps its defaults on failure. Registration wraps each function so
 * that the finished root ends up switched off.
 */
#include "game/enemies/EnemySpecialsTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/enemies/EnemyBazooka.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyTemplateKit.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyMarine.h"
#include "game/enemies/EnemyMonkey.h"
#include "game/enemies/EnemyParachutist.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySpider.h"
#include "game/enemies/weapons/Fire.h"

namespace zivad {
namespace {

// Shared by all six kinds; only the near radius varies, through Frame.
constexpr float FAR_SENSOR_RADIUS = 6.f;
constexpr const char* SOUND_DIE = "sfx_enemy_die";

// The measures that vary by kind, given in this order in braces. A kind that lists just the first
// two, such as the bazooka, gets the default forces (1, 0) and (0, 6).
struct Frame {
    float nearRadius;
    Vec2 bodySize;  // the hit box, standing on the root
    Vec2 moveForce{1.f, 0.f};
    Vec2 jumpForce{0.f, 6.f};
};

GameObject* Child(GameObject& parent, const char* name) {
    return GameObject::Create(name, &parent.transform());
}

// What every kind here shares: the body, the physics body and its two
// colliders, the tag, the sensors, the health bar and the death sound. An
// unreadable skeleton leaves an enemy that still fights and dies, unseen.
template <typename T>
T* BuildCommon(GameObject& root, EnemyKind kind, const char* templateName, const Frame& frame,
               EnemyBody* bodyOut = nullptr) {
    root.SetTag(StaticValue::TAG_ENEMY);
    root.AddComponent<AudioSource>();
    auto* body = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    auto* enemy = root.AddComponent<T>();
    enemy->prefabName = templateName;
    enemy->moveForce = frame.moveForce;
    enemy->jumpForce = frame.jumpForce;
    enemy->layerMaskCheckObstacle = StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
    enemy->layerMaskCheckJump = StaticValue::LAYER_OBSTACLE.Mask();
    enemy->soundDie = {SOUND_DIE};

    GameObject* foot = Child(root, "Foot");
    foot->SetLayer(StaticValue::LAYER_FOOT_ENEMY);
    auto* feet = foot->AddComponent<BoxCollider2D>();
    // The feet are a fifth narrower than the hit box: 0.4 for a width of 0.5, 0.72 for the
    // monkey's 0.9. The offset of 0.1 puts the bottom of the box at the root.
    feet->SetSize({frame.bodySize.x * 0.8f, 0.2f});
    feet->SetOffset({0.f, 0.1f});
    enemy->footCollider = feet;
    GameObject* hit = Child(root, "Body");
    hit->SetLayer(StaticValue::LAYER_BODY_ENEMY);
    auto* box = hit->AddComponent<BoxCollider2D>();
    box->SetSize(frame.bodySize);
    // Shifted up by half its height, so a box 1.5 high spans 0 to 1.5 above the root.
    box->SetOffset({0.f, frame.bodySize.y / 2.f});
    box->SetTrigger(true);
    enemy->bodyCollider = box;

    enemykit::AddSensors(root, *enemy, FAR_SENSOR_RADIUS, frame.nearRadius);
    enemy->effectStun = Child(root, "Stun Stars");
    enemy->effectStun->SetActive(false);

    // Comes after the colliders, because the fallback below needs the hit box's transform.
    auto made = BuildEnemyBody(root, kind);
    Transform* barAnchor = &root.transform();
    if (made) {
        enemykit::AttachBody(*enemy, *made);
        if (made->healthBarPoint) barAnchor = made->healthBarPoint;
        // Copied out only on success; otherwise the caller's EnemyBody stays as it was
        // constructed.
        if (bodyOut) *bodyOut = *made;
    } else {
        // With no skeleton to supply these points, the hit box's object stands in, so code that
        // aims at or from the enemy still has a transform.
        enemy->bodyCenterPoint = &hit->transform();
        enemy->aimPoint = &hit->transform();
        // No skeleton means no death animation to pick from.
        enemy->dieAnimationNames.clear();
    }
    // Runs on both paths, so the names are set even on an enemy without a skeleton.
    enemykit::SetBodyNames(*enemy);

    enemykit::AddHealthBar(*enemy, *barAnchor, {0.8f, 0.08f});
    return enemy;
}

// The names a kind needs to aim and fire a gun held on its bone. The gun template itself is set by
// the caller.
template <typename T>
void SetShooter(T& enemy) {
    enemy.gunBone = EnemySoldierNames::GUN_BONE;
    enemy.aim = EnemyBodyNames::AIM;
    enemy.shoot = EnemyBodyNames::SHOOT;
    enemy.eventShoot = EnemyBodyNames::EVENT_SHOOT;
}

void BuildFire(GameObject& root) {
    EnemyBody made;
    auto* enemy =
        BuildCommon<EnemyFire>(root, EnemyKind::Fire, "Enemy/enemy_fire", {2.5f, {0.5f, 1.5f}}, &made);
    enemy->shoot = EnemyBodyNames::SHOOT;
    enemy->soundAttack = "sfx_gun_flame";
    // Without a fire point on the skeleton, the flame hangs on the root.
    Transform* nozzle = made.firePoint ? made.firePoint : &root.transform();
    // The flame is a child made while the template is built, so "Fire" has to be registered by
    // then. If it cannot be made, the enemy is left without one.
    if (GameObject* flame = Prefabs::Instantiate("Fire", nozzle)) {
        enemy->fire = flame->GetComponent<Fire>();
        // Links back to the enemy, so the two refer to each other; the test covers a "Fire"
        // template that lacks the component.
        if (Fire* f = enemy->fire.Get()) f->owner = enemy;
    }
}

void BuildParachutist(GameObject& root) {
    EnemyBody made;
    auto* enemy = BuildCommon<EnemyParachutist>(root, EnemyKind::Parachutist, "Enemy/enemy_parachutist",
                                                {2.f, {0.5f, 1.5f}}, &made);
    enemy->straightAimPoint = made.straightAimPoint;
    SetShooter(*enemy);
    enemy->parachute = EnemyParachutistNames::PARACHUTE;
    enemy->soundAttack = "sfx_gun_rifle";
    enemy->gunPrefabs = {"GunEnemyRifle"};
    if (made.groundUnderCheckPoint) {
        enemy->groundUnderCheckPoint = made.groundUnderCheckPoint;
    } else {
        GameObject* below = Child(root, "Ground Under Check");
        // Slightly below the root, where the foot box ends, so the point lies under the soles and
        // not inside the feet.
        below->transform().SetLocalPosition({0.f, -0.15f});
        enemy->groundUnderCheckPoint = &below->transform();
    }
}

void BuildMonkey(GameObject& root) {
    EnemyBody made;
    auto* enemy = BuildCommon<EnemyMonkey>(root, EnemyKind::Monkey, "Enemy/enemy_monkey",
                                           {1.2f, {0.9f, 1.4f}, {2.f, 0.f}, {0.f, 7.f}}, &made);
    enemy->idleNormal = EnemyMonkeyNames::IDLE_NORMAL;
    enemy->idleRoar = EnemyMonkeyNames::IDLE_ROAR;
    enemy->punch = EnemyMonkeyNames::PUNCH;
    enemy->smash = EnemyMonkeyNames::SMASH;
    enemy->eventPunch = EnemyMonkeyNames::EVENT_PUNCH;
    enemy->eventSmash = EnemyMonkeyNames::EVENT_SMASH;
    enemy->soundAttack = "sfx_melee_hit";
    // The arm rides on the fist.
    GameObject* arm = made.armPoint ? GameObject::Create("Arm", made.armPoint) : Child(root, "Arm");
    // Only the arm on the root needs placing: 0.7 ahead and 0.7 up, half the height of the 1.4 hit
    // box. With a radius of 0.45 it reaches from 0.25 to 1.15 in front of the root.
    if (!made.armPoint) arm->transform().SetLocalPosition({0.7f, 0.7f});
    auto* reach = arm->AddComponent<CircleCollider2D>();
    reach->SetRadius(0.45f);
    reach->SetTrigger(true);
    // Starts disabled, since an arm that was live from the beginning would touch units with no
    // blow thrown.
    reach->SetEnabled(false);
    // The collider sits on a child object, so this component needs a link back to the monkey.
    arm->AddComponent<EnemyMonkeyColliderArm>()->monkey = enemy;
    enemy->colliderArm = reach;
    enemy->healthBarLeft = made.healthBarLeft;
    enemy->healthBarRight = made.healthBarRight;
}

void BuildBazooka(GameObject& root) {
    auto* enemy =
        BuildCommon<EnemyBazooka>(root, EnemyKind::Bazooka, "Enemy/enemy_bazooka", {2.f, {0.5f, 1.5f}});
    // No EnemyBody is requested above, as nothing here depends on points of the skeleton.
    SetShooter(*enemy);
    enemy->soundAttack = "sfx_gun_rocket_launch";
    enemy->gunPrefabs = {"GunEnemyBazooka"};
}

void BuildSpider(GameObject& root) {
    auto* enemy = BuildCommon<EnemySpider>(root, EnemyKind::Spider, "Enemy/enemy_spider",
                                           {3.5f, {1.f, 0.8f}, {1.5f, 0.f}, {0.f, 5.f}});
    // SetShooter is not used: the spider has no gun or aim animation and shoots the bullet prefab
    // named below.
    enemy->shoot = EnemyBodyNames::SHOOT;
    enemy->eventShoot = EnemyBodyNames::EVENT_SHOOT;
    enemy->bulletPrefab = "BulletSpider";
}

void BuildMarine(GameObject& root) {
    auto* enemy =
        BuildCommon<EnemyMarine>(root, EnemyKind::Marine, "Enemy/enemy_marine", {1.3f, {0.5f, 1.5f}});
    enemy->jumpForward = EnemyMarineNames::JUMP_FORWARD;
    // Melee names only, with no gun prefab or gun bone: this kind fights at close range, hence the
    // small near radius of 1.3.
    enemy->meleeAttack = EnemyBodyNames::MELEE_ATTACK;
    enemy->eventMeleeAttack = EnemyBodyNames::EVENT_MELEE_ATTACK;
    enemy->soundAttack = "sfx_melee_hit";
    enemy->isInvisibleWhenActive = true;
}

}  // namespace

void RegisterEnemySpecialsTemplates() {
    // Adds the switching off to a build function, so no build function has to do it itself.
    const auto off = [](void (*build)(GameObject&)) {
        // The pointer is captured by value because the returned lambda outlives this call and its
        // parameter.
        return [build](GameObject& root) {
            build(root);
            root.SetActive(false);
        };
    };
    Prefabs::Register("Enemy/enemy_fire", off(BuildFire));
    Prefabs::Register("Enemy/enemy_parachutist", off(BuildParachutist));
    Prefabs::Register("Enemy/enemy_monkey", off(BuildMonkey));
    Prefabs::Register("Enemy/enemy_bazooka", off(BuildBazooka));
    Prefabs::Register("Enemy/enemy_spider", off(BuildSpider));
    Prefabs::Register("Enemy/enemy_marine", off(BuildMarine));
}

}  // namespace zivad
