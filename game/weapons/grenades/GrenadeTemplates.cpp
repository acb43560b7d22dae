// The two grenade templates. Both throw and burst alike; only their look
// differs: the F1 is a green pineapple, the Tet grenade red with gold.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/data/GameResourcesUtils.h"
#include "game/weapons/WeaponLooks.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/grenades/BaseGrenade.h"

namespace zivad {

namespace {

using looks::AddShape;

// Close to half the drawn shell, which is 0.19 by 0.22, so the grenade rests about where it
// appears to.
constexpr float RADIUS = 0.1f;

// Three colours cover five kinds of part: the cap takes the bands' colour and the ring takes the
// lever's.
struct GrenadeLook {
    Color shell;
    Color bands;
    Color lever;
};

// What a blast can hurt: enemies' bodies and vehicles, and obstacles.
uint32_t VictimLayers() {
    return StaticValue::LAYER_OBSTACLE.Mask() | StaticValue::LAYER_BODY_ENEMY.Mask() |
           StaticValue::LAYER_VEHICLE_ENEMY.Mask();
}

// The builder captures its values by copy, so it does not depend on this call's locals. The name
// is copied only as a pointer, so it must point to text that lives on, as a string literal does.
void RegisterGrenade(int grenadeId, const char* name, GrenadeLook look) {
    Prefabs::Register(GameResourcesUtils::GetGrenadePrefab(grenadeId), [grenadeId, name,
                                                                        look](GameObject& root) {
        auto* body = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        body->SetGravityScale(1.f);
        body->SetAngularDamping(0.5f);
        auto* shape = root.AddComponent<CircleCollider2D>();
        shape->SetRadius(RADIUS);
        shape->SetBounciness(0.3f);
        shape->SetFriction(0.6f);
        root.SetLayer(StaticValue::LAYER_BULLET_ZIVAD);

        AddShape(root, {"Shell", SpriteShape::Circle, {0.19f, 0.22f}, {0.f, -0.01f}, 0.f, look.shell});
        for (int i = 0; i < 3; ++i) {
            // The three bands sit at -0.07, -0.01 and 0.05, one sorting step above the shell; the
            // lever and ring go one step higher still.
            const float y = -0.07f + 0.06f * static_cast<float>(i);
            AddShape(root, {"Band", SpriteShape::Rectangle, {0.17f, 0.018f}, {0.f, y}, 0.f, look.bands}, 1);
        }
        AddShape(root, {"Cap", SpriteShape::RoundedRectangle, {0.08f, 0.05f}, {0.f, 0.11f}, 0.f, look.bands},
                 1);
        AddShape(root, {"Lever", SpriteShape::Rectangle, {0.03f, 0.16f}, {0.07f, 0.05f}, -12.f, look.lever},
                 2);
        AddShape(root, {"Ring", SpriteShape::Circle, {0.06f, 0.06f}, {-0.05f, 0.13f}, 0.f, look.lever}, 2);

        auto* grenade = root.AddComponent<BaseGrenade>();
        grenade->id = grenadeId;
        grenade->equipmentName = name;
        // Replaces the default mask, so the blast's overlap query looks only at these layers.
        grenade->layerVictim = VictimLayers();
        // Awake searches for the body only when this is unset.
        grenade->rigid = body;
        // Left switched off; Active switches a grenade on when it is thrown.
        root.SetActive(false);
    });
}

}  // namespace

void RegisterGrenadeTemplates() {
    RegisterGrenade(StaticValue::GRENADE_ID_F1, "F1",
                    {Color::RGBA8(78, 104, 52), Color::RGBA8(52, 72, 34), Color::RGBA8(150, 150, 140)});
    RegisterGrenade(StaticValue::GRENADE_ID_TET_HOLIDAY, "Tet",
                    {Color::RGBA8(206, 34, 34), Color::RGBA8(236, 190, 64), Color::RGBA8(236, 190, 64)});
}

}  // namespace zivad
