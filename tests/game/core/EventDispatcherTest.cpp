// The event bus: order, duplicates, registration during a dispatch, typed
// payloads, dead listeners, failing listeners, and its life with the scene.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/EventDispatcher.h"

namespace zivad::test {
namespace {

// Posts events and compares the record the listeners leave, through the dispatcher's own methods
// and through the free RegisterListener and PostEvent helpers. The methods take the event first,
// the helpers the component first. In the fixture, calls is declared before the engine and so
// outlives it, and the components a and b are created once the engine exists. The last test builds
// its own engine because it follows listeners across scene loads.
class Bus : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    Engine engine{EngineConfig{}};
    Component* a = GameObject::Create("a")->AddComponent<Component>();
    Component* b = GameObject::Create("b")->AddComponent<Component>();
    void Note(const char* what) {
        calls.push_back(what);
    }
};

// Registering the same callback again adds a second entry instead of replacing the first, and it
// keeps its own place in the order. One post therefore runs first, second, first.
TEST_F(Bus, RegistrationOrderDuplicatesAndNoListeners) {
    auto& bus = EventDispatcher::Instance();
    EventDispatcher::Callback first = [this](Component*, const EventParam&) { Note("first"); };
    bus.RegisterListener(EventID::GameStart, a, first);
    bus.RegisterListener(EventID::GameStart, b, [this](Component*, const EventParam&) { Note("second"); });
    bus.RegisterListener(EventID::GameStart, a, first);
    bus.PostEvent(EventID::GameStart, a);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
    calls.clear();
    bus.PostEvent(EventID::LevelUp, a);  // nobody listens
    EXPECT_TRUE(calls.empty());
}

// A dispatch runs only the listeners that were there when it began. The second post makes outer
// register yet another copy, but that one waits too, so added is seen once and not twice.
TEST_F(Bus, ACallbackAddedDuringADispatchRunsFromTheNextPost) {
    auto& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::GameEnd, a, [&](Component*, const EventParam&) {
        Note("outer");
        bus.RegisterListener(EventID::GameEnd, b, [this](Component*, const EventParam&) { Note("added"); });
    });
    bus.PostEvent(EventID::GameEnd, a);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    calls.clear();
    bus.PostEvent(EventID::GameEnd, a);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "added"}));
}

// A typed listener runs only when the payload has its type, without conversion: of the three posts
// only DieData{7} adds to got. The untyped listener takes all three, including the one with no
// payload.
TEST_F(Bus, TypedPayloadsAndAWrongTypeIsSkipped) {
    struct DieData {
        int bounty;
    };
    int got = 0, untyped = 0;
    RegisterListener<DieData>(a, EventID::UnitDie, [&](Component*, const DieData& d) { got += d.bounty; });
    RegisterListener(a, EventID::UnitDie, [&](Component*, const EventParam&) { ++untyped; });
    PostEvent(b, EventID::UnitDie, DieData{7});
    PostEvent(b, EventID::UnitDie, 42);  // an int where a DieData is wanted
    PostEvent(b, EventID::UnitDie);      // no payload at all
    EXPECT_EQ(got, 7);
    EXPECT_EQ(untyped, 3);
}

TEST_F(Bus, ADestroyedListenerIsNeverCalled) {
    RegisterListener(b, EventID::ReceiveCoin, [this](Component*, const EventParam&) { Note("b"); });
    GameObject::Destroy(b->gameObject());
    // The destroyed object goes away during this frame, so the post below meets a listener that is
    // already dead.
    engine.RunFrame();
    PostEvent(a, EventID::ReceiveCoin, 5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::ReceiveCoin), 0u);
}

// The exception ends the dispatch without reaching the poster, so after is not run. The failing
// listener stays registered, and the second post stops at the same place.
TEST_F(Bus, AFailingListenerStopsThatDispatchOnly) {
    RegisterListener(a, EventID::GameStart, [this](Component*, const EventParam&) { Note("before"); });
    RegisterListener(a, EventID::GameStart, [](Component*, const EventParam&) { throw std::runtime_error("x"); });
    RegisterListener(a, EventID::GameStart, [this](Component*, const EventParam&) { Note("after"); });
    PostEvent(a, EventID::GameStart);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    PostEvent(a, EventID::GameStart);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "before"}));
}

TEST(BusScenes, ListenersGoWithTheirSceneAndASecondDispatcherGivesWay) {
    Engine engine{EngineConfig{}};
    int hits = 0;
    engine.scenes().Register("One", [&](Scene&) {
        auto* c = GameObject::Create("listener")->AddComponent<Component>();
        RegisterListener(c, EventID::GameStart, [&](Component*, const EventParam&) { ++hits; });
    });
    engine.scenes().Register("Two", [](Scene&) {});
    // The load is carried out by the next frame, which builds scene One and registers its
    // listener.
    engine.scenes().LoadScene("One");
    engine.RunFrame();
    // A survivor that registered in scene One keeps nothing in scene Two.
    auto* survivor = GameObject::Create("survivor")->AddComponent<Component>();
    GameObject::DontDestroyOnLoad(survivor->gameObject());
    RegisterListener(survivor, EventID::GameStart, [&](Component*, const EventParam&) { hits += 100; });
    // The scene's listener adds 1 and the survivor adds 100, so 101 shows that both ran once.
    PostEvent(survivor, EventID::GameStart);
    EXPECT_EQ(hits, 101);
    EventDispatcher* first = &EventDispatcher::Instance();
    GameObject::Create("dup")->AddComponent<EventDispatcher>();
    engine.RunFrame();
    EXPECT_EQ(&EventDispatcher::Instance(), first);
    engine.scenes().LoadScene("Two");
    engine.RunFrame();
    EXPECT_FALSE(EventDispatcher::HasInstance());
    // The survivor itself is still alive here, so an unchanged 101 means its registration went
    // away with the old dispatcher.
    PostEvent(survivor, EventID::GameStart);
    EXPECT_EQ(hits, 101) << "the new scene's dispatcher starts empty";
}

}  // namespace
}  // namespace zivad::test
