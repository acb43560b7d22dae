// Scene switching: at once, in the background with the activation gate,
// objects kept through loads, and the loaded notification.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Registers two scenes, each of which builds one object with a Recorder writing to the shared log.
// The builders capture the fixture and run only when their scene is loaded.
class Scenes : public ::testing::Test {
protected:
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine engine{EngineConfig{}};
    void SetUp() override {
        engine.scenes().Register("A", [this](Scene&) { GameObject::Create("a")->AddComponent<Recorder>(&log, "a"); });
        engine.scenes().Register("B", [this](Scene&) { GameObject::Create("b")->AddComponent<Recorder>(&log, "b"); });
    }
};

// LoadScene only files a request, and the switch comes at the end of RunFrame. A listener
// connected after the request but before that frame therefore still hears of the load. Start is
// absent from the first log because the new object gets it in the following frame.
TEST_F(Scenes, LoadSwitchesAtTheEndOfTheFrameAndNotifiesBeforeStart) {
    ASSERT_TRUE(engine.scenes().LoadScene("A"));
    EXPECT_EQ(GameObject::Find("a"), nullptr) << "not before the end of the frame";
    engine.scenes().sceneLoaded.Connect([this](const Scene& s) { log.push_back("loaded:" + s.name()); });
    engine.RunFrame();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "loaded:A"}));
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "A");
    log.clear();
    engine.scenes().LoadScene("B");
    engine.RunFrame();
    // The old scene's objects go first, then the new ones wake, then listeners hear.
    EXPECT_EQ(log, (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy",
                        "b.Awake", "b.OnEnable", "loaded:B"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // An unknown name is refused by the return value, without an exception.
    EXPECT_FALSE(engine.scenes().LoadScene("nope"));
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndTimeSinceLevelLoadRestarts) {
    engine.scenes().LoadScene("A");
    engine.RunFrame();
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child", &keeper->transform());
    GameObject::DontDestroyOnLoad(child);  // keeps the whole root
    // The weak handle turns empty if its object is destroyed, so it can be tested after a load
    // where the raw pointer could not.
    Ref<GameObject> ref(keeper);
    Frames(engine, 30);
    // Thirty frames are about 0.5 s, so the clock has clearly moved before the next load sets it
    // back to zero.
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.4);
    engine.scenes().LoadScene("B");
    engine.RunFrame();
    EXPECT_TRUE(ref);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
    // A second load shows that the object stays marked as kept, and isn't spared just once.
    engine.scenes().LoadScene("A");
    engine.RunFrame();
    EXPECT_TRUE(ref);
}

// With activation held back, the load fetches the listed files and then waits at 0.9 without
// building the scene. Ten frames are more than the three small files need, so the later checks see
// it waiting at the gate.
TEST_F(Scenes, BackgroundLoadHonoursTheActivationGate) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Resources/JSON");
    for (const char* n : {"one", "two", "three"}) std::ofstream(dir.path() / "Resources/JSON" / (std::string(n) + ".json")) << "{}";
    Resources::SetAssetsRoot(dir.str());
    engine.scenes().Register("Big", [](Scene&) { GameObject::Create("big"); }, {"JSON/one", "JSON/two", "JSON/three"});

    auto op = engine.scenes().LoadSceneAsync("Big");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed = [&] { completed = true; };
    float last = -1.f;
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame();
        // Progress may stand still but must not go back. Starting last at -1 lets the first
        // reading be 0.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("big"), nullptr);
    EXPECT_TRUE(Resources::IsCached("JSON/two"));
    // The files are already cached, so one frame is enough to build the scene, set isDone and call
    // completed.
    op->allowSceneActivation = true;
    engine.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_NE(GameObject::Find("big"), nullptr);
    EXPECT_EQ(engine.scenes().LoadSceneAsync("nope"), nullptr);
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
}

}  // namespace
}  // namespace zivad::test
