/*
 * Registers by name the builder functions that assemble projectiles and beams from components.
 * Small helpers make the shared parts, such as sprites, particle trails and the body with its
 * trigger; each builder then adds its own parts and wires them into the component's fields.
 * Collision masks, sizes and ranges that the components rely on are set here, so a change in a
 * builder can change how a weapon plays as well as how it looks.
 */
#include "game/weapons/projectiles/ProjectileTemplates.h"

#include <initializer_list>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/weapons/projectiles/BombSupportSkill.h"
#include "game/weapons/projectiles/BombSupportSurvival.h"
#include "game/weapons/projectiles/BulletAWP.h"
#include "game/weapons/projectiles/BulletBullpup.h"
#include "game/weapons/projectiles/BulletFamasGun.h"
#include "game/weapons/projectiles/BulletKamePower.h"
#include "game/weapons/projectiles/BulletMachineGunM4.h"
#include "game/weapons/projectiles/BulletP100.h"
#include "game/weapons/projectiles/BulletRocketChaser.h"
#include "game/weapons/projectiles/BulletScarHGun.h"
#include "game/weapons/projectiles/BulletShotgun.h"
#include "game/weapons/projectiles/BulletSniperRifle.h"
#include "game/weapons/projectiles/BulletSplitGun.h"
#include "game/weapons/projectiles/BulletSpreadGun.h"
#include "game/weapons/projectiles/BulletTeslaMini.h"
#include "game/weapons/projectiles/BulletUzi.h"
#include "game/weapons/projectiles/FireBall.h"
#include "game/weapons/projectiles/Flame.h"
#include "game/weapons/projectiles/HomingMissile.h"
#include "game/weapons/projectiles/LaserByGun.h"
#include "game/weapons/projectiles/Tesla.h"
#include "game/weapons/projectiles/TeslaSub.h"

