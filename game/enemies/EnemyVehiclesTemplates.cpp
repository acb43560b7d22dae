/*
 * Builds the bomber, the helicopter, both tanks, the homing missile and the smoke puff, and
 * registers a builder for each. A vehicle's builder calls BuildCommon for everything the four
 * share, then adds its own weapon names, sounds and release points. BuildCommon also hands back
 * the points of the drawn body; where the body has none, PointOr makes a substitute, so a vehicle
 * has a place to fire from in either case.
 */
#include "game/enemies/EnemyVehiclesTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StaticValue.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyTemplateKit.h"
#include "game/enemies/EnemyBomber.h"
#include "game/enemies/EnemyHelicopter.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/EnemyTankCannon.h"
#include "game/weapons/guns/BaseMuzzle.h"

namespace zivad {
namespace {

constexpr const char* SOUND_DIE = "sfx_explosion_small";
// Heavy enough that the wreck's push (10000) is a shove, not a launch.
constexpr float AIRCRAFT_MASS = 400.f;
constexpr float TANK_MASS = 8.f;
constexpr int MISSILE_ORDER = 900;

// What differs between vehicles in BuildCommon: the two sensor radii, the hit box and the way of
// moving. The flyers leave out moveForce and get (1, 0); the tanks pass (6, 0).
struct Frame {
    float farRadius;
    float nearRadius;
    Vec2 bodySize;
    // Walkers stand on the root; flyers have it at their middle.
    bool isFlying;
    Vec2 moveForce{1.f, 0.f};
};

GameObject* Child(GameObject& parent, const char* name) {
    return GameObject::Create(name, &parent.transform());
}

// The body, the physics body and its colliders, the tag, the sensors, the
// health bar and the death sound. An unreadable skeleton leaves a vehicle
// that still fights and dies, unseen.
template <typename T>
T* BuildCommon(GameObject& root, EnemyKind kind, const char* templateName, const Frame& frame,
               EnemyBody* bodyOut) {
    root.SetTag(StaticValue::TAG_ENEMY);
    root.AddComponent<AudioSource>();
    // A kinematic body is not pulled down by gravity, which keeps the aircraft up; tanks are
    // dynamic and rest on the ground.
    auto* body = root.AddComponent<Rigidbody2D>(frame.isFlying ? RigidbodyType2D::Kinematic
                                                               : RigidbodyType2D::Dynamic);
    // Without this a dynamic tank could tip over on slopes and edges.
    body->SetFreezeRotation(true);
    body->SetMass(frame.isFlying ? AIRCRAFT_MASS : TANK_MASS);
    auto* enemy = root.AddComponent<T>();
    // Must be the name this builder is registered under at the end of the file.
    enemy->prefabName = templateName;
    enemy->moveForce = frame.moveForce;
    // Ground and obstacles both block the way, but only obstacles count for the jump check.
    enemy->layerMaskCheckObstacle = StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
    enemy->layerMaskCheckJump = StaticValue::LAYER_OBSTACLE.Mask();
    enemy->soundDie = {SOUND_DIE};

    // The solid hull: tracks on the ground for a tank; for a flyer what
    // meets the ground once it falls as a wreck.
    const float baseY = frame.isFlying ? 0.f : frame.bodySize.y / 2.f;
    // Hull and hit box sit on separate child objects because a layer belongs to the whole object
    // and the two need different ones.
    GameObject* foot = Child(root, "Hull");
    foot->SetLayer(StaticValue::LAYER_FOOT_ENEMY);
    auto* hull = foot->AddComponent<BoxCollider2D>();
    if (frame.isFlying) {
        // For the helicopter's 2.4 by 1 body this is 1.92 by 0.6, centred on the root.
        hull->SetSize({frame.bodySize.x * 0.8f, frame.bodySize.y * 0.6f});
    } else {
        // For a tank's 2.6 by 1.2 body this is a strip 2.34 wide and 0.3 high. The offset of 0.15
        // is half its height, so its lower edge lies exactly on the root.
        hull->SetSize({frame.bodySize.x * 0.9f, 0.3f});
        hull->SetOffset({0.f, 0.15f});
    }
    enemy->footCollider = hull;
    GameObject* hit = Child(root, "Body");
    hit->SetLayer(StaticValue::LAYER_BODY_ENEMY);
    auto* box = hit->AddComponent<BoxCollider2D>();
    box->SetSize(frame.bodySize);
    // A tank's box is raised by half its height, 0.6, and so spans 0 to 1.2 above the root; a
    // flyer's stays centred.
    box->SetOffset({0.f, baseY});
    // A trigger reports hits without pushing anything; the solid contact is left to the hull.
    box->SetTrigger(true);
    enemy->bodyCollider = box;

    enemykit::AddSensors(root, *enemy, frame.farRadius, frame.nearRadius);
    enemy->effectStun = Child(root, "Stun Stars");
    enemy->effectStun->SetActive(false);

    // Empty when the body could not be built. In that case bodyOut keeps the caller's default
    // value and the builders fall back on PointOr.
    auto made = BuildEnemyBody(root, kind);
    Transform* barAnchor = &root.transform();
    if (made) {
        enemykit::AttachBody(*enemy, *made);
        // Without a bar point the bar hangs from the root.
        if (made->healthBarPoint) barAnchor = made->healthBarPoint;
        *bodyOut = *made;
    } else {
        // The hit box's object stands in for the missing points, so code that aims at the body
        // still has a transform.
        enemy->bodyCenterPoint = &hit->transform();
        enemy->aimPoint = &hit->transform();
        // There is no skeleton to play a death animation, so none may be named.
        enemy->dieAnimationNames.clear();
    }
    enemykit::SetBodyNames(*enemy);
    // Aircraft have no faster gait.
    if (frame.isFlying) enemy->moveFast = EnemyBodyNames::MOVE;
    enemy->shoot = EnemyBodyNames::SHOOT;

    enemykit::AddHealthBar(*enemy, *barAnchor, {1.2f, 0.1f});
    return enemy;
}

// The engine's loop plays from a source of its own, apart from the one-shots.
template <typename T>
void AddEngineSound(GameObject& root, T& enemy) {
    auto* engine = Child(root, "Engine Sound")->AddComponent<AudioSource>();
    engine->SetLoop(true);
    enemy.audioMove = engine;
    enemy.soundMove = StaticValue::SOUND_SFX_PLANE_MOVE;
}

// A point under the root at the given place (where the body had none).
GameObject* PointOr(Transform* made, GameObject& root, const char* name, Vec2 at) {
    // The body's own point wins; the name and place are used only for a new one.
    if (made) return made->gameObject();
    GameObject* point = Child(root, name);
    point->transform().SetLocalPosition(at);
    return point;
}

void BuildBomber(GameObject& root) {
    EnemyBody made;
    auto* enemy = BuildCommon<EnemyBomber>(root, EnemyKind::Bomber, "Enemy/enemy_bomber",
                                           {6.f, 1.f, {2.2f, 0.8f}, true}, &made);
    // Needs the enemy from BuildCommon, as the source is stored in it.
    AddEngineSound(root, *enemy);
    enemy->throwGrenade = EnemyBodyNames::THROW_GRENADE;
    enemy->soundAttack = StaticValue::SOUND_SFX_THROW_GRENADE;
    enemy->bombPrefab = "Bomb";
    enemy->bombReleasePoint = PointOr(made.bombReleasePoint, root, "Bomb Release", {0.05f, -0.45f});
}

void BuildHelicopter(GameObject& root) {
    EnemyBody made;
    // It hovers high: it must see the player far below.
    auto* enemy = BuildCommon<EnemyHelicopter>(root, EnemyKind::Helicopter, "Enemy/enemy_helicopter",
                                               {12.f, 1.f, {2.4f, 1.f}, true}, &made);
    AddEngineSound(root, *enemy);
    // With no event name left, no animation event can ask for a second release.
    enemy->eventShoot.clear();  // the salvo leaves with the attack step
    enemy->soundAttack = "sfx_gun_rocket_launch";
    enemy->bombPrefab = vehicles::MISSILE_TEMPLATE;
    enemy->dustMuzzlePrefab = vehicles::DUST_MUZZLE_TEMPLATE;
    enemy->missileReleasePoint = PointOr(made.firePoint, root, "Missile Release", {0.6f, -0.3f});
}

template <typename T>
T* BuildTank(GameObject& root, EnemyKind kind, const char* templateName, const char* bullet) {
    EnemyBody made;
    auto* enemy =
        BuildCommon<T>(root, kind, templateName, {7.f, 2.f, {2.6f, 1.2f}, false, {6.f, 0.f}}, &made);
    // Common to both tanks; only the class, the kind, the template name and the shell's name vary
    // between the two callers.
    enemy->aim = EnemyBodyNames::AIM;
    enemy->soundAttack = "sfx_tank_cannon";
    enemy->bulletPrefab = bullet;
    enemy->muzzlePrefab = vehicles::MUZZLE_TEMPLATE;
    enemy->dustMuzzlePrefab = vehicles::DUST_MUZZLE_TEMPLATE;
    // PointOr never returns null here, so taking the address of its transform is valid.
    enemy->firePoint = &PointOr(made.firePoint, root, "Fire Point", {1.5f, 1.f})->transform();
    // Set after firePoint, which replaces a missing muzzle point.
    enemy->muzzlePoint = made.muzzlePoint ? made.muzzlePoint : enemy->firePoint;
    return enemy;
}

void BuildTankPlain(GameObject& root) {
    BuildTank<EnemyTank>(root, EnemyKind::Tank, "Enemy/enemy_tank", "BulletTank");
}

void BuildTankCannon(GameObject& root) {
    auto* enemy = BuildTank<EnemyTankCannon>(root, EnemyKind::TankCannon, "Enemy/enemy_tank_cannon",
                                             "BulletTankCannon");
    const Vec2 lob = EnemyLayout(EnemyKind::TankCannon).throwDirection;
    // A layout without a throw direction reads (0, 0), which would give a lob no direction, so the
    // class's default stays.
    if (lob.x != 0.f || lob.y != 0.f) enemy->fireDirection = lob;
}

void BuildDustMuzzle(GameObject& root) {
    auto* puff = Child(root, "Puff")->AddComponent<SpriteRenderer>();
    puff->shape = SpriteShape::Circle;
    puff->size = {0.5f, 0.4f};
    puff->color = Color::RGBA8(190, 180, 160, 170);
    auto* muzzle = root.AddComponent<BaseMuzzle>();
    // The muzzle component needs the sprite, so the puff is made first.
    muzzle->sprite = puff;
    muzzle->timeDeactive = 0.3f;
}

void BuildMissile(GameObject& root) {
    root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<CircleCollider2D>();
    trigger->SetRadius(0.1f);
    // As a trigger the missile reports contacts but shoves nothing it touches.
    trigger->SetTrigger(true);
    auto* shell = Child(root, "Sprite")->AddComponent<SpriteRenderer>();
    shell->shape = SpriteShape::RoundedRectangle;
    shell->size = {0.42f, 0.12f};
    shell->cornerRadius = 0.06f;
    shell->color = Color::RGBA8(110, 120, 100);
    shell->SetSortingOrder(MISSILE_ORDER);
    GameObject* tip = Child(root, "Warhead");
    // The shell reaches 0.21 ahead of its centre. The tip, centred at 0.2 with a radius of 0.065,
    // therefore covers its nose and sticks out by 0.055.
    tip->transform().SetLocalPosition({0.2f, 0.f});
    auto* warhead = tip->AddComponent<SpriteRenderer>();
    warhead->shape = SpriteShape::Circle;
    warhead->size = {0.13f, 0.13f};
    warhead->color = Color::RGBA8(230, 50, 40);
    // One order above the shell, so the tip is drawn over its nose.
    warhead->SetSortingOrder(MISSILE_ORDER + 1);
    auto* missile = root.AddComponent<EnemyHomingMissile>();
    missile->isTrackingLifeTime = true;
    missile->turnSpeed = 3.f;
    missile->delayBeforeChase = 0.3f;
}

}  // namespace

void RegisterEnemyVehiclesTemplates() {
    // Wraps a builder so that the finished object is switched off as the last step; whoever takes
    // a copy has to activate it, as the tank's muzzle flash does. The inner lambda copies the
    // function pointer because it is called long after this one has returned.
    const auto off = [](void (*build)(GameObject&)) {
        return [build](GameObject& root) {
            build(root);
            root.SetActive(false);
        };
    };
    Prefabs::Register(vehicles::DUST_MUZZLE_TEMPLATE, off(BuildDustMuzzle));
    Prefabs::Register(vehicles::MISSILE_TEMPLATE, off(BuildMissile));
    Prefabs::Register("Enemy/enemy_bomber", off(BuildBomber));
    Prefabs::Register("Enemy/enemy_helicopter", off(BuildHelicopter));
    Prefabs::Register("Enemy/enemy_tank", off(BuildTankPlain));
    Prefabs::Register("Enemy/enemy_tank_cannon", off(BuildTankCannon));
}

}  // namespace zivad
