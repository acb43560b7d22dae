/*
 * Builds the object trees for the boat and the jet in code and registers each builder under its
 * template name. The boat splits into a still root, with the body and the RubberBoat component,
 * and a hull child that the clips move; the collider, the seat and the aim points hang on the hull
 * and so follow a jump. The jet has its components on the root and a stand point that follows a
 * skeleton bone. A skeleton that fails to load is logged, and the object is still built without
 * its drawing.
 */
#include "game/vehicles/VehicleTemplates.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "game/vehicles/AnimationEventTrigger.h"
#include "game/vehicles/RubberBoat.h"
#include "game/vehicles/TransportJet.h"

namespace zivad {
namespace {

using S = StaticValue;

// The soldier draws at 10: the boat's tube goes in front of his legs, the
// jet behind him.
constexpr int BOAT_SORTING_ORDER = 11;
constexpr int JET_SORTING_ORDER = 5;
constexpr const char* BOAT_SOUND_MOVE = "sfx_tank_tread_loop";
constexpr const char* BOAT_SOUND_JUMP = "sfx_trigger_water";
// How high and how long the jump clip carries the hull: long enough that
// the whole 2.4-unit hull clears a floating crate at the driving speed.
constexpr float JUMP_HEIGHT = 1.8f;
// Sets the top of the arc, the landing key and the landing event together, so the three cannot
// drift apart.
constexpr float JUMP_DURATION = vehicles::BOAT_JUMP_DURATION;
// Also the source of the collider and of hullHalfLength: 2.4 / 2 = 1.2.
constexpr Vec2 BOAT_SIZE{2.4f, 0.6f};
constexpr Vec2 SEAT{0.05f, 0.22f};

GameObject* Child(Transform& parent, const char* name, Vec2 at = {0.f, 0.f}) {
    GameObject* child = GameObject::Create(name, &parent);
    child->transform().SetLocalPosition(at);
    return child;
}

// Shapes the stretch from its key to the next one, which is why the last key of a track goes
// without.
Curve Eased(Ease ease) {
    return {CurveType::Eased, ease};
}

// The hull's clips: they move the hull under the still body, so a jump
// lifts the colliders and the rider with it.
void AddBoatClips(ClipPlayer& clips, const RubberBoat& boat) {
    AnimationClip idle;
    idle.name = boat.idleAnimName;
    idle.duration = 1.f;
    idle.loop = true;
    // One key at zero: idling brings the hull back to the water line from whatever pose it was in.
    idle.position.Add(0.f, {0.f, 0.f});
    idle.rotation.Add(0.f, {0.f});

    AnimationClip move;
    move.name = boat.moveAnimName;
    move.duration = 0.5f;
    move.loop = true;
    // The first and last keys match, so the bob of 0.03 loops without a jump in height.
    move.position.Add(0.f, {0.f, 0.f}, Eased(Ease::InOutSine));
    move.position.Add(0.25f, {0.f, 0.03f}, Eased(Ease::InOutSine));
    move.position.Add(0.5f, {0.f, 0.f});
    move.rotation.Add(0.f, {0.f});

    AnimationClip jump;
    jump.name = boat.jumpAnimName;
    jump.duration = JUMP_DURATION;
    // Slowing on the way up and speeding up on the way down gives a thrown arc: a quarter of the
    // way through the clip the hull is already at 1.35 of its 1.8 units.
    jump.position.Add(0.f, {0.f, 0.f}, Eased(Ease::OutQuad));
    jump.position.Add(JUMP_DURATION / 2.f, {0.f, JUMP_HEIGHT}, Eased(Ease::InQuad));
    jump.position.Add(JUMP_DURATION, {0.f, 0.f});
    jump.rotation.Add(0.f, {0.f}, Eased(Ease::OutQuad));
    // Keys run in time order, so JUMP_DURATION has to stay above this 0.2 s.
    jump.rotation.Add(0.2f, {10.f}, Eased(Ease::InOutSine));
    jump.rotation.Add(JUMP_DURATION, {0.f});
    // Fires at the last key, when the hull is back at height 0. Without it RubberBoat would never
    // hear of the landing and isJumping would stay set.
    jump.events.push_back({AnimationEventTrigger::EVENT_BOAT_TRIGGER_WATER, JUMP_DURATION, 0, 0.f, ""});

    AnimationClip knock;
    knock.name = boat.knockBackAnimName;
    knock.duration = 0.45f;
    knock.position.Add(0.f, {0.f, 0.f}, Eased(Ease::OutQuad));
    knock.position.Add(0.1f, {-0.12f, 0.08f}, Eased(Ease::InOutSine));
    knock.position.Add(0.45f, {0.f, 0.f});
    knock.rotation.Add(0.f, {0.f}, Eased(Ease::OutQuad));
    knock.rotation.Add(0.1f, {14.f}, Eased(Ease::OutBack));
    knock.rotation.Add(0.45f, {0.f});

    // The list holds pointers because elements of an initializer list are const and could only be
    // copied. Each local clip is moved from here, and a refused one is logged without stopping the
    // rest.
    for (AnimationClip* clip : {&idle, &move, &jump, &knock})
        if (Status added = clips.AddClip(std::move(*clip)); !added)
            DebugCustom::LogError("rubber boat clip: " + added.error());
}

ParticleSettings Spray(int maxParticles, float direction, float spread) {
    ParticleSettings s;
    s.maxParticles = maxParticles;
    // Sprays stay quiet until RubberBoat plays them.
    s.playOnAwake = false;
    s.direction = direction;
    s.spread = spread;
    s.gravity = {0.f, -9.f};
    s.sizeMin = 0.07f;
    s.sizeMax = 0.16f;
    s.endSizeScale = 0.5f;
    s.colorOverLife = ParticleGradient::Of(Color(0.95f, 0.98f, 1.f, 0.95f), Color(0.6f, 0.8f, 0.95f, 0.f));
    s.shape = ParticleShape::SoftCircle;
    return s;
}

Ref<ParticleSystem> AddSpray(Transform& parent, const char* name, Vec2 at, const ParticleSettings& settings) {
    auto* spray = Child(parent, name, at)->AddComponent<ParticleSystem>();
    spray->Configure(settings);
    // One above the boat's 11, so the water is drawn in front of the tube.
    spray->SetSortingOrder(BOAT_SORTING_ORDER + 1);
    return spray;
}

void BuildRubberBoat(GameObject& root) {
    // Tagged "Player" only while it carries the soldier (GetIn).
    root.SetTag(S::TAG_NONE);
    auto* body = root.AddComponent<Rigidbody2D>();
    // It rides the water line: the height of a jump lives in the hull's clip.
    body->SetGravityScale(0.f);
    // Contacts cannot turn the body; the tilt comes from the hull's clips.
    body->SetFreezeRotation(true);
    // At mass 1 the knock impulse of 2.5 changes the speed by 2.5 units a second.
    body->SetMass(1.f);
    body->SetLinearDamping(0.f);
    root.AddComponent<AudioSource>();

    Transform& base = root.transform();
    GameObject* hull = Child(base, "Hull");
    auto* clips = hull->AddComponent<ClipPlayer>();
    // One trigger on the hull: the crashes and the exit are trigger contacts,
    // and enemy fire meets it (on the soldier's layer) and finds the boat by
    // its root.
    auto* box = hull->AddComponent<BoxCollider2D>();
    box->SetSize(BOAT_SIZE);
    // Raised by half its height, the box spans 0 to 0.6 above the hull's origin, so its bottom
    // rests on the water line.
    box->SetOffset({0.f, BOAT_SIZE.y / 2.f});
    box->SetTrigger(true);

    auto* boat = root.AddComponent<RubberBoat>();
    boat->anim = clips;
    boat->hullHalfLength = BOAT_SIZE.x / 2.f;
    // Needs the boat to exist already, since the clips are named from its fields; RubberBoat later
    // plays them by those names.
    AddBoatClips(*clips, *boat);
    // Has to sit on the hull: its Awake looks for the clip player on its own object.
    auto* trigger = hull->AddComponent<AnimationEventTrigger>();
    trigger->boat = boat;

    if (auto data = SkeletonData::LoadCached(vehicles::RUBBER_BOAT_SKELETON)) {
        GameObject* look = Child(hull->transform(), "Skeleton");
        auto* skeleton = look->AddComponent<SkeletonAnimation>(*data);
        skeleton->SetDefaultMix(0.1f);
        skeleton->SetAnimation(0, boat->idleAnimName, true);
        look->AddComponent<SkeletonRenderer>()->SetSortingOrder(BOAT_SORTING_ORDER);
        boat->skeletonAnimation = skeleton;
    } else {
        DebugCustom::LogError("the rubber boat is drawn without its skeleton: " + data.error());
    }

    boat->spawnHeroPosition = &Child(hull->transform(), "spawnHeroPosition", SEAT)->transform();
    boat->bodyCenterPoint = &Child(hull->transform(), "bodyCenterPoint", {0.f, 0.8f})->transform();
    boat->aimPoint = &Child(hull->transform(), "aimPoint", {0.f, 0.9f})->transform();
    boat->showDamagePoint = &Child(hull->transform(), "showDamagePoint", {0.f, 1.9f})->transform();

    ParticleSettings wake = Spray(48, 160.f, 35.f);
    // At 36 a second living at most 0.5 s, about 18 drops are alive at once, well under the cap of
    // 48.
    wake.emissionRate = 36.f;
    wake.lifetimeMin = 0.25f;
    wake.lifetimeMax = 0.5f;
    wake.speedMin = 1.5f;
    wake.speedMax = 3.f;
    boat->moveSplash = AddSpray(hull->transform(), "moveSplash", {-1.3f, 0.05f}, wake);

    ParticleSettings drop = Spray(40, 90.f, 150.f);
    drop.loop = false;
    drop.duration = 0.6f;
    // No steady flow: each play gives a single burst of 30, which fits under the cap of 40.
    drop.emissionRate = 0.f;
    drop.bursts = {{0.f, 30}};
    drop.lifetimeMin = 0.35f;
    drop.lifetimeMax = 0.7f;
    drop.speedMin = 2.f;
    drop.speedMax = 4.5f;
    drop.emitRadius = 0.5f;
    // Hung on the root, unlike the wake, so this spray and the jump spray stay at the water line
    // while the hull is in the air.
    boat->dropSplash = AddSpray(base, "dropSplash", {0.f, 0.05f}, drop);

    ParticleSettings leap = Spray(24, 130.f, 60.f);
    leap.loop = false;
    leap.duration = 0.4f;
    leap.emissionRate = 0.f;
    leap.bursts = {{0.f, 18}};
    leap.lifetimeMin = 0.3f;
    leap.lifetimeMax = 0.55f;
    leap.speedMin = 2.f;
    leap.speedMax = 4.f;
    boat->jumpSplash = AddSpray(base, "jumpSplash", {-1.f, 0.05f}, leap);

    boat->soundMove = BOAT_SOUND_MOVE;
    boat->soundJump = BOAT_SOUND_JUMP;
}

void BuildTransportJet(GameObject& root) {
    root.SetTag(S::TAG_NONE);
    auto* engine = root.AddComponent<AudioSource>();
    engine->SetLoop(true);
    auto* jet = root.AddComponent<TransportJet>();
    jet->soundMove = S::SOUND_SFX_PLANE_MOVE;

    Transform& base = root.transform();
    GameObject* stand = Child(base, "playerStandPoint", {-2.45f, -0.42f});
    jet->playerStandPoint = &stand->transform();
    auto data = SkeletonData::LoadCached(vehicles::TRANSPORT_JET_SKELETON);
    if (!data) {
        DebugCustom::LogError("the transport jet is drawn without its skeleton: " + data.error());
        // The jet can still fly: its stand point keeps the fixed offset, and TransportJet checks
        // for a skeleton before using it.
        return;
    }
    GameObject* look = Child(base, "Skeleton");
    auto* skeleton = look->AddComponent<SkeletonAnimation>(*data);
    skeleton->SetAnimation(0, "idle", true);
    look->AddComponent<SkeletonRenderer>()->SetSortingOrder(JET_SORTING_ORDER);
    jet->skeletonAnimation = skeleton;
    // The stand point rides the bone the soldier stands on, bob and all.
    auto* follower = stand->AddComponent<BoneFollower>();
    // The soldier's place moves with the bone but does not tilt with it.
    follower->followRotation = false;
    follower->SetBone(skeleton, jet->boneStand);
}

}  // namespace

// Has to run before either template is asked for by name.
void RegisterVehicleTemplates() {
    Prefabs::Register(vehicles::RUBBER_BOAT_TEMPLATE, BuildRubberBoat);
    Prefabs::Register(vehicles::TRANSPORT_JET_TEMPLATE, BuildTransportJet);
}

}  // namespace zivad
