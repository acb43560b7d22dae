// The effect service: one particle system per effect name moved to each
// request, and floating texts that remove themselves.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/core/BootTestSupport.h"
#include "game/core/EffectController.h"
#include "game/core/effects/BaseEffect.h"

namespace zivad::test {
namespace {

// Asks the effect service for effects and texts, lets time pass with Frames and Seconds, and then
// looks at the objects left in the scene. Named effects live on lasting particle systems that a
// request moves and restarts. A text is an object of its own, followed here through a Ref, which
// turns false once the object is destroyed.
class Effects : public GameTest {
protected:
    EffectController& effects = EffectController::Instance();
};

TEST_F(Effects, EveryNamedEffectHasItsOwnSystemPlayedOnlyOnRequest) {
    EXPECT_EQ(effects.GetEffect(EffectObjectName::None), nullptr);
    EXPECT_EQ(effects.GetEffect(static_cast<EffectObjectName>(99)), nullptr);
    std::vector<ParticleSystem*> seen;
    for (int i = 1; i < EffectController::EFFECT_COUNT; ++i) {
        ParticleSystem* system = effects.GetEffect(static_cast<EffectObjectName>(i));
        ASSERT_NE(system, nullptr) << i;
        EXPECT_EQ(system->gameObject()->name(),
                  EffectController::SystemName(static_cast<EffectObjectName>(i)));
        EXPECT_FALSE(system->settings().loop) << i;
        EXPECT_FALSE(system->isPlaying()) << i;
        // Two names sharing one system would let a request for one effect pull the other away.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), system), 0) << i;
        seen.push_back(system);
    }
    // Several frames pass so that a system starting by itself would have time to emit.
    Frames(5);
    for (ParticleSystem* system : seen) EXPECT_EQ(system->particleCount(), 0) << "nothing plays by itself";
}

TEST_F(Effects, ARequestMovesTheEffectThereAndPlaysItAgain) {
    ParticleSystem* bomb = effects.GetEffect(EffectObjectName::ExplosionBomb);
    effects.SpawnParticleEffect(EffectObjectName::ExplosionBomb, {3.f, -2.f});
    Frames(2);
    EXPECT_EQ(bomb->transform().position(), Vec2(3.f, -2.f));
    EXPECT_GT(bomb->particleCount(), 0);
    effects.SpawnParticleEffect(EffectObjectName::ExplosionBomb, {10.f, 1.f});
    EXPECT_EQ(bomb->transform().position(), Vec2(10.f, 1.f)) << "the newest request takes the system";
    EXPECT_TRUE(bomb->isPlaying());

    // None and a negative value have no system, so these calls must simply return.
    effects.SpawnParticleEffect(EffectObjectName::None, {0.f, 0.f});
    effects.SpawnParticleEffect(static_cast<EffectObjectName>(-4), {0.f, 0.f});  // nothing, no fault
}

// The load would destroy an ordinary object. The address is compared before the fixture's
// reference is used again, since that reference is only good if the service survived.
TEST_F(Effects, EffectsLastThroughSceneLoads) {
    engine.scenes().Register("Next", [](Scene&) {});
    engine.scenes().LoadScene("Next");
    Frames(2);
    EXPECT_EQ(EffectController::Current(), &effects);
    EXPECT_NE(effects.GetEffect(EffectObjectName::GroundSmoke), nullptr);
}

TEST_F(Effects, ATextFloatsUpFadesAndRemovesItself) {
    Ref<GameObject> text = effects.SpawnTextTMP({1.f, 2.f}, Color(1.f, 0.f, 0.f), "125", 0.4f);
    ASSERT_TRUE(text);
    auto* mesh = text->GetComponent<TextMesh>();
    EXPECT_EQ(mesh->text, "125");
    EXPECT_FLOAT_EQ(mesh->size, 0.4f * BaseEffect::WORLD_SIZE_PER_POINT) << "sizes are in points";
    Seconds(0.5);
    ASSERT_TRUE(text);
    EXPECT_GT(text->transform().position().y, 2.f);
    EXPECT_LT(mesh->alpha, 1.f);
    // One second in all ends the text. From here on mesh points into a destroyed object, so only
    // the Ref may be tested.
    Seconds(0.5);
    EXPECT_FALSE(text) << "a fresh text each time, gone when faded";
}

TEST_F(Effects, ACriticalHitShowsItsTextShakesTheCameraAndSounds) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    auto* camera = cameraObject->AddComponent<Camera>();
    GameObject* parent = GameObject::Create("Enemy");
    Ref<GameObject> crit = effects.SpawnTextCRIT({0.f, 1.f}, &parent->transform());
    ASSERT_TRUE(crit);
    EXPECT_EQ(crit->GetComponent<TextMesh>()->text, EffectController::TEXT_CRIT);
    EXPECT_EQ(crit->transform().parent(), &parent->transform());
    EXPECT_TRUE(camera->shaking());
    EXPECT_EQ(LastSfx(), "sfx_critical_hit");
    // 0.15 s is just past the tenth of a second that the shake lasts.
    Seconds(0.15);
    EXPECT_FALSE(camera->shaking()) << "a tenth of a second";

    // Destruction is completed by the frame that follows, so the next text is spawned with the
    // camera really gone.
    GameObject::Destroy(cameraObject);
    Frames(1);
    EXPECT_TRUE(effects.SpawnTextCRIT({0.f, 0.f})) << "no camera: the text alone";
}

}  // namespace
}  // namespace zivad::test
