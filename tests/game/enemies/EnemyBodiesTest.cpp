// The enemies' skeletons and bodies: every kind loads with the names its code
// uses and a broken one is refused with what it lacks; the map skins switch
// (the knife men's shield only on map 2); poses stand on the ground and
// deaths lie down; aimers turn their muzzle onto the target facing either
// way; attacks land in front; points that ride on bones follow them. Last, a
// real window draws every kind in each map's skin.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/enemies/EnemyBodies.h"
#include "support/TempDir.h"
#include "support/WindowTestSupport.h"


namespace zivad::test {
namespace {

using B = EnemyBodyNames;

// In degrees from -180 to 180. atan2 keeps the quadrant, so {1, 1} gives 45 and {-1, 0} gives 180
// rather than 0.
float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * RAD2DEG;
}
// The difference is taken the short way round, so 179 and -179 are 2 apart, not 358. Bodies facing
// left aim close to that seam.
float AngleBetween(float a, float b) {
    return std::fabs(Mathf::DeltaAngle(a, b));
}

// A failed load is recorded as a test failure and comes back as null, so callers assert on the
// pointer before they read from it.
std::shared_ptr<const SkeletonData> LoadKind(EnemyKind kind) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    auto loaded = SkeletonData::LoadCached(DescribeEnemyBody(kind).skeleton);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return loaded.ok() ? *loaded : nullptr;
}

