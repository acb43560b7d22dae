/*
 * Builds the enemies' weapons and projectiles in code and registers each builder under a name. A
 * builder gets a root object and puts on the bodies, colliders, sprites and scripts, with helpers
 * for the common parts. Guns hold only the names of their projectile and muzzle templates, so
 * those strings must match the registered ones. Weapon and projectile roots are left switched off;
 * guns, knives and grenades are shown by their Active.
 */
#include "game/enemies/weapons/EnemyWeaponTemplates.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/enemies/projectiles/Bomb.h"
#include "game/enemies/projectiles/BulletBazooka.h"
#include "game/enemies/projectiles/BulletPistol.h"
#include "game/enemies/projectiles/BulletPlasma.h"
#include "game/enemies/projectiles/BulletRifle.h"
#include "game/enemies/projectiles/BulletSniper.h"
#include "game/enemies/projectiles/BulletSpider.h"
#include "game/enemies/projectiles/BulletTank.h"
#include "game/enemies/projectiles/BulletTankCannon.h"
#include "game/enemies/projectiles/Torpedo.h"
#include "game/enemies/weapons/BaseGrenadeEnemy.h"
#include "game/enemies/weapons/BaseMeleeWeaponEnemy.h"
#include "game/enemies/weapons/Fire.h"
#include "game/enemies/weapons/GunEnemyAWP.h"
#include "game/enemies/weapons/GunEnemyBazooka.h"
#include "game/enemies/weapons/GunEnemyPistol.h"
#include "game/enemies/weapons/GunEnemyRifle.h"
#include "game/enemies/weapons/SniperLaser.h"

