/*
 * Checks the easing curves and the tweens that use them to move, scale, turn, colour and fade
 * things over time. Tests start tweens through the static Tween calls, push time forward by
 * stepping the engine, and read the outcome from the object, from captured variables or from a log
 * that callbacks append to in order. A TweenSystem must be in the engine before a tween is made,
 * otherwise the handle is inactive from the start. Every step is a quarter of a second, which
 * floating point holds exactly, so delays and durations end right on a step.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"

namespace zivad {
namespace {

using Log = std::vector<std::string>;

struct EaseCase {
    Ease ease;
    float at25, at50, at75;  // worked from the curves' formulas
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared more strictly than the middle, because a tween has to start and land on
// its values whatever the curve does in between.
TEST_P(EaseTest, MatchesItsCurveAndPinsTheEnds) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at25, 1e-5f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at50, 1e-5f) << EaseName(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.at75, 1e-5f) << EaseName(c.ease);
    // ParseEase gives an optional, so a name it does not know fails this comparison too.
    EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease) << "content names round-trip";
}

// An Out curve is its In curve turned round: out(t) = 1 - in(1 - t). InQuad at 0.75 is 0.5625, so
// OutQuad at 0.25 is 0.4375. The Back curves leave the range 0 to 1 on purpose, so values below 0
// and above 1 are right for them.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f, 0.75f},
                                           EaseCase{Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                                           EaseCase{Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
                                           EaseCase{Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                                           EaseCase{Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
                                           EaseCase{Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
                                           EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
                                           EaseCase{Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
                                           // c1 = 1.70158: t^3 (c1 + 1) - c1 t^2, and its mirror
                                           EaseCase{Ease::InBack, -0.0641365f, -0.0876975f, 0.1825903f},
                                           EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641365f},
                                           EaseCase{Ease::InOutBack, -0.0996818f, 0.5f, 1.0996818f},
                                           EaseCase{Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f}));

// Names come from content, so an unknown one yields no value instead of falling back to some
// default curve.
TEST(EaseNames, UnknownNamesAreRefused) {
    EXPECT_FALSE(ParseEase("wobbly").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<TweenSystem>());
        engine.AddSystem(std::make_unique<AnimationSystem>());
        object = GameObject::Create("crate");
    }
    Vec2 Pos() const { return object->transform().position(); }
    Engine engine{EngineConfig{}};
    GameObject* object = nullptr;
    Log log;
};

// Follows one tween through its delay, its run and its end. The log is compared whole each time,
// which also catches a callback that runs twice.
TEST_F(TweenTest, MovesByDurationWithEaseDelayAndCallbacksOnce) {
    object->transform().SetPosition({1, 1});
    TweenHandle h = Tween::Move(object, {5, 9}, 1.f)
                        .SetEase(Ease::InQuad)
                        .SetDelay(0.25f)
                        .OnStart([&] { log.push_back("start " + std::to_string(Pos().x).substr(0, 3)); })
                        .OnComplete([&] { log.push_back("complete"); });
    object->transform().SetPosition({1, 1});  // read at the start, after the delay
    engine.Step(0.25);
    EXPECT_EQ(log, (Log{"start 1.0"}));
    EXPECT_EQ(Pos(), (Vec2{1, 1})) << "the delay used the whole frame";
    // A quarter of the way through, InQuad gives 0.25 * 0.25 = 0.0625, so x is 1 + 4 * 0.0625 =
    // 1.25 and y is 1.5.
    engine.Step(0.25);
    EXPECT_NEAR(Pos().x, 1.f + 4.f * 0.0625f, 1e-5f);
    EXPECT_NEAR(Pos().y, 1.f + 8.f * 0.0625f, 1e-5f);
    EXPECT_TRUE(h.IsActive());
    // This makes 1.5 s in total against 0.25 of delay and 1 of duration, so one step runs past the
    // end and would show an overshoot or a second completion.
    for (int i = 0; i < 4; ++i) engine.Step(0.25);
    EXPECT_EQ(Pos(), (Vec2{5, 9})) << "lands exactly";
    EXPECT_EQ(log, (Log{"start 1.0", "complete"}));
    EXPECT_FALSE(h.IsActive());
    // The handle outlives its tween. Neither the new ease nor Kill with completion may have any
    // effect, or the log would gain a second "complete".
    h.SetEase(Ease::OutBack).Kill(true);  // a finished tween ignores its handle
    EXPECT_EQ(log.size(), 2u);
}

// The tween is built by a function because each kind has its own call and chain of settings, and
// because it has to be made after the object is put at its starting point.
struct MoveCase {
    const char* what;
    std::function<TweenHandle(GameObject*)> make;
    Vec2 afterHalf;  // from (2, 3), half way through
    Vec2 atEnd;
};

class TweenMoveTest : public TweenTest, public ::testing::WithParamInterface<MoveCase> {};

// Every case is set up to last half a second. The first step reaches the middle, the second the
// end, and the third shows that the object stays there.
TEST_P(TweenMoveTest, ReachesItsTarget) {
    const MoveCase& c = GetParam();
    object->transform().SetPosition({2, 3});
    c.make(object);
    engine.Step(0.25);
    EXPECT_NEAR(Pos().x, c.afterHalf.x, 1e-5f) << c.what;
    EXPECT_NEAR(Pos().y, c.afterHalf.y, 1e-5f) << c.what;
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_NEAR(Pos().x, c.atEnd.x, 1e-5f) << c.what;
    EXPECT_NEAR(Pos().y, c.atEnd.y, 1e-5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenMoveTest,
    ::testing::Values(
        MoveCase{"absolute",
                 [](GameObject* o) {
                     // No ease is set, and the halfway point (4, 5) is the plain midpoint of (2,
                     // 3) and (6, 7): the default is linear.
                     return Tween::Move(o, {6, 7}, 0.5f);
                 },
                 {4, 5},
                 {6, 7}},
        MoveCase{"relative",
                 [](GameObject* o) {
                     // The same numbers now count as an offset from where the object stands: (2,
                     // 3) + (6, 7) = (8, 10).
                     return Tween::Move(o, {6, 7}, 0.5f).SetRelative();
                 },
                 {5, 6.5f},
                 {8, 10}},
        MoveCase{"x only", [](GameObject* o) { return Tween::MoveX(o, 0, 0.5f); }, {1, 3}, {0, 3}},
        MoveCase{"y only, relative",
                 [](GameObject* o) { return Tween::MoveY(o, -2, 0.5f).SetRelative(); },
                 {2, 2},
                 {2, 1}},
        // 5 units at 10 per second: half a second.
        MoveCase{"by speed",
                 [](GameObject* o) {
                     // SetSpeedBased turns the third argument from a duration into a speed. The
                     // way from (2, 3) to (5, 7) is (3, 4), which is 5 long, so 5 / 10 gives 0.5
                     // s.
                     return Tween::Move(o, {5, 7}, 10.f).SetSpeedBased();
                 },
                 {3.5f, 5},
                 {5, 7}},
        MoveCase{"by speed, relative",
                 [](GameObject* o) { return Tween::MoveX(o, -5, 10.f).SetSpeedBased().SetRelative(); },
                 {-0.5f, 3},
                 {-3, 3}}));

// Runs four tweens of different kinds side by side on one child, which also shows that they do not
// replace each other.
TEST_F(TweenTest, LocalMovesScalesRotationsAndValues) {
    GameObject* child = GameObject::Create("lid", &object->transform());
    object->transform().SetPosition({10, 0});
    Tween::MoveLocal(child, {2, 0}, 0.5f);
    Tween::Scale(child, {3, 1}, 0.5f);
    Tween::Rotate(child, 360.f, 0.5f);
    float value = -1;
    Tween::Value(child, 10.f, 20.f, 0.5f, [&](float v) { value = v; });
    engine.Step(0.25);
    // The local move is at x 1 after half its time, and the parent's 10 comes on top.
    EXPECT_NEAR(child->transform().position().x, 11.f, 1e-5f);
    EXPECT_NEAR(child->transform().localScale().x, 2.f, 1e-5f);
    // A tween that took the shortest way round would see 0 to 360 as no turn at all.
    EXPECT_NEAR(child->transform().localRotation(), 180.f, 1e-4f) << "taken as given: a full turn";
    EXPECT_NEAR(value, 15.f, 1e-5f);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(value, 20.f);
    // Finished tweens are no longer counted for their object.
    EXPECT_EQ(Tween::Count(child), 0);
}

// The colour tween and the fade overlap on the same player from 0.25 to 0.5 s. Neither may undo
// the other's part of the colour.
TEST_F(TweenTest, ColourAndAlphaOnHoldersAndSetters) {
    auto* player = object->AddComponent<ClipPlayer>();
    player->SetColor(Color(1, 1, 1, 1));
    Tween::ColorTo(player, Color(0, 0, 1, 1), 0.5f);
    Tween::Fade(player, 0.f, 0.5f).SetDelay(0.25f);
    float level = 1.f;
    // This form fades a plain variable through a getter and a setter; the object passed first is
    // its owner.
    Tween::Fade(
        object, [&] { return level; }, [&](float v) { level = v; }, 0.f, 0.5f);
    engine.Step(0.25);
    EXPECT_NEAR(player->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(player->color().b, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(player->alpha(), 1.f);
    EXPECT_NEAR(level, 0.5f, 1e-5f);
    engine.Step(0.25);
    EXPECT_EQ(player->color(), Color(0, 0, 1, 0.5f)) << "the colour landed; the fade is half way";
    // Reaches 0.75 s, which is the fade's 0.25 of delay plus its 0.5 of duration.
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(player->alpha(), 0.f);
    EXPECT_FLOAT_EQ(level, 0.f);
}

// Covers a plain kill, a kill that completes, and killing everything an object owns. The plain
// kill leaves x at 8 * 0.25 = 2, and its callback is missing from the log that is checked further
// down.
TEST_F(TweenTest, KillingWithOrWithoutCompleting) {
    object->transform().SetPosition({0, 0});
    TweenHandle quiet = Tween::MoveX(object, 8, 1.f).OnComplete([&] { log.push_back("quiet done"); });
    engine.Step(0.25);
    quiet.Kill();
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Pos().x, 2.f) << "stays where it was";
    EXPECT_FALSE(quiet.IsActive());

    TweenHandle loud = Tween::MoveY(object, 4, 1.f)
                           .SetDelay(5.f)
                           .OnStart([&] { log.push_back("loud start"); })
                           .OnComplete([&] { log.push_back("loud done"); });
    // The tween is still in its 5 second delay and has never started. Completing it runs the start
    // callback first and then the completion, so code that pairs the two stays balanced.
    loud.Kill(true);
    EXPECT_FLOAT_EQ(Pos().y, 4.f) << "jumps to the end";
    EXPECT_EQ(log, (Log{"loud start", "loud done"}));

    log.clear();
    Tween::MoveX(object, 1, 1.f).OnComplete([&] { log.push_back("a"); });
    Tween::MoveY(object, 1, 1.f).OnComplete([&] { log.push_back("b"); });
    GameObject* other = GameObject::Create("other");
    Tween::MoveX(other, 1, 1.f);
    EXPECT_EQ(Tween::Count(object), 2);
    // Returns how many tweens it ended, completes them in the order they were made, and leaves
    // other objects' tweens alone.
    EXPECT_EQ(Tween::KillAll(object, true), 2);
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_EQ(Pos(), (Vec2{1, 1}));
    EXPECT_EQ(Tween::Count(other), 1);
    EXPECT_EQ(Tween::KillAll(other), 1);
    EXPECT_EQ(Tween::Count(other), 0);
}

// Passing no owner is allowed for a value tween. With game time stopped, half a second of steps
// covers the delay and a quarter of the run, so the value is 0.25.
TEST_F(TweenTest, RealtimeTweensRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0.f);
    Tween::MoveX(object, 4, 1.f);
    float real = 0;
    Tween::Value(nullptr, 0.f, 1.f, 1.f, [&](float v) { real = v; }).SetRealtime().SetDelay(0.25f);
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Pos().x, 0.f);
    EXPECT_NEAR(real, 0.25f, 1e-5f);
    Time::SetTimeScale(2.f);
    // At a time scale of 2 this step is worth 0.5 s of game time, so the move covers 4 * 0.5 = 2.
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Pos().x, 2.f) << "game time runs at the time scale";
    EXPECT_NEAR(real, 0.5f, 1e-5f) << "real time does not";
}

// Goes through the ways an owner can vanish: switched off through its parent, destroyed, and
// destroyed in mid-flight. Completion callbacks must not run in any of them.
TEST_F(TweenTest, ATweenDiesSilentlyWithItsObject) {
    GameObject* child = GameObject::Create("lid", &object->transform());
    auto* player = child->AddComponent<ClipPlayer>();
    // Builds callbacks that log a fixed word. The word is captured by value because it is this
    // lambda's parameter and is gone by the time the callback runs.
    auto note = [&](const char* what) { return [&, what] { log.push_back(what); }; };
    Tween::MoveX(object, 5, 1.f).OnComplete(note("parent move"));
    Tween::Fade(player, 0.f, 1.f).OnStart(note("fade start")).OnComplete(note("fade done"));
    TweenHandle waiting = Tween::MoveX(child, 5, 1.f).SetDelay(0.5f).OnStart(note("waiting start"));
    engine.Step(0.25);
    log.clear();
    object->SetActive(false);  // the child goes too
    EXPECT_FALSE(waiting.IsActive());
    // Switching the object back on does not bring the tweens back. The steps that follow add up to
    // 2 s, longer than any delay or duration used here.
    object->SetActive(true);
    for (int i = 0; i < 8; ++i) engine.Step(0.25);
    EXPECT_EQ(log, (Log{})) << "no callback ever runs";
    // The fade had run for a quarter of its time when the object was switched off, so alpha stays
    // at 1 - 0.25.
    EXPECT_FLOAT_EQ(player->alpha(), 0.75f);

    Tween::Rotate(object, 90, 1.f).OnComplete(note("rotate"));
    GameObject::Destroy(object);
    for (int i = 0; i < 8; ++i) engine.Step(0.25);
    EXPECT_EQ(log, (Log{}));
    EXPECT_EQ(engine.GetSystem<TweenSystem>()->activeCount(), 0u);

    // A tween whose owner is destroyed mid-flight stops too.
    GameObject* owner = GameObject::Create("owner");
    float v = 0;
    Tween::Value(owner, 0.f, 1.f, 1.f, [&](float x) { v = x; }).OnComplete(note("value"));
    engine.Step(0.25);
    GameObject::Destroy(owner);
    for (int i = 0; i < 8; ++i) engine.Step(0.25);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    EXPECT_EQ(log, (Log{}));
}

// Both handles are declared before the tweens so that the callbacks can capture them by reference.
// The start callback runs inside Step, by which time self has been assigned.
TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    object->transform().SetPosition({0, 0});
    TweenHandle second;
    Tween::MoveX(object, 1, 0.25f).OnComplete([&] {
        log.push_back("first done");
        second = Tween::MoveX(object, 3, 0.25f).OnComplete([&] { log.push_back("second done"); });
    });
    TweenHandle self;
    self = Tween::MoveY(object, 9, 1.f).OnStart([&] {
        log.push_back("self start");
        self.Kill();
    });
    engine.Step(0.25);
    EXPECT_EQ(log, (Log{"first done", "self start"}));
    EXPECT_FLOAT_EQ(Pos().y, 0.f) << "killed before its first step";
    // A tween started by a callback waits for the next step. Its duration equals one step, so had
    // it been moved on in this one it would already be over.
    EXPECT_TRUE(second.IsActive());
    engine.Step(0.25);
    EXPECT_EQ(log, (Log{"first done", "self start", "second done"}));
    EXPECT_FLOAT_EQ(Pos().x, 3.f);
}

// Settings chained onto an inactive handle do nothing, so calling code needs no check of its own
// when there is no tween system.
TEST(TweenWithoutSystem, GivesAnInactiveHandle) {
    Engine engine{EngineConfig{}};
    GameObject* o = GameObject::Create("o");
    TweenHandle h = Tween::Move(o, {1, 1}, 1.f).SetEase(Ease::OutQuad);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tween::KillAll(o), 0);
}

}  // namespace
}  // namespace zivad
