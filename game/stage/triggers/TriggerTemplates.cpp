/*
 * Registers the builders that put together the bomber and helicopter trigger points in code. Both
 * get a static sensor column on the root, which is then handed to the trigger component; the
 * helicopter's also gets two wall children.
 */
#include "game/stage/triggers/TriggerTemplates.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/stage/triggers/TriggerPointBomber.h"
#include "game/stage/triggers/TriggerPointHelicopter.h"

namespace zivad {
namespace {

using S = StaticValue;

// On the sensor layer: only the soldier's body sets it off (not his aim
// circle), and shots fly through.
BoxCollider2D* Column(GameObject& root) {
    root.SetLayer(S::LAYER_SENSOR);
    root.AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize({1.f, TRIGGER_COLUMN_HEIGHT});
    // A trigger box reports contact without blocking; the boxes made by Wall leave this out and so
    // are solid.
    box->SetTrigger(true);
    return box;
}

// The wall is a child of the trigger, so x counts from the trigger's position: with an unscaled
// root at x 50 the helicopter's walls stand at 49 and 63.
BoxCollider2D* Wall(GameObject& root, const char* name, float x) {
    GameObject* wall = GameObject::Create(name, &root.transform());
    wall->SetLayer(S::LAYER_GROUND);
    wall->SetTag(S::TAG_MAP);
    wall->transform().SetLocalPosition({x, 0.f});
    wall->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->SetSize({1.f, TRIGGER_COLUMN_HEIGHT});
    return box;
}

}  // namespace

void RegisterTriggerTemplates() {
    Prefabs::Register(TRIGGER_POINT_BOMBER, [](GameObject& root) {
        BoxCollider2D* sensor = Column(root);
        root.AddComponent<TriggerPointBomber>()->sensor = sensor;
    });
    Prefabs::Register(TRIGGER_POINT_HELICOPTER, [](GameObject& root) {
        BoxCollider2D* sensor = Column(root);
        auto* trigger = root.AddComponent<TriggerPointHelicopter>();
        trigger->sensor = sensor;
        trigger->wallStart = Wall(root, "wallStart", -HELICOPTER_WALL_BEHIND);
        trigger->wallEnd = Wall(root, "wallEnd", HELICOPTER_WALL_AHEAD);
    });
}

}  // namespace zivad
