// The 18 gun templates and the muzzle flashes. A gun's origin is the hand
// that holds it; +x points down the barrel. Rifles run about 0.8 units from
// stock to muzzle, pistols about 0.4: a soldier stands 1.6 tall.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/weapons/WeaponLooks.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/guns/GunAWP.h"
#include "game/weapons/guns/GunBullpup.h"
#include "game/weapons/guns/GunFamas.h"
#include "game/weapons/guns/GunFireBall.h"
#include "game/weapons/guns/GunFlame.h"
#include "game/weapons/guns/GunKamePower.h"
#include "game/weapons/guns/GunLaser.h"
#include "game/weapons/guns/GunM4.h"
#include "game/weapons/guns/GunP100.h"
#include "game/weapons/guns/GunRocketChaser.h"
#include "game/weapons/guns/GunScarH.h"
#include "game/weapons/guns/GunSniperRifle.h"
#include "game/weapons/guns/GunSplit.h"
#include "game/weapons/guns/GunSpread.h"
#include "game/weapons/guns/GunTesla.h"
#include "game/weapons/guns/GunTeslaMini.h"
#include "game/weapons/guns/GunUzi.h"
#include "game/weapons/guns/MuzzleLaserGun.h"
#include "game/weapons/guns/Shotgun.h"

