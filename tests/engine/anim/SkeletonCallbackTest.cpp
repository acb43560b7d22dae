// The rules of the animation reports, each in a headless world.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"

namespace zivad {
namespace {

using Log = std::vector<std::string>;

// The numbers are picked so results can be read off by hand. Event times are multiples of a
// quarter second, which floats hold exactly, so a 0.25 s frame lands right on them. The arm in "a"
// turns 100 degrees in one second, so its angle is 100 times the track time. "r90", "r30" and
// "legs" have a single key and hold one angle, so a changing angle in a test comes from blending
// alone: halfway between 90 and 30 is 60. The key in "payload" overrides just the string and
// leaves 7 and 2.5 to the declaration.
const char* CALLBACK_SKELETON = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}, {"name": "leg", "parent": "root"}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "box"}],
  "skins": {"default": {"arm": {"box": {"type": "rectangle", "width": 1, "height": 1}}}},
  "events": {"e1": {}, "e2": {}, "b0": {}, "tick": {}, "p": {"int": 7, "float": 2.5, "string": "s"}},
  "animations": {
    "a": {"duration": 1, "events": [{"time": 0.25, "name": "e1"}, {"time": 0.75, "name": "e2"}],
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "b": {"duration": 0.5, "events": [{"time": 0, "name": "b0"}]},
    "loop": {"duration": 0.5, "events": [{"time": 0.25, "name": "tick"}]},
    "r90": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}},
    "r30": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 30}]}}},
    "legs": {"duration": 1, "bones": {"leg": {"rotate": [{"time": 0, "angle": 45}]}}},
    "payload": {"duration": 1, "events": [{"time": 0.5, "name": "p", "string": "over"}]}
  }
})";

class SkeletonCallbackTest : public ::testing::Test {
protected:
    // The recorder attaches before a test connects handlers of its own. The bone indices are
    // looked up once here, and they belong to the data given to the component on the line above.
    void SetUp() override {
        engine.AddSystem(std::make_unique<AnimationSystem>());
        object = GameObject::Create("unit");
        anim = object->AddComponent<SkeletonAnimation>(test::SkeletonFromJson(CALLBACK_SKELETON));
        rec.Attach(anim);
        arm = anim->FindBone("arm");
        leg = anim->FindBone("leg");
    }
    // Gives the angle as the last update left it, so a test must step the engine after changing a
    // track. The cast would turn an index of -1 into a huge one, so the bone must have been found.
    float Rotation(int bone) const { return anim->skeleton()->bones()[static_cast<size_t>(bone)].rotation; }
    // Frames of a quarter second: the engine takes at most a third in one go.
    void Run(double seconds) {
        // The margin of 1e-9 keeps a rounding remainder from adding an extra tiny frame. Run(0.5)
        // makes two steps of 0.25, and Run(0.6) would make 0.25, 0.25 and 0.1.
        for (; seconds > 1e-9; seconds -= 0.25) engine.Step(std::min(seconds, 0.25));
    }

    Engine engine{EngineConfig{}};
    GameObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
    test::Recorder rec;
    int arm = -1, leg = -1;
};

TEST_F(SkeletonCallbackTest, StartEventCompleteEndComeInOrder) {
    anim->SetAnimation(0, "a", false);
    EXPECT_TRUE(rec.log.empty()) << "reports wait for the skeleton's update";
    Run(0.5);
    EXPECT_EQ(rec.Take(), (Log{"start:a", "event:a:e1"}));
    // Added with a at 0.5 s. The two frames that follow reach 0.75, which is e2, and then 1.0,
    // where a completes, ends and hands over to b. The event b0 sits at time 0, so b reports it in
    // the frame it starts, even with no time left over.
    anim->AddAnimation(0, "b", false, 0.f);  // at a's end
    Run(0.5);
    EXPECT_EQ(rec.Take(), (Log{"event:a:e2", "complete:a", "end:a", "start:b", "event:b:b0"}));
    Run(0.5);
    // Nothing follows b on the track, so it completes without an end report.
    EXPECT_EQ(rec.Take(), (Log{"complete:b"}));
    Run(0.5);
    EXPECT_TRUE(rec.log.empty()) << "a finished entry holds its last pose and reports nothing more";
    EXPECT_TRUE(anim->GetCurrent(0).isComplete());
}

