// A ledge (a river's far bank) holds up the enemies who stand on it and
// nothing else: the soldier, his boat and every shot pass through it.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/BootTestSupport.h"
#include "game/core/StaticValue.h"

namespace zivad::test {
namespace {

using S = StaticValue;

class StageLedge : public GameTest {
protected:
    void SetUp() override {
        S::RegisterLayers();
        GameObject* ledge = GameObject::Create("bank");
        ledge->SetLayer(S::LAYER_LEDGE);
        ledge->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        ledge->AddComponent<BoxCollider2D>()->SetSize({6.f, 0.5f});  // top at y = 0.25
    }
    // A falling box on that layer, from 1 unit above the ledge.
    Rigidbody2D* Drop(int layer, float x) {
        GameObject* thing = GameObject::Create("faller");
        thing->SetLayer(layer);
        thing->transform().SetPosition({x, 1.5f});
        auto* body = thing->AddComponent<Rigidbody2D>(RigidbodyType2D::Dynamic);
        thing->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return body;
    }
};

TEST_F(StageLedge, HoldsEnemiesAndLetsTheSoldierAndShotsThrough) {
    const struct {
        const char* what;
        int layer;
        bool isHeld;
    } CASES[] = {
        {"an enemy's feet", S::LAYER_FOOT_ENEMY, true},
        {"an enemy's body", S::LAYER_BODY_ENEMY, true},
        {"a tank", S::LAYER_VEHICLE_ENEMY, true},
        {"the soldier or his boat", S::LAYER_DEFAULT, false},
        {"the soldier's shot", S::LAYER_BULLET_ZIVAD, false},
        {"an enemy's shot", S::LAYER_BULLET_ENEMY, false},
        {"a crate", S::LAYER_OBSTACLE, false},
    };
    std::vector<Rigidbody2D*> bodies;
    float x = -2.5f;
    for (const auto& c : CASES) bodies.push_back(Drop(c.layer, x += 0.7f));
    Seconds(1.5);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(CASES[i].what);
        const float y = bodies[i]->transform().position().y;
        if (CASES[i].isHeld)
            EXPECT_NEAR(y, 0.5f, 0.05f) << "resting on the ledge";
        else
            EXPECT_LT(y, -1.f) << "fell through";
    }
    // Casts for ground (the soldier's footing, enemy line of sight) do not see it.
    EXPECT_FALSE(Physics2D::Raycast({0.f, 2.f}, {0.f, -1.f}, 4.f, S::LAYER_GROUND.Mask()));
}

}  // namespace
}  // namespace zivad::test
