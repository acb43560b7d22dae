// The three melee weapon templates, each with its swing: a pale arc that
// sweeps down through the strike and fades.
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/data/GameResourcesUtils.h"
#include "game/weapons/WeaponLooks.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/melee/Guitar.h"
#include "game/weapons/melee/Knife.h"
#include "game/weapons/melee/Pan.h"

namespace zivad {

namespace {

using looks::AddShape;
using looks::Shape;

constexpr const char* SWING_ANIMATION = "attack";
constexpr int ARC_SEGMENTS = 6;
// The arc is centred on angle 0 and so runs from -60 to 60 degrees, in six pieces of 20 degrees.
constexpr float ARC_DEGREES = 120.f;
constexpr float ARC_INNER = 0.55f;
constexpr float ARC_OUTER = 0.8f;
constexpr float SWING_SECONDS = 0.25f;

std::string Hex(float a) {
    // Two digits and the terminating zero. The clamp keeps the number at 255 or below, so it fits:
    // 0.5 gives 128, written as "80".
    char text[3];
    std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(std::lround(Mathf::Clamp01(a) * 255.f)));
    return text;
}

// The arc as a skeleton: one bone turning through the strike, the arc cut
// into convex pieces, thickest in the middle, all fading as it ends.
Json SwingJson() {
    Json bones = Json::array({Json{{"name", "root"}}, Json{{"name", "blade"}, {"parent", "root"}}});
    Json slots = Json::array();
    Json skin = Json::object();
    Json slotKeys = Json::object();
    for (int i = 0; i < ARC_SEGMENTS; ++i) {
        const std::string name = "arc" + std::to_string(i);
        const float a0 = -ARC_DEGREES * 0.5f + ARC_DEGREES * static_cast<float>(i) / ARC_SEGMENTS;
        const float a1 = -ARC_DEGREES * 0.5f + ARC_DEGREES * static_cast<float>(i + 1) / ARC_SEGMENTS;
        // Thin at both tips, full in the middle.
        auto outer = [](float a) {
            // The factor 1.4 brings the cosine close to zero at the tips: at 60 degrees it is cos
            // 84, about 0.10, for a radius of 0.576 against 0.8 in the middle. Past about 64
            // degrees the cosine turns negative and the outer edge would cross the inner one.
            return ARC_INNER + (ARC_OUTER - ARC_INNER) * std::cos(a * DEG2RAD * 1.4f);
        };
        auto point = [](float radius, float a) {
            return Json::array({radius * std::cos(a * DEG2RAD), radius * std::sin(a * DEG2RAD)});
        };
        // The corners go around the piece: inner and outer at the first angle, then outer and
        // inner at the second. Neighbouring pieces share an edge, so the arc has no gaps.
        Json vertices = Json::array(
            {point(ARC_INNER, a0), point(outer(a0), a0), point(outer(a1), a1), point(ARC_INNER, a1)});
        // A slot starts with zero alpha, so the arc is invisible until the animation raises it.
        slots.push_back(
            {{"name", name}, {"bone", "blade"}, {"attachment", "piece"}, {"color", "ffffff" + Hex(0.f)}});
        // The skin is keyed by slot name, then by attachment name; both must match the slot above.
        skin[name]["piece"] = {{"type", "polygon"}, {"vertices", vertices}, {"color", "f2f8ff"}};
        // The leading pieces light first: the arc seems to sweep.
        const float lit = SWING_SECONDS * 0.4f * static_cast<float>(ARC_SEGMENTS - 1 - i) / ARC_SEGMENTS;
        // The added 0.01 keeps the second key later than the first for arc5, whose `lit` is 0. For
        // arc0 `lit` is 0.25 * 0.4 * 5 / 6, about 0.083, so it peaks at about 0.093 seconds.
        slotKeys[name]["color"] = Json::array({{{"time", 0.f}, {"color", "ffffff00"}},
                                               {{"time", lit + 0.01f}, {"color", "ffffffdd"}},
                                               {{"time", SWING_SECONDS}, {"color", "ffffff00"}}});
    }
    // The blade bone turns through 110 degrees in one swing and carries the whole arc, since each
    // slot hangs on it.
    Json rotate = Json::array({{{"time", 0.f}, {"angle", 60.f}, {"curve", "outCubic"}},
                               {{"time", SWING_SECONDS}, {"angle", -50.f}}});
    Json animation = {
        {"duration", SWING_SECONDS}, {"bones", {{"blade", {{"rotate", rotate}}}}}, {"slots", slotKeys}};
    return {{"name", "wind_blade"},
            {"bones", bones},
            {"slots", slots},
            {"skins", {{"default", skin}}},
            {"animations", {{SWING_ANIMATION, animation}}}};
}

std::shared_ptr<const SkeletonData> SwingData() {
    // Built and parsed on the first call, then shared by every swing. A failure is remembered too:
    // the error is logged once and later calls return null without trying again.
    static std::shared_ptr<const SkeletonData> data = [] {
        auto parsed = SkeletonData::Parse(SwingJson(), "wind_blade");
        if (!parsed) {
            DebugCustom::LogError("the melee swing: " + parsed.error());
            return std::shared_ptr<const SkeletonData>();
        }
        return *parsed;
    }();
    return data;
}

// The swing under the weapon, switched off until a strike shows it.
WindBlade* AddSwing(GameObject& root, Color tint, float timeScale) {
    GameObject* object = GameObject::Create("WindBlade", &root.transform());
    object->transform().SetLocalPosition({0.1f, 0.2f});
    auto* skeleton = object->AddComponent<SkeletonAnimation>();
    // When parsing failed the swing is still assembled, just without skeleton data, so the weapon
    // keeps a valid windEffect.
    if (auto data = SwingData()) skeleton->SetSkeletonData(data);
    skeleton->SetTint(tint);
    auto* drawing = object->AddComponent<SkeletonRenderer>();
    drawing->blend = BlendMode::Additive;
    drawing->SetSortingOrder(looks::SORTING_ORDER + 4);
    auto* swing = object->AddComponent<WindBlade>();
    swing->skeletonAnimation = skeleton;
    swing->animAttack = SWING_ANIMATION;
    swing->animTimeScale = timeScale;
    // Switched off last, once the components are in place and the WindBlade knows its skeleton and
    // animation.
    object->SetActive(false);
    return swing;
}

template <typename T>
void RegisterMelee(int weaponId, const char* name, std::vector<std::string> sounds, Color tint,
                   float swingSpeed, std::initializer_list<Shape> shapes) {
    // The initializer list's array dies with the call, so the shapes are copied into a vector that
    // the lambda can keep. The name is captured as a bare pointer and therefore has to be a string
    // literal or live as long.
    std::vector<Shape> drawn(shapes);
    Prefabs::Register(
        GameResourcesUtils::GetMeleeWeaponPrefab(weaponId),
        [weaponId, name, sounds = std::move(sounds), tint, swingSpeed, drawn](GameObject& root) {
            GameObject* body = GameObject::Create("Body", &root.transform());
            int order = 0;
            // Here the order is the plain list position, without the wrap used for the guns, so
            // later shapes get higher orders.
            for (const Shape& s : drawn) AddShape(*body, s, order++);
            T* weapon = root.AddComponent<T>();
            weapon->id = weaponId;
            weapon->equipmentName = name;
            weapon->attackSounds = sounds;
            weapon->windEffect = AddSwing(root, tint, swingSpeed);
        });
}

}  // namespace