namespace zivad {

namespace {

using looks::AddParticles;
using looks::AddPoint;
using looks::AddShape;
using looks::Shape;
using S = StaticValue;

constexpr SpriteShape RECT = SpriteShape::Rectangle;
constexpr SpriteShape ROUND = SpriteShape::RoundedRectangle;
constexpr SpriteShape DISC = SpriteShape::Circle;

// Gun colours.
constexpr Color METAL = Color::RGBA8(62, 66, 72);
constexpr Color DARK = Color::RGBA8(34, 36, 40);
constexpr Color STEEL = Color::RGBA8(120, 126, 134);
constexpr Color WOOD = Color::RGBA8(122, 82, 46);
constexpr Color OLIVE = Color::RGBA8(88, 98, 62);
constexpr Color TAN = Color::RGBA8(176, 154, 112);
constexpr Color GLASS = Color::RGBA8(90, 170, 220);

// The muzzle flash templates.
constexpr const char* MUZZLE_FLASH = "Muzzle/muzzle_flash";
constexpr const char* MUZZLE_PLASMA = "Muzzle/muzzle_plasma";
constexpr const char* MUZZLE_FIRE = "Muzzle/muzzle_fire";
constexpr const char* MUZZLE_LASER = "Muzzle/muzzle_laser";

// What a drawing tells the template: where shots leave and cases fly from.
struct Drawn {
    // A position in the gun's own space. RegisterGun places both FirePoint and MuzzlePoint here,
    // so it has to move whenever the drawn barrel does.
    Vec2 muzzle;
    // The start of the BulletTrash particles, read only for entries with hasCases set.
    Vec2 ejectPort;
};

void Draw(GameObject& body, std::initializer_list<Shape> shapes) {
    int order = 0;
    // The order wraps at 3, so six shapes get 0, 1, 2, 0, 1, 2. A later place in the list does not
    // by itself mean a higher order than an earlier shape.
    for (const Shape& s : shapes) AddShape(body, s, order++ % 3);
}

// A compact automatic pistol, magazine in the grip.
Drawn DrawUzi(GameObject& b) {
    // Each shape gives its name, sprite shape, size, centre, angle in degrees and colour. The
    // barrel is 0.08 long around x 0.3 and so ends at 0.34; the muzzle sits 0.01 ahead of it.
    Draw(b, {{"Grip", RECT, {0.07f, 0.2f}, {0.04f, -0.09f}, -8.f, DARK},
             {"Body", ROUND, {0.3f, 0.1f}, {0.11f, 0.03f}, 0.f, METAL},
             {"Barrel", RECT, {0.08f, 0.035f}, {0.3f, 0.045f}, 0.f, DARK},
             {"Sight", RECT, {0.03f, 0.03f}, {0.2f, 0.09f}, 0.f, DARK}});
    return {{0.35f, 0.045f}, {0.12f, 0.08f}};
}

// The slide runs from -0.05 to length - 0.05, and the muzzle lies 0.01 past its front. With the
// P100's length of 0.34 the slide ends at 0.29 and shots leave at 0.30.
Drawn DrawPistol(GameObject& b, Color slide, Color accent, float length) {
    Draw(b, {{"Grip", ROUND, {0.07f, 0.15f}, {0.02f, -0.07f}, -12.f, DARK},
             {"Slide", ROUND, {length, 0.085f}, {length * 0.5f - 0.05f, 0.03f}, 0.f, slide},
             {"Stripe", RECT, {length * 0.6f, 0.02f}, {length * 0.45f - 0.05f, 0.05f}, 0.f, accent},
             {"Guard", RECT, {0.06f, 0.02f}, {0.07f, -0.03f}, 0.f, DARK}});
    return {{length - 0.04f, 0.035f}, {0.1f, 0.07f}};
}

// A rifle: stock, receiver, handguard, barrel, magazine and grip.
Drawn DrawRifle(GameObject& b, Color main, Color furniture, float reach, bool carryHandle) {
    // The receiver ends at x 0.35 whatever the reach; only the handguard and barrel scale with it.
    // The barrel covers 0.35 + 0.35 * reach to 0.35 + 0.65 * reach, and the second value is also
    // the muzzle. A reach of 0.5 gives a barrel from 0.525 to 0.675.
    Draw(b, {{"Stock", ROUND, {0.22f, 0.09f}, {-0.13f, 0.0f}, 0.f, furniture},
             {"Grip", ROUND, {0.06f, 0.13f}, {0.0f, -0.06f}, -15.f, furniture},
             {"Magazine", ROUND, {0.07f, 0.17f}, {0.17f, -0.09f}, -12.f, DARK},
             {"Receiver", ROUND, {0.4f, 0.11f}, {0.15f, 0.03f}, 0.f, main},
             {"Handguard", ROUND, {reach * 0.35f, 0.085f}, {0.35f + reach * 0.17f, 0.035f}, 0.f, furniture},
             {"Barrel", RECT, {reach * 0.3f, 0.03f}, {0.35f + reach * 0.5f, 0.04f}, 0.f, DARK}});
    // The handle is added outside the list, so it takes AddShape's default order and leaves the
    // orders of the other parts as they are. Its lower edge at 0.095 clears the receiver's top at
    // 0.085.
    if (carryHandle) AddShape(b, {"Handle", RECT, {0.14f, 0.03f}, {0.14f, 0.11f}, 0.f, main});
    return {{0.35f + reach * 0.65f, 0.04f}, {0.2f, 0.09f}};
}

// The bullpup: the magazine behind the grip, a short body.
Drawn DrawBullpup(GameObject& b, Color main) {
    // The barrel ends at 0.45 + 0.07 = 0.52, which is the muzzle. The eject port is at x -0.02,
    // above the butt and behind the grip, because the magazine is back there too.
    Draw(b, {{"Butt", ROUND, {0.3f, 0.13f}, {-0.05f, 0.02f}, 0.f, main},
             {"Magazine", ROUND, {0.07f, 0.16f}, {-0.1f, -0.1f}, -8.f, DARK},
             {"Grip", ROUND, {0.06f, 0.13f}, {0.09f, -0.07f}, -15.f, DARK},
             {"Front", ROUND, {0.3f, 0.09f}, {0.24f, 0.03f}, 0.f, main},
             {"Rail", RECT, {0.34f, 0.025f}, {0.12f, 0.11f}, 0.f, DARK},
             {"Barrel", RECT, {0.14f, 0.03f}, {0.45f, 0.035f}, 0.f, DARK}});
    return {{0.52f, 0.035f}, {-0.02f, 0.09f}};
}

// A long rifle with a scope.
Drawn DrawSniper(GameObject& b, Color main, Color furniture, float barrel) {
    // The barrel starts where the receiver ends, at 0.13 + 0.17 = 0.3, so the muzzle is simply 0.3
    // + barrel: 0.8 for the AWP and 0.72 for the Sniper Rifle.
    Draw(b, {{"Stock", ROUND, {0.28f, 0.1f}, {-0.15f, -0.01f}, 0.f, furniture},
             {"Grip", ROUND, {0.06f, 0.12f}, {0.0f, -0.06f}, -15.f, furniture},
             {"Receiver", ROUND, {0.34f, 0.09f}, {0.13f, 0.02f}, 0.f, main},
             {"Magazine", RECT, {0.06f, 0.1f}, {0.12f, -0.06f}, 0.f, DARK},
             {"Barrel", RECT, {barrel, 0.03f}, {0.3f + barrel * 0.5f, 0.03f}, 0.f, DARK},
             {"Scope", ROUND, {0.26f, 0.06f}, {0.13f, 0.1f}, 0.f, DARK},
             {"Lens", DISC, {0.05f, 0.05f}, {0.27f, 0.1f}, 0.f, GLASS}});
    return {{0.3f + barrel, 0.03f}, {0.16f, 0.07f}};
}

Drawn DrawShotgun(GameObject& b) {
    // The barrel, not the tube below it, sets the muzzle: it ends at 0.45 + 0.22 = 0.67, while the
    // tube stops at 0.6.
    Draw(b, {{"Stock", ROUND, {0.24f, 0.1f}, {-0.14f, -0.01f}, 0.f, WOOD},
             {"Grip", ROUND, {0.06f, 0.12f}, {0.0f, -0.06f}, -15.f, WOOD},
             {"Receiver", ROUND, {0.26f, 0.1f}, {0.1f, 0.02f}, 0.f, METAL},
             {"Tube", RECT, {0.36f, 0.04f}, {0.42f, -0.01f}, 0.f, DARK},
             {"Barrel", RECT, {0.44f, 0.045f}, {0.45f, 0.05f}, 0.f, STEEL},
             {"Pump", ROUND, {0.14f, 0.07f}, {0.36f, -0.01f}, 0.f, WOOD}});
    return {{0.67f, 0.05f}, {0.12f, 0.08f}};
}

// Energy guns: a body with a glowing coil and emitter.
Drawn DrawEnergy(GameObject& b, Color main, Color glow, float length, bool pistol) {
    // The pistol form centres its emitter on the body's front end at length - 0.05 and puts the
    // muzzle 0.03 further on, still inside the emitter's radius of 0.035.
    if (pistol) {
        Draw(b, {{"Grip", ROUND, {0.07f, 0.15f}, {0.02f, -0.07f}, -12.f, DARK},
                 {"Body", ROUND, {length, 0.1f}, {length * 0.5f - 0.05f, 0.03f}, 0.f, main},
                 {"Coil", ROUND, {length * 0.45f, 0.04f}, {length * 0.5f - 0.03f, 0.03f}, 0.f, glow},
                 {"Emitter", DISC, {0.07f, 0.07f}, {length - 0.05f, 0.03f}, 0.f, glow}});
        return {{length - 0.02f, 0.03f}, {0.1f, 0.08f}};
    }
    // The long form has the emitter's centre at length - 0.02 and a radius of 0.05, so the muzzle
    // at length + 0.03 is exactly its front edge. A length of 0.5 gives 0.53.
    Draw(b, {{"Stock", ROUND, {0.2f, 0.09f}, {-0.12f, 0.0f}, 0.f, DARK},
             {"Grip", ROUND, {0.06f, 0.13f}, {0.0f, -0.06f}, -15.f, DARK},
             {"Body", ROUND, {length, 0.13f}, {length * 0.5f - 0.02f, 0.03f}, 0.f, main},
             {"Coil", ROUND, {length * 0.55f, 0.05f}, {length * 0.5f, 0.03f}, 0.f, glow},
             {"Cell", ROUND, {0.09f, 0.12f}, {0.14f, -0.08f}, 0.f, glow},
             {"Emitter", DISC, {0.1f, 0.1f}, {length - 0.02f, 0.03f}, 0.f, glow}});
    return {{length + 0.03f, 0.03f}, {0.2f, 0.1f}};
}

Drawn DrawSpread(GameObject& b) {
    // The two barrels tilt 8 degrees apart from the axis, but there is one muzzle: its height of
    // 0.03 is midway between their centres at 0.06 and 0.
    Draw(b, {{"Stock", ROUND, {0.2f, 0.09f}, {-0.12f, 0.0f}, 0.f, DARK},
             {"Grip", ROUND, {0.06f, 0.13f}, {0.0f, -0.06f}, -15.f, DARK},
             {"Body", ROUND, {0.4f, 0.12f}, {0.17f, 0.03f}, 0.f, Color::RGBA8(150, 40, 60)},
             {"Drum", DISC, {0.16f, 0.16f}, {0.18f, -0.07f}, 0.f, DARK},
             {"Barrel", RECT, {0.16f, 0.05f}, {0.44f, 0.06f}, 8.f, STEEL},
             {"Barrel2", RECT, {0.16f, 0.05f}, {0.44f, 0.0f}, -8.f, STEEL}});
    return {{0.53f, 0.03f}, {0.22f, 0.1f}};
}

Drawn DrawRocket(GameObject& b) {
    // The tube reaches from -0.225 to 0.525, and the mouth disc covers its front end. The muzzle
    // at 0.55 falls within that disc, whose edge is at 0.56.
    Draw(b, {{"Grip", ROUND, {0.06f, 0.13f}, {0.0f, -0.08f}, -10.f, DARK},
             {"Tube", ROUND, {0.75f, 0.16f}, {0.15f, 0.06f}, 0.f, OLIVE},
             {"Band", RECT, {0.05f, 0.17f}, {0.4f, 0.06f}, 0.f, DARK},
             {"Sight", RECT, {0.08f, 0.06f}, {0.1f, 0.17f}, 0.f, DARK},
             {"Mouth", DISC, {0.08f, 0.16f}, {0.52f, 0.06f}, 0.f, Color::RGBA8(200, 60, 40)}});
    return {{0.55f, 0.06f}, {-0.2f, 0.06f}};
}

Drawn DrawFlame(GameObject& b) {
    // The nozzle ends at 0.45 + 0.09 = 0.54, just short of the muzzle, which also serves as the
    // flame's starting point.
    Draw(b, {{"Tank", ROUND, {0.16f, 0.22f}, {-0.08f, -0.03f}, 0.f, Color::RGBA8(190, 60, 30)},
             {"Grip", ROUND, {0.06f, 0.13f}, {0.04f, -0.06f}, -15.f, DARK},
             {"Body", ROUND, {0.36f, 0.1f}, {0.2f, 0.03f}, 0.f, METAL},
             {"Nozzle", RECT, {0.18f, 0.05f}, {0.45f, 0.03f}, 0.f, STEEL},
             {"Pilot", DISC, {0.05f, 0.05f}, {0.52f, -0.01f}, 0.f, Color::RGBA8(255, 160, 50)}});
    return {{0.55f, 0.03f}, {0.1f, 0.08f}};
}

// Brass cases: one per attack, thrown up and back, falling away.
ParticleSettings SpentCases() {
    ParticleSettings s;
    // Room for cases of several attacks at once: with lives of up to 0.6 seconds, 12 places cover
    // 20 attacks a second.
    s.maxParticles = 12;
    s.duration = 0.1f;
    s.loop = false;
    // Nothing is thrown until the system is told to play. With a zero emission rate, the single
    // particle of the burst at time 0 is the whole output of one play.
    s.playOnAwake = false;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 1}};
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 1.5f;
    s.speedMax = 2.4f;
    // The angle leans 20 degrees back from straight up. At the top speed of 2.4 the upward part is
    // about 2.26, so against a gravity of 9 a case rises about 0.28 units in 0.25 seconds. Even
    // the shortest life of 0.45 seconds therefore shows it falling.
    s.direction = 110.f;
    s.spread = 30.f;
    s.gravity = {0.f, -9.f};
    s.sizeMin = s.sizeMax = 0.045f;
    s.colorOverLife = ParticleGradient::Of(Color::RGBA8(232, 190, 90), Color::RGBA8(180, 140, 60, 0));
    s.shape = ParticleShape::Square;
    return s;
}

