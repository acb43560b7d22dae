/*
 * Aims, draws and applies a lightning bolt on two separate clocks. Outside manual mode, LateUpdate
 * calls Trigger whenever timer runs out: it casts a ray, picks the victim, has FindChainTargets
 * sort the enemies to jump to, and hands them to the branch objects set up in Start.
 * ApplyDamageTick keeps its own time and strikes the victim and shown branches that the last
 * Trigger left. Active(false) clears this shared state, so the next switch-on begins with a fresh
 * aim.
 */
#include "game/weapons/projectiles/Tesla.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "game/core/StageCamera.h"
#include "game/core/StaticValue.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitRegistry.h"
#include "game/weapons/projectiles/BaseBullet.h"
#include "game/weapons/projectiles/RegisteredUnits.h"

namespace zivad {

namespace {
// Enemies a stage holds on screen at once, with room to spare; the lists
// only grow past it in an unusual crowd, and then only once.
constexpr size_t CHAIN_CAPACITY = 64;
}  // namespace

Tesla::Tesla() {
    chainTargets_.reserve(CHAIN_CAPACITY);
    chainDistances_.reserve(CHAIN_CAPACITY);
}

void Tesla::Awake() {
    audio_ = GetComponent<AudioSource>();
    if (AudioSource* audio = audio_.Get()) {
        if (!soundActive.empty()) audio->SetClip(soundActive);
        audio->SetLoop(true);
    }
}

void Tesla::Start() {
    // With no line to draw on, the component turns itself off and makes no branches.
    if (!lineRenderer) {
        SetEnabled(false);
        return;
    }
    for (Ref<TeslaSub>& sub : subs) {
        if (sub) continue;
        GameObject* made = Prefabs::Instantiate(teslaSubPrefab, &transform());
        TeslaSub* branch = made ? made->GetComponent<TeslaSub>() : nullptr;
        if (!branch) {
            if (made) GameObject::Destroy(made);
            // The template could not be made or carries no TeslaSub, so a bare branch is built.
            // The LineRenderer goes on first because TeslaSub::Awake looks for one on its own
            // object.
            made = GameObject::Create("TeslaSub", &transform());
            made->AddComponent<LineRenderer>();
            branch = made->AddComponent<TeslaSub>();
        }
        branch->Hide();
        sub = branch;
    }
}

void Tesla::Active(bool isActive) {
    timerApplyDamage = 0.f;
    // The object is switched on before Play is tried, since audio_ is filled only in Awake.
    gameObject()->SetActive(isActive);
    if (AudioSource* audio = audio_.Get()) {
        if (isActive)
            audio->Play();
        else
            audio->Stop();
    }
    if (!isActive) {
        HideBranches();
        victim = nullptr;
        // Zero makes the first LateUpdate after the next switch-on aim at once.
        timer = 0.f;
    }
}

void Tesla::LateUpdate() {
    if (timer <= 0.f) {
        if (manualMode) {
            if (LineRenderer* line = lineRenderer.Get()) line->positions.clear();
            timer = duration;
        } else {
            Trigger();
        }
    }
    const float dt = Time::deltaTime();
    timer -= dt;
    ApplyDamageTick(dt);
}

// Measures along one axis to the camera edge: a muzzle at x 3 facing a right edge at x 8 gets 5. A
// muzzle already past the edge would give a negative length, so that becomes 0. Without a gun, the
// transform's own direction picks left or right.
float Tesla::Reach(Vec2 origin) const {
    const BeamGun* owner = gun.Get();
    auto edges = StageCamera::Edges();
    if (!edges) return range;
    float reach;
    if (owner && owner->IsAimingUp())
        reach = edges->top - origin.y;
    else if (owner && owner->IsAimingDownInAir())
        reach = origin.y - edges->bottom;
    else if (owner ? owner->IsFacingRight() : transform().right().x >= 0.f)
        reach = edges->right - origin.x;
    else
        reach = origin.x - edges->left;
    return std::max(reach, 0.f);
}

void Tesla::Trigger() {
    const Vec2 origin = transform().position();
    const Vec2 direction = transform().right();
    const float reach = Reach(origin);
    Vec2 end = origin + direction * reach;
    // The old victim is dropped before the cast, so a bolt that now meets a wall or nothing deals
    // no more damage.
    victim = nullptr;
    chainTargets_.clear();

    RaycastHit2D hit = Physics2D::Raycast(origin, direction, reach, stopLayerMask);
    if (hit) {
        end = hit.point;
        UnitRegistry* registry = UnitRegistry::Current();
        const GameObject* object = hit.collider->gameObject();
        BaseUnit* struck = nullptr;
        // A body part is looked up by its own object, other enemy colliders by their root.
        // Anything else ends the bolt there but gives no victim.
        if (registry && object->CompareTag(StaticValue::TAG_ENEMY_BODY_PART))
            struck = registry->GetUnit(object);
        else if (registry && hit.collider->rootObject()->CompareTag(StaticValue::TAG_ENEMY))
            struck = registry->GetUnit(hit.collider->rootObject());
        if (struck) {
            victim = struck;
            const BeamGun* owner = gun.Get();
            FindChainTargets(*struck, origin, owner ? owner->IsFacingRight() : direction.x >= 0.f);
        }
    }

    const int branches = static_cast<int>(std::min<size_t>(chainTargets_.size(), MAX_BRANCHES));
    for (int i = 0; i < MAX_BRANCHES; ++i) {
        TeslaSub* branch = subs[static_cast<size_t>(i)].Get();
        if (!branch) continue;
        BaseUnit* next = i < branches ? chainTargets_[static_cast<size_t>(i)].Get() : nullptr;
        // A target here implies a victim, because the list is filled only after an enemy was
        // struck.
        if (next)
            branch->Aim(victim->BodyCenterPoint(), *next);
        else
            branch->Hide();
    }

    if (GameObject* point = startPoint.Get()) point->transform().SetPosition(origin);
    if (GameObject* point = endPoint.Get()) point->transform().SetPosition(end);
    if (GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(end);
    // Carries the overshoot into the next beat: a timer at -0.01 with a duration of 0.05 restarts
    // at 0.04.
    timer = duration + std::min(0.f, timer);
    if (LineRenderer* line = lineRenderer.Get()) {
        const auto& points = bolt_.Generate(origin, end, generations, chaosFactor, random_);
        line->SetPositions(points.data(), static_cast<int>(points.size()));
    }
}

// Expects chainTargets_ to be empty, as Trigger leaves it. Nearness is measured from the struck
// enemy, but being ahead is judged by x from the muzzle.
void Tesla::FindChainTargets(BaseUnit& struck, Vec2 origin, bool facingRight) {
    const Vec2 from = struck.BodyCenterPoint();
    chainDistances_.clear();
    RegisteredUnits::ForEach([&](BaseUnit& unit) {
        if (&unit == &struck || unit.isDead || !unit.gameObject()->CompareTag(StaticValue::TAG_ENEMY)) return;
        const Vec2 centre = unit.BodyCenterPoint();
        if (facingRight ? centre.x <= origin.x : centre.x >= origin.x) return;
        if (!StageCamera::IsInScreen(centre, CHAIN_SCREEN_MARGIN)) return;
        // Insertion keeps equal distances in the order met, like a stable
        // sort, without a sort's scratch memory.
        const float d = Vec2::Distance(from, centre);
        // With 2, 5, 5 in the list, a new 3 goes in at index 1 and a new 5 at the end. Both lists
        // take the same index, so they stay paired during the walk.
        size_t at = chainDistances_.size();
        while (at > 0 && chainDistances_[at - 1] > d) --at;
        chainDistances_.insert(chainDistances_.begin() + static_cast<std::ptrdiff_t>(at), d);
        chainTargets_.insert(chainTargets_.begin() + static_cast<std::ptrdiff_t>(at), Ref<BaseUnit>(&unit));
    });
    const BeamGun* owner = gun.Get();
    // No gun, or a negative count, allows no jumps. A count above MAX_BRANCHES leaves extra
    // targets in the list, and Trigger draws only the first ones.
    const size_t allowed = static_cast<size_t>(std::max(owner ? owner->NumberEnemyChain() : 0, 0));
    if (chainTargets_.size() > allowed)
        chainTargets_.erase(chainTargets_.begin() + static_cast<std::ptrdiff_t>(allowed),
                            chainTargets_.end());
}

void Tesla::HideBranches() {
    for (Ref<TeslaSub>& sub : subs)
        if (TeslaSub* branch = sub.Get()) branch->Hide();
}

void Tesla::ApplyDamageTick(float dt) {
    BaseUnit* struck = victim.Get();
    BeamGun* owner = gun.Get();
    if (!struck || !owner) return;
    timerApplyDamage += dt;
    // The clock restarts from zero, not from the remainder: with a wait of 0.2 and frames of 0.06,
    // the strike comes at 0.24 and the extra 0.04 is dropped.
    if (timerApplyDamage < owner->TimeApplyDamage()) return;
    timerApplyDamage = 0.f;
    const AttackData record = owner->GetGunAttackData();
    BaseBullet::Strike(*struck, record);
    for (Ref<TeslaSub>& sub : subs)
        if (TeslaSub* branch = sub.Get(); branch && branch->isShown()) branch->Strike(record);
    // One cartridge goes per tick, however many branches struck.
    owner->ConsumeCartridge();
}

}  // namespace zivad