namespace zivad {

namespace {

// Projectiles draw over units and the map.
constexpr int SORTING_ORDER = 20;

// LaserByGun and Flame set these as their AudioSource's clip in Awake and loop them for as long as
// the beam is on.
constexpr const char* SOUND_LASER_LOOP = "Sounds/sfx_gun_laser";
constexpr const char* SOUND_FLAME_LOOP = "Sounds/sfx_gun_flame";
constexpr const char* SOUND_TESLA_LOOP = "Sounds/sfx_gun_tesla";

// The builders fill this with bare braces, so the order of shape, size and colour must not change.
struct Look {
    SpriteShape shape = SpriteShape::RoundedRectangle;
    Vec2 size{0.25f, 0.08f};
    Color color = Color::White();
};

// What beams stop on, and what can be hurt by them and by blasts.
uint32_t StopLayers() {
    return StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask() |
           StaticValue::LAYER_BODY_ENEMY.Mask() | StaticValue::LAYER_VEHICLE_ENEMY.Mask();
}
// The same layers as StopLayers without the ground, which ends a beam but is not a victim.
uint32_t VictimLayers() {
    return StaticValue::LAYER_OBSTACLE.Mask() | StaticValue::LAYER_BODY_ENEMY.Mask() |
           StaticValue::LAYER_VEHICLE_ENEMY.Mask();
}

// The picture sits on a child object, so it can be moved, scaled or hidden without touching the
// root that carries the body and trigger.
SpriteRenderer* AddSprite(GameObject& parent, const char* name, const Look& look, Vec2 at = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->shape = look.shape;
    sprite->size = look.size;
    sprite->color = look.color;
    // Half the shorter side rounds the ends fully: a 0.24 × 0.07 bullet gets a radius of 0.035.
    sprite->cornerRadius = std::min(look.size.x, look.size.y) * 0.5f;
    sprite->SetSortingOrder(SORTING_ORDER);
    return sprite;
}

ParticleSystem* AddParticles(GameObject& parent, const char* name, const ParticleSettings& settings,
                             Vec2 at = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    auto* particles = child->AddComponent<ParticleSystem>();
    particles->Configure(settings);
    // One step below the sprites, so that a trail does not cover the projectile it follows.
    particles->SetSortingOrder(SORTING_ORDER - 1);
    return particles;
}

// A trail left behind a flying projectile.
ParticleSettings Trail(Color head, float size, float rate = 40.f) {
    ParticleSettings s = ParticleSystem::Smoke();
    // The cap leaves room: the fastest trail here emits 60 a second and a particle lives 0.3 s at
    // most, so about 18 are alive at once.
    s.maxParticles = 32;
    s.emissionRate = rate;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.3f;
    s.speedMin = 0.f;
    s.speedMax = 0.2f;
    s.spread = 360.f;
    // Everything scales with size: 0.2 gives particles of 0.12 to 0.2 that start within 0.06 of
    // the centre.
    s.emitRadius = size * 0.3f;
    s.gravity = {};
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.endSizeScale = 0.3f;
    // Fading the alpha of the same colour lets the tail vanish without changing its tint.
    s.colorOverLife = ParticleGradient::Of(head, head.WithAlpha(0.f));
    s.blend = BlendMode::Additive;
    return s;
}

// A looping spray for beam ends and flames.
ParticleSettings Spray(Color start, Color end, float direction, float spread, float speed, float size) {
    ParticleSettings s = ParticleSystem::ImpactSparks();
    // The preset is turned into a steady stream: looping is on, its bursts are removed and a
    // constant rate takes their place.
    s.loop = true;
    s.bursts.clear();
    s.emissionRate = 60.f;
    s.maxParticles = 48;
    s.direction = direction;
    s.spread = spread;
    // The slowest particles have 60 % of the given speed, so a speed of 6 spreads them from 3.6 to
    // 6.
    s.speedMin = speed * 0.6f;
    s.speedMax = speed;
    s.gravity = {};
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.stretch = 0.f;
    s.shape = ParticleShape::SoftCircle;
    s.colorOverLife = ParticleGradient::Of(start, end);
    return s;
}

// The parts every flying projectile has: a body moved by its own code, a
// trigger that finds what it touches, and its picture.
template <typename T>
T* Flying(GameObject& root, float radius, const Look& look) {
    // A kinematic body is not moved by gravity or forces, so the bullet's own code alone decides
    // its path.
    root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<CircleCollider2D>();
    trigger->SetRadius(radius);
    trigger->SetTrigger(true);
    // Builders that need this sprite later look it up by the child name "Sprite", so the name must
    // stay in step with them.
    AddSprite(root, "Sprite", look);
    T* bullet = root.AddComponent<T>();
    // A lifetime limit is the default for flying projectiles; a builder that wants another ending
    // switches it off afterwards.
    bullet->isTrackingLifeTime = true;
    return bullet;
}

// For bullets that need nothing beyond the shared parts. The radius and look are captured by value
// because the builder can run after this function has returned.
template <typename T>
void RegisterPlain(const char* name, float radius, Look look) {
    Prefabs::Register(name, [radius, look](GameObject& root) {
        Flying<T>(root, radius, look);
        // Switched off as the last step, once its parts are in place; activation is what brings a
        // copy to life.
        root.SetActive(false);
    });
}

// Unlike the flying projectiles, a bomb gets a dynamic body and is carried down by gravity. The
// two bombs share this build and differ in component and shell colour.
template <typename T>
void RegisterBomb(const char* name, Color shell) {
    Prefabs::Register(name, [shell](GameObject& root) {
        auto* body = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.f);
        // Without this a contact could set the bomb spinning and its fin would no longer point up.
        body->SetFreezeRotation(true);
        auto* trigger = root.AddComponent<CircleCollider2D>();
        trigger->SetRadius(0.2f);
        trigger->SetTrigger(true);
        // The shell is 0.44 high, so an offset of 0.22 centres the fin on its top edge.
        AddSprite(root, "Fin", {SpriteShape::Rectangle, {0.22f, 0.12f}, Color::RGBA8(70, 70, 70)},
                  {0.f, 0.22f});
        AddSprite(root, "Shell", {SpriteShape::Circle, {0.36f, 0.44f}, shell});
        auto* bomb = root.AddComponent<T>();
        // Bombs start above the screen and fall into view.
        bomb->isDeactiveWhenOutScreen = false;
        // Replaces the wide default mask, so that the blast looks for victims on the enemy and
        // obstacle layers and not on the ground.
        bomb->layerVictim = VictimLayers();
        // A bomb has no record to take its side from: it is the soldier's.
        root.SetTag(StaticValue::TAG_BULLET_ZIVAD);
        root.SetLayer(StaticValue::LAYER_BULLET_ZIVAD);
        root.SetActive(false);
    });
}

// The string given to each registration is the key by which the template is later requested, so
// renaming one means changing its users too.
void RegisterBullets() {
    RegisterPlain<BulletUzi>("BulletUzi", 0.06f,
                             {SpriteShape::RoundedRectangle, {0.24f, 0.07f}, Color::RGBA8(255, 226, 120)});
    RegisterPlain<BulletMachineGunM4>(
        "BulletMachineGunM4", 0.06f,
        {SpriteShape::RoundedRectangle, {0.3f, 0.08f}, Color::RGBA8(255, 190, 90)});
    RegisterPlain<BulletBullpup>("BulletBullpup", 0.06f,
                                 {SpriteShape::RoundedRectangle, {0.3f, 0.09f}, Color::RGBA8(255, 240, 160)});
    RegisterPlain<BulletFamasGun>(
        "BulletFamasGun", 0.06f,
        {SpriteShape::RoundedRectangle, {0.28f, 0.08f}, Color::RGBA8(250, 210, 110)});
    RegisterPlain<BulletSpreadGun>("BulletSpreadGun", 0.08f,
                                   {SpriteShape::Circle, {0.16f, 0.16f}, Color::RGBA8(255, 90, 120)});
    RegisterPlain<BulletScarHGun>("BulletScarHGun", 0.07f,
                                  {SpriteShape::RoundedRectangle, {0.36f, 0.1f}, Color::RGBA8(255, 140, 60)});

    Prefabs::Register("BulletP100", [](GameObject& root) {
        auto* bullet = Flying<BulletP100>(
            root, 0.08f, {SpriteShape::Rectangle, {0.18f, 0.18f}, Color::RGBA8(150, 230, 255)});
        // Flying returns the bullet and not its sprite, so the sprite is fetched again through its
        // child object.
        bullet->sprRenderer = root.transform().Find("Sprite")->gameObject()->GetComponent<SpriteRenderer>();
        root.SetActive(false);
    });
    Prefabs::Register("BulletTeslaMini", [](GameObject& root) {
        Flying<BulletTeslaMini>(root, 0.08f,
                                {SpriteShape::Circle, {0.16f, 0.16f}, Color::RGBA8(140, 240, 255)});
        AddParticles(root, "Trail", Trail(Color::RGBA8(120, 220, 255), 0.12f));
        root.SetActive(false);
    });
    Prefabs::Register("BulletSniperRifle", [](GameObject& root) {
        Flying<BulletSniperRifle>(
            root, 0.05f, {SpriteShape::RoundedRectangle, {0.6f, 0.05f}, Color::RGBA8(255, 255, 230)});
        // The head colour starts partly transparent at alpha 180, which keeps the streak fainter
        // than the bullet.
        AddParticles(root, "Trail", Trail(Color::RGBA8(255, 250, 220, 180), 0.06f, 60.f));
        root.SetActive(false);
    });
    Prefabs::Register("BulletAWP", [](GameObject& root) {
        Flying<BulletAWP>(root, 0.05f,
                          {SpriteShape::RoundedRectangle, {0.7f, 0.06f}, Color::RGBA8(255, 235, 200)});
        AddParticles(root, "Trail", Trail(Color::RGBA8(255, 220, 180, 180), 0.07f, 60.f));
        root.SetActive(false);
    });
    Prefabs::Register("BulletShotgun", [](GameObject& root) {
        auto* pellet = Flying<BulletShotgun>(
            root, 0.06f, {SpriteShape::Circle, {0.1f, 0.1f}, Color::RGBA8(255, 230, 150)});
        // Measured from the firing point; the lifetime limit set by Flying still applies and can
        // end the pellet sooner.
        pellet->distance = 4.f;
        root.SetActive(false);
    });
    Prefabs::Register("BulletKamePower", [](GameObject& root) {
        Flying<BulletKamePower>(root, 0.3f, {SpriteShape::Circle, {0.6f, 0.6f}, Color::RGBA8(120, 200, 255)});
        AddSprite(root, "Core", {SpriteShape::Circle, {0.34f, 0.34f}, Color::RGBA8(235, 250, 255)});
        AddParticles(root, "Glow", Trail(Color::RGBA8(90, 170, 255), 0.45f, 50.f));
        root.SetActive(false);
    });
    Prefabs::Register("BulletRocketChaser", [](GameObject& root) {
        auto* rocket = Flying<BulletRocketChaser>(
            root, 0.1f, {SpriteShape::RoundedRectangle, {0.42f, 0.14f}, Color::RGBA8(200, 205, 210)});
        // The body is 0.42 long, so its front end is at 0.21 and the nose sits over it.
        AddSprite(root, "Nose", {SpriteShape::Circle, {0.14f, 0.14f}, Color::RGBA8(220, 60, 50)},
                  {0.2f, 0.f});
        // Just behind the tail, which is at -0.21.
        AddParticles(root, "Exhaust", Trail(Color::RGBA8(255, 170, 60), 0.16f, 50.f), {-0.24f, 0.f});
        // Narrows the default mask to the layers that hold enemies and obstacles.
        rocket->layerVictim = VictimLayers();
        root.SetActive(false);
    });
    Prefabs::Register(BulletSplitGun::TEMPLATE_NAME, [](GameObject& root) {
        // Active scales the main picture by 0.75, so 0.32 becomes 0.24 across and its radius of
        // 0.12 matches the trigger.
        auto* shot = Flying<BulletSplitGun>(
            root, 0.12f, {SpriteShape::Circle, {0.32f, 0.32f}, Color::RGBA8(150, 255, 120)});
        shot->sprRenderer = root.transform().Find("Sprite")->gameObject()->GetComponent<SpriteRenderer>();
        // Both pictures exist in every copy; BulletSplitGun::Active shows one and hides the other
        // according to the role.
        shot->sprBulletSub =
            AddSprite(root, "Sub", {SpriteShape::Circle, {0.16f, 0.16f}, Color::RGBA8(200, 255, 150)});
        shot->trail = AddParticles(root, "Trail", Trail(Color::RGBA8(120, 255, 110), 0.2f));
        GameObject* split = GameObject::Create("SplitPoint", &root.transform());
        // Ahead of the centre along the flight direction, so fragments start from the front of the
        // shot.
        split->transform().SetLocalPosition({0.2f, 0.f});
        shot->splitPoint = split;
        root.SetActive(false);
    });
    Prefabs::Register("FireBall", [](GameObject& root) {
        auto* ball =
            Flying<FireBall>(root, 0.25f, {SpriteShape::Circle, {0.5f, 0.5f}, Color::RGBA8(255, 150, 40)});
        AddSprite(root, "Core", {SpriteShape::Circle, {0.28f, 0.28f}, Color::RGBA8(255, 235, 140)});
        ParticleSettings fire = Trail(Color::RGBA8(255, 120, 30), 0.35f, 60.f);
        // Simulated in the ball's own space, the flames travel with it instead of being left
        // behind as a trail.
        fire.space = SimulationSpace::Local;
        // The positive y value pulls the particles upward, so the flames rise.
        fire.gravity = {0.f, 1.f};
        AddParticles(root, "Flames", fire);
        ball->distance = 6.f;
        // This undoes the limit set in Flying: the ball ends by range or at the screen's edge, and
        // a slow one must not expire before that.
        ball->isTrackingLifeTime = false;
        root.SetActive(false);
    });
    Prefabs::Register("HomingMissile", [](GameObject& root) {
        auto* missile = Flying<HomingMissile>(
            root, 0.1f, {SpriteShape::RoundedRectangle, {0.42f, 0.12f}, Color::RGBA8(110, 120, 100)});
        AddSprite(root, "Warhead", {SpriteShape::Circle, {0.13f, 0.13f}, Color::RGBA8(230, 50, 40)},
                  {0.2f, 0.f});
        AddParticles(root, "Exhaust", Trail(Color::RGBA8(255, 190, 90), 0.15f, 50.f), {-0.24f, 0.f});
        missile->turnSpeed = 3.f;
        // Overrides the class default of 0.2, so missiles fly straight for 0.3 s before they start
        // to turn.
        missile->delayBeforeChase = 0.3f;
        root.SetActive(false);
    });
    RegisterBomb<BombSupportSkill>("BombSupportSkill", Color::RGBA8(60, 75, 60));
    RegisterBomb<BombSupportSurvival>("BombSupportSurvival", Color::RGBA8(75, 60, 60));
}

// The beam templates carry no flying-projectile parts. Their components are kept on one object and
// switched on and off, and the builders hand them the lines, particles and masks they drive.
void RegisterBeams() {
    Prefabs::Register("LaserByGun", [](GameObject& root) {
        root.AddComponent<AudioSource>();
        GameObject* beam = GameObject::Create("Beam", &root.transform());
        auto* line = beam->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = 0.12f;
        line->startColor = Color::RGBA8(255, 70, 70);
        line->endColor = Color::RGBA8(255, 120, 120);
        line->blend = BlendMode::Additive;
        line->SetSortingOrder(SORTING_ORDER);
        GameObject* shimmer = GameObject::Create("Noise", &root.transform());
        auto* noise = shimmer->AddComponent<LineRenderer>();
        // No width is given here because LaserByGun::Awake sets it from noiseWidth.
        noise->startColor = noise->endColor = Color::RGBA8(255, 230, 230);
        noise->blend = BlendMode::Additive;
        // Drawn one step above the beam, or the shimmer would be lost under the thicker line.
        noise->SetSortingOrder(SORTING_ORDER + 1);
        // A direction of 180 degrees throws the sparks back towards the muzzle, within a spread of
        // 120, as if off the surface that was hit.
        ParticleSystem* sparks = AddParticles(
            root, "HitEffect",
            Spray(Color::RGBA8(255, 200, 200), Color::RGBA8(255, 60, 60, 0), 180.f, 120.f, 2.f, 0.1f));
        auto* laser = root.AddComponent<LaserByGun>();
        laser->laserRender = line;
        laser->laserNoise = noise;
        // LaserByGun::Aim moves this object to the hit point on every frame.
        laser->hitEffect = sparks->gameObject();
        // The two masks differ by the ground: a beam that ends on it deals no damage there and
        // uses no cartridge for it.
        laser->stopLayerMask = StopLayers();
        laser->victimLayerMask = VictimLayers();
        laser->soundLaser = SOUND_LASER_LOOP;
        root.SetActive(false);
    });
    Prefabs::Register("Flame", [](GameObject& root) {
        root.AddComponent<AudioSource>();
        // Its own body, kept awake while it burns (Flame::Update).
        root.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        auto* area = root.AddComponent<BoxCollider2D>();
        // With the offset of half its length, the area runs from the muzzle at x = 0 to 2.4, and
        // 0.4 to either side.
        area->SetSize({2.4f, 0.8f});
        area->SetOffset({1.2f, 0.f});
        area->SetTrigger(true);
        const Color hot = Color::RGBA8(255, 230, 120);
        const Color smoke = Color::RGBA8(200, 60, 20, 0);
        // A core particle at speed 6 that lives 0.4 s covers 2.4 units before any drag, the length
        // of the trigger. Changing one without the other makes the visible fire disagree with the
        // area that burns.
        ParticleSettings core = Spray(hot, smoke, 0.f, 14.f, 6.f, 0.3f);
        // Particles swell as they fly: one of size 0.3 ends at 0.75, close to the trigger's height
        // of 0.8.
        core.endSizeScale = 2.5f;
        core.lifetimeMin = 0.25f;
        core.lifetimeMax = 0.4f;
        AddParticles(root, "Core", core);
        ParticleSettings tongue = Spray(Color::RGBA8(255, 170, 60), smoke, 0.f, 30.f, 4.f, 0.25f);
        tongue.endSizeScale = 2.f;
        ParticleSystem* sub1 = AddParticles(root, "SubFlame1", tongue, {0.8f, 0.15f});
        ParticleSystem* sub2 = AddParticles(root, "SubFlame2", tongue, {1.4f, -0.15f});
        // The tongues start hidden; Flame::Update shows them 0.1 s and 0.2 s into a burst.
        sub1->gameObject()->SetActive(false);
        sub2->gameObject()->SetActive(false);
        auto* flame = root.AddComponent<Flame>();
        flame->subFlame1 = sub1->gameObject();
        flame->subFlame2 = sub2->gameObject();
        // Set here, so Flame::Awake keeps it and does not search for a collider.
        flame->col = area;
        flame->soundFire = SOUND_FLAME_LOOP;
        root.SetActive(false);
    });
    // The name comes from Tesla's own constant, so the registration and the code that requests it
    // cannot drift apart.
    Prefabs::Register(Tesla::SUB_TEMPLATE_NAME, [](GameObject& root) {
        auto* line = root.AddComponent<LineRenderer>();
        // The line narrows from 0.06 to 0.03, half the widths of the main arc below.
        line->startWidth = 0.06f;
        line->endWidth = 0.03f;
        line->startColor = line->endColor = Color::RGBA8(190, 230, 255);
        line->blend = BlendMode::Additive;
        line->SetSortingOrder(SORTING_ORDER);
        root.AddComponent<TeslaSub>()->lineRenderer = line;
    });
    Prefabs::Register("Tesla", [](GameObject& root) {
        root.AddComponent<AudioSource>();
        auto* line = root.AddComponent<LineRenderer>();
        line->startWidth = 0.1f;
        line->endWidth = 0.05f;
        line->startColor = Color::RGBA8(230, 245, 255);
        line->endColor = Color::RGBA8(120, 190, 255);
        line->blend = BlendMode::Additive;
        line->SetSortingOrder(SORTING_ORDER);
        auto* tesla = root.AddComponent<Tesla>();
        tesla->lineRenderer = line;
        tesla->startPoint = GameObject::Create("StartPoint", &root.transform());
        tesla->endPoint = GameObject::Create("EndPoint", &root.transform());
        // A spread of 360 degrees sends sparks in every direction, so the direction of 90 has no
        // visible effect.
        tesla->hitEffect = AddParticles(root, "HitEffect",
                                        Spray(Color::RGBA8(220, 240, 255), Color::RGBA8(80, 160, 255, 0),
                                              90.f, 360.f, 2.5f, 0.12f))
                               ->gameObject();
        tesla->stopLayerMask = StopLayers();
        tesla->soundActive = SOUND_TESLA_LOOP;
        root.SetActive(false);
    });
}

}  // namespace

// This must run before the first projectile is requested, since the builders are found by the
// names registered here.
void RegisterProjectileTemplates() {
    RegisterBullets();
    RegisterBeams();
}

}  // namespace zivad
