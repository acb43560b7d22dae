// Weak handles and callbacks that die with their owners.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Signal.h"

namespace zivad::test {
namespace {

// Two callbacks are tied to an owner component and one has none. Without an owner, nothing but a
// disconnect or the end of the signal takes a callback away.
TEST(Signals, CallbacksRunInOrderAndDieWithTheirOwner) {
    Engine engine{EngineConfig{}};
    Signal<int> signal;
    std::vector<std::string> calls;
    auto* a = GameObject::Create("a")->AddComponent<Component>();
    auto* b = GameObject::Create("b")->AddComponent<Component>();
    signal.Connect(a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    signal.Connect(b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.Connect([&](int v) { calls.push_back("free" + std::to_string(v)); });
    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1"}));
    GameObject::Destroy(a->gameObject());
    // Destruction is carried out by the frame, so the owner counts as gone only after this call.
    // Its slot then drops out of Count as well.
    engine.RunFrame();
    calls.clear();
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "free2"}));
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signals, ConnectingOrDisconnectingDuringEmit) {
    Signal<> signal;
    int late = 0, self = 0;
    Connection me;
    // The callback captures me by reference, so it sees the handle that is assigned once Connect
    // has returned. It removes itself and then adds 100 others while it is still executing, so the
    // signal must keep the running callable alive and in place even as its list grows.
    me = signal.Connect([&] {
        ++self;
        signal.Disconnect(me);
        for (int i = 0; i < 100; ++i) signal.Connect([&] { ++late; });  // forces the slot list to grow
    });
    signal.Emit();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(late, 0) << "callbacks connected during an emit wait for the next one";
    signal.Emit();
    EXPECT_EQ(self, 1);
    // Each of the 100 new callbacks ran once, and the one that removed itself added no more.
    EXPECT_EQ(late, 100);
}

TEST(Refs, ReadEmptyOnceTheObjectIsGone) {
    Engine engine{EngineConfig{}};
    GameObject* go = GameObject::Create("a");
    auto* c = go->AddComponent<Component>();
    Ref<GameObject> r(go);
    Ref<Component> rc(c);
    // A copy follows the object by itself, so it must read empty too, just like a handle that was
    // never set.
    Ref<Component> copy = rc;
    EXPECT_EQ(r.Get(), go);
    EXPECT_TRUE(copy == c);
    GameObject::Destroy(go);
    engine.RunFrame();
    EXPECT_EQ(r.Get(), nullptr);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(Ref<GameObject>());
}

}  // namespace
}  // namespace zivad::test
