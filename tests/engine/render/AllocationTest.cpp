// A warm scene draws without touching the heap, on either backend.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/TempDir.h"
#include "support/AllocationCounter.h"

namespace zivad::test {
namespace {

// Hands out quads as pointers into its own vectors, so posing copies no vertices. The vectors must
// not grow while a frame still uses those pointers.
struct Posed : Component, PoseSource {
    std::vector<Vec2> verts, uvs;
    std::string picture;
    void GetPosedAttachments(std::vector<PosedAttachment>& out) override {
        // Steps a quad at a time and leaves out a tail of fewer than four vertices. The loop
        // checks verts alone, so uvs must be at least as long.
        for (size_t i = 0; i + 4 <= verts.size(); i += 4)
            out.push_back({&picture, Color::White(), 4, verts.data() + i, uvs.data() + i});
    }
};

// Changes the line, the texture offset and the text's alpha in each update, so the measured frames
// are not copies of one another. The three pointers have no null check and must be set before the
// first Update.
struct Mover : Component {
    LineRenderer* beam = nullptr;
    SpriteRenderer* water = nullptr;
    TextMesh* label = nullptr;
    float t = 0.f;
    void Update() override {
        t += Time::deltaTime();
        // A fixed array on the stack, because a vector here would itself count as an allocation.
        const Vec2 pts[3] = {{-4, 0}, {0, std::sin(t)}, {4, 0}};
        beam->SetPositions(pts, 3);
        water->textureOffset.x = t * 0.25f;
        label->alpha = 0.5f + 0.5f * std::cos(t);
    }
};

void BuildScene(const std::string& picture, RenderSystem* rs) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    // A thousand seconds outlasts the warm-up and the measured frames together, so the camera is
    // shaking throughout.
    cam->Shake(0.2f, 1000.f);
    for (int i = 0; i < 60; ++i) {
        auto* s = GameObject::Create("s")->AddComponent<SpriteRenderer>();
        // Twelve sprites to a row, five rows: i = 13 lands at x = -8 + 1.4 = -6.6 and y = -4 + 2 =
        // -2.
        s->transform().SetPosition({-8.f + (i % 12) * 1.4f, -4.f + (i / 12) * 2.f});
        s->shape = static_cast<SpriteShape>(i % 3);
        if (i % 4 == 0) s->SetPicture(picture);
        // Orders 0 to 6 repeat across the sprites, so creation order differs from drawing order
        // and the sort has work to do.
        s->SetSortingOrder(i % 7);
    }
    auto* mover = GameObject::Create("Mover")->AddComponent<Mover>();
    mover->beam = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    mover->water = GameObject::Create("Water")->AddComponent<SpriteRenderer>();
    mover->water->SetPicture(picture);
    mover->water->size = {6, 1};
    mover->label = GameObject::Create("Label")->AddComponent<TextMesh>();
    // The text stays the same from here on; Mover changes its alpha, not its letters.
    mover->label->SetText("1250");
    ParticleSettings boom = ParticleSystem::Explosion();
    // Looping is set on the local copy before Configure gets it, so the effect does not end during
    // the warm-up.
    boom.loop = true;
    GameObject::Create("Boom")->AddComponent<ParticleSystem>()->Configure(boom);
    GameObject::Create("Smoke")->AddComponent<ParticleSystem>()->Configure(ParticleSystem::Smoke());
    ParticleSettings sparks = ParticleSystem::ImpactSparks();
    sparks.loop = true;
    GameObject::Create("Sparks")->AddComponent<ParticleSystem>()->Configure(sparks);
    for (int k = 0; k < 3; ++k) {
        GameObject* go = GameObject::Create("Skeleton");
        auto* posed = go->AddComponent<Posed>();
        posed->picture = picture;
        for (int j = 0; j < 5; ++j) {
            // Five overlapping unit quads per skeleton, half a unit apart. The last one, k = 2 and
            // j = 4, starts at (3, 2).
            Vec2 o{-3.f + k * 3.f, j * 0.5f};
            posed->verts.insert(posed->verts.end(), {o, o + Vec2{1, 0}, o + Vec2{1, 1}, o + Vec2{0, 1}});
            // Same corner order as the vertices, starting at the lower left. v is 1 there because
            // the picture's top row has v = 0.
            posed->uvs.insert(posed->uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        }
        go->AddComponent<SkeletonRenderer>();
    }
    rs->SetDebugOverlay(true);
    rs->onDebugDraw.Connect([](DebugDrawSink& sink) {
        sink.DrawCircle({0, 0}, 1.f, Color(0, 1, 0, 1));
        const Vec2 box[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
        sink.DrawSolidPolygon(box, 4, Color(0, 1, 0, 0.3f));
    });
    rs->onDrawScreen.Connect([](Renderer& r) {
        r.DrawText(FONT_BOLD, 18.f, "SCORE 000120", {20, 20}, Color::White(), TextAlign::UpperLeft);
        r.PushClip(Rect{0, 0, 100, 100});
        r.DrawRoundedRect(Affine{}, Rect{10, 50, 80, 20}, 6.f, Color(0, 0, 0, 0.5f), DrawParams::Screen());
        r.PopClip();
    });
}

// Takes over the renderer, builds the scene and compares the allocation counter across 120 frames.
// It returns void because ASSERT_EQ can leave a function in no other way.
void ExpectSteadyFramesAllocateNothing(std::unique_ptr<Renderer> renderer) {
    // Declared before the engine and so destroyed after it: the picture's directory lasts as long
    // as the engine does.
    TempDir dir;
    const std::string picture = (dir.path() / "tile.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    ASSERT_EQ(IMG_SavePNG(s, picture.c_str()), 0);
    SDL_FreeSurface(s);

    Engine engine{EngineConfig{}};
    auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)), RenderSystem::ORDER);
    BuildScene(picture, rs);
    for (int i = 0; i < 90; ++i) engine.RunFrame();  // warm: stores sized, pictures and texts made
    // The counter is never reset, so the check works on the difference.
    const uint64_t before = AllocationCount();
    for (int i = 0; i < 120; ++i) engine.RunFrame();
    EXPECT_EQ(AllocationCount() - before, 0u) << rs->renderer().BackendName();
    // Guards against an empty pass: a scene that drew nothing would allocate nothing either.
    EXPECT_GT(rs->renderer().stats().triangles, 200);
}

TEST(RenderAllocation, NullBackend) {
    ExpectSteadyFramesAllocateNothing(std::make_unique<NullRenderer>());
}

TEST(RenderAllocation, SdlOffscreenBackend) {
    auto made = SdlRenderer::CreateOffscreen({640, 360});
    // A machine where the offscreen renderer cannot be made skips the test with the reason instead
    // of failing it.
    if (!made) GTEST_SKIP() << made.error();
    ExpectSteadyFramesAllocateNothing(std::move(made.value()));
}

}  // namespace
}  // namespace zivad::test