void RegisterMeleeWeaponTemplates() {
    const Color dark = Color::RGBA8(40, 34, 30);
    // The swing speed of 1.4 shortens the 0.25 second swing to about 0.18 seconds; the guitar's
    // 0.8 stretches it to about 0.31.
    RegisterMelee<Knife>(
        StaticValue::MELEE_WEAPON_ID_KNIFE, "Knife", {"sfx_knife_slash"}, Color::RGBA8(220, 240, 255), 1.4f,
        {{"Handle", SpriteShape::RoundedRectangle, {0.12f, 0.045f}, {0.02f, 0.f}, 0.f, dark},
         {"Guard", SpriteShape::Rectangle, {0.02f, 0.08f}, {0.085f, 0.f}, 0.f, Color::RGBA8(90, 90, 96)},
         {"Blade",
          SpriteShape::RoundedRectangle,
          {0.2f, 0.05f},
          {0.19f, 0.005f},
          0.f,
          Color::RGBA8(200, 206, 214)}});
    // The bottom comes after the rim and shares its centre. With radii of 0.12 and 0.15, a ring
    // 0.03 wide stays visible as the pan's edge.
    RegisterMelee<Pan>(
        StaticValue::MELEE_WEAPON_ID_PAN, "Pan", {"sfx_impact_metal"}, Color::RGBA8(255, 210, 150), 1.f,
        {{"Handle", SpriteShape::RoundedRectangle, {0.22f, 0.04f}, {0.06f, 0.f}, 0.f, dark},
         {"Rim", SpriteShape::Circle, {0.3f, 0.3f}, {0.3f, 0.f}, 0.f, Color::RGBA8(60, 60, 64)},
         {"Bottom", SpriteShape::Circle, {0.24f, 0.24f}, {0.3f, 0.f}, 0.f, Color::RGBA8(30, 30, 34)}});
    // The hand holds the neck, so the head lies behind the origin and the heavy end points outward
    // to 0.59. The two red circles overlap between 0.29 and 0.39 and read as one body.
    RegisterMelee<Guitar>(
        StaticValue::MELEE_WEAPON_ID_GUITAR, "Guitar", {"sfx_melee_hit"}, Color::RGBA8(230, 190, 255), 0.8f,
        {{"Neck", SpriteShape::Rectangle, {0.36f, 0.04f}, {0.12f, 0.f}, 0.f, Color::RGBA8(90, 60, 36)},
         {"Head", SpriteShape::RoundedRectangle, {0.08f, 0.07f}, {-0.08f, 0.f}, 0.f, dark},
         {"Lower", SpriteShape::Circle, {0.3f, 0.28f}, {0.44f, 0.f}, 0.f, Color::RGBA8(180, 40, 40)},
         {"Upper", SpriteShape::Circle, {0.22f, 0.2f}, {0.28f, 0.f}, 0.f, Color::RGBA8(180, 40, 40)},
         {"Hole", SpriteShape::Circle, {0.07f, 0.07f}, {0.36f, 0.f}, 0.f, dark}});
}

}  // namespace zivad