// The data that differs from gun to gun; RegisterGun turns one entry into one template. The
// initialisers below fill it by position, so a reordered field means changing each of them.
struct GunEntry {
    int id;
    const char* name;
    GunType type;
    std::vector<std::string> sounds;
    // Name of a flash template, or null for a gun without one.
    const char* muzzle;
    bool hasCases;
    // Draws the gun into the body object and returns the points that belong to that drawing.
    std::function<Drawn(GameObject&)> draw;
};

// The parts every gun has; `extra` adds the member's own.
template <typename T>
void RegisterGun(GunEntry entry, std::function<void(GameObject&, T&, const Drawn&)> extra = {}) {
    // The lambda below owns its entry and extra, so it can run after the caller's temporaries are
    // gone. It only copies from them, which leaves them intact for another run.
    const std::string name = GameResourcesUtils::GetGunPrefab(entry.id);
    Prefabs::Register(name, [entry = std::move(entry), extra = std::move(extra)](GameObject& root) {
        root.AddComponent<AudioSource>();
        GameObject* body = GameObject::Create("Body", &root.transform());
        // Drawing comes first because the positions of the points and of the case particles are
        // taken from its result.
        const Drawn drawn = entry.draw(*body);
        // FirePoint and MuzzlePoint begin at the same place but are separate objects, so moving
        // one later leaves the other behind.
        GameObject* fire = AddPoint(root, "FirePoint", drawn.muzzle);
        GameObject* muzzle = AddPoint(root, "MuzzlePoint", drawn.muzzle);
        // The constructor of T runs here, and the entry's values are written over what it set,
        // such as the id in GunUzi. The bullet prefab is not in the entry and remains the
        // constructor's job.
        T* gun = root.AddComponent<T>();
        gun->equipmentName = entry.name;
        gun->id = entry.id;
        gun->gunType = entry.type;
        gun->attackSounds = entry.sounds;
        // Tesla and Flame pass null; the gun then receives an empty string instead of a null
        // pointer.
        gun->muzzlePrefab = entry.muzzle ? entry.muzzle : "";
        gun->firePoint = fire;
        gun->muzzlePoint = muzzle;
        if (entry.hasCases)
            gun->bulletTrash = AddParticles(root, "BulletTrash", SpentCases(), drawn.ejectPort, 1);
        // This runs last so that it can use finished fields: Laser, Tesla and Flame read
        // gun.firePoint in it. An empty std::function tests false here, whereas calling it would
        // throw.
        if (extra) extra(root, *gun, drawn);
    });
}