// The std::string on one side makes this compare the text, not the addresses of the two literals.
bool Contains(std::span<const char* const> names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// ---- the content on its own ----

TEST(EnemySkeletons, EveryKindLoadsWithItsNamesAndMovingAnimations) {
    for (EnemyKind kind : ENEMY_KINDS) {
        SCOPED_TRACE(EnemyKindName(kind));
        const EnemyBodyDescription& d = DescribeEnemyBody(kind);
        EXPECT_EQ(d.kind, kind);
        // The path follows from the kind's name: "rifle" must give "Skeletons/enemy_rifle".
        // Renaming one without the other fails here.
        EXPECT_EQ(std::string(d.skeleton), std::string("Skeletons/enemy_") + EnemyKindName(kind));
        auto data = LoadKind(kind);
        ASSERT_TRUE(data);
        Status fits = CheckEnemySkeleton(*data, kind);
        EXPECT_TRUE(fits.ok()) << fits.error();
        // Every kind can be stunned into idle and dies with a listed animation.
        EXPECT_TRUE(Contains(d.animations, B::IDLE));
        ASSERT_FALSE(d.dieAnimations.empty());
        // The death list is looked up separately from the animations list below, so a death named
        // only there is still proved to exist.
        for (const char* die : d.dieAnimations) EXPECT_NE(data->FindAnimation(die), nullptr) << die;
        for (const char* name : d.animations) {
            const Animation* a = data->FindAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_GE(a->duration, 0.1f) << name;
            EXPECT_LE(a->duration, 2.f) << name;
            EXPECT_FALSE(a->bones.empty()) << name << " moves nothing";
        }
        // Outlines: every filled part but the small details has a dark shape behind it.
        int outlined = 0;
        // The length test leaves out a slot called just "Line", which would outline nothing. At
        // least a third of the slots must be outlines, rounded down: 31 slots need 10.
        for (const SlotData& slot : data->slots())
            if (slot.name.size() > 4 && slot.name.ends_with("Line")) ++outlined;
        EXPECT_GE(outlined, static_cast<int>(data->slots().size()) / 3);
    }
}

TEST(EnemySkeletons, AttackEventsFallInsideTheirAnimationsAfterAWindUp) {
    for (EnemyKind kind : ENEMY_KINDS) {
        SCOPED_TRACE(EnemyKindName(kind));
        auto data = LoadKind(kind);
        ASSERT_TRUE(data);
        // A moment pairs an animation with the event that releases its attack. Other events in the
        // same animation are passed over and may fall anywhere.
        for (const EnemyMoment& m : DescribeEnemyBody(kind).moments) {
            const Animation* a = data->FindAnimation(m.animation);
            ASSERT_NE(a, nullptr) << m.animation;
            int count = 0;
            for (const AnimationEvent& e : a->events) {
                if (e.name != m.event) continue;
                ++count;
                EXPECT_GE(e.time, 0.f) << m.animation;
                // Strictly before the end: an event exactly at the duration counts as missing,
                // which the tank case in the next test relies on.
                EXPECT_LT(e.time, a->duration) << m.animation;
                // Blows and throws need a wind-up; shots may leave at once.
                if (std::string(m.event) != B::EVENT_SHOOT) {
                    // More than a fifth of the animation must pass first. In one lasting 0.5 s the
                    // blow may not land until after 0.1 s.
                    EXPECT_GT(e.time, 0.2f * a->duration) << m.animation;
                }
            }
            // Two would release two attacks per animation.
            EXPECT_EQ(count, 1) << m.animation << " / " << m.event;
        }
    }
}

// Each case damages a real skeleton in one way that still parses, then expects the check to refuse
// it with a message naming the missing piece.
TEST(EnemySkeletons, CheckNamesWhatASkeletonLacks) {
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    const struct {
        const char* what;
        EnemyKind kind;
        std::function<void(Json&)> breakIt;
        const char* message;
    } cases[] = {
        {"a bone renamed", EnemyKind::Rifle,
         [](Json& j) {
             // The slots are moved to the new bone name along with the bone itself. Otherwise they
             // would point at a bone that is gone, and the fault would no longer be just the
             // missing name.
             for (Json& b : j["bones"])
                 if (b["name"] == "muzzle") b["name"] = "barrelEnd";
             for (Json& s : j["slots"])
                 if (s["bone"] == "muzzle") s["bone"] = "barrelEnd";
         },
         "no bone 'muzzle'"},
        {"the parachute gone", EnemyKind::Parachutist, [](Json& j) { j["animations"].erase("parachute"); },
         "no animation 'parachute'"},
        {"the smash that never hits", EnemyKind::Monkey,
         [](Json& j) { j["animations"]["smash"].erase("events"); }, "animation 'smash' has no event 'smash'"},
        {"a shot on the last instant", EnemyKind::Tank,
         [](Json& j) {
             Json& shoot = j["animations"]["shoot"];
             // The event still exists but sits exactly at the duration, so it is outside the range
             // that counts.
             shoot["events"][0]["time"] = shoot["duration"];
         },
         "animation 'shoot' has no event 'shoot'"},
        {"no jungle skin", EnemyKind::Knife, [](Json& j) { j["skins"].erase("map3"); }, "no skin 'map3'"},
        {"a drawn weapon part gone", EnemyKind::Sniper,
         [](Json& j) {
             // The scope has to go from the slots, from every skin and from every animation that
             // keys it, so that no reference to the removed slots is left behind.
             Json kept = Json::array();
             for (Json& s : j["slots"])
                 if (s["name"] != "scope" && s["name"] != "scopeLine") kept.push_back(s);
             j["slots"] = kept;
             for (auto& [name, skin] : j["skins"].items()) {
                 skin.erase("scope");
                 skin.erase("scopeLine");
             }
             for (auto& [name, a] : j["animations"].items())
                 if (a.contains("slots")) {
                     a["slots"].erase("scope");
                     a["slots"].erase("scopeLine");
                 }
         },
         "no weapon slot 'scope'"},
    };
    for (const auto& c : cases) {
        auto json = Resources::LoadJson(DescribeEnemyBody(c.kind).skeleton);
        ASSERT_TRUE(json.ok()) << json.error();
        // The damage is done to a copy, so the loaded JSON stays as it was.
        Json copy = *json;
        c.breakIt(copy);
        auto parsed = SkeletonData::Parse(copy, c.what);
        // The broken skeleton must still parse. If it did not, the refusal below would not be the
        // work of CheckEnemySkeleton.
        ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error();
        Status fits = CheckEnemySkeleton(**parsed, c.kind);
        ASSERT_FALSE(fits.ok()) << c.what;
        // Only a fragment of the error is compared, so the wording around it can change without
        // touching this table.
        EXPECT_NE(fits.error().find(c.message), std::string::npos) << c.what << ": " << fits.error();
    }
}

TEST(EnemySkeletons, AnOutOfRangeKindReadsAsTheRifle) {
    // The cast makes a value outside the enumerators. Both lookups must fall back to the rifle
    // instead of reading past their tables.
    const auto bad = static_cast<EnemyKind>(99);
    EXPECT_STREQ(EnemyKindName(bad), "rifle");
    EXPECT_EQ(DescribeEnemyBody(bad).kind, EnemyKind::Rifle);
}

// ---- bodies in a running engine ----

class EnemyBodyTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so both systems can be added here. No
    // window is opened.
    EnemyBodyTest() {
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
        render = RenderSystem::InstallHeadless(engine);
        engine.AddSystem(std::make_unique<AnimationSystem>(), 500);
    }

    // Places a root, builds the kind on it and turns it to one side. A failed build returns an
    // empty body, so tests assert on the skeleton pointer before going on.
    EnemyBody Build(EnemyKind kind, Vec2 at = {}, bool facingRight = true) {
        GameObject* root = GameObject::Create(EnemyKindName(kind));
        root->transform().SetPosition(at);
        auto built = BuildEnemyBody(*root, kind);
        EXPECT_TRUE(built.ok()) << built.error();
        if (!built.ok()) return {};
        // What the enemy does to face a side.
        built->skeleton->SetFlipX(!facingRight);
        // The skeleton does not hang under the group of points, so the two are turned separately:
        // the skeleton by its flip, the group by half a turn. Doing only one would leave the
        // probes and throw point on the wrong side of the body.
        built->groupTransformPoints->SetLocalYaw(facingRight ? 0.f : 180.f);
        return *built;
    }
    // Destroys the whole tree from its root and runs one frame, so the next body does not share
    // the world with this one. The body needs a valid skeleton, since the root is found through
    // it.
    void Drop(const EnemyBody& body) {
        GameObject::Destroy(body.skeleton->transform().root()->gameObject());
        Run(1.f / 60.f);
    }
    // Takes whole steps until the time is covered, so it may overshoot: 0.11 s at 1/60 takes 7
    // steps. Run(1.f / 60.f) is exactly one frame.
    void Run(float seconds, float step = 1.f / 60.f) {
        for (float t = 0.f; t < seconds; t += step) engine.Step(step);
    }
    // The drawn body's box, relative to the root.
    static Rect Extent(SkeletonAnimation& skeleton) {
        std::vector<PosedAttachment> posed;
        skeleton.GetPosedAttachments(posed);
        const Vec2 origin = skeleton.transform().position();
        // The box starts inside out so that the first vertex sets all four sides. With nothing
        // drawn it stays that way and the width comes out hugely negative.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PosedAttachment& p : posed)
            for (int i = 0; i < p.vertexCount; ++i) {
                // With the skeleton's position taken off, y = 0 is the ground line. The result's y
                // is the lowest point, and y + height is the top.
                const Vec2 v = p.vertices[i] - origin;
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                y1 = std::max(y1, v.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // One colour per drawn part, in drawing order, so two looks can be compared as plain vectors.
    static std::vector<Color> Colors(SkeletonAnimation& skeleton) {
        std::vector<PosedAttachment> posed;
        skeleton.GetPosedAttachments(posed);
        std::vector<Color> out;
        for (const PosedAttachment& p : posed) out.push_back(p.color);
        return out;
    }
    // Counts the parts that are posed for drawing. The tests use it to see shields and weapons
    // come and go.
    static int Visible(SkeletonAnimation& skeleton) {
        std::vector<PosedAttachment> posed;
        skeleton.GetPosedAttachments(posed);
        return static_cast<int>(posed.size());
    }
    // In world space, so it can be compared directly with the positions of the body's points.
    static Vec2 Bone(const EnemyBody& body, const char* name) {
        return body.skeleton->BoneWorldPosition(body.skeleton->FindBone(name));
    }

    Engine engine{EngineConfig{}};
    // Filled in by the constructor. The headless frame test reads its draw-call count.
    RenderSystem* render = nullptr;
};

TEST_F(EnemyBodyTest, BuildsTheSkeletonAndThePointsEachKindNeeds) {
    for (EnemyKind kind : ENEMY_KINDS) {
        SCOPED_TRACE(EnemyKindName(kind));
        const EnemyBodyLayout& l = EnemyLayout(kind);
        const EnemyBodyDescription& d = DescribeEnemyBody(kind);
        GameObject* root = GameObject::Create(EnemyKindName(kind));
        // Away from the origin, so a point placed in world space instead of relative to the root
        // would show up as an error of 5 and 2.
        root->transform().SetPosition({5.f, 2.f});
        auto built = BuildEnemyBody(*root, kind);
        ASSERT_TRUE(built.ok()) << built.error();
        const EnemyBody& body = *built;
        EXPECT_EQ(body.kind, kind);
        ASSERT_NE(body.skeleton, nullptr);
        EXPECT_EQ(body.skeleton->CurrentAnimationName(0), B::IDLE);
        EXPECT_EQ(body.renderer->gameObject(), body.skeleton->gameObject());
        // A kind that does not aim must report -1, the value for no bone.
        EXPECT_EQ(body.skeleton->aimBone(), d.aimBone ? body.skeleton->FindBone(d.aimBone) : -1);
        EXPECT_FALSE(body.skeleton->transform().IsChildOf(body.groupTransformPoints))
            << "it would mirror twice";
        Transform* base = &root->transform();
        // What the layout promises for each point: the transform it hangs on, whether this kind
        // has it at all, and its offset from the root while facing right.
        const struct {
            Transform* point;
            Transform* parent;
            bool wanted;
            Vec2 at;
        } points[] = {
            {body.bodyCenterPoint, base, true, l.bodyCenter},
            {body.showDamagePoint, base, true, l.showDamage},
            {body.healthBarPoint, base, true, l.healthBar},
            {body.frontCheckPoint, body.groupTransformPoints, l.hasFeet, l.frontCheck},
            {body.groundCheckPoint, body.groupTransformPoints, l.hasFeet, l.groundCheck},
            {body.straightAimPoint, body.groupTransformPoints, l.hasStraightAim, l.straightAim},
            {body.throwStartPoint, body.groupTransformPoints, l.throws, l.throwStart},
        };
        for (const auto& p : points) {
            // A mismatch either way is an error: a missing point that the kind needs, or an extra
            // one that it should not have. Points rightly absent are then skipped.
            ASSERT_EQ(p.point != nullptr, p.wanted);
            if (!p.point) continue;
            EXPECT_EQ(p.point->parent(), p.parent) << p.point->gameObject()->name();
            EXPECT_NEAR(p.point->position().x, 5.f + p.at.x, 1e-4f) << p.point->gameObject()->name();
            EXPECT_NEAR(p.point->position().y, 2.f + p.at.y, 1e-4f) << p.point->gameObject()->name();
        }
        ASSERT_NE(body.aimPoint, nullptr);
        // The probes look ahead of the feet and the ground probe below them.
        if (l.hasFeet) {
            EXPECT_GT(l.frontCheck.x, 0.f);
            // The ground probe reaches further ahead than the front probe.
            EXPECT_GT(l.groundCheck.x, l.frontCheck.x);
            EXPECT_LT(l.groundCheck.y, 0.f);
        }
        // Points only some kinds have.
        const bool muzzled = kind == EnemyKind::Tank || kind == EnemyKind::TankCannon ||
                             kind == EnemyKind::Helicopter || kind == EnemyKind::Fire;
        EXPECT_EQ(body.firePoint != nullptr, muzzled);
        EXPECT_EQ(body.armPoint != nullptr, kind == EnemyKind::Monkey);
        EXPECT_EQ(body.healthBarLeft != nullptr, kind == EnemyKind::Monkey);
        EXPECT_EQ(body.bombReleasePoint != nullptr, kind == EnemyKind::Bomber);
        EXPECT_EQ(body.groundUnderCheckPoint != nullptr, kind == EnemyKind::Parachutist);
        // Facing left mirrors the points that turn, and only those.
        body.groupTransformPoints->SetLocalYaw(180.f);
        if (body.frontCheckPoint) {
            // Half a turn of the group negates x about the root: an offset of 0.4 moves the point
            // from 5.4 to 4.6. The body centre hangs on the root itself, so it stays where it was.
            EXPECT_NEAR(body.frontCheckPoint->position().x, 5.f - l.frontCheck.x, 1e-4f);
        }
        EXPECT_NEAR(body.bodyCenterPoint->position().x, 5.f + l.bodyCenter.x, 1e-4f);
        GameObject::Destroy(root);
        Run(1.f / 60.f);
    }
}

TEST_F(EnemyBodyTest, AMissingOrWrongSkeletonAddsNothing) {
    const struct {
        const char* what;
        EnemyKind kind;
        const char* path;
        const char* message;
    } cases[] = {
        {"no such file", EnemyKind::Rifle, "Skeletons/enemy_nobody", "enemy_nobody"},
        // A rifleman's skeleton cannot stand in for the gorilla.
        {"another kind's skeleton", EnemyKind::Monkey, "Skeletons/enemy_rifle", "no bone 'fistFront'"},
    };
    // The explicit path replaces the kind's own skeleton, so one case fails on loading and the
    // other on the check against the kind.
    for (const auto& c : cases) {
        GameObject* root = GameObject::Create("Enemy");
        auto built = BuildEnemyBody(*root, c.kind, c.path);
        ASSERT_FALSE(built.ok()) << c.what;
        EXPECT_NE(built.error().find(c.message), std::string::npos) << c.what << ": " << built.error();
        // A refused build must leave no half-made children on the root, so the caller can report
        // the error and keep the object as it was.
        EXPECT_EQ(root->transform().childCount(), 0) << c.what;
    }
}

TEST_F(EnemyBodyTest, MapSkinsRecolourTheBodyAndOnlyTheLabKnifeManHasAShield) {
    for (EnemyKind kind : ENEMY_KINDS) {
        SCOPED_TRACE(EnemyKindName(kind));
        EnemyBody body = Build(kind);
        ASSERT_NE(body.skeleton, nullptr);
        Run(1.f / 60.f);
        // Both lists are filled in loop order, so index 0 is map 1, 1 is map 2 and 2 is map 3.
        std::vector<std::vector<Color>> looks;
        std::vector<int> counts;
        for (const char* skin : {B::SKIN_MAP1, B::SKIN_MAP2, B::SKIN_MAP3}) {
            ASSERT_TRUE(body.skeleton->SetSkin(skin)) << skin;
            EXPECT_EQ(body.skeleton->skinName(), skin);
            // One frame passes after the change, so colours and counts are read from a body posed
            // in the new skin.
            Run(1.f / 60.f);
            looks.push_back(Colors(*body.skeleton));
            counts.push_back(Visible(*body.skeleton));
        }
        // Each map looks different from the other two.
        EXPECT_NE(looks[0], looks[1]);
        // Vectors differ as soon as their length or a single element does, so one recoloured part
        // is enough. All three pairs are compared, because two maps could match while both differ
        // from the third.
        EXPECT_NE(looks[1], looks[2]);
        EXPECT_NE(looks[0], looks[2]);
        if (kind == EnemyKind::Knife) {
            EXPECT_GT(counts[1], counts[0]) << "the shield shows on map 2";
            EXPECT_EQ(counts[2], counts[0]);
        } else {
            // For the other kinds a skin may change colours but must not add or remove parts.
            EXPECT_EQ(counts[0], counts[1]);
            EXPECT_EQ(counts[0], counts[2]);
        }
        // A skin that does not exist changes nothing.
        EXPECT_FALSE(body.skeleton->SetSkin("map9"));
        // Map 3 was the last skin set by the loop, so it has to survive the refused change.
        EXPECT_EQ(body.skeleton->skinName(), B::SKIN_MAP3);
        Drop(body);
    }
}

TEST_F(EnemyBodyTest, PosesStandOnTheGroundAndDeathsLieDown) {
    // The allowed range for the top of the standing body and a limit on its width. The helicopter
    // and the bomber are left out, as they do not stand on the ground.
    const struct {
        EnemyKind kind;
        float topLow, topHigh, widest;
    } kinds[] = {
        {EnemyKind::Rifle, 1.55f, 1.75f, 1.8f},       {EnemyKind::General, 1.6f, 1.8f, 1.5f},
        {EnemyKind::Grenade, 1.55f, 1.75f, 1.8f},     {EnemyKind::Knife, 1.55f, 1.75f, 1.2f},
        {EnemyKind::Sniper, 1.55f, 1.75f, 2.2f},      {EnemyKind::Fire, 1.55f, 1.75f, 1.6f},
        {EnemyKind::Parachutist, 1.55f, 1.75f, 1.8f}, {EnemyKind::Monkey, 1.4f, 2.0f, 1.8f},
        {EnemyKind::Spider, 0.8f, 1.2f, 2.2f},        {EnemyKind::Marine, 1.55f, 1.75f, 1.2f},
        {EnemyKind::Bazooka, 1.55f, 1.75f, 1.8f},     {EnemyKind::Tank, 1.3f, 1.8f, 4.f},
        {EnemyKind::TankCannon, 1.6f, 2.4f, 4.f},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(EnemyKindName(k.kind));
        EnemyBody body = Build(k.kind);
        ASSERT_NE(body.skeleton, nullptr);
        // Measured a little way into the idle animation rather than in its first frame.
        Run(0.3f);
        const Rect stand = Extent(*body.skeleton);
        EXPECT_GE(stand.y + stand.height, k.topLow);
        EXPECT_LE(stand.y + stand.height, k.topHigh);
        EXPECT_NEAR(stand.y, 0.f, 0.05f) << "on the ground, not in it";
        EXPECT_LT(stand.width, k.widest);
        for (const char* die : DescribeEnemyBody(k.kind).dieAnimations) {
            // Without a mix time the death starts at once, with no idle pose blended in. The run
            // goes 0.1 s past the end, so the pose that stays is the one measured.
            body.skeleton->SetAnimation(0, die, false).SetMixDuration(0.f);
            Run(body.skeleton->GetCurrent(0).duration() + 0.1f);
            const Rect dead = Extent(*body.skeleton);
            EXPECT_GT(dead.y, -0.1f) << die << ": not sunk into the ground";
            if (k.kind != EnemyKind::Tank && k.kind != EnemyKind::TankCannon) {
                // The body has to drop below 60% of its standing height: a soldier 1.7 tall may
                // reach no higher than 1.02 when dead. Tanks are exempt, since a wreck does not
                // lie down.
                EXPECT_LT(dead.y + dead.height, 0.6f * (stand.y + stand.height)) << die << ": lies down";
            }
        }
        Drop(body);
    }
}

TEST_F(EnemyBodyTest, AimersTurnTheirMuzzleOntoTheTarget) {
    for (EnemyKind kind : ENEMY_KINDS) {
        const EnemyBodyDescription& d = DescribeEnemyBody(kind);
        if (!d.aimBone) continue;
        // Vehicles and soldiers name their muzzle bones in different tables, so the name is chosen
        // by kind.
        const char* muzzle = kind == EnemyKind::Tank || kind == EnemyKind::TankCannon
                                 ? EnemyTankNames::MUZZLE_BONE
                                 : EnemySoldierNames::MUZZLE_BONE;
        for (bool right : {true, false}) {
            // One target level with the shoulder, one above and one below. The x offset is
            // mirrored when facing left, so the target stays in front.
            for (Vec2 offset : {Vec2{4.f, 0.f}, Vec2{3.f, 2.f}, Vec2{3.f, -1.f}}) {
                SCOPED_TRACE(std::string(EnemyKindName(kind)) + (right ? " facing right" : " facing left") +
                             " at " + std::to_string(offset.x) + "," + std::to_string(offset.y));
                EnemyBody body = Build(kind, {1.f, 0.5f}, right);
                ASSERT_NE(body.skeleton, nullptr);
                body.skeleton->SetAnimation(2, B::AIM, false);
                // The target is placed relative to the aim bone, so the wanted angle comes
                // straight from the offset: {3, 2} means about 34° upward.
                const Vec2 shoulder = Bone(body, d.aimBone);
                const Vec2 target = shoulder + Vec2{right ? offset.x : -offset.x, offset.y};
                body.skeleton->SetAimTarget(target);
                // Half a second for the aim to come to rest on the target.
                Run(0.5f);
                BoneWorldPose pose;
                ASSERT_TRUE(body.skeleton->GetBoneWorldPose(muzzle, pose));
                // The bone is read again because the body has been animating since the target was
                // placed, and the shoulder may have moved with it.
                const float toTarget = AngleOf(target - Bone(body, d.aimBone));
                // The muzzle lies on the aim line: it points at the target
                // itself, or, for the lobbing cannon, 35° above it.
                const float lob = kind == EnemyKind::TankCannon ? (right ? 35.f : -35.f) : 0.f;
                // Facing left the lob is subtracted: a level target lies at 180°, and 35° above it
                // is 145°.
                EXPECT_LT(AngleBetween(AngleOf(pose.right), toTarget + lob), 3.f) << AngleOf(pose.right);
                if (kind != EnemyKind::TankCannon) {
                    // A muzzle can have the right angle and still sit beside the aim line. The
                    // direction from the muzzle itself to the target shows that it lies on the
                    // line. The cannon does not point at its target, so it is left out.
                    EXPECT_LT(AngleBetween(AngleOf(target - pose.position), toTarget), 4.f);
                }
                Drop(body);
            }
        }
    }
}

TEST_F(EnemyBodyTest, BlowsAndThrowsLandInFront) {
    // The throws allow -0.2, because the hand may still be slightly behind the root when the
    // grenade leaves it. Blows must land well ahead.
    const struct {
        EnemyKind kind;
        const char* animation;
        const char* event;
        const char* bone;
        float reachLow;  // ahead of the root at the event
    } cases[] = {
        {EnemyKind::Knife, B::MELEE_ATTACK, B::EVENT_MELEE_ATTACK, EnemySoldierNames::KNIFE_BONE, 0.3f},
        {EnemyKind::Knife, EnemyKnifeNames::MELEE_ATTACK_SHIELD, B::EVENT_MELEE_ATTACK,
         EnemySoldierNames::KNIFE_BONE, 0.3f},
        {EnemyKind::Sniper, B::MELEE_ATTACK, B::EVENT_MELEE_ATTACK, EnemySoldierNames::KNIFE_BONE, 0.3f},
        {EnemyKind::Marine, B::MELEE_ATTACK, B::EVENT_MELEE_ATTACK, EnemyMarineNames::FIST_BONE, 0.3f},
        {EnemyKind::Monkey, EnemyMonkeyNames::PUNCH, EnemyMonkeyNames::EVENT_PUNCH,
         EnemyMonkeyNames::ARM_BONE, 0.6f},
        {EnemyKind::Monkey, EnemyMonkeyNames::SMASH, EnemyMonkeyNames::EVENT_SMASH,
         EnemyMonkeyNames::ARM_BONE, 0.4f},
        {EnemyKind::General, B::THROW_GRENADE, B::EVENT_THROW_GRENADE, EnemySoldierNames::THROW_HAND_BONE,
         -0.2f},
        {EnemyKind::Grenade, B::THROW_GRENADE, B::EVENT_THROW_GRENADE, EnemySoldierNames::THROW_HAND_BONE,
         -0.2f},
    };
    for (const auto& c : cases) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(EnemyKindName(c.kind)) + " " + c.animation +
                         (right ? ", right" : ", left"));
            EnemyBody body = Build(c.kind, {0.f, 0.f}, right);
            ASSERT_NE(body.skeleton, nullptr);
            // Kinds with a straight-aim point are aimed at it, so the pose of the arms does not
            // depend on a missing target.
            if (body.straightAimPoint) body.skeleton->SetAimTarget(body.straightAimPoint->position());
            // Played on track 1, over the idle that the build leaves running on track 0.
            body.skeleton->SetAnimation(1, c.animation, false);
            std::vector<Vec2> path;
            Vec2 atEvent;
            bool fired = false;
            // The bone is read inside the handler, at the moment the event fires, not after the
            // step has ended. The handler captures this round's locals by reference, so the body
            // has to be dropped before they go.
            body.skeleton->onEvent.Connect(nullptr, [&](TrackEntry, const AnimationEvent& e) {
                if (e.name != c.event) return;
                fired = true;
                atEvent = Bone(body, c.bone);
            });
            // 240 steps of 1/120 s cover 2 s, the longest an animation may last by the content
            // test above, so an event that is going to fire does so in time. The small step also
            // gives a dense path of the hand.
            for (int i = 0; i < 240 && !fired; ++i) {
                engine.Step(1.f / 120.f);
                path.push_back(Bone(body, c.bone));
            }
            ASSERT_TRUE(fired);
            // The sign is turned for a body facing left, so x = -0.5 counts as 0.5 ahead.
            EXPECT_GT(right ? atEvent.x : -atEvent.x, c.reachLow);
            // A real wind-up: the hand came from well away from where it strikes.
            float farthest = 0.f;
            for (Vec2 p : path) farthest = std::max(farthest, (p - atEvent).Length());
            // A hand that hardly moved before the event would pass the reach check but show no
            // blow at all.
            EXPECT_GT(farthest, 0.25f);
            if (body.throwStartPoint) {
                // Throwing kinds have this point. The grenade starts there, so a hand further away
                // would make it appear out of thin air.
                EXPECT_LT((atEvent - body.throwStartPoint->position()).Length(), 0.2f)
                    << "the grenade leaves the hand at the throw point";
            }
            Drop(body);
        }
    }
}

