/*
 * Puts the shared parts of an enemy together while its template is being built. The functions
 * create child objects under the root or a given anchor and store references and names in the
 * enemy's fields, which its behaviour code reads later. The enemy component must exist before any
 * of them is called.
 */
#include "game/enemies/EnemyTemplateKit.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/StaticValue.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemySensor.h"

namespace zivad::enemykit {

void AddSensors(GameObject& root, BaseEnemy& enemy, float farRadius, float nearRadius) {
    // Each circle gets a child object of its own, so each sensor component sits beside exactly one
    // collider and can look it up there.
    for (const bool isFar : {true, false}) {
        GameObject* object = GameObject::Create(isFar ? "Far Sensor" : "Near Sensor", &root.transform());
        object->SetLayer(StaticValue::LAYER_SENSOR);
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->SetRadius(isFar ? farRadius : nearRadius);
        circle->SetTrigger(true);
        if (isFar)
            enemy.farSensor = object->AddComponent<FarSensor>();
        else
            enemy.nearSensor = object->AddComponent<NearSensor>();
    }
}

void AttachBody(BaseEnemy& enemy, const EnemyBody& body) {
    enemy.skeletonAnimation = body.skeleton;
    // These three fields hold game objects while the body gives transforms, so each is checked
    // before it is converted; a missing point leaves the field unchanged.
    if (body.groupTransformPoints) enemy.groupTransformPoints = body.groupTransformPoints->gameObject();
    if (body.frontCheckPoint) enemy.frontCheckPoint = body.frontCheckPoint->gameObject();
    if (body.groundCheckPoint) enemy.groundCheckPoint = body.groundCheckPoint->gameObject();
    enemy.bodyCenterPoint = body.bodyCenterPoint;
    enemy.aimPoint = body.aimPoint;
    enemy.showDamagePoint = body.showDamagePoint;
    const EnemyBodyDescription& looks = DescribeEnemyBody(body.kind);
    // A kind without an aim bone keeps the name the enemy already has, whereas the death
    // animations are replaced even by an empty list.
    if (looks.aimBone) enemy.aimBone = looks.aimBone;
    enemy.dieAnimationNames.assign(looks.dieAnimations.begin(), looks.dieAnimations.end());
}

void SetBodyNames(BaseEnemy& enemy) {
    enemy.idle = EnemyBodyNames::IDLE;
    enemy.move = EnemyBodyNames::MOVE;
    enemy.moveFast = EnemyBodyNames::MOVE_FAST;
    enemy.defaultSkin = EnemyBodyNames::SKIN_DEFAULT;
    enemy.skinMap1 = EnemyBodyNames::SKIN_MAP1;
    enemy.skinMap2 = EnemyBodyNames::SKIN_MAP2;
    enemy.skinMap3 = EnemyBodyNames::SKIN_MAP3;
}

void AddHealthBar(BaseEnemy& enemy, Transform& anchor, Vec2 size) {
    GameObject* frame = GameObject::Create("Health Bar", &anchor);
    auto* back = frame->AddComponent<SpriteRenderer>();
    back->size = size;
    back->color = Color::RGBA8(40, 10, 10);
    auto* fill = GameObject::Create("Fill", &frame->transform())->AddComponent<SpriteRenderer>();
    fill->size = size;
    fill->color = Color::RGBA8(220, 40, 40);
    // One step above the back, or the two equal-sized bars could be drawn in the wrong order.
    fill->SetSortingOrder(back->sortingOrder() + 1);
    enemy.healthBar = fill;
    // The fill is a child of the frame, so switching off the frame hides both.
    frame->SetActive(false);
}

}  // namespace zivad::enemykit
