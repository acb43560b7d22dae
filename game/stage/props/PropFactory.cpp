/*
 * Assembles a breakable prop as one GameObject: a static body with a box collider, a plain shape
 * to draw and a DestructibleUnit that receives its stats, sprite and effect. The `explodes` flag
 * picks the differences between barrel and crate.
 */
#include "game/stage/props/PropFactory.h"

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EffectController.h"
#include "game/core/StaticValue.h"
#include "game/units/DestructibleUnit.h"

namespace zivad {

GameObject* CreateBreakableProp(Vec2 at, bool explodes, Transform* parent) {
    using S = StaticValue;
    GameObject* prop = GameObject::Create(explodes ? "Barrel" : "Crate", parent);
    prop->SetTag(S::TAG_DESTRUCTIBLE_OBSTACLE);
    prop->SetLayer(S::LAYER_OBSTACLE);
    prop->transform().SetPosition(at);
    prop->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    // One size serves collider and sprite, so the drawn box matches the solid one.
    const Vec2 size = explodes ? Vec2{0.6f, 0.8f} : Vec2{0.8f, 0.8f};
    prop->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sprite = prop->AddComponent<SpriteRenderer>();
    sprite->shape = explodes ? SpriteShape::RoundedRectangle : SpriteShape::Rectangle;
    sprite->size = size;
    sprite->color = explodes ? Color(0.75f, 0.18f, 0.12f) : Color(0.55f, 0.38f, 0.2f);
    auto* unit = prop->AddComponent<DestructibleUnit>();
    // New stats on each call, so changing one prop's leaves the others alone.
    auto stats = std::make_shared<SO_BaseUnitStats>();
    stats->hp = explodes ? 6.f : 10.f;
    stats->damage = 20.f;
    unit->baseStats = stats;
    unit->render = sprite;
    unit->isDealDamageAround = explodes;
    // LAYER_OBSTACLE is also the prop's own layer, so the mask takes in other crates and barrels.
    unit->layerVictimExplode = S::LAYER_BODY_ENEMY.Mask() | S::LAYER_OBSTACLE.Mask();
    unit->destructEffect = explodes ? EffectObjectName::ExplosionBomb : EffectObjectName::WoodBoxBroken;
    return prop;
}

}  // namespace zivad