void RegisterMuzzle(const char* name, Color glow, Vec2 size, bool isLaser) {
    Prefabs::Register(name, [glow, size, isLaser](GameObject& root) {
        // The disc is centred at 0.4 of its width, so most of it lies ahead of the barrel. At a
        // width of 0.26 it spans from -0.026 to 0.234.
        SpriteRenderer* flash = AddShape(root, {"Flash", DISC, size, {size.x * 0.4f, 0.f}, 0.f, glow}, 2);
        flash->blend = BlendMode::Additive;
        // MuzzleLaserGun clears isDeactiveByTime in its constructor, which is how the laser's glow
        // differs from the short flashes although both get the same fields below.
        BaseMuzzle* muzzle = isLaser ? root.AddComponent<MuzzleLaserGun>() : root.AddComponent<BaseMuzzle>();
        muzzle->sprite = flash;
        muzzle->timeDeactive = 0.06f;
    });
}

// The charge glow and hum of the Kame gun, at its muzzle.
void AddCharge(GameObject& root, GunKamePower& gun, const Drawn& drawn) {
    // The ball and the sparks both hang under this object, so switching it on or off covers the
    // two together.
    GameObject* charge = AddPoint(root, "ChargeEffect", drawn.muzzle);
    SpriteRenderer* ball =
        AddShape(*charge, {"Ball", DISC, {0.22f, 0.22f}, {}, 0.f, Color::RGBA8(120, 200, 255, 200)}, 2);
    ball->blend = BlendMode::Additive;
    // Starts from the smoke preset and overrides what matters for sparks; fields not named here
    // keep the preset's values.
    ParticleSettings gather = ParticleSystem::Smoke();
    gather.maxParticles = 24;
    // At 30 sparks a second living at most 0.35 seconds, about 10 are alive at once, well under
    // the limit of 24.
    gather.emissionRate = 30.f;
    gather.lifetimeMin = 0.2f;
    gather.lifetimeMax = 0.35f;
    gather.speedMin = 0.2f;
    gather.speedMax = 0.5f;
    // A full circle of directions, so together with zero gravity the sparks drift around the ball
    // rather than along the barrel.
    gather.spread = 360.f;
    gather.emitRadius = 0.18f;
    gather.gravity = {};
    gather.sizeMin = 0.04f;
    gather.sizeMax = 0.08f;
    gather.colorOverLife = ParticleGradient::Of(Color::RGBA8(200, 235, 255), Color::RGBA8(90, 170, 255, 0));
    gather.blend = BlendMode::Additive;
    AddParticles(*charge, "Sparks", gather, {}, 3);
    // Hidden from the start; the gun gets the reference and can show it when a charge begins.
    charge->SetActive(false);
    gun.chargeEffect = charge;
    // The hum has its own object under the root. Inside ChargeEffect it would be inactive whenever
    // the glow is.
    GameObject* hum = AddPoint(root, "ChargeSound", drawn.muzzle);
    gun.audioSourceCharge = hum->AddComponent<AudioSource>("Sounds/sfx_gun_kame_charge", true);
}

}  // namespace