TEST_F(SkeletonCallbackTest, ReplacingEndsTheOldEntryBeforeTheNewStarts) {
    anim->SetAnimation(0, "a", false);
    engine.Step(0.125);
    rec.Take();
    anim->SetAnimation(0, "b", false);
    engine.Step(0.125);
    // No mix is set, so a is dropped at once at 0.125 s, before it could complete: it reports an
    // end and no complete.
    EXPECT_EQ(rec.Take(), (Log{"end:a", "start:b", "event:b:b0"}));
    // a is gone for good: its e1 at 0.25 never fires.
    engine.Step(0.25);
    // By now b stands at 0.375 s of its 0.5, so its complete is not due either.
    EXPECT_EQ(rec.Take(), (Log{}));
}

TEST_F(SkeletonCallbackTest, EntryCallbacksRunBeforeTheComponentsAndHearTheStart) {
    // Both kinds of handler write to one list, which is what makes their relative order visible.
    // The component's complete and end have no handler here, so those two appear from the entry
    // alone.
    Log order;
    anim->onStart.Connect([&](TrackEntry) { order.push_back("component start"); });
    anim->onEvent.Connect([&](TrackEntry, const AnimationEvent&) { order.push_back("component event"); });
    // The handlers are chained on after SetAnimation has returned, and the start still reaches
    // them because reports are held back until the next engine step.
    anim->SetAnimation(0, "payload", false)
        .OnStart([&](TrackEntry) { order.push_back("entry start"); })
        .OnEvent([&](TrackEntry e, const AnimationEvent& ev) {
            // std::to_string writes 2.5 as "2.500000", so the first three characters are kept.
            order.push_back("entry event " + e.animationName() + " " + ev.name + " " +
                            std::to_string(ev.intValue) + " " + std::to_string(ev.floatValue).substr(0, 3) +
                            " " + ev.stringValue);
        })
        .OnComplete([&](TrackEntry) { order.push_back("entry complete"); })
        .OnEnd([&](TrackEntry) { order.push_back("entry end"); });
    engine.Step(0.25);
    engine.Step(0.25);
    engine.Step(0.25);
    engine.Step(0.25);
    // The fourth frame brought the track to 1.0 s and the complete. Clearing raises the end, which
    // the next step delivers.
    anim->ClearTrack(0);
    engine.Step(0.25);
    EXPECT_EQ(order, (Log{"entry start", "component start", "entry event payload p 7 2.5 over",
                          "component event", "entry complete", "entry end"}));
}

struct PassCase {
    float step;       // frame length
    float timeScale;  // the component's
    int frames;
    int passes;  // full loops of "loop" (0.5 s, event at 0.25) in that time
};

// Takes over the whole callback fixture and adds just the parameter, so these cases run in the
// same world as the plain tests.
class LoopPassTest : public SkeletonCallbackTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(LoopPassTest, EveryLoopReportsItsEventAndItsCompleteOnceEvenInBigSteps) {
    const PassCase& c = GetParam();
    anim->SetTimeScale(c.timeScale);
    anim->SetAnimation(0, "loop", true);
    for (int i = 0; i < c.frames; ++i) engine.Step(c.step);
    Log expected{"start:loop"};
    for (int i = 0; i < c.passes; ++i) {
        expected.push_back("event:loop:tick");
        expected.push_back("complete:loop");
    }
    Log got = rec.Take();
    // A pass begun but not finished may have reported its event already.
    if (got.size() == expected.size() + 1) expected.push_back("event:loop:tick");
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, LoopPassTest,
                         ::testing::Values(PassCase{1.f / 16, 1.f, 40, 5},  // 2.5 s in small steps
                                           PassCase{0.25f, 1.f, 10, 5},     // steps that land on every key
                                           PassCase{0.25f, 4.f, 3, 6},      // two whole loops per frame
                                           PassCase{0.25f, 5.2f, 2, 5},     // 2.6 loops per frame
                                           PassCase{0.3f, 25.f, 1, 15}));   // fifteen loops in one frame

