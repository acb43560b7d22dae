/*
 * Runs a looping sparring match between a scripted soldier and one enemy at a time. Awake builds
 * the ground, the status label and the soldier; after that Update drives everything, counting down
 * a break, starting a round, and steering the soldier through scripted input until the enemy is
 * gone or time runs out. Damage on both sides is measured by comparing health between frames, not
 * by listening for hits. StartRound must set the enemy's health before it stores the baseline for
 * that comparison, and EndRound releases the fire button so nothing stays pressed during the
 * break.
 */
#include "game/enemies/EnemyArena.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyBomber.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/soldier/SoldierSandbox.h"
#include "game/soldier/Zivad.h"
#include "game/units/UnitRegistry.h"

namespace zivad {
namespace {

using S = StaticValue;

// The ground strip is centred one unit below this and is two units high, so its upper edge lies
// exactly here; the spawn heights of walking kinds count from it too.
constexpr float GROUND_TOP = 0.f;
constexpr float SPAWN_AHEAD = 7.f;

bool IsAircraft(EnemyKind kind) { return kind == EnemyKind::Helicopter || kind == EnemyKind::Bomber; }

// Where each kind comes in, from the soldier's position.
Vec2 SpawnPoint(EnemyKind kind, Vec2 soldier) {
    // Heights for aircraft and the parachutist are absolute, while x is always relative to the
    // soldier, who may have walked far by then. With him at x = 20, a tank enters at 28 and the
    // bomber at 10, behind him.
    switch (kind) {
        case EnemyKind::Helicopter: return {soldier.x + SPAWN_AHEAD, 5.5f};
        case EnemyKind::Bomber: return {soldier.x - 10.f, 6.f};
        case EnemyKind::Parachutist: return {soldier.x + 4.f, 7.5f};
        case EnemyKind::Tank:
        case EnemyKind::TankCannon: return {soldier.x + SPAWN_AHEAD + 1.f, GROUND_TOP + 0.1f};
        default: return {soldier.x + SPAWN_AHEAD, GROUND_TOP + 0.1f};
    }
}

void Strip(const char* name, Vec2 at, Vec2 size, Color color, bool solid) {
    GameObject* block = GameObject::Create(name);
    block->transform().SetPosition(at);
    if (solid) {
        // A falling aircraft wreck explodes only on contact with this layer, so a solid strip
        // without it would not set off the second explosion.
        block->SetLayer(S::LAYER_GROUND);
        block->SetTag(S::TAG_MAP);
        block->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        block->AddComponent<BoxCollider2D>()->SetSize(size);
    }
    auto* sprite = block->AddComponent<SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    sprite->SetSortingOrder(solid ? -5 : -20);
}

}  // namespace

void RegisterEnemyArena(Engine& engine) {
    engine.scenes().Register(ENEMY_ARENA_SCENE, [](Scene&) {
        GameObject::Create("EnemyArena")->AddComponent<EnemyArena>();
    });
}

void EnemyArena::Awake() {
    GameObject* eye = PrepareDeveloperScene("the arena", {2.f, 3.5f}, CAMERA_SIZE);
    camera_ = eye;

    // Sand to both sides far beyond the view, so a chase never runs off it.
    Strip("Ground", {0.f, GROUND_TOP - 1.f}, {200.f, 2.f}, Color(0.78f, 0.6f, 0.34f), true);
    Strip("Far dunes", {0.f, GROUND_TOP + 1.2f}, {200.f, 2.4f}, Color(0.85f, 0.68f, 0.42f), false);

    GameObject* text = GameObject::Create("Status", &eye->transform());
    // As a child of the camera the label follows the view; its local height is 5 - 0.5 = 4.5 units
    // above the camera's centre.
    text->transform().SetLocalPosition({0.f, CAMERA_SIZE - 0.5f});
    auto* label = text->AddComponent<TextMesh>();
    label->size = 0.38f;
    label->color = Color(0.15f, 0.1f, 0.05f);
    label->SetSortingOrder(100);
    status_ = label;

    GameObject::Create("Controls")->AddComponent<ButtonsToEvents>();
    soldier_ = SpawnDeveloperSoldier({0.f, 0.1f});
}

// Scripted input is static and not tied to this object, so a held trigger or raised aim would
// otherwise carry over into whatever runs next.
void EnemyArena::OnDestroy() {
    Input::SetScriptedButton("Shoot", false);
    Input::SetScriptedAxis("Vertical", 0.f);
}

void EnemyArena::StartRound() {
    Zivad* zivad = soldier_.Get();
    if (!zivad) return;
    // A fresh Round clears the counters, including damage the soldier took during the break, which
    // Update added after the finished round had been stored.
    round_ = Round{ENEMY_KINDS[next_ % ENEMY_KINDS.size()]};
    ++next_;
    const std::string name = EnemyTemplateName(round_.kind);
    GameObject* made = Prefabs::Instantiate(name);
    BaseEnemy* enemy = made ? made->GetComponent<BaseEnemy>() : nullptr;
    // next_ has already advanced and inRound_ stays false, so a kind without a usable template is
    // skipped and the following Update tries the next one.
    if (!enemy) {
        DebugCustom::LogError("the arena has no template " + name);
        if (made) GameObject::Destroy(made);
        return;
    }
    // Matches the bomber's spawn point to the soldier's left, and is set before activation.
    if (auto* bomber = dynamic_cast<EnemyBomber*>(enemy)) bomber->isFromLeft = true;
    enemy->Active(EnemyIdOfKind(round_.kind), 1, SpawnPoint(round_.kind, zivad->transform().position()));
    UnitRegistry::Instance().AddUnit(enemy->gameObject(), enemy);
    // Tougher than in a stage, so each kind shows its whole attack before it falls.
    enemy->stats.maxHp *= SPARRING_HP_FACTOR;
    enemy->stats.hp = enemy->stats.maxHp;
    // As a stage's released enemies do: it knows where he is and closes in.
    enemy->SetTarget(zivad);
    enemy->flagGetCloseToTarget = enemy->canMove;
    enemy_ = enemy;
    // Read after the health boost, so the first comparison in Update starts from the full, tripled
    // value.
    enemyHp_ = enemy->stats.hp;
    inRound_ = true;
}

void EnemyArena::EndRound(bool killed) {
    round_.killed = killed;
    rounds_.push_back(round_);
    char line[160];
    std::snprintf(line, sizeof line, "arena: %s dealt %.0f, took %.0f, %s after %.1f s", EnemyKindName(round_.kind),
                  round_.damageDealt * 10.f, round_.damageTaken * 10.f, killed ? "killed" : "still standing",
                  round_.seconds);
    DebugCustom::Log(line);
    // The reference is empty if the enemy's object has already gone; then there is nothing left to
    // unregister or destroy.
    if (BaseEnemy* enemy = enemy_.Get()) {
        UnitRegistry::Instance().RemoveUnit(enemy->gameObject());
        GameObject::Destroy(enemy->gameObject());
    }
    enemy_ = nullptr;
    inRound_ = false;
    breakLeft_ = BREAK_SECONDS;
    Input::SetScriptedButton("Shoot", false);
}

// What a player would do against it: face it, aim at it, keep firing.
void EnemyArena::Spar(const BaseEnemy& enemy) {
    Zivad* zivad = soldier_.Get();
    if (!zivad) return;
    const Vec2 at = zivad->transform().position();
    const Vec2 them = enemy.BodyCenterPoint();
    const bool inView = StageCamera::IsInScreen(them, -0.3f);
    if (zivad->IsFacingRight() != (them.x > at.x)) zivad->SetLookDir(them.x > at.x);
    // Aims up at a ground kind only when it is high and near: 3 units above and 2 aside counts, 3
    // above and 5 aside does not.
    const bool above = them.y - at.y > 2.5f && std::abs(them.x - at.x) < 4.f;
    Input::SetScriptedAxis("Vertical", above || IsAircraft(round_.kind) ? 1.f : 0.f);
    // He lets it come in and open fire first, so its attack is seen.
    const bool free = round_.seconds >= HOLD_FIRE_SECONDS;
    Input::SetScriptedButton("Shoot", free && inView && !enemy.isDead);
}

void EnemyArena::Update() {
    Zivad* zivad = soldier_.Get();
    if (!zivad) return;
    // A sparring partner: he never falls, so every kind gets its whole round.
    if (zivad->stats.hp < zivad->stats.maxHp) {
        round_.damageDealt += zivad->stats.maxHp - zivad->stats.hp;
        zivad->stats.hp = zivad->stats.maxHp;
        zivad->UpdateHealthBar(false);
    }
    if (!inRound_) {
        breakLeft_ -= Time::deltaTime();
        if (breakLeft_ <= 0.f) StartRound();
        ShowStatus();
        return;
    }
    BaseEnemy* enemy = enemy_.Get();
    // An enemy whose object vanished during the round counts as killed.
    if (!enemy) {
        EndRound(true);
        return;
    }
    round_.seconds += Time::deltaTime();
    // Only drops in health are added; a rise just moves the baseline on the next line.
    if (enemy->stats.hp < enemyHp_) round_.damageTaken += enemyHp_ - enemy->stats.hp;
    enemyHp_ = enemy->stats.hp;
    if (enemy->isDead) {
        // Let the death play out before the next one comes.
        if (round_.seconds > 0.f && !enemy->gameObject()->activeSelf()) EndRound(true);
        else if (round_.seconds > ROUND_SECONDS + 3.f) EndRound(true);
        Input::SetScriptedButton("Shoot", false);
    } else if (round_.seconds >= ROUND_SECONDS) {
        EndRound(false);
    } else {
        Spar(*enemy);
    }
    ShowStatus();
}

void EnemyArena::ShowStatus() {
    TextMesh* label = status_.Get();
    if (!label) return;
    char line[160];
    // StartRound has already advanced next_, hence the minus one: with next_ at 1 the label shows
    // kind 1, and the count returns to 1 after the last kind.
    if (inRound_)
        std::snprintf(line, sizeof line, "ENEMY ARENA  %s (%zu/%zu)  dealt %.0f  taken %.0f  %.0fs",
                      EnemyKindName(round_.kind), (next_ - 1) % ENEMY_KINDS.size() + 1, ENEMY_KINDS.size(),
                      round_.damageDealt * 10.f, round_.damageTaken * 10.f, round_.seconds);
    else
        std::snprintf(line, sizeof line, "ENEMY ARENA  next: %s",
                      EnemyKindName(ENEMY_KINDS[next_ % ENEMY_KINDS.size()]));
    label->SetText(line);
}

void EnemyArena::LateUpdate() {
    Zivad* zivad = soldier_.Get();
    GameObject* eye = camera_.Get();
    if (!zivad || !eye) return;
    const Vec2 at = zivad->transform().position();
    const Vec2 view = eye->transform().position();
    // Each frame closes a tenth of the gap to a point 2 units right of the soldier: view at 2 and
    // soldier at 5 give a goal of 7 and a step of 0.5. The height stays fixed, so jumps don't move
    // the view.
    eye->transform().SetPosition({view.x + (at.x + 2.f - view.x) * 0.1f, 3.5f});
}

}  // namespace zivad
