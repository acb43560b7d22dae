/*
 * Checks the pool of game objects and its component version against a live Engine. Objects leave
 * through Get and come back through Return, and the tests compare pointers and counts to see which
 * one is handed out next. The fixture numbers what its factory makes, so reuse and creation can be
 * told apart. Bullet shows the component side, switching itself on when taken and off again just
 * before it goes back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"

namespace zivad {
namespace {

// A pooled kind following the pattern: take, Active, Deactive returns.
class Bullet : public Component {
public:
    explicit Bullet(ObjectPool<Bullet>* pool) : pool_(pool) {}
    void Active(Vec2 at) {
        transform().SetPosition(at);
        gameObject()->SetActive(true);
        ++lives;
    }
    // May run twice for one use: the second call reaches Return again, and the pool refuses the
    // duplicate.
    void Deactive() {
        gameObject()->SetActive(false);
        pool_->Return(this);
    }
    int lives = 0;

private:
    ObjectPool<Bullet>* pool_;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    GameObject* Make() {
        ++made;
        return GameObject::Create("shot " + std::to_string(made));
    }
    Engine engine{EngineConfig{}};
    int made = 0;
    // The factory reads the counter through this when it runs. The engine is declared earlier, so
    // it exists before the pool and outlives it.
    GameObjectPool pool{[this] { return Make(); }};
};

TEST_F(ObjectPoolTest, ReusesTheLastReturnedFirst) {
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(pool.Return(a));
    EXPECT_TRUE(pool.Return(b));
    EXPECT_FALSE(a->activeSelf()) << "stored objects are switched off";
    EXPECT_EQ(pool.Count(), 2u);
    // b went in last and comes out first, then a.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Take(), nullptr) << "Take never makes one";
    EXPECT_EQ(made, 2);
    EXPECT_NE(pool.Get(), nullptr);
    EXPECT_EQ(made, 3);
}

TEST_F(ObjectPoolTest, AnObjectReturnedTwiceIsStoredOnceAndHandedToOneUser) {
    GameObject* a = pool.Get();
    EXPECT_TRUE(pool.Return(a));
    EXPECT_FALSE(pool.Return(a));
    EXPECT_EQ(pool.Count(), 1u);
    GameObject* first = pool.Get();
    first->SetActive(true);
    GameObject* second = pool.Get();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a) << "two users never share one object";
}

TEST_F(ObjectPoolTest, SkipsObjectsDestroyedOrTakenBackIntoUse) {
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* c = pool.Get();
    pool.Return(a);
    pool.Return(b);
    pool.Return(c);
    GameObject::Destroy(c);
    EXPECT_EQ(pool.Count(), 2u) << "being destroyed already counts";
    engine.Step(1.0 / 60);  // c is gone now
    // The pool now holds a below b, so Get has to pass over b to reach a, and the count of 0 below
    // shows that b was dropped, not kept.
    b->SetActive(true);     // someone uses b without asking the pool
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_FALSE(pool.Return(nullptr));
    GameObject* d = pool.Get();
    GameObject::Destroy(d);
    EXPECT_FALSE(pool.Return(d)) << "an object on its way out is not stored";
}

TEST_F(ObjectPoolTest, ComponentPoolsFollowThePattern) {
    // The lambda refers to the pool that is still being constructed. That works because it runs
    // later, from Prewarm and Get, when the address it passes on belongs to a finished pool.
    ObjectPool<Bullet> bullets([&]() -> Bullet* {
        GameObject* o = GameObject::Create("bullet", nullptr, false);
        return o->AddComponent<Bullet>(&bullets);
    });
    bullets.Prewarm(2);
    EXPECT_EQ(bullets.Count(), 2u);
    Bullet* x = bullets.Get();
    x->Active({3, 4});
    Bullet* y = bullets.Get();
    y->Active({5, 6});
    EXPECT_NE(x, y);
    x->Deactive();
    x->Deactive();  // a second hit in the same frame
    EXPECT_EQ(bullets.Count(), 1u);
    Bullet* again = bullets.Get();
    EXPECT_EQ(again, x);
    again->Active({0, 0});
    // One life from each Active call: the field survives the trip through the pool.
    EXPECT_EQ(again->lives, 2);
    EXPECT_NE(bullets.Get(), y) << "y is still flying";
    GameObject::Destroy(y);
    EXPECT_FALSE(bullets.Return(y));
}

}  // namespace
}  // namespace zivad