TEST_F(SkeletonCallbackTest, FadingBetweenEntriesBlendsWithoutDipping) {
    anim->SetAnimation(0, "r90", true);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Rotation(arm), 90.f);
    anim->SetAnimation(0, "r30", true).SetMixDuration(0.5f);
    engine.Step(0.25);
    // Halfway through the fade the arm must stand at 90 + (30 - 90) * 0.5 = 60. Weakening the old
    // entry to half against the rest pose first would give 45, and then 37.5 after mixing in the
    // new one; that is the dip this test rules out.
    EXPECT_NEAR(Rotation(arm), 60.f, 1e-4f);
    engine.Step(0.25);
    EXPECT_NEAR(Rotation(arm), 30.f, 1e-4f);
    EXPECT_EQ(rec.Take(), (Log{"start:r90", "end:r90", "start:r30"}));

    // A default mix applies to every change without a mix of its own.
    anim->SetDefaultMix(1.f);
    anim->SetAnimation(0, "r90", true);
    engine.Step(0.25);
    // A quarter of the one second mix has passed: 30 + (90 - 30) * 0.25 = 45.
    EXPECT_NEAR(Rotation(arm), 45.f, 1e-4f);
    // A pair's own mix wins over the default.
    ASSERT_TRUE(anim->SetMix("r90", "r30", 0.f));
    anim->SetAnimation(0, "r30", true);
    engine.Step(0.25);
    // The change comes while the previous fade is still at a quarter. A mix of 0 must cut that
    // fade off as well, so the arm is at exactly 30 after one frame.
    EXPECT_NEAR(Rotation(arm), 30.f, 1e-4f);
}

TEST_F(SkeletonCallbackTest, HigherTracksOverrideLowerOnesOnlyOnWhatTheyKey) {
    anim->SetAnimation(0, "r90", true);
    anim->SetAnimation(0 + 1, "legs", true);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Rotation(arm), 90.f) << "track 1 does not key the arm";
    EXPECT_FLOAT_EQ(Rotation(leg), 45.f);
    // Track 2 held nothing before, yet the mix still applies: the entry grows from the 90 that
    // track 0 gives, through 60, to 30.
    anim->SetAnimation(2, "r30", true).SetMixDuration(0.5f);  // fades in over what is below
    engine.Step(0.25);
    EXPECT_NEAR(Rotation(arm), 60.f, 1e-4f);
    engine.Step(0.25);
    EXPECT_NEAR(Rotation(arm), 30.f, 1e-4f);
    EXPECT_FLOAT_EQ(Rotation(leg), 45.f);
    anim->GetCurrent(2).SetAlpha(0.5f);
    engine.Step(0.25);
    // Alpha keeps the fully faded-in entry at half weight: 90 + (30 - 90) * 0.5 = 60.
    EXPECT_NEAR(Rotation(arm), 60.f, 1e-4f) << "half strength: halfway between the tracks";
}