TEST_F(EnemyBodyTest, ThePartsThatShowOnlySometimes) {
    // The parachute only while falling.
    {
        EnemyBody body = Build(EnemyKind::Parachutist);
        ASSERT_NE(body.skeleton, nullptr);
        Run(0.1f);
        const Rect standing = Extent(*body.skeleton);
        // With no mix time the canopy shows at once and is not measured halfway through a blend.
        // The return to idle below does the same.
        body.skeleton->SetAnimation(0, EnemyParachutistNames::PARACHUTE, true).SetMixDuration(0.f);
        Run(0.1f);
        const Rect falling = Extent(*body.skeleton);
        // Only the top edge is compared, so the canopy has to rise at least 0.8 above the head,
        // however the legs hang.
        EXPECT_GT(falling.y + falling.height, standing.y + standing.height + 0.8f) << "the canopy is up";
        EXPECT_GT(falling.width, 1.7f);
        body.skeleton->SetAnimation(0, B::IDLE, true).SetMixDuration(0.f);
        Run(0.1f);
        EXPECT_NEAR(Extent(*body.skeleton).height, standing.height, 0.05f) << "and gone once landed";
        Drop(body);
    }
    // The grenadier holds his grenade only in the grenade stance.
    {
        EnemyBody body = Build(EnemyKind::Grenade);
        ASSERT_NE(body.skeleton, nullptr);
        const int held = body.skeleton->skeletonData()->FindSlot(EnemySoldierNames::SLOT_GRENADE_HELD);
        // A negative index would mean that the slot is missing, and the attachment checks below
        // would then say nothing about the grenade.
        ASSERT_GE(held, 0);
        body.skeleton->SetAnimation(0, EnemyGrenadeNames::IDLE_NADE, true).SetMixDuration(0.f);
        Run(0.1f);
        // An attachment index of 0 or more means the slot shows something. A negative one means it
        // is empty.
        EXPECT_GE(body.skeleton->skeleton()->CurrentAttachment(held), 0);
        body.skeleton->SetAnimation(0, EnemyGrenadeNames::IDLE_GUN, true).SetMixDuration(0.f);
        Run(0.1f);
        EXPECT_LT(body.skeleton->skeleton()->CurrentAttachment(held), 0);
        Drop(body);
    }
    // A kind whose weapon object draws itself hides the drawn one, and can show it again.
    for (EnemyKind kind : ENEMY_KINDS) {
        SCOPED_TRACE(EnemyKindName(kind));
        EnemyBody body = Build(kind);
        ASSERT_NE(body.skeleton, nullptr);
        Run(0.05f);
        const int shown = Visible(*body.skeleton);
        const bool draws = !DescribeEnemyBody(kind).weaponSlots.empty();
        // The return value tells whether the kind has drawn weapon slots at all. For a kind
        // without them the call reports false and the count must not change.
        EXPECT_EQ(SetDrawnWeaponVisible(*body.skeleton, kind, false), draws);
        Run(0.05f);
        if (draws) {
            EXPECT_LT(Visible(*body.skeleton), shown);
        } else {
            EXPECT_EQ(Visible(*body.skeleton), shown);
        }
        SetDrawnWeaponVisible(*body.skeleton, kind, true);
        Run(0.05f);
        // The full count has to come back, so hiding must not lose track of which parts were
        // shown.
        EXPECT_EQ(Visible(*body.skeleton), shown);
        Drop(body);
    }
}