// Registers the flashes, then the guns. Guns refer to flashes by name, so both sides use the same
// constants. In each gun entry the component type, the id and the drawing have to belong together,
// since nothing here checks them against each other.
void RegisterGunTemplates() {
    RegisterMuzzle(MUZZLE_FLASH, Color::RGBA8(255, 200, 90, 230), {0.26f, 0.16f}, false);
    RegisterMuzzle(MUZZLE_PLASMA, Color::RGBA8(130, 220, 255, 230), {0.24f, 0.18f}, false);
    RegisterMuzzle(MUZZLE_FIRE, Color::RGBA8(255, 140, 50, 230), {0.3f, 0.2f}, false);
    RegisterMuzzle(MUZZLE_LASER, Color::RGBA8(255, 80, 80, 210), {0.16f, 0.16f}, true);

    const GunType P = GunType::Pistol;
    const GunType R = GunType::Rifle;
    // DrawUzi already has the signature the entry needs. Drawings that take colours or lengths are
    // wrapped in a lambda that fixes those arguments.
    RegisterGun<GunUzi>({S::GUN_ID_UZI, "Uzi", P, {"sfx_gun_uzi"}, MUZZLE_FLASH, true, DrawUzi});
    RegisterGun<GunM4>(
        {S::GUN_ID_M4, "M4", R, {"sfx_gun_machine_gun"}, MUZZLE_FLASH, true, [](GameObject& b) {
             return DrawRifle(b, METAL, DARK, 0.5f, true);
         }});
    // The longer reach of 0.6 moves the muzzle to 0.35 + 0.39 = 0.74, against 0.675 for the M4.
    RegisterGun<GunScarH>(
        {S::GUN_ID_SCAR_H, "Scar-H", R, {"sfx_gun_rifle"}, MUZZLE_FLASH, true, [](GameObject& b) {
             return DrawRifle(b, TAN, DARK, 0.6f, false);
         }});
    RegisterGun<GunAWP>({S::GUN_ID_AWP, "AWP", R, {"sfx_gun_sniper"}, MUZZLE_FLASH, true, [](GameObject& b) {
                             return DrawSniper(b, OLIVE, OLIVE, 0.5f);
                         }});
    RegisterGun<Shotgun>(
        {S::GUN_ID_SHOTGUN, "Shotgun", R, {"sfx_gun_shotgun"}, MUZZLE_FLASH, true, DrawShotgun});
    RegisterGun<GunP100>(
        {S::GUN_ID_P100, "P100", P, {"sfx_gun_pistol"}, MUZZLE_FLASH, true, [](GameObject& b) {
             return DrawPistol(b, STEEL, DARK, 0.34f);
         }});
    RegisterGun<GunBullpup>({S::GUN_ID_BULLPUP,
                             "Bullpup",
                             R,
                             {"sfx_gun_rifle", "sfx_gun_machine_gun"},
                             MUZZLE_FLASH,
                             true,
                             [](GameObject& b) { return DrawBullpup(b, Color::RGBA8(70, 80, 60)); }});
    RegisterGun<GunSniperRifle>({S::GUN_ID_SNIPER_RIFLE,
                                 "Sniper Rifle",
                                 R,
                                 {"sfx_gun_sniper"},
                                 MUZZLE_FLASH,
                                 true,
                                 [](GameObject& b) { return DrawSniper(b, METAL, WOOD, 0.42f); }});
    // Pistol is stated twice, as the gun type for the soldier's hold and as the last drawing
    // argument for the short body; the two should change together.
    RegisterGun<GunTeslaMini>(
        {S::GUN_ID_TESLA_MINI, "Tesla Mini", P, {"sfx_plasma_shot"}, MUZZLE_PLASMA, false, [](GameObject& b) {
             return DrawEnergy(b, Color::RGBA8(70, 90, 120), Color::RGBA8(120, 230, 255), 0.34f, true);
         }});

    RegisterGun<GunSpread>(
        {S::GUN_ID_SPREAD, "Spread", R, {"sfx_gun_spread"}, MUZZLE_FLASH, true, DrawSpread});
    // With the muzzle at (0.55, 0.06), the ready position below comes out at (0.70, 0.51) in the
    // gun's space.
    RegisterGun<GunRocketChaser>(
        {S::GUN_ID_ROCKET_CHASER,
         "Rocket Chaser",
         R,
         {"sfx_gun_rocket_launch"},
         MUZZLE_FIRE,
         false,
         DrawRocket},
        [](GameObject& root, GunRocketChaser& gun, const Drawn& drawn) {
            // Up and ahead of the tube: the rocket pops out there, then chases.
            gun.rocketReadyPosition = AddPoint(root, "RocketReady", drawn.muzzle + Vec2{0.15f, 0.45f});
        });
    // Shares its drawing with the Bullpup and differs in colour, so an edit to DrawBullpup moves
    // the muzzle of both guns.
    RegisterGun<GunFamas>(
        {S::GUN_ID_FAMAS, "Famas", R, {"sfx_gun_machine_gun"}, MUZZLE_FLASH, true, [](GameObject& b) {
             return DrawBullpup(b, Color::RGBA8(40, 44, 50));
         }});
    // The laser point is the fire point object itself, not a copy, so the beam follows whatever
    // moves the fire point.
    RegisterGun<GunLaser>({S::GUN_ID_LASER,
                           "Laser",
                           R,
                           {"sfx_gun_laser"},
                           MUZZLE_LASER,
                           false,
                           [](GameObject& b) {
                               return DrawEnergy(b, Color::RGBA8(60, 60, 70), Color::RGBA8(255, 80, 80), 0.5f,
                                                 false);
                           }},
                          [](GameObject&, GunLaser& gun, const Drawn&) { gun.laserPoint = gun.firePoint; });
    RegisterGun<GunSplit>(
        {S::GUN_ID_SPLIT, "Split", R, {"sfx_gun_split"}, MUZZLE_PLASMA, false, [](GameObject& b) {
             return DrawEnergy(b, Color::RGBA8(50, 80, 50), Color::RGBA8(150, 255, 120), 0.46f, false);
         }});
    RegisterGun<GunFireBall>(
        {S::GUN_ID_FIRE_BALL, "Fire Ball", R, {"sfx_gun_fireball"}, MUZZLE_FIRE, false, [](GameObject& b) {
             return DrawEnergy(b, Color::RGBA8(90, 50, 40), Color::RGBA8(255, 150, 40), 0.46f, false);
         }});
    // No flash is named here. Setting teslaPoint explicitly gives the bolt the same start that
    // CreateBeam would fall back to.
    RegisterGun<GunTesla>({S::GUN_ID_TESLA,
                           "Tesla",
                           R,
                           {"sfx_gun_tesla"},
                           nullptr,
                           false,
                           [](GameObject& b) {
                               return DrawEnergy(b, Color::RGBA8(60, 70, 100), Color::RGBA8(170, 220, 255),
                                                 0.5f, false);
                           }},
                          [](GameObject&, GunTesla& gun, const Drawn&) { gun.teslaPoint = gun.firePoint; });
    // A length of 0.48 puts the muzzle at 0.51, and AddCharge places the glow and the hum at that
    // same point.
    RegisterGun<GunKamePower>({S::GUN_ID_KAME_POWER,
                               "Kame Power",
                               R,
                               {"sfx_gun_kame_blast"},
                               MUZZLE_PLASMA,
                               false,
                               [](GameObject& b) {
                                   return DrawEnergy(b, Color::RGBA8(50, 70, 120),
                                                     Color::RGBA8(120, 200, 255), 0.48f, false);
                               }},
                              AddCharge);
    RegisterGun<GunFlame>({S::GUN_ID_FLAME, "Flame", R, {"sfx_gun_flame"}, nullptr, false, DrawFlame},
                          [](GameObject&, GunFlame& gun, const Drawn&) { gun.flamePoint = gun.firePoint; });
}

}  // namespace zivad
