// The collision matrix over the 32 layers.
#include "PhysicsFixture.h"

namespace zivad::test {
namespace {

using LayerTest = PhysicsTest;

// Shows that the layer matrix governs both solid contacts and triggers, then that it is symmetric,
// and that a change reaches existing contacts at the next step. In this first test a ball drops
// from y = 1 through a trigger zone onto a floor for each pair of layers. Zone and floor share a
// layer, so one matrix entry must allow or suppress both of their contacts.
TEST_F(LayerTest, MatrixDecidesWhoMeetsWhom) {
    struct Case {
        int ballLayer, groundLayer;
        int ignoreA, ignoreB;  // a pair to ignore, or -1
        bool lands;
    };
    const Case cases[] = {
        {0, 0, -1, -1, true},    {8, 9, -1, -1, true},   {8, 9, 8, 9, false}, {8, 9, 9, 8, false},
        {31, 31, 31, 31, false}, {31, 30, 31, 31, true}, {8, 9, 8, 8, true},  // ignoring (8, 8) leaves (8, 9)
                                                                              // alone
    };
    for (const Case& c : cases) {
        // Each case starts with nothing ignored, since a pair set by the case before would
        // otherwise carry over into this one.
        for (int a = 0; a < Layers::COUNT; ++a)
            for (int b = 0; b < Layers::COUNT; ++b) Physics2D::IgnoreLayerCollision(a, b, false);
        if (c.ignoreA >= 0) Physics2D::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
        GameObject* ground = Ground();
        ground->SetLayer(c.groundLayer);
        Logged(ground);
        GameObject* zone = Make("zone", {0, 0.5f});  // a trigger the ball falls through
        zone->SetLayer(c.groundLayer);
        Box(zone, {3, 0.2f}, true);
        Logged(zone);
        GameObject* ball = Make("ball", {0, 1});
        ball->SetLayer(c.ballLayer);
        Body(ball, RigidbodyType2D::Dynamic);
        Circle(ball, 0.25f);
        Step(60);
        // The floor's top is at y = 0, so a ball of radius 0.25 that lands rests near 0.25, while
        // one that passes through is well below -0.5 by now.
        EXPECT_EQ(ball->transform().position().y > -0.5f, c.lands) << c.ballLayer << " on " << c.groundLayer;
        ContactLogLines lines = Take();
        EXPECT_EQ(Count(lines, "ground:CollisionEnter:ball"), c.lands ? 1 : 0);
        EXPECT_EQ(Count(lines, "zone:TriggerEnter:ball"), c.lands ? 1 : 0);
        GameObject::Destroy(ground);
        GameObject::Destroy(zone);
        GameObject::Destroy(ball);
        // Steps once after the objects are destroyed and throws away whatever that logs, so the
        // next case, which reuses the same names, counts only its own lines.
        Step();
        Take();
    }
}

TEST_F(LayerTest, MatrixIsSymmetricAndRefusesLayersOutOfRange) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 5));
    Physics2D::IgnoreLayerCollision(3, 5);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 5));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 3));
    // Only bit 5 is missing from the row of layer 3; the untouched layer 4 still meets all layers.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~Layers::Bit(5));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(4), Layers::ALL);
    testing::internal::CaptureStderr();
    Physics2D::IgnoreLayerCollision(-1, 5);
    Physics2D::IgnoreLayerCollision(3, 32);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("layers are 0..31"), std::string::npos);
    // The refused call with -1 named layer 5 too, yet its row still lacks only bit 3.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(5), ~Layers::Bit(3));
    Physics2D::IgnoreLayerCollision(5, 3, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 5));
}

TEST_F(LayerTest, ChangingTheMatrixEndsAndStartsContactsAtTheNextStep) {
    GameObject* a = Make("a", {0, 0});
    a->SetLayer(10);
    Box(a, {1, 1}, true);
    Logged(a);
    GameObject* b = Make("b", {0.5f, 0});
    b->SetLayer(11);
    Box(b, {1, 1}, true);
    Logged(b);
    // The boxes overlap from x = 0 to 0.5 and never move, so each later enter or exit comes from
    // the matrix alone. Both objects carry a log, hence two lines per change.
    Step();
    EXPECT_EQ(Take().size(), 2u);
    Physics2D::IgnoreLayerCollision(10, 11);
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"a:TriggerExit:b", "b:TriggerExit:a"}));
    // The pair is given in reverse order here, which must clear the same entry.
    Physics2D::IgnoreLayerCollision(11, 10, false);
    Step();
    EXPECT_EQ(Take(), (ContactLogLines{"a:TriggerEnter:b", "b:TriggerEnter:a"}));
}

}  // namespace
}  // namespace zivad::test