TEST_F(EnemyBodyTest, PointsOnBonesFollowThem) {
    const struct {
        EnemyKind kind;
        // A pointer to a member lets each row name the field to test. It is applied to the built
        // body with body.*c.point.
        Transform* EnemyBody::*point;
        const char* bone;
        const char* animation;  // moves the bone
        // Track 0 replaces the idle animation, while track 1 plays over it.
        int track;
    } cases[] = {
        {EnemyKind::Tank, &EnemyBody::firePoint, EnemyTankNames::MUZZLE_BONE, B::SHOOT, 1},
        {EnemyKind::TankCannon, &EnemyBody::muzzlePoint, EnemyTankNames::MUZZLE_BONE, B::SHOOT, 1},
        {EnemyKind::Helicopter, &EnemyBody::firePoint, EnemyHelicopterNames::MISSILE_BONE, B::SHOOT, 1},
        {EnemyKind::Fire, &EnemyBody::firePoint, EnemyFireNames::NOZZLE_BONE, B::MOVE_FAST, 0},
        {EnemyKind::Spider, &EnemyBody::aimPoint, EnemySpiderNames::MOUTH_BONE, B::SHOOT, 1},
        {EnemyKind::Monkey, &EnemyBody::armPoint, EnemyMonkeyNames::ARM_BONE, EnemyMonkeyNames::PUNCH, 1},
    };
    for (const auto& c : cases) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(EnemyKindName(c.kind)) + (right ? ", right" : ", left"));
            EnemyBody body = Build(c.kind, {2.f, 1.f}, right);
            ASSERT_NE(body.skeleton, nullptr);
            Transform* point = body.*c.point;
            ASSERT_NE(point, nullptr);
            // Aiming one unit above straight ahead bends the body away from its level pose, so the
            // point is also tested while the aim turns the bones.
            if (body.straightAimPoint)
                body.skeleton->SetAimTarget(body.straightAimPoint->position() + Vec2{0, 1.f});
            body.skeleton->SetAnimation(c.track, c.animation, false);
            float moved = 0.f;
            const Vec2 start = Bone(body, c.bone);
            for (int i = 0; i < 20; ++i) {
                engine.Step(1.f / 60.f);
                // Checked after every step, so a point that trails its bone by one frame fails
                // while the bone is moving.
                EXPECT_LT((point->position() - Bone(body, c.bone)).Length(), 1e-3f);
                moved = std::max(moved, (Bone(body, c.bone) - start).Length());
            }
            // If the bone stood still, a point that never moved would pass the loop above. This
            // makes sure there was something to follow.
            EXPECT_GT(moved, 0.01f) << "the animation moved the bone";
            // The root is at x = 2, so the distance ahead is measured from there and turned for
            // the left side.
            EXPECT_GT(right ? point->position().x - 2.f : 2.f - point->position().x, 0.f) << "in front";
            Drop(body);
        }
    }
}

