// The transport jet: it flies in for four seconds, announces its arrival
// once, waits a second, climbs five units in four more and is gone; the
// soldier's stand point rides its stand bone.
#include <gtest/gtest.h>

#include "VehicleStage.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"

namespace zivad::test {
namespace {

class Jet : public VehicleStage {
protected:
    // Returns null when the template can't be instantiated or carries no TransportJet, so each
    // test asserts on the result before using it.
    TransportJet* MakeJet(Vec2 at) {
        GameObject* made = Prefabs::Instantiate(vehicles::TRANSPORT_JET_TEMPLATE, at);
        return made ? made->GetComponent<TransportJet>() : nullptr;
    }
};

TEST_F(Jet, HasTheStandBoneTheSoldierIsBoundTo) {
    TransportJet* jet = MakeJet({0.f, 2.f});
    ASSERT_NE(jet, nullptr);
    ASSERT_TRUE(jet->skeletonAnimation);
    ASSERT_NE(jet->playerStandPoint, nullptr);
    EXPECT_TRUE(jet->skeletonAnimation->HasAnimation(jet->move));
    BoneWorldPose stand;
    ASSERT_TRUE(jet->skeletonAnimation->GetBoneWorldPose(jet->boneStand, stand));
    // The pose is read again after two frames because the bone moves with the animation; the stand
    // point is compared with the current pose, not the one read at spawn.
    Frames(2);
    ASSERT_TRUE(jet->skeletonAnimation->GetBoneWorldPose(jet->boneStand, stand));
    EXPECT_NEAR((jet->playerStandPoint->position() - stand.position).Length(), 0.f, 1e-3f);
    EXPECT_LT(stand.position.y, 2.f) << "on the floor of the hold, below the jet's middle";
}

TEST_F(Jet, FliesInAnnouncesItsArrivalOnceThenClimbsAwayAndIsGone) {
    TransportJet* jet = MakeJet({-12.f, 3.f});
    ASSERT_NE(jet, nullptr);
    // The Ref turns false once the jet is destroyed, while the raw pointer would dangle; after the
    // climb the test asks the Ref and leaves the jet alone.
    Ref<TransportJet> alive = jet;
    const Vec2 destination{0.f, 2.f};
    jet->Active(destination);
    AudioSource* engine = jet->audioMove();
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(engine->clip().find(jet->soundMove), std::string::npos);
    EXPECT_TRUE(engine->loop());
    Frames(1);
    EXPECT_EQ(jet->skeletonAnimation->CurrentAnimationName(0), jet->move);
    EXPECT_TRUE(jet->skeletonAnimation->GetCurrent(0).loop());

    Seconds(2.0);
    EXPECT_FALSE(jet->HasArrived());
    EXPECT_EQ(recorder->Count(EventID::TransportJetDone), 0);
    EXPECT_GT(jet->transform().position().x, -12.f);
    EXPECT_LT(jet->transform().position().x, 0.f);
    // With the frame and two seconds before it, this makes just over four seconds, so the flight
    // has ended but the one-second wait has hardly begun.
    Seconds(2.05);
    EXPECT_TRUE(jet->HasArrived());
    EXPECT_EQ(jet->transform().position(), destination);
    EXPECT_EQ(recorder->Count(EventID::TransportJetDone), 1);

    Seconds(0.9);
    EXPECT_FALSE(jet->IsEscaping()) << "it waits a second over the drop";
    EXPECT_EQ(jet->transform().position(), destination);
    Seconds(0.2);
    EXPECT_TRUE(jet->IsEscaping());
    // The climb is now about 3.9 seconds old: more than four of its five units are done, and the
    // jet still exists.
    Seconds(3.7);
    ASSERT_TRUE(alive);
    EXPECT_GT(jet->transform().position().y, destination.y + 4.f);
    Seconds(0.4);
    EXPECT_FALSE(alive) << "destroyed at the top of its climb";
    EXPECT_EQ(recorder->Count(EventID::TransportJetDone), 1);
}

}  // namespace
}  // namespace zivad::test