TEST_F(SkeletonCallbackTest, AnEmptyAnimationFadesTheTrackOutThenClearsIt) {
    anim->SetAnimation(0, "r90", true);
    anim->SetAnimation(1, "r30", true);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Rotation(arm), 30.f);
    // The empty entry has no name to the caller, whereas the recorder writes it as "<empty>".
    // While it fades, r30 loses weight and the arm goes back to what track 0 gives: 30, 60, 90.
    anim->SetEmptyAnimation(1, 0.5f);
    EXPECT_EQ(anim->CurrentAnimationName(1), "");
    EXPECT_TRUE(anim->GetCurrent(1).isEmptyAnimation());
    engine.Step(0.25);
    EXPECT_NEAR(Rotation(arm), 60.f, 1e-4f);
    // Throws away the starts and the end of r30, so the last check sees just what the final frame
    // reports.
    rec.Take();
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Rotation(arm), 90.f);
    EXPECT_FALSE(anim->GetCurrent(1).Valid()) << "the track clears itself once faded";
    EXPECT_EQ(rec.Take(), (Log{"end:<empty>"}));
}

TEST_F(SkeletonCallbackTest, QueuedEntriesStartAfterTheirDelay) {
    anim->SetAnimation(0, "a", false);
    anim->AddAnimation(0, "b", false, 0.375f);  // 0.375 s into a
    engine.Step(0.25);
    EXPECT_EQ(rec.Take(), (Log{"start:a", "event:a:e1"}));
    EXPECT_EQ(anim->CurrentAnimationName(0), "a");
    engine.Step(0.25);
    EXPECT_EQ(rec.Take(), (Log{"end:a", "start:b", "event:b:b0"}));
    EXPECT_EQ(anim->CurrentAnimationName(0), "b");
    // The delay counts from the start of a. The second frame runs from 0.25 to 0.5 and crosses
    // 0.375, which leaves 0.125 s for b.
    EXPECT_NEAR(anim->GetCurrent(0).trackTime(), 0.125, 1e-6) << "the rest of the frame goes to b";

    // On an empty track the entry waits out its delay, showing nothing, then starts.
    anim->AddAnimation(1, "r30", false, 0.5f);
    engine.Step(0.25);
    EXPECT_EQ(rec.Take(), (Log{}));
    // b keys no bones and track 1 is still waiting, so the arm is back at its rest angle instead
    // of keeping what a had given it.
    EXPECT_FLOAT_EQ(Rotation(arm), 0.f);
    engine.Step(0.25);
    // Both fall in the same frame, b passing its 0.5 s and r30 using up its delay, and the lower
    // track reports first.
    EXPECT_EQ(rec.Take(), (Log{"complete:b", "start:r30"}));
    EXPECT_FLOAT_EQ(Rotation(arm), 30.f);
}

TEST_F(SkeletonCallbackTest, AQueuedEmptyAnimationFadesAfterItsDelay) {
    // A shot over the body, then the shot track fades to empty: 0.1 s into
    // the shot, over 0.5 s.
    anim->SetAnimation(0, "r90", true);
    anim->SetAnimation(1, "r30", false).SetMixDuration(0);
    // The second argument is the length of the fade and the third the delay. The first step of
    // 0.125 s ends just where the fade begins, so the arm is still at 30; the next two steps take
    // it to half and then to the end of the 0.5 s.
    anim->AddEmptyAnimation(1, 0.5f, 0.125f);
    engine.Step(0.125);
    EXPECT_FLOAT_EQ(Rotation(arm), 30.f);
    engine.Step(0.25);
    EXPECT_NEAR(Rotation(arm), 60.f, 1e-4f);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(Rotation(arm), 90.f);
    EXPECT_FALSE(anim->GetCurrent(1).Valid());
    EXPECT_EQ(rec.Take(), (Log{"start:r90", "start:r30", "end:r30", "start:<empty>", "end:<empty>"}));

    // Queued with no delay, the fade ends where the entry before it ends.
    anim->SetAnimation(1, "b", false);  // 0.5 s long
    // The start is worked back from the end of b: 0.5 - 0.25 = 0.25 s, which the second step of
    // 0.125 s reaches.
    anim->AddEmptyAnimation(1, 0.25f, 0.f);
    engine.Step(0.125);
    EXPECT_EQ(anim->CurrentAnimationName(1), "b");
    engine.Step(0.125);
    EXPECT_TRUE(anim->GetCurrent(1).isEmptyAnimation()) << "the fade begins 0.25 s before b ends";
    engine.Step(0.25);
    EXPECT_FALSE(anim->GetCurrent(1).Valid());
}

