/*
 * Registers the templates of five foot soldiers, each as a function that fills in an empty root
 * object. BuildSoldier does the common work: skeleton, physics body, colliders, sensors, health
 * bar and the animation names. Each registration then adds the weapons and names of its own kind,
 * and so may overwrite what BuildSoldier set. The root is switched off at the end, whether or not
 * the build succeeded.
 */
#include "game/enemies/EnemySoldiersTemplates.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/enemies/EnemyBodies.h"
#include "game/enemies/EnemyTemplateKit.h"
#include "game/enemies/EnemyGeneral.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/EnemyKnife.h"
#include "game/enemies/EnemyRifle.h"
#include "game/enemies/EnemySensor.h"
#include "game/enemies/EnemySniper.h"

namespace zivad {

namespace {

constexpr float FOOT_WIDTH = 0.4f;
constexpr float FOOT_HEIGHT = 0.2f;
// The box is lifted by half its height plus half the foot height, 0.75 + 0.1 = 0.85, so it spans
// 0.1 to 1.6 above the root and overlaps the upper half of the foot box.
constexpr Vec2 BODY_SIZE{0.55f, 1.5f};
constexpr float HEALTH_BAR_WIDTH = 1.f;
constexpr float HEALTH_BAR_HEIGHT = 0.1f;

// What differs between kinds inside BuildSoldier: the two sensor radii and the attack sound.
struct SoldierSetup {
    float farRadius;
    float nearRadius;
    const char* soundAttack;
};

// Everything a foot soldier has whatever its kind; false (and nothing of
// the enemy filled in) when the body cannot be built.
template <typename T>
T* BuildSoldier(GameObject& root, EnemyKind kind, const std::string& templateName, const SoldierSetup& setup,
                Transform** throwStart = nullptr) {
    root.SetTag(StaticValue::TAG_ENEMY);
    // Built before any component is added, so a failure returns early with no enemy component on
    // the root.
    auto body = BuildEnemyBody(root, kind);
    if (!body) {
        DebugCustom::LogError(templateName + ": " + body.error());
        return nullptr;
    }
    auto* rigid = root.AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
    // Without this, a push or a slope could tip the dynamic body over.
    rigid->SetFreezeRotation(true);
    auto* enemy = root.AddComponent<T>();
    enemy->prefabName = templateName;
    enemykit::AttachBody(*enemy, *body);
    enemy->gunBone = EnemySoldierNames::GUN_BONE;
    enemy->knifeBone = EnemySoldierNames::KNIFE_BONE;
    enemy->firePointBone = EnemySoldierNames::MUZZLE_BONE;
    // Sets the names the enemy bodies have in common; the lines below add the combat ones. A kind
    // that lacks one of these must clear it after BuildSoldier returns.
    enemykit::SetBodyNames(*enemy);
    enemy->shoot = EnemyBodyNames::SHOOT;
    enemy->aim = EnemyBodyNames::AIM;
    enemy->meleeAttack = EnemyBodyNames::MELEE_ATTACK;
    enemy->throwGrenade = EnemyBodyNames::THROW_GRENADE;
    enemy->dieAnimationNames.assign(EnemyBodyNames::DIE.begin(), EnemyBodyNames::DIE.end());
    enemy->eventShoot = EnemyBodyNames::EVENT_SHOOT;
    enemy->eventMeleeAttack = EnemyBodyNames::EVENT_MELEE_ATTACK;
    enemy->eventThrowGrenade = EnemyBodyNames::EVENT_THROW_GRENADE;
    enemy->soundAttack = setup.soundAttack;
    enemy->moveForce = {1.f, 0.f};
    enemy->jumpForce = {0.f, 5.f};
    // Ground and obstacles both count as blocking, but the jump check below looks at obstacles
    // alone.
    enemy->layerMaskCheckObstacle = StaticValue::LAYER_GROUND.Mask() | StaticValue::LAYER_OBSTACLE.Mask();
    enemy->layerMaskCheckJump = StaticValue::LAYER_OBSTACLE.Mask();

    GameObject* foot = GameObject::Create("Foot", &root.transform());
    foot->SetLayer(StaticValue::LAYER_FOOT_ENEMY);
    // Raised by half its height, so the bottom of the box lies level with the root.
    foot->transform().SetLocalPosition({0.f, FOOT_HEIGHT * 0.5f});
    auto* footBox = foot->AddComponent<BoxCollider2D>();
    footBox->SetSize({FOOT_WIDTH, FOOT_HEIGHT});
    enemy->footCollider = footBox;
    GameObject* hitBox = GameObject::Create("Body", &root.transform());
    hitBox->SetLayer(StaticValue::LAYER_BODY_ENEMY);
    hitBox->transform().SetLocalPosition({0.f, BODY_SIZE.y * 0.5f + FOOT_HEIGHT * 0.5f});
    auto* bodyBox = hitBox->AddComponent<BoxCollider2D>();
    bodyBox->SetSize(BODY_SIZE);
    // A trigger reports overlaps without pushing back, so standing on the ground is left to the
    // foot box.
    bodyBox->SetTrigger(true);
    enemy->bodyCollider = bodyBox;

    enemykit::AddSensors(root, *enemy, setup.farRadius, setup.nearRadius);
    GameObject* stars = GameObject::Create("StunStars", &root.transform());
    stars->transform().SetLocalPosition({0.f, 1.8f});
    stars->SetActive(false);
    enemy->effectStun = stars;
    // The bar hangs on the skeleton's own point if it has one, else on the root.
    enemykit::AddHealthBar(*enemy, body->healthBarPoint ? *body->healthBarPoint : root.transform(),
                           {HEALTH_BAR_WIDTH, HEALTH_BAR_HEIGHT});
    // The weapon objects draw themselves.
    if (body->skeleton) SetDrawnWeaponVisible(*body->skeleton, kind, false);
    // Written only on success, so callers start with nullptr and read it after checking the
    // returned enemy.
    if (throwStart) *throwStart = body->throwStartPoint;
    return enemy;
}

// The skeleton's renderer sits in front of the gun and the knife.
template <typename T>
void PutSkeletonInFront(T& enemy) {
    // An enemy without a skeleton or renderer adds nothing, and SpreadDrawOrder then has one part
    // fewer to place.
    if (SkeletonAnimation* skeleton = enemy.skeletonAnimation.Get())
        if (auto* drawing = skeleton->gameObject()->template GetComponent<SkeletonRenderer>())
            enemy.frontWeaponParts.emplace_back(drawing);
}

}  // namespace

void RegisterEnemySoldiersTemplates() {
    Prefabs::Register("Enemy/enemy_rifle", [](GameObject& root) {
        if (auto* enemy = BuildSoldier<EnemyRifle>(root, EnemyKind::Rifle, "Enemy/enemy_rifle",
                                                   {6.f, 3.f, "sfx_gun_rifle"})) {
            // One rifle per map: desert, lab, jungle.
            enemy->gunPrefabs = {"GunEnemyRifle", "GunEnemyRifle", "GunEnemyRifle"};
            // The knife soldier below skips this step, as it carries no gun to be sorted against.
            PutSkeletonInFront(*enemy);
        }
        root.SetActive(false);
    });
    Prefabs::Register("Enemy/enemy_knife", [](GameObject& root) {
        // The near radius comes from the class constant, so the template and the enemy's own limit
        // cannot drift apart.
        if (auto* enemy = BuildSoldier<EnemyKnife>(root, EnemyKind::Knife, "Enemy/enemy_knife",
                                                   {6.f, EnemyKnife::MAX_CLOSE_RANGE, "sfx_knife_slash"})) {
            enemy->knifePrefabs = {"BaseMeleeWeaponEnemy"};
            enemy->idleShield = EnemyKnifeNames::IDLE_SHIELD;
            enemy->meleeAttackShield = EnemyKnifeNames::MELEE_ATTACK_SHIELD;
            enemy->walkShield = EnemyKnifeNames::WALK_SHIELD;
            enemy->runShield = EnemyKnifeNames::RUN_SHIELD;
            enemy->dieShieldAnimationNames.assign(EnemyKnifeNames::DIE_SHIELD.begin(),
                                                  EnemyKnifeNames::DIE_SHIELD.end());
            enemy->jumpForward = EnemyKnifeNames::JUMP_FORWARD;
            // BuildSoldier has just filled these three for every kind. They are emptied because
            // this soldier has no gun to aim or shoot, so the clearing must stay after the build.
            enemy->shoot.clear();
            enemy->aim.clear();
            enemy->aimBone.clear();
            enemy->canJump = true;
        }
        root.SetActive(false);
    });
    Prefabs::Register("Enemy/enemy_grenade", [](GameObject& root) {
        // Must outlive the BuildSoldier call, which writes the skeleton's throw point through this
        // pointer.
        Transform* throwStart = nullptr;
        if (auto* enemy = BuildSoldier<EnemyGrenade>(root, EnemyKind::Grenade, "Enemy/enemy_grenade",
                                                     {7.f, 3.f, "sfx_gun_rifle"}, &throwStart)) {
            enemy->throwStartPoint = throwStart;
            // One entry serves all maps: map 3 asks for index 2, which is outside a list of one
            // and falls back to 0.
            enemy->gunPrefabs = {"GunEnemyRifle"};
            enemy->grenadePrefab = "BaseGrenadeEnemy";
            enemy->idleGun = EnemyGrenadeNames::IDLE_GUN;
            enemy->idleNade = EnemyGrenadeNames::IDLE_NADE;
            const EnemyBodyLayout& layout = EnemyLayout(EnemyKind::Grenade);
            // Stored for a thrower facing right; ThrowGrenade mirrors it for the other side.
            enemy->throwDirection = layout.throwDirection;
            PutSkeletonInFront(*enemy);
        }
        root.SetActive(false);
    });
    Prefabs::Register("Enemy/enemy_general", [](GameObject& root) {
        Transform* throwStart = nullptr;
        if (auto* enemy = BuildSoldier<EnemyGeneral>(root, EnemyKind::General, "Enemy/enemy_general",
                                                     {7.f, 3.f, "sfx_gun_pistol"}, &throwStart)) {
            enemy->throwStartPoint = throwStart;
            enemy->gunPrefabs = {"GunEnemyPistol"};
            enemy->grenadePrefab = "BaseGrenadeEnemy";
            // Taken from the General's own layout, so its throw can differ from the grenadier's.
            enemy->throwDirection = EnemyLayout(EnemyKind::General).throwDirection;
            PutSkeletonInFront(*enemy);
        }
        root.SetActive(false);
    });
    Prefabs::Register("Enemy/enemy_sniper", [](GameObject& root) {
        // Sees 10 units far, against 6 or 7 for the other soldiers. The near radius is the largest
        // knife range, which SetCloseRange later replaces with a roll between 0.9 and 1.25.
        if (auto* enemy = BuildSoldier<EnemySniper>(root, EnemyKind::Sniper, "Enemy/enemy_sniper",
                                                    {10.f, EnemySniper::MAX_CLOSE_RANGE, "sfx_gun_sniper"})) {
            enemy->gunPrefabs = {"GunEnemyAWP"};
            enemy->knifePrefabs = {"BaseMeleeWeaponEnemy"};
            PutSkeletonInFront(*enemy);
        }
        // Copies therefore start inactive, and whoever creates one has to switch it on.
        root.SetActive(false);
    });
}

}  // namespace zivad
