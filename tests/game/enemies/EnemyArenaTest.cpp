// The enemy arena in a real window: every kind comes in turn, fights the
// soldier and is drawn where it fights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/GameData.h"
#include "game/core/PoolingController.h"
#include "game/core/StageCamera.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/EnemyArena.h"
#include "game/enemies/projectiles/Bomb.h"
#include "game/menus/GameScenes.h"
#include "support/TempDir.h"
#include "support/WindowTestSupport.h"

namespace zivad::test {
namespace {

constexpr int WIDTH = 480, HEIGHT = 270;

bool IsBackdrop(Rgba8 p) {
    // Sky, far dunes and sand (see EnemyArena): nothing of a fighter.
    const Rgba8 backdrops[] = {{237, 194, 128, 255}, {217, 173, 107, 255}, {199, 153, 87, 255}};
    for (const Rgba8& b : backdrops)
        if (std::abs(p.r - b.r) < 24 && std::abs(p.g - b.g) < 24 && std::abs(p.b - b.b) < 24) return true;
    return false;
}

// Pixels of something drawn within a box of half size `reach` around a world point.
int DrawnAround(const Image& frame, Vec2 point, float reach) {
    const auto edges = StageCamera::Edges();
    if (!edges) return 0;
    auto px = [&](float x) { return static_cast<int>((x - edges->left) / (edges->right - edges->left) * frame.width); };
    auto py = [&](float y) { return static_cast<int>((edges->top - y) / (edges->top - edges->bottom) * frame.height); };
    int count = 0;
    for (int y = std::max(0, py(point.y + reach)); y < std::min(frame.height, py(point.y - reach)); ++y)
        for (int x = std::max(0, px(point.x - reach)); x < std::min(frame.width, px(point.x + reach)); ++x)
            if (!IsBackdrop(frame.At(x, y))) ++count;
    return count;
}

TEST(EnemyArenaWindow, EveryKindComesFightsTheSoldierAndIsDrawnWhereItFights) {
    [[maybe_unused]] IgnoreDriverLeaks ignoreDriverLeaks;
    Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    TempDir data;
    EngineConfig config;
    // The virtual clock of a headless run, so every step is a 30th of a
    // second of game time; the window comes on top of the headless shell.
    config.seed = 11;
    config.dataDir = data.path().string();
    Engine engine{config};
    engine.SetSettings(std::make_unique<MemoryKeyValueStore>());
    ASSERT_TRUE(InstallAppShell(engine));
    auto window = InstallTestWindow(engine, WIDTH, HEIGHT);
    if (!window) GTEST_SKIP() << window.error();
    RenderSystem& render = *window->renderSystem;
    RegisterGameScenes(engine);
    RegisterEnemyArena(engine);
    ASSERT_TRUE(engine.scenes().LoadScene(ENEMY_ARENA_SCENE));
    engine.Step(1.0 / 30);
    GameObject* holder = GameObject::Find("EnemyArena");
    EnemyArena* arena = holder ? holder->GetComponent<EnemyArena>() : nullptr;
    ASSERT_NE(arena, nullptr);

    // ZIVAD_ARENA_SHOTS=DIR keeps a picture of each fight.
    const char* shots = std::getenv("ZIVAD_ARENA_SHOTS");
    std::map<EnemyKind, int> drawn;
    int bombsSeen = 0;
    const size_t kinds = ENEMY_KINDS.size();
    // Each round lasts at most ROUND_SECONDS and a death; 30 steps a second.
    const int limit = static_cast<int>(kinds * (EnemyArena::ROUND_SECONDS + 5.f) * 30.f);
    for (int step = 0; step < limit && arena->rounds().size() < kinds; ++step) {
        engine.Step(1.0 / 30);
        BaseEnemy* enemy = arena->current();
        if (enemy && arena->currentKind() == EnemyKind::Bomber)
            if (PoolingController* pools = PoolingController::Current())
                for (Transform* shot : pools->groupBullet()->children())
                    if (shot->gameObject()->activeInHierarchy() && shot->gameObject()->GetComponent<Bomb>()) ++bombsSeen;
        // One look at each kind a second and a half into its round.
        if (!enemy || enemy->isDead || arena->roundSeconds() < 1.5f || drawn.count(arena->currentKind())) continue;
        Image frame;
        std::string error;
        ASSERT_TRUE(render.renderer().CaptureFrame(frame, &error)) << error;
        drawn[arena->currentKind()] = DrawnAround(frame, enemy->BodyCenterPoint(), 1.f);
        if (shots)
            render.SaveScreenshot(std::string(shots) + "/arena_" + EnemyKindName(arena->currentKind()) + ".png");
    }
    ASSERT_EQ(arena->rounds().size(), kinds) << "the arena did not get through every kind";

    for (const EnemyArena::Round& round : arena->rounds()) {
        SCOPED_TRACE(EnemyKindName(round.kind));
        // The bomber lays its bombs along its path whoever is below, high and
        // fast: that they fall is its attack; a hit either way is luck.
        if (round.kind == EnemyKind::Bomber) {
            EXPECT_GT(bombsSeen, 0) << "no bomb fell";
        } else {
            EXPECT_GT(round.damageDealt, 0.f) << "it never hurt the soldier";
            EXPECT_GT(round.damageTaken, 0.f) << "the soldier never hit it";
        }
        EXPECT_GT(drawn[round.kind], 40) << "not drawn where it stands";
    }
}

}  // namespace
}  // namespace zivad::test
