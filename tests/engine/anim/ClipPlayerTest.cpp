/*
 * Tests ClipPlayer by stepping a real engine with fixed frame times and comparing the object's
 * pose and the reported events with values worked out by hand. The fixture gives each test three
 * one-second slides along x, and its listeners write every event and completion to one log. Take
 * empties that log, so each comparison covers only what was reported since the previous one. Most
 * steps are quarters or sixteenths of a second, which binary floating point holds exactly, so clip
 * ends and events fall on the intended frame.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"

namespace zivad {
namespace {

using Log = std::vector<std::string>;

// Two keys one second apart make x easy to predict: from 0 to 4 it gains 1 per quarter second. The
// event at 0.5 is named after the clip, so the log shows which clip sent it.
AnimationClip Slide(const char* name, float fromX, float toX, bool loop = false) {
    AnimationClip c;
    c.name = name;
    c.duration = 1.f;
    c.loop = loop;
    c.position.Add(0.f, {fromX, 0.f});
    c.position.Add(1.f, {toX, 0.f});
    c.events.push_back({std::string(name) + "@half", 0.5f, 0, 0.f, ""});
    return c;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LoadClips finds its content under this root, so it must point at the test fixtures.
        Resources::SetAssetsRoot(test::AnimFixtures());
        engine.AddSystem(std::make_unique<AnimationSystem>());
        object = GameObject::Create("toast");
        player = object->AddComponent<ClipPlayer>();
        ASSERT_TRUE(player->AddClip(Slide("right", 0, 4)).ok());
        ASSERT_TRUE(player->AddClip(Slide("left", 0, -4)).ok());
        ASSERT_TRUE(player->AddClip(Slide("spin", 0, 2, true)).ok());
        player->onEvent.Connect([this](const ClipEvent& e) { log.push_back("event:" + e.name); });
        player->onComplete.Connect([this](const std::string& c) { log.push_back("complete:" + c); });
    }
    float X() const { return object->transform().localPosition().x; }
    Log Take() { return std::exchange(log, {}); }

    Engine engine{EngineConfig{}};
    GameObject* object = nullptr;
    ClipPlayer* player = nullptr;
    Log log;
};

TEST_F(ClipPlayerTest, PlaysKeyedPropertiesFromTheStart) {
    ASSERT_TRUE(player->Play("right"));
    EXPECT_FLOAT_EQ(X(), 0.f) << "the first pose shows at once";
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), 1.f);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), 2.f);
    // The frame lands exactly on the event's time of 0.5, and the event must be reported in that
    // frame, once.
    EXPECT_EQ(Take(), (Log{"event:right@half"}));
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), 4.f);
    EXPECT_EQ(Take(), (Log{"complete:right"}));
    EXPECT_FALSE(player->isPlaying()) << "holds its last pose";
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), 4.f);
    EXPECT_FALSE(player->Play("nothing"));
}

TEST_F(ClipPlayerTest, LoopsReportEveryPassEvenInBigSteps) {
    player->speed = 10.f;  // 2.5 loops per quarter-second frame
    player->Play("spin");
    engine.Step(0.25);
    // Ten times 0.25 is 2.5 s of clip time: two full passes and half a third. That gives three
    // half-way events with two completions between them, and x at half of 2.
    EXPECT_EQ(Take(), (Log{"event:spin@half", "complete:spin", "event:spin@half", "complete:spin",
                           "event:spin@half"}));
    EXPECT_TRUE(player->IsPlaying("spin"));
    EXPECT_NEAR(X(), 1.f, 1e-4f);
}

TEST_F(ClipPlayerTest, QueuedClipsFollowTheEndOrTheLoop) {
    player->Play("right");
    ASSERT_TRUE(player->PlayQueued("left"));
    engine.Step(0.25);
    engine.Step(0.25);
    engine.Step(0.25);
    engine.Step(0.3125);  // right ends 0.0625 s into this frame
    EXPECT_EQ(player->currentClip(), "left");
    // Three quarters plus 0.3125 is 1.0625 s. The queued clip must receive the 0.0625 s left over,
    // and at -4 per second that puts x at -0.25.
    EXPECT_NEAR(X(), -0.25f, 1e-4f);
    EXPECT_EQ(Take(), (Log{"event:right@half", "complete:right"}));

    player->Play("spin");
    player->PlayQueued("right");
    engine.Step(0.25);
    EXPECT_EQ(player->currentClip(), "spin");
    // Three more quarters bring the loop to exactly 1 s, the end of its first pass, where the
    // queued clip takes over.
    for (int i = 0; i < 3; ++i) engine.Step(0.25);
    EXPECT_EQ(player->currentClip(), "right") << "after the loop that was under way";
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    const float x = X();
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), x) << "stopping keeps the values";
    EXPECT_TRUE(player->PlayQueued("left")) << "with nothing playing, it plays at once";
    EXPECT_TRUE(player->IsPlaying("left"));
}

TEST_F(ClipPlayerTest, CrossFadeBlendsFromWhatIsShown) {
    player->Play("right");
    engine.Step(0.25);
    engine.Step(0.25);
    ASSERT_FLOAT_EQ(X(), 2.f);
    ASSERT_TRUE(player->CrossFade("left", 0.5f));
    EXPECT_FLOAT_EQ(X(), 2.f) << "no jump when the fade begins";
    engine.Step(0.25);
    // The starting value is held at 2 during the fade. Had the old clip kept moving, it would be
    // at 3 by now and the blend would give 1 instead of 0.5.
    EXPECT_NEAR(X(), (2.f + -1.f) / 2.f, 1e-4f) << "half way from 2 to the clip's -1";
    engine.Step(0.25);
    EXPECT_NEAR(X(), -2.f, 1e-4f);
}

TEST_F(ClipPlayerTest, RealtimePlayersRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0.f);
    player->Play("right");
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), 0.f);
    player->useRealtime = true;
    engine.Step(0.25);
    // One quarter second gives 1. A result of 2 would mean the paused frame had been saved up and
    // played as well.
    EXPECT_FLOAT_EQ(X(), 1.f);
}

TEST_F(ClipPlayerTest, AnInactiveObjectStandsStillAndReportsNothing) {
    player->Play("right");
    // This listener runs inside the player's own update, so the player has to cope with its object
    // being switched off in the middle of a frame.
    player->onEvent.Connect([this](const ClipEvent&) { object->SetActive(false); });
    engine.Step(0.25);
    engine.Step(0.3125);  // the event switches it off; the rest of the frame reports nothing
    EXPECT_EQ(Take(), (Log{"event:right@half"}));
    // The position is read after the switch-off, so the test asks only that it stays put, not
    // where in that frame it stopped.
    const float x = X();
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_EQ(Take(), (Log{}));
}

TEST_F(ClipPlayerTest, LoadsClipsFromContent) {
    ASSERT_TRUE(player->LoadClips("Clips/toast").ok());
    ASSERT_TRUE(player->Play("toast_message"));
    EXPECT_FLOAT_EQ(player->alpha(), 0.f);
    engine.Step(0.125);
    // The expected height uses the same Evaluate as the engine: the clip is half way at 0.125 s,
    // and y has covered the eased share of the way from -1 to 0.
    EXPECT_NEAR(object->transform().localPosition().y, -1.f + Evaluate(Ease::OutBack, 0.5f), 1e-5f);
    EXPECT_NEAR(player->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(object->transform().localScale().x, 0.75f, 1e-5f);

    Log payload;
    // Connected only now, so the list holds nothing from the first clip. It captures a local by
    // reference, so the player must not report events after this test body ends.
    player->onEvent.Connect([&](const ClipEvent& e) {
        payload.push_back(e.name + " " + std::to_string(e.intValue) + " " + e.stringValue);
    });
    player->Play("pulse");
    engine.Step(0.25);
    EXPECT_NEAR(object->transform().localRotation(), 180.f, 1e-4f);
    EXPECT_NEAR(player->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(player->color().b, 0.5f, 1e-5f);
    EXPECT_EQ(payload, (Log{"half 2 beat"}));
}

TEST_F(ClipPlayerTest, BadClipsAreRefusedWithTheirFault) {
    AnimationClip late = Slide("late", 0, 1);
    // Moves the last key to 2 s in a clip that lasts 1 s. The error must name the clip, the track
    // and the key's index, and the clip must not be kept.
    late.position.times[1] = 2.f;
    auto r = player->AddClip(late);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("clip 'late': position[1]: time must lie within"), std::string::npos)
        << r.error();
    EXPECT_FALSE(player->HasClip("late"));

    // The second argument is a label that opens the error text, followed by the path to the faulty
    // field. Here the alpha key has a time but no value.
    auto parsed = AnimationClip::Parse(
        Json::parse(R"({"clips": {"a": {"duration": 1, "alpha": [{"time": 0}]}}})"), "clips 'UI/broken'");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("clips 'UI/broken': clips.a.alpha[0].value: missing"), std::string::npos)
        << parsed.error();
    // An unknown track name is an error even when its list is empty, so a misspelt track cannot
    // pass unnoticed.
    parsed = AnimationClip::Parse(Json::parse(R"({"clips": {"a": {"duration": 1, "wobble": []}}})"), "x");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find("clips.a.wobble: unknown field"), std::string::npos) << parsed.error();
    auto missing = player->LoadClips("Clips/none");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("Clips/none"), std::string::npos);
}

}  // namespace
}  // namespace zivad