TEST_F(SkeletonCallbackTest, ClearingReportsTheEndAndDropsWhatWasQueued) {
    anim->SetAnimation(0, "a", false);
    anim->AddAnimation(0, "b", false, 0.f);
    anim->SetAnimation(1, "legs", true);
    engine.Step(0.125);
    rec.Take();
    // The handles go dead at once, but the end reports wait for the next step, lower track first.
    anim->ClearTracks();
    EXPECT_FALSE(anim->GetCurrent(0).Valid());
    engine.Step(0.125);
    EXPECT_EQ(rec.Take(), (Log{"end:a", "end:legs"})) << "b never started, so it never ends";
    EXPECT_FLOAT_EQ(Rotation(leg), 0.f) << "a cleared track leaves the rest pose";
    engine.Step(1.0 / 3);
    EXPECT_EQ(rec.Take(), (Log{}));
}

TEST_F(SkeletonCallbackTest, CallbacksMayChangeTheTracks) {
    anim->onComplete.Connect([&](TrackEntry e) {
        // The new animation is set while the complete of b is being reported. Its end and start
        // still come out within the same Run, with no further step. The name check keeps a's own
        // complete from setting a again.
        if (e.animationName() == "b") anim->SetAnimation(0, "a", false);
    });
    anim->SetAnimation(0, "b", false);
    Run(0.5);
    EXPECT_EQ(rec.Take(), (Log{"start:b", "event:b:b0", "complete:b", "end:b", "start:a"}));
}

TEST_F(SkeletonCallbackTest, ADisabledComponentStillAnimatesAndReports) {
    anim->SetAnimation(0, "a", false);
    // Disabling the component changes nothing here, unlike deactivating its object, which the next
    // test covers.
    anim->SetEnabled(false);
    Run(0.5);
    EXPECT_EQ(rec.Take(), (Log{"start:a", "event:a:e1"}));
    EXPECT_NEAR(Rotation(arm), 50.f, 1e-3f);
}

TEST_F(SkeletonCallbackTest, ADeactivatedObjectStandsStillAndReportsNothing) {
    anim->SetAnimation(0, "a", false);
    engine.Step(0.125);
    rec.Take();
    object->SetActive(false);
    anim->SetAnimation(1, "legs", true);  // raised while off: never reported
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_EQ(rec.Take(), (Log{}));
    EXPECT_NEAR(anim->GetCurrent(0).trackTime(), 0.125, 1e-6);
    object->SetActive(true);
    engine.Step(0.25);
    // The track goes on from 0.125 to 0.375 s and crosses e1. The start of "legs", raised while
    // the object was off, does not show up late.
    EXPECT_EQ(rec.Take(), (Log{"event:a:e1"})) << "it goes on from where it stopped";
}

TEST_F(SkeletonCallbackTest, SwitchingTheObjectOffInACallbackStopsTheRestOfTheFrame) {
    anim->onEvent.Connect([&](TrackEntry, const AnimationEvent& ev) {
        if (ev.name == "e1") object->SetActive(false);
    });
    anim->SetAnimation(0, "a", false);
    engine.Step(1.0 / 3);
    engine.Step(1.0 / 3);
    engine.Step(1.0 / 3);  // e2 and the complete would be due here
    EXPECT_EQ(rec.Take(), (Log{"start:a", "event:a:e1"}));
    object->SetActive(true);
    // A frame of no length would deliver held reports without moving any track, so an empty log
    // shows there were none left.
    engine.Step(0.0);
    EXPECT_EQ(rec.Take(), (Log{})) << "what was due when it went off is dropped";
}