TEST_F(EnemyBodyTest, AHeadlessFrameDrawsEveryKindWithoutWarnings) {
    // Set up before the camera and the bodies, so warnings raised while they are built are caught
    // too.
    WarningCapture warnings;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MAIN_TAG);
    cam->AddComponent<Camera>()->SetOrthographicSize(8.f);
    int expected = 0;
    float x = -14.f;
    for (EnemyKind kind : ENEMY_KINDS) {
        // The kinds stand in one row, 2 apart, so all of them are drawn in the same frame.
        EnemyBody body = Build(kind, {x, -1.f});
        ASSERT_NE(body.skeleton, nullptr);
        x += 2.f;
        Run(1.f / 60.f);
        // Added up body by body. The last frame then has to issue one draw call per visible part,
        // so a part that is skipped or drawn twice breaks the sum.
        expected += Visible(*body.skeleton);
    }
    Run(1.f / 60.f);
    EXPECT_EQ(render->renderer().stats().drawCalls, expected);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
}

// ---- a real window: every kind in each map's skin ----

TEST(EnemySheet, AWindowShowsEveryKindInEachMapsSkin) {
    // Declared first and so destroyed last, after the engine and its window have been taken down.
    [[maybe_unused]] IgnoreDriverLeaks ignoreDriverLeaks;
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    Engine engine{EngineConfig{}};
    auto opened = InstallTestWindow(engine);
    // A machine that cannot open a window skips this test instead of failing it.
    if (!opened) GTEST_SKIP() << opened.error();
    const WindowedApp app = *opened;
    engine.AddSystem(std::make_unique<AnimationSystem>(), 500);

    // Three bands, one per map, each with all fifteen kinds in two rows.
    const float halfHeight = 9.f, halfWidth = halfHeight * 16.f / 9.f;
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::MAIN_TAG);
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(halfHeight);
    cam->backgroundColor = Color::RGBA8(20, 20, 24);

    // Indexed by band: the top one shows map 1, the middle one map 2 and the bottom one map 3.
    const struct {
        const char* skin;
        Color sky, ground;
    } maps[] = {
        {B::SKIN_MAP1, Color::RGBA8(236, 196, 132), Color::RGBA8(196, 150, 84)},
        {B::SKIN_MAP2, Color::RGBA8(150, 164, 176), Color::RGBA8(80, 88, 98)},
        {B::SKIN_MAP3, Color::RGBA8(92, 140, 84), Color::RGBA8(50, 80, 40)},
    };
    // A pose for each kind that shows what it does; row 0 the soldiers, row 1
    // the beasts and the vehicles. width: the room it takes.
    const struct {
        EnemyKind kind;
        const char* animation;
        int track;
        float at;
        int row;
        float width, lift;
    } poses[] = {
        {EnemyKind::Rifle, B::SHOOT, 1, 0.03f, 0, 3.2f, 0.f},
        {EnemyKind::General, B::IDLE, 0, 0.3f, 0, 3.f, 0.f},
        {EnemyKind::Grenade, B::THROW_GRENADE, 1, 0.3f, 0, 3.2f, 0.f},
        {EnemyKind::Knife, B::MELEE_ATTACK, 1, 0.2f, 0, 3.f, 0.f},
        {EnemyKind::Sniper, B::IDLE, 0, 0.3f, 0, 3.8f, 0.f},
        {EnemyKind::Fire, B::SHOOT, 1, 0.1f, 0, 3.2f, 0.f},
        {EnemyKind::Bazooka, B::SHOOT, 1, 0.03f, 0, 3.4f, 0.f},
        {EnemyKind::Marine, EnemyMarineNames::JUMP_FORWARD, 0, 0.55f, 0, 3.f, 0.f},
        {EnemyKind::Monkey, EnemyMonkeyNames::IDLE_NORMAL, 0, 0.3f, 1, 3.f, 0.f},
        {EnemyKind::Spider, B::MOVE, 0, 0.15f, 1, 3.2f, 0.f},
        {EnemyKind::Helicopter, B::IDLE, 0, 0.02f, 1, 5.f, 1.3f},
        {EnemyKind::Bomber, B::THROW_GRENADE, 1, 0.35f, 1, 4.6f, 1.3f},
        {EnemyKind::Tank, B::SHOOT, 1, 0.03f, 1, 4.6f, 0.f},
        {EnemyKind::TankCannon, B::IDLE, 0, 0.1f, 1, 4.f, 0.f},
        // Far right, where its canopy reaches into the soldiers' row past the last of them.
        {EnemyKind::Parachutist, EnemyParachutistNames::PARACHUTE, 0, 0.4f, 1, 6.f, 0.4f},
    };
    // The view is 18 units high, so a band is 6 and the band tops lie at 9, 3 and -3.
    const float bandHeight = 2.f * halfHeight / 3.f;
    struct Placed {
        SkeletonAnimation* skeleton;
        EnemyKind kind;
        int band;
    };
    // Remembers each frozen body, so its pixels can be checked once the frame has been captured.
    std::vector<Placed> placed;
    for (int band = 0; band < 3; ++band) {
        const float bandTop = halfHeight - bandHeight * static_cast<float>(band);
        GameObject* sky = GameObject::Create("Sky");
        auto* skySprite = sky->AddComponent<SpriteRenderer>();
        // Slightly shorter than the band, so a strip of the dark background separates the maps.
        skySprite->size = {2.f * halfWidth, bandHeight - 0.1f};
        skySprite->color = maps[band].sky;
        skySprite->SetSortingOrder(-10);
        sky->transform().SetPosition({0.f, bandTop - bandHeight / 2.f});
        for (int row = 0; row < 2; ++row) {
            // In the top band the two ground lines fall at 9 - 2.64 = 6.36 and 9 - 5.58 = 3.42.
            const float groundY = bandTop - bandHeight * (row == 0 ? 0.44f : 0.93f);
            GameObject* ground = GameObject::Create("Ground");
            auto* groundSprite = ground->AddComponent<SpriteRenderer>();
            groundSprite->size = {2.f * halfWidth, 0.25f};
            groundSprite->color = maps[band].ground;
            groundSprite->SetSortingOrder(-9);
            // Lowered by half its height, so the top edge of the strip is the line the feet stand
            // on.
            ground->transform().SetPosition({0.f, groundY - 0.125f});
            float x = -halfWidth + 0.4f;
            for (const auto& pose : poses) {
                if (pose.row != row) continue;
                // Half the width is added before placing and half after, which centres each body
                // in its own room. The rifleman lands at -15.6 + 1.6 = -14 and the general at -14
                // + 1.6 + 1.5 = -10.9.
                x += pose.width / 2.f;
                GameObject* root = GameObject::Create(EnemyKindName(pose.kind));
                root->transform().SetPosition({x, groundY + pose.lift});
                auto built = BuildEnemyBody(*root, pose.kind);
                ASSERT_TRUE(built.ok()) << built.error();
                SkeletonAnimation* skeleton = built->skeleton;
                ASSERT_TRUE(skeleton->SetSkin(maps[band].skin));
                // Only kinds with both an aim bone and a straight-aim point are aimed, slightly
                // upward. No mix time is used, because the pose is frozen a moment later.
                if (built->straightAimPoint && DescribeEnemyBody(pose.kind).aimBone) {
                    skeleton->SetAnimation(2, B::AIM, false).SetMixDuration(0.f);
                    skeleton->SetAimTarget(built->straightAimPoint->position() + Vec2{0.f, 0.4f});
                }
                // The lab's knife men fight behind their shield.
                const bool shield = pose.kind == EnemyKind::Knife && band == 1;
                skeleton
                    ->SetAnimation(pose.track, shield ? EnemyKnifeNames::MELEE_ATTACK_SHIELD : pose.animation,
                                   pose.track == 0)
                    .SetMixDuration(0.f);
                // The animation is first advanced by hand to its chosen moment and then stopped,
                // so the frames stepped below cannot move it on.
                skeleton->Tick(pose.at);
                skeleton->SetTimeScale(0.f);
                placed.push_back({skeleton, pose.kind, band});
                if (band == 0) {
                    GameObject* label = GameObject::Create("Label", &root->transform());
                    // Taking off the lift keeps all names of a row at one height: the helicopter's
                    // root is 1.3 up, so its label sits only 1.05 above it.
                    label->transform().SetLocalPosition({0.f, 2.35f - pose.lift});
                    auto* text = label->AddComponent<TextMesh>();
                    text->SetText(EnemyKindName(pose.kind));
                    text->size = 0.4f;
                    text->color = Color::RGBA8(20, 20, 20);
                }
                x += pose.width / 2.f;
            }
        }
    }
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);

    // Setting this variable keeps the sheet at a path of your choice. Otherwise it goes into a
    // temporary directory.
    const char* wanted = std::getenv("ZIVAD_ENEMY_SHEET");
    TempDir dir;
    const std::string path = wanted ? std::string(wanted) : (dir.path() / "enemy_sheet.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(path, &error)) << error;
    Image frame;
    // The checks below read this captured frame, not the saved file.
    ASSERT_TRUE(app.renderSystem->renderer().CaptureFrame(frame, &error)) << error;

    // Every body is drawn where it stands, with a dark outline around it.
    const Rgba8 outline{27, 26, 30, 255};
    for (const Placed& p : placed) {
        SCOPED_TRACE(std::string(EnemyKindName(p.kind)) + " in band " + std::to_string(p.band));
        std::vector<PosedAttachment> posed;
        p.skeleton->GetPosedAttachments(posed);
        // Without any parts the box below would stay inside out, so this stops the test first.
        ASSERT_FALSE(posed.empty());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PosedAttachment& a : posed)
            for (int i = 0; i < a.vertexCount; ++i) {
                x0 = std::min(x0, a.vertices[i].x), x1 = std::max(x1, a.vertices[i].x);
                y0 = std::min(y0, a.vertices[i].y), y1 = std::max(y1, a.vertices[i].y);
            }
        // The two corners may swap order on the way to the screen, depending on which way its y
        // runs. The loops below sort them with min and max, so either direction works.
        const Vec2 lo = cam->WorldToScreenPoint({x0, y1}), hi = cam->WorldToScreenPoint({x1, y0});
        int dark = 0, total = 0;
        std::set<uint32_t> colours;
        for (int y = static_cast<int>(std::min(lo.y, hi.y)); y <= static_cast<int>(std::max(lo.y, hi.y)); ++y)
            for (int x = static_cast<int>(std::min(lo.x, hi.x)); x <= static_cast<int>(std::max(lo.x, hi.x));
                 ++x) {
                // Pixels outside the frame are skipped before they are counted, so the shares
                // below refer only to what can be seen.
                if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                // Four bytes per pixel, row after row: pixel (x, y) starts at (y * width + x) * 4.
                const uint8_t* q = &frame.rgba[static_cast<size_t>((y * frame.width + x) * 4)];
                ++total;
                // Alpha is set to 255 on both sides, so only red, green and blue decide the match.
                dark += Near(Rgba8{q[0], q[1], q[2], 255}, outline, 10) ? 1 : 0;
                // Only the upper four bits of each channel are kept, so 224 and 236 both count as
                // 14. Small differences in shade, as along smoothed edges, then add few colours to
                // the set.
                colours.insert((q[0] >> 4) << 8 | (q[1] >> 4) << 4 | (q[2] >> 4));
            }
        // Catches a body that is off the screen or far too small, for which the share of dark
        // pixels would mean little.
        ASSERT_GT(total, 100);
        // More than 2% of the box: with 5000 pixels, over 100 have to be close to the outline
        // colour.
        EXPECT_GT(dark, total / 50) << "outlined";
        // The box also takes in sky and ground, so a body in a single flat colour stays at a
        // handful. At least seven are needed.
        EXPECT_GT(colours.size(), 6u) << "more than a blob";
    }
}

}  // namespace
}  // namespace zivad::test
