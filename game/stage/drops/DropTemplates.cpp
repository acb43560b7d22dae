/*
 * Builds the objects behind dropped coins, health kits and guns. Each builder puts a falling body
 * and a collider on the root, hangs the drawn shapes below it as child sprites, then adds the drop
 * component and points it at its main sprite. Registration hands the builders over by name;
 * ItemDropController asks for a drop by that name, and the drop's Active places and shows it.
 */
#include "game/stage/drops/DropTemplates.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/stage/drops/ItemDropCoin.h"
#include "game/stage/drops/ItemDropGun.h"
#include "game/stage/drops/ItemDropHealth.h"

namespace zivad {

namespace {

// Pick-ups lie in front of the map, behind units and shots.
constexpr int SORTING_ORDER = 12;

// The builders fill this by position, so the field order matters: the kit passes an empty {} for
// at just to reach cornerRadius.
struct Look {
    SpriteShape shape = SpriteShape::Rectangle;
    Vec2 size{1.f, 1.f};
    Color color = Color::White();
    Vec2 at{};
    float cornerRadius = 0.f;
};

// Draws at SORTING_ORDER plus orderOffset: the coin's shine (2) lands on 14. look.at is relative
// to parent, so a detail follows the sprite it hangs on.
SpriteRenderer* AddSprite(Transform& parent, const char* name, const Look& look, int orderOffset = 0) {
    GameObject* child = GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(look.at);
    auto* sprite = child->AddComponent<SpriteRenderer>();
    sprite->shape = look.shape;
    sprite->size = look.size;
    sprite->color = look.color;
    sprite->cornerRadius = look.cornerRadius;
    sprite->SetSortingOrder(SORTING_ORDER + orderOffset);
    return sprite;
}

// A body that falls and settles upright; heavy enough that a unit walking
// into it does not kick it across the stage. Shots fly over it.
Rigidbody2D* AddBody(GameObject& root, float gravityScale) {
    root.SetLayer(StaticValue::LAYER_ITEM);
    auto* body = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    body->SetGravityScale(gravityScale);
    // The coin's pop depends on this: a force of 200 over one 0.02 s step gives mass 1 an upward
    // speed of 4 units per second.
    body->SetMass(1.f);
    body->SetLinearDamping(0.5f);
    return body;
}

void BuildCoin(GameObject& root) {
    AddBody(root, 1.5f);
    auto* circle = root.AddComponent<CircleCollider2D>();
    circle->SetRadius(0.15f);
    circle->SetBounciness(0.35f);
    circle->SetFriction(0.6f);
    SpriteRenderer* disc =
        AddSprite(root.transform(), "Disc", {SpriteShape::Circle, {0.3f, 0.3f}, Color::RGBA8(250, 200, 40)});
    // The rim and the shine turn with the disc and blink with it.
    AddSprite(disc->transform(), "Rim", {SpriteShape::Circle, {0.22f, 0.22f}, Color::RGBA8(215, 150, 20)}, 1);
    AddSprite(disc->transform(), "Shine",
              {SpriteShape::Circle, {0.08f, 0.08f}, Color::RGBA8(255, 245, 190), {-0.04f, 0.04f}}, 2);
    auto* coin = root.AddComponent<ItemDropCoin>();
    // Must be the disc: Spin squeezes this sprite's object and SetAlpha blinks its direct
    // children. On the root, Spin would do nothing.
    coin->spr = disc;
    root.SetActive(false);
}

void BuildHealth(GameObject& root) {
    AddBody(root, 2.f);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize({0.42f, 0.32f});
    box->SetFriction(0.8f);
    SpriteRenderer* kit =
        AddSprite(root.transform(), "Kit",
                  {SpriteShape::RoundedRectangle, {0.44f, 0.34f}, Color::RGBA8(245, 245, 245), {}, 0.06f});
    // The kit's top edge is at 0.17 and the handle spans 0.16 to 0.22, so its lowest 0.01 is
    // tucked behind the kit.
    AddSprite(
        kit->transform(), "Handle",
        {SpriteShape::RoundedRectangle, {0.16f, 0.06f}, Color::RGBA8(190, 190, 195), {0.f, 0.19f}, 0.03f},
        -1);
    AddSprite(kit->transform(), "CrossBar",
              {SpriteShape::Rectangle, {0.22f, 0.07f}, Color::RGBA8(220, 30, 40)}, 1);
    AddSprite(kit->transform(), "CrossPost",
              {SpriteShape::Rectangle, {0.07f, 0.22f}, Color::RGBA8(220, 30, 40)}, 1);
    auto* health = root.AddComponent<ItemDropHealth>();
    health->spr = kit;
    root.SetActive(false);
}

void BuildGun(GameObject& root) {
    AddBody(root, 2.f);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize({0.6f, 0.34f});
    box->SetFriction(0.8f);
    // The crate: painted in the gun's colour, with dark slats over it.
    SpriteRenderer* crate =
        AddSprite(root.transform(), "Crate",
                  {SpriteShape::RoundedRectangle, {0.62f, 0.36f}, Color::RGBA8(150, 110, 60), {}, 0.04f});
    const Color slat = Color::RGBA8(60, 40, 25, 200);
    AddSprite(crate->transform(), "SlatTop", {SpriteShape::Rectangle, {0.62f, 0.05f}, slat, {0.f, 0.12f}}, 1);
    AddSprite(crate->transform(), "SlatBottom", {SpriteShape::Rectangle, {0.62f, 0.05f}, slat, {0.f, -0.12f}},
              1);
    AddSprite(crate->transform(), "Brace", {SpriteShape::Rectangle, {0.05f, 0.36f}, slat}, 1);
    // Hangs on the root, not the crate: ShowGun switches the crate off when there is an icon, and
    // a child would vanish with it.
    SpriteRenderer* icon =
        AddSprite(root.transform(), "GunImage", {SpriteShape::Rectangle, {0.8f, 0.4f}, Color::White()}, 3);
    auto* gun = root.AddComponent<ItemDropGun>();
    gun->spr = crate;
    // FindParts does not look for this one; left unset, ShowGun would always fall back to the
    // crate.
    gun->gunImage = icon;
    root.SetActive(false);
}

}  // namespace

// The names must match the prefab names in ItemDropController, or its drops find no template.
void RegisterDropTemplates() {
    Prefabs::Register("ItemDropCoin", BuildCoin);
    Prefabs::Register("ItemDropHealth", BuildHealth);
    Prefabs::Register("ItemDropGun", BuildGun);
}

}  // namespace zivad