namespace zivad {

namespace {

// Weapons over the enemy's body (the owner re-rolls the gun's order),
// projectiles over units and the map.
constexpr int WEAPON_ORDER = 15;
// The other orders are set around these two: the flash at 17 and the laser at 18 lie over the
// weapon, trails at 19 just behind the projectiles, and tips at 21 on top.
constexpr int PROJECTILE_ORDER = 20;

constexpr const char* MUZZLE_TEMPLATE = "MuzzleGunEnemy";
constexpr const char* SOUND_FIRE_LOOP = "Sounds/sfx_gun_flame";
constexpr const char* SOUND_CANNON_EXPLODE = "sfx_explosion_large";

struct Look {
    SpriteShape shape = SpriteShape::RoundedRectangle;
    Vec2 size{0.25f, 0.08f};
    Color color = Color::White();
    Vec2 at{};
};

SpriteRenderer* AddSprite(GameObject& parent, const char* name, const Look& look, int order) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(look.at);
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->shape = look.shape;
    sprite->size = look.size;
    sprite->color = look.color;
    // Corners are 30 percent of the shorter side: 0.024 for the default 0.25 by 0.08 look.
    sprite->cornerRadius = std::min(look.size.x, look.size.y) * 0.3f;
    sprite->SetSortingOrder(order);
    return sprite;
}

GameObject* AddPoint(GameObject& parent, const char* name, Vec2 at) {
    GameObject* point = GameObject::Create(name, &parent.transform());
    point->transform().SetLocalPosition(at);
    return point;
}

// What the enemies' blasts hurt: the soldier's body.
uint32_t PlayerLayers() {
    return Layers::Bit(StaticValue::LAYER_DEFAULT);
}
// What the laser sight stops on: the soldier, the ground, obstacles.
uint32_t SightLayers() {
    return PlayerLayers() | StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
}

// A trail left behind a flying projectile.
ParticleSettings Trail(Color head, float size, float rate = 40.f) {
    // Starts from the smoke preset and overrides it into a short glow that barely moves by itself,
    // so the projectile's own motion draws the streak.
    ParticleSettings s = ParticleSystem::Smoke();
    // Enough for the rates used here: 60 a second for at most 0.3 seconds is about 18 alive at
    // once.
    s.maxParticles = 32;
    s.emissionRate = rate;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.3f;
    s.speedMin = 0.f;
    s.speedMax = 0.2f;
    s.spread = 360.f;
    s.emitRadius = size * 0.3f;
    s.gravity = {};
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.endSizeScale = 0.3f;
    s.colorOverLife = ParticleGradient::Of(head, head.WithAlpha(0.f));
    s.blend = BlendMode::Additive;
    return s;
}

// One order below the projectiles, so the picture covers the start of its trail. The Fire template
// borrows this for its flame as well.
void AddTrail(GameObject& root, const ParticleSettings& settings, Vec2 at = {}) {
    GameObject* child = GameObject::Create("Trail", &root.transform());
    child->transform().SetLocalPosition(at);
    auto* particles = child->AddComponent<ParticleSystem>();
    particles->Configure(settings);
    particles->SetSortingOrder(PROJECTILE_ORDER - 1);
}

// A flying projectile: a body its own code moves (or gravity, when
// dynamic), a trigger that finds what it touches, and its picture.
template <typename T>
T* Flying(GameObject& root, float radius, const Look& look,
          RigidbodyType2D type = RigidbodyType2D::Kinematic) {
    // Kinematic bodies ignore gravity and are moved by the projectile's Move; a dynamic one falls,
    // which the cannon shell and the bomb need.
    auto* body = root.AddComponent<Rigidbody2D>(type);
    if (type == RigidbodyType2D::Dynamic) body->SetGravityScale(1.f);
    auto* trigger = root.AddComponent<CircleCollider2D>();
    // The hit circle is set apart from the picture: the sniper's bullet is drawn 0.6 long but
    // touches with a radius of 0.05.
    trigger->SetRadius(radius);
    trigger->SetTrigger(true);
    AddSprite(root, "Sprite", look, PROJECTILE_ORDER);
    T* bullet = root.AddComponent<T>();
    bullet->isTrackingLifeTime = true;
    return bullet;
}

template <typename T>
void RegisterPlain(const char* name, float radius, Look look) {
    // Both values are captured by copy, because the builder may run after this function has
    // returned.
    Prefabs::Register(name, [radius, look](GameObject& root) {
        Flying<T>(root, radius, look);
        root.SetActive(false);
    });
}

void RegisterProjectiles() {
    RegisterPlain<BulletRifle>("BulletRifle", 0.06f,
                               {SpriteShape::RoundedRectangle, {0.24f, 0.07f}, Color::RGBA8(255, 120, 90)});
    RegisterPlain<BulletPistol>("BulletPistol", 0.06f,
                                {SpriteShape::RoundedRectangle, {0.18f, 0.07f}, Color::RGBA8(255, 160, 110)});
    Prefabs::Register("BulletSniper", [](GameObject& root) {
        Flying<BulletSniper>(root, 0.05f,
                             {SpriteShape::RoundedRectangle, {0.6f, 0.05f}, Color::RGBA8(255, 90, 80)});
        AddTrail(root, Trail(Color::RGBA8(255, 120, 100, 180), 0.06f, 60.f));
        root.SetActive(false);
    });
    Prefabs::Register("BulletTank", [](GameObject& root) {
        Flying<BulletTank>(root, 0.12f,
                           {SpriteShape::RoundedRectangle, {0.34f, 0.18f}, Color::RGBA8(90, 95, 80)});
        // The front is at positive x, as in BulletBazooka::Move, which flies along right(), so
        // tips get a positive offset.
        AddSprite(root, "Tip",
                  {SpriteShape::Circle, {0.16f, 0.16f}, Color::RGBA8(200, 170, 60), {0.14f, 0.f}},
                  PROJECTILE_ORDER + 1);
        // The body is 0.34 long, so its tail is at -0.17 and the trail starts just behind it.
        AddTrail(root, Trail(Color::RGBA8(255, 180, 90), 0.16f), {-0.18f, 0.f});
        root.SetActive(false);
    });
    Prefabs::Register("BulletPlasma", [](GameObject& root) {
        Flying<BulletPlasma>(root, 0.16f, {SpriteShape::Circle, {0.34f, 0.34f}, Color::RGBA8(120, 230, 255)});
        AddSprite(root, "Core", {SpriteShape::Circle, {0.18f, 0.18f}, Color::RGBA8(235, 255, 255)},
                  PROJECTILE_ORDER + 1);
        AddTrail(root, Trail(Color::RGBA8(90, 200, 255), 0.3f, 50.f));
        root.SetActive(false);
    });
    Prefabs::Register("Torpedo", [](GameObject& root) {
        Flying<Torpedo>(root, 0.12f,
                        {SpriteShape::RoundedRectangle, {0.6f, 0.16f}, Color::RGBA8(70, 80, 95)});
        AddSprite(root, "Nose",
                  {SpriteShape::Circle, {0.16f, 0.16f}, Color::RGBA8(200, 60, 50), {0.28f, 0.f}},
                  PROJECTILE_ORDER + 1);
        AddTrail(root, Trail(Color::RGBA8(220, 240, 255, 200), 0.14f), {-0.32f, 0.f});
        root.SetActive(false);
    });
    Prefabs::Register("BulletBazooka", [](GameObject& root) {
        auto* rocket = Flying<BulletBazooka>(
            root, 0.1f, {SpriteShape::RoundedRectangle, {0.44f, 0.13f}, Color::RGBA8(95, 110, 70)});
        AddSprite(root, "Warhead",
                  {SpriteShape::Circle, {0.14f, 0.14f}, Color::RGBA8(220, 70, 40), {0.21f, 0.f}},
                  PROJECTILE_ORDER + 1);
        AddTrail(root, Trail(Color::RGBA8(255, 190, 90), 0.15f, 50.f), {-0.25f, 0.f});
        // Slightly gentler than the class defaults of 3 and 0.2: this rocket turns slower and
        // starts its chase later.
        rocket->turnSpeed = 2.5f;
        rocket->delayBeforeChase = 0.25f;
        root.SetActive(false);
    });
    Prefabs::Register("BulletSpider", [](GameObject& root) {
        Flying<BulletSpider>(root, 0.12f, {SpriteShape::Circle, {0.26f, 0.26f}, Color::RGBA8(150, 230, 60)});
        AddTrail(root, Trail(Color::RGBA8(120, 210, 40), 0.18f));
        root.SetActive(false);
    });
    Prefabs::Register("BulletTankCannon", [](GameObject& root) {
        auto* shell = Flying<BulletTankCannon>(
            root, 0.14f, {SpriteShape::RoundedRectangle, {0.36f, 0.2f}, Color::RGBA8(60, 60, 55)},
            RigidbodyType2D::Dynamic);
        AddTrail(root, Trail(Color::RGBA8(200, 200, 200, 160), 0.2f), {-0.18f, 0.f});
        // Active takes no speed for this shell, so the value set here holds: half a unit per
        // second along the nose, on top of the ballistic flight.
        shell->moveSpeed = 0.5f;
        shell->layerVictim = PlayerLayers();
        shell->soundExplode = SOUND_CANNON_EXPLODE;
        root.SetActive(false);
    });
    Prefabs::Register("Bomb", [](GameObject& root) {
        Flying<Bomb>(root, 0.2f, {SpriteShape::Circle, {0.36f, 0.44f}, Color::RGBA8(70, 70, 60)},
                     RigidbodyType2D::Dynamic);
        // Heavy enough that its push is a nudge, not a throw.
        root.GetComponent<Rigidbody2D>()->SetMass(20.f);
        // The bomb is 0.44 tall, so 0.22 puts the fin across its top edge, and the lower order
        // tucks it behind the body.
        AddSprite(root, "Fin",
                  {SpriteShape::Rectangle, {0.22f, 0.12f}, Color::RGBA8(50, 50, 45), {0.f, 0.22f}},
                  PROJECTILE_ORDER - 1);
        root.SetActive(false);
    });
}

void RegisterMuzzle() {
    // Left switched on: BaseGunEnemy copies it at the first shot and calls Active on it at once.
    Prefabs::Register(MUZZLE_TEMPLATE, [](GameObject& root) {
        // Centred 0.1 ahead with a width of 0.24, the flash spreads mostly forward of the muzzle,
        // from -0.02 to 0.22.
        SpriteRenderer* flash =
            AddSprite(root, "Flash",
                      {SpriteShape::Circle, {0.24f, 0.15f}, Color::RGBA8(255, 190, 90, 230), {0.1f, 0.f}},
                      WEAPON_ORDER + 2);
        flash->blend = BlendMode::Additive;
        auto* muzzle = root.AddComponent<BaseMuzzle>();
        muzzle->sprite = flash;
        muzzle->timeDeactive = 0.06f;
    });
}

// The laser sight's parts on an object: a thin red line.
SniperLaser* AddSniperLaser(GameObject& object) {
    auto* line = object.AddComponent<LineRenderer>();
    line->startColor = Color::RGBA8(255, 40, 40, 200);
    line->endColor = Color::RGBA8(255, 40, 40, 60);
    line->blend = BlendMode::Additive;
    line->SetSortingOrder(WEAPON_ORDER + 3);
    auto* laser = object.AddComponent<SniperLaser>();
    laser->laserRender = line;
    laser->laserWidth = 0.04f;
    laser->laserRange = 12.f;
    laser->collisionMask = SightLayers();
    return laser;
}

struct GunLook {
    Vec2 body;
    Color color;
    float barrel;
};

// Lays the gun out along positive x from its origin, the point that rides on the bone. For the
// rifle, with a body of 0.42 by 0.12 and a barrel of 0.22, the body is centred at 0.21, the barrel
// at 0.53, and the muzzle lies at (0.64, 0.012).
template <typename T>
T* MakeGun(GameObject& root, const char* projectile, const GunLook& look) {
    SpriteRenderer* body = AddSprite(
        root, "Body", {SpriteShape::RoundedRectangle, look.body, look.color, {look.body.x * 0.5f, 0.f}},
        WEAPON_ORDER);
    AddSprite(root, "Barrel",
              {SpriteShape::Rectangle,
               {look.barrel, look.body.y * 0.35f},
               look.color,
               {look.body.x + look.barrel * 0.5f, look.body.y * 0.1f}},
              WEAPON_ORDER);
    const Vec2 muzzleAt{look.body.x + look.barrel, look.body.y * 0.1f};
    GameObject* fire = AddPoint(root, "FirePoint", muzzleAt);
    GameObject* muzzle = AddPoint(root, "MuzzlePoint", muzzleAt);
    // Put on before the gun, so that BaseGunEnemy::Awake can find a follower and need not add one.
    root.AddComponent<BoneFollower>();
    T* gun = root.AddComponent<T>();
    gun->spr = body;
    gun->firePoint = fire;
    gun->muzzlePoint = muzzle;
    // Only the name is kept; it is looked up when a shot needs a new copy.
    gun->bulletPrefab = projectile;
    gun->muzzlePrefab = MUZZLE_TEMPLATE;
    return gun;
}

void RegisterWeapons() {
    Prefabs::Register("GunEnemyRifle", [](GameObject& root) {
        MakeGun<GunEnemyRifle>(root, "BulletRifle", {{0.42f, 0.12f}, Color::RGBA8(60, 65, 55), 0.22f});
        root.SetActive(false);
    });
    Prefabs::Register("GunEnemyPistol", [](GameObject& root) {
        MakeGun<GunEnemyPistol>(root, "BulletPistol", {{0.2f, 0.11f}, Color::RGBA8(45, 45, 50), 0.08f});
        root.SetActive(false);
    });
    Prefabs::Register("GunEnemyAWP", [](GameObject& root) {
        auto* gun =
            MakeGun<GunEnemyAWP>(root, "BulletSniper", {{0.5f, 0.11f}, Color::RGBA8(70, 85, 60), 0.36f});
        // Shares the fire point's position, so the sight line begins where the bullet does: 0.5 +
        // 0.36 = 0.86 along the gun.
        GameObject* sight = AddPoint(root, "LaserAim", gun->firePoint->transform().localPosition());
        gun->laserAim = AddSniperLaser(*sight);
        // Switched off by itself, so showing the gun does not show the laser with it.
        sight->SetActive(false);
        root.SetActive(false);
    });
    Prefabs::Register("GunEnemyBazooka", [](GameObject& root) {
        MakeGun<GunEnemyBazooka>(root, "BulletBazooka", {{0.6f, 0.2f}, Color::RGBA8(85, 100, 60), 0.1f});
        root.SetActive(false);
    });
    Prefabs::Register("SniperLaser", [](GameObject& root) {
        AddSniperLaser(root);
        root.SetActive(false);
    });
    Prefabs::Register("BaseMeleeWeaponEnemy", [](GameObject& root) {
        // A triangle given in points around its own centre: the tip at 0.17 plus the offset 0.25
        // reaches 0.42, and the wide end at 0.08 meets the grip, which runs to 0.09.
        AddSprite(root, "Blade",
                  {SpriteShape::Polygon, {0.34f, 0.07f}, Color::RGBA8(210, 215, 220), {0.25f, 0.f}},
                  WEAPON_ORDER)
            ->polygon = {{-0.17f, -0.035f}, {0.17f, 0.f}, {-0.17f, 0.035f}};
        AddSprite(root, "Grip",
                  {SpriteShape::RoundedRectangle, {0.12f, 0.06f}, Color::RGBA8(70, 45, 30), {0.03f, 0.f}},
                  WEAPON_ORDER);
        root.AddComponent<BoneFollower>();
        root.AddComponent<BaseMeleeWeaponEnemy>();
        root.SetActive(false);
    });
    // Not built with Flying: the grenade is no BaseBulletEnemy and has no isTrackingLifeTime to
    // set.
    Prefabs::Register("BaseGrenadeEnemy", [](GameObject& root) {
        auto* body = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.f);
        auto* trigger = root.AddComponent<CircleCollider2D>();
        trigger->SetRadius(0.12f);
        trigger->SetTrigger(true);
        AddSprite(root, "Shell", {SpriteShape::Circle, {0.24f, 0.26f}, Color::RGBA8(60, 80, 50)},
                  PROJECTILE_ORDER);
        AddSprite(root, "Lever",
                  {SpriteShape::Rectangle, {0.06f, 0.14f}, Color::RGBA8(150, 150, 140), {0.08f, 0.12f}},
                  PROJECTILE_ORDER + 1);
        auto* grenade = root.AddComponent<BaseGrenadeEnemy>();
        grenade->groundCheck = AddPoint(root, "GroundCheck", {0.f, -0.13f});
        grenade->layerVictim = PlayerLayers();
        // BaseGrenadeEnemy::Active sets neither tag nor layer, so both have to come from the
        // template.
        root.SetTag(StaticValue::TAG_BULLET_ENEMY);
        root.SetLayer(StaticValue::LAYER_BULLET_ENEMY);
        root.SetActive(false);
    });
    Prefabs::Register("Fire", [](GameObject& root) {
        root.AddComponent<AudioSource>();
        // Its own body, kept awake while it burns.
        root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        auto* area = root.AddComponent<BoxCollider2D>();
        area->SetSize({2.2f, 0.8f});
        // Half the width as the offset puts the box in front of the origin: it spans 0 to 2.2 in x
        // and -0.4 to 0.4 in y.
        area->SetOffset({1.1f, 0.f});
        area->SetTrigger(true);
        // The preset is only a base and is made continuous: it loops, its bursts are dropped and a
        // steady rate replaces them.
        ParticleSettings flame = ParticleSystem::ImpactSparks();
        flame.loop = true;
        flame.bursts.clear();
        flame.emissionRate = 60.f;
        // At 60 a second for at most 0.4 seconds about 24 are alive, half this cap.
        flame.maxParticles = 48;
        flame.direction = 0.f;
        flame.spread = 16.f;
        flame.speedMin = 3.f;
        flame.speedMax = 5.f;
        flame.gravity = {};
        flame.sizeMin = 0.2f;
        flame.sizeMax = 0.32f;
        flame.endSizeScale = 2.5f;
        flame.lifetimeMin = 0.25f;
        // The fastest, longest-lived particle travels about 5 x 0.4 = 2 units, just within the 2.2
        // long burning area.
        flame.lifetimeMax = 0.4f;
        flame.stretch = 0.f;
        flame.shape = ParticleShape::SoftCircle;
        flame.colorOverLife = ParticleGradient::Of(Color::RGBA8(255, 220, 110), Color::RGBA8(200, 50, 20, 0));
        AddTrail(root, flame);
        auto* fire = root.AddComponent<Fire>();
        fire->col = area;
        fire->soundFire = SOUND_FIRE_LOOP;
        root.SetActive(false);
    });
}

}  // namespace

// The three groups can be registered in any order, as they refer to each other by name only, but
// all must be in place before a gun fires.
void RegisterEnemyWeaponTemplates() {
    RegisterMuzzle();
    RegisterProjectiles();
    RegisterWeapons();
}

}  // namespace zivad