TEST_F(SkeletonCallbackTest, ADestroyedObjectReportsNothingMore) {
    anim->SetAnimation(0, "a", false);
    engine.Step(0.125);
    rec.Take();
    // This leaves an end for a and a start for b waiting when the object is destroyed. After that
    // the test reads the recorder alone and no longer touches object or anim.
    anim->SetAnimation(0, "b", false);
    GameObject::Destroy(object);
    engine.Step(0.25);
    EXPECT_EQ(rec.Take(), (Log{}));
}

TEST_F(SkeletonCallbackTest, TimeScalesMultiply) {
    anim->SetAnimation(0, "a", false);
    Time::SetTimeScale(0.5f);
    engine.Step(0.25);
    EXPECT_NEAR(anim->GetCurrent(0).trackTime(), 0.125, 1e-6);
    anim->SetTimeScale(2.f);
    engine.Step(0.25);
    EXPECT_NEAR(anim->GetCurrent(0).trackTime(), 0.375, 1e-6);
    // Game, component and entry scales now multiply to 0.5 * 2 * 3 = 3, so a 0.25 s frame adds
    // 0.75 to the 0.375 reached so far. The track time runs on past the animation's one second,
    // while the complete is reported once.
    anim->GetCurrent(0).SetTimeScale(3.f);
    engine.Step(0.25);
    EXPECT_NEAR(anim->GetCurrent(0).trackTime(), 1.125, 1e-6);
    Time::SetTimeScale(0.f);
    engine.Step(0.25);
    EXPECT_NEAR(anim->GetCurrent(0).trackTime(), 1.125, 1e-6) << "a paused game stops the animation";
    EXPECT_EQ(rec.Take(), (Log{"start:a", "event:a:e1", "event:a:e2", "complete:a"}));
}

TEST_F(SkeletonCallbackTest, HandlesOfGoneEntriesReadAsEmpty) {
    TrackEntry a = anim->SetAnimation(0, "a", false);
    ASSERT_TRUE(a.Valid());
    EXPECT_EQ(a.animationName(), "a");
    EXPECT_EQ(a.trackIndex(), 0);
    anim->SetAnimation(0, "b", false);
    engine.Step(0.125);
    EXPECT_FALSE(a.Valid()) << "never shown, so replaced outright";
    a.SetTimeScale(5.f);  // harmless
    EXPECT_EQ(a.animationName(), "");

    // This b has been through an update, so unlike a it is kept as the source of the fade and its
    // handle stays valid until the 0.25 s mix is over.
    TrackEntry b = anim->GetCurrent(0);
    anim->SetAnimation(0, "r30", true).SetMixDuration(0.25f);
    engine.Step(0.125);
    EXPECT_TRUE(b.Valid()) << "still fading out";
    engine.Step(0.25);
    EXPECT_FALSE(b.Valid());

    EXPECT_FALSE(anim->SetAnimation(0, "nope", true).Valid());
    // TRACK_COUNT is itself refused as an index, so a track number must stay below it.
    EXPECT_FALSE(anim->SetAnimation(SkeletonAnimation::TRACK_COUNT, "a", true).Valid());
    EXPECT_EQ(anim->CurrentAnimationName(0), "r30") << "a bad request changes nothing";
}

TEST_F(SkeletonCallbackTest, NewSkeletonDataDropsTheOldTracksSilently) {
    TrackEntry a = anim->SetAnimation(0, "a", false);
    engine.Step(0.125);
    rec.Take();
    // The content is the same but the data object is new, and that is enough to drop the tracks.
    // Unlike ClearTracks this gives no end report, and e1, which the next step would have passed,
    // stays silent.
    anim->SetSkeletonData(test::SkeletonFromJson(CALLBACK_SKELETON));
    EXPECT_FALSE(a.Valid());
    engine.Step(0.5);
    EXPECT_EQ(rec.Take(), (Log{}));
    EXPECT_FALSE(anim->GetCurrent(0).Valid());
}

}  // namespace
}  // namespace zivad
