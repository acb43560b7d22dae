// Parent and child poses, mirroring by a half turn about the vertical axis.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace zivad::test {
namespace {

class Transforms : public ::testing::Test {
protected:
    Engine engine{EngineConfig{}};
};

// Compares with a tolerance, because sines and cosines of angles such as 90 degrees are not exact
// in floating point.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}

// The child's point is scaled, then turned, then moved: (1, 0) becomes (2, 0) at scale 2, (0, 2)
// after 90 degrees, and (10, 7) once the parent's (10, 5) is added.
TEST_F(Transforms, ChildFollowsParentPositionRotationScale) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    p->transform().SetLocalPosition({10, 5});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2});
    c->transform().SetLocalPosition({1, 0});
    ExpectNear(c->transform().position(), {10, 7});
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4);
    // SetPosition takes a world position and has to work back to a local one through the parent's
    // scale, turn and offset. The last check compares that stored value with the parent's own
    // inverse.
    c->transform().SetPosition({0, 0});
    ExpectNear(c->transform().position(), {0, 0});
    ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), c->transform().localPosition());
}

// A yaw of 180 negates x in the parent's space and leaves y alone. The gun's offset of 1 becomes
// -1, so it moves from 3 + 1 = 4 to 3 - 1 = 2 at the same height of 0.5, and turning back to 0
// restores 4.
TEST_F(Transforms, HalfTurnAboutVerticalAxisMirrorsChildren) {
    GameObject* unit = GameObject::Create("unit");
    GameObject* gun = GameObject::Create("gun", &unit->transform());
    unit->transform().SetLocalPosition({3, 0});
    gun->transform().SetLocalPosition({1, 0.5f});
    gun->transform().SetLocalRotation(30);
    Vec2 facingRight = gun->transform().right();
    unit->transform().SetLocalYaw(180);
    ExpectNear(gun->transform().position(), {2, 0.5f});
    EXPECT_TRUE(gun->transform().mirrored());
    // The gun's aim mirrors left to right: x flips, y stays.
    ExpectNear(gun->transform().right(), {-facingRight.x, facingRight.y});
    unit->transform().SetLocalYaw(0);
    ExpectNear(gun->transform().position(), {4, 0.5f});
}

TEST_F(Transforms, WorldAnglesComposeThroughMirroredParents) {
    struct Case {
        float parentYaw, parentRot, childYaw, childRot, expected;
    };
    // The angles add up to 10 + 20 = 30 unless the child is itself mirrored, which gives 20 - 10 =
    // 10. The parent's yaw makes no difference to the result in either pair.
    const Case cases[] = {
        {0, 10, 0, 20, 30},
        {180, 10, 0, 20, 30},   // a mirrored parent carries its children's angles as they are
        {0, 10, 180, 20, 10},   // a mirrored child turns the parent's angle the other way
        {180, 10, 180, 20, 10},
    };
    for (const Case& k : cases) {
        GameObject* p = GameObject::Create("p");
        GameObject* c = GameObject::Create("c", &p->transform());
        p->transform().SetLocalEulerAngles(k.parentYaw, k.parentRot);
        c->transform().SetLocalEulerAngles(k.childYaw, k.childRot);
        EXPECT_NEAR(c->transform().rotation(), k.expected, 1e-4);
        // Setting a world angle must undo the same composition, including the reversed sign under
        // a mirrored child, or the angle read back would not be 55.
        c->transform().SetRotation(55);
        EXPECT_NEAR(c->transform().rotation(), 55, 1e-4);
    }
}

// The new parent is offset, turned and mirrored, so the child's local values must all be worked
// out afresh for it to stay where it was. Comparing right() as well as the position catches a lost
// mirror or turn.
TEST_F(Transforms, ReparentingKeepsTheWorldPoseAndRejectsCycles) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    a->transform().SetLocalPosition({5, 5});
    a->transform().SetLocalRotation(45);
    a->transform().SetLocalYaw(180);
    c->transform().SetLocalPosition({1, 2});
    c->transform().SetLocalRotation(10);
    Vec2 right = c->transform().right();
    c->transform().SetParent(&a->transform());
    ExpectNear(c->transform().position(), {1, 2});
    ExpectNear(c->transform().right(), right);
    // Here the local values are kept and the world pose may jump. With no parent left, the two
    // positions are the same.
    c->transform().SetParent(nullptr, /*worldPositionStays=*/false);
    ExpectNear(c->transform().position(), c->transform().localPosition());
    b->transform().SetParent(&a->transform());
    // The call is ignored: a stays a root, and b stays below it.
    a->transform().SetParent(&b->transform());  // would be a cycle
    EXPECT_EQ(a->transform().parent(), nullptr);
}

// Moving an object can change whether it is active, even though its own setting is untouched.
// Adding the component enables it once, the inactive parent disables it once, and leaving that
// parent enables it a second time.
TEST_F(Transforms, MovingUnderAnInactiveParentDeactivates) {
    struct Count : Component {
        int disables = 0, enables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* off = GameObject::Create("off", nullptr, false);
    GameObject* c = GameObject::Create("c");
    auto* k = c->AddComponent<Count>();
    c->transform().SetParent(&off->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(k->disables, 1);
    c->transform().SetParent(nullptr);
    EXPECT_EQ(k->enables, 2);
}

// The child's number must change although only its parent moved, and must stay the same between
// two reads when nothing has moved. A caller can then compare numbers to find out whether a world
// pose is still current.
TEST_F(Transforms, VersionChangesWithAnyAncestor) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    uint64_t v = c->transform().Version();
    p->transform().SetLocalPosition({1, 1});
    EXPECT_NE(c->transform().Version(), v);
    v = c->transform().Version();
    EXPECT_EQ(c->transform().Version(), v);
}

}  // namespace
}  // namespace zivad::test
