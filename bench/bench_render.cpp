// Cost of drawing one busy frame: 400 sprites, 20 skeletons of 20 parts,
// 200 particles and 50 damage labels, through the whole render system, on
// SDL's software renderer into a memory surface of 1280x720 (the window's
// size) and 640x360, and on the null renderer headless runs use (our own
// cost without any pixels).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace zivad {
namespace {

// Twenty quads around the object, as a posed skeleton would hand them over.
struct FakeSkeleton : Component, PoseSource {
    // Parallel arrays filled by Build: one colour per part, and four corners and four texture
    // coordinates per part.
    std::string picture;
    std::vector<Vec2> verts, uvs;
    std::vector<Color> colors;
    // Appends to the arrays without clearing them, so it is meant to be called once per object.
    // With 20 parts the centres climb from -0.8 to 0.72 while swinging up to 0.4 to either side.
    void Build(const std::string& pic, int parts) {
        picture = pic;
        for (int i = 0; i < parts; ++i) {
            const float a = i * 0.31f;
            const Vec2 c{std::cos(a * 3.f) * 0.4f, -0.8f + i * 0.08f};
            // u is half of one side; v is u turned by a quarter and 1.4 times as long, so each
            // part is an upright or tilted rectangle, never a skewed one.
            const Vec2 u = Vec2::FromAngle(a * 57.f) * 0.18f, v = Vec2{-u.y, u.x} * 1.4f;
            // The corners go round the quad in the same order as the texture coordinates below;
            // changing one order alone would twist the picture.
            verts.insert(verts.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
            uvs.insert(uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
            colors.push_back(i % 5 == 0 ? Color(0.8f, 0.7f, 0.6f) : Color::White());
        }
    }
    void GetPosedAttachments(std::vector<PosedAttachment>& out) override {
        const Vec2 p = transform().position();
        // The size is settled before any pointer into world_ is taken, since growing the vector
        // later would leave those pointers dangling.
        world_.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) world_[i] = verts[i] + p;
        // Part i owns corners 4 * i to 4 * i + 3, so part 3 starts at corner 12. Every fifth part
        // has no picture, which gives 4 plain and 16 pictured parts out of 20.
        for (size_t i = 0; i < colors.size(); ++i)
            out.push_back(
                {i % 5 == 0 ? nullptr : &picture, colors[i], 4, world_.data() + 4 * i, uvs.data() + 4 * i});
    }
    // A member rather than a local because the attachments point into it after the call returns.
    // The next call overwrites the corners.
    std::vector<Vec2> world_;
};

// Draws a 64 by 64 square of colour a with a centred 32 by 32 square of colour b. The folder must
// already exist, as saving does not create it; the returned path is what the components use as the
// picture's name.
std::string MakePicture(const std::filesystem::path& dir, const char* name, Rgba8 a, Rgba8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, a.r, a.g, a.b, a.a));
    SDL_Rect inner{16, 16, 32, 32};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, b.r, b.g, b.b, b.a));
    const std::string path = (dir / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

void BuildScene(const std::filesystem::path& dir) {
    const std::string pics[3] = {MakePicture(dir, "a.png", {200, 80, 40, 255}, {250, 200, 60, 255}),
                                 MakePicture(dir, "b.png", {40, 120, 200, 255}, {220, 240, 255, 160}),
                                 MakePicture(dir, "c.png", {60, 160, 60, 200}, {20, 60, 20, 255})};
    GameObject::Create("Camera")->AddComponent<Camera>();
    // 400 sprites over the view: most pictures, some shapes, a few turned.
    for (int i = 0; i < 400; ++i) {
        auto* s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        // 25 columns by 16 rows, from -8.4 to 8.4 across and -4.6 to 4.4 up.
        s->transform().SetPosition({-8.4f + (i % 25) * 0.7f, -4.6f + (i / 25) * 0.6f});
        if (i % 10 == 3) s->transform().SetLocalRotation(static_cast<float>(i * 7 % 90));
        s->size = {0.6f, 0.6f};
        // Nine is a multiple of three, so pictured sprites of one order share a picture: those of
        // order 4 all use pics[1]. Another divisor here would mix pictures within an order.
        s->SetSortingOrder(i % 9);
        if (i % 5 < 3) {
            s->SetPicture(pics[i % 3]);
            s->flipX = (i % 2) == 0;
        } else {
            s->shape = static_cast<SpriteShape>(i % 3);
            s->color = Color(0.3f + (i % 7) * 0.1f, 0.5f, 0.8f, 0.9f);
        }
    }
    for (int k = 0; k < 20; ++k) {
        GameObject* go = GameObject::Create("Skeleton");
        go->transform().SetPosition({-7.5f + (k % 10) * 1.6f, k < 10 ? 1.5f : -2.5f});
        go->AddComponent<FakeSkeleton>()->Build(pics[k % 3], 20);
        // Each skeleton has an order of its own, 50 to 69, between the sprites' 0 to 8 and the
        // particles' 100.
        go->AddComponent<SkeletonRenderer>()->SetSortingOrder(50 + k);
    }
    // 200 particles that stay alive: half soft circles, half additive squares.
    for (int half = 0; half < 2; ++half) {
        ParticleSettings s;
        s.maxParticles = 100;
        // Nothing is emitted over time; the single Emit below fills the system to its maximum.
        // With lifetimes of a million seconds no particle runs out during the benchmark, so the
        // load stays the same from frame to frame.
        s.emissionRate = 0.f;
        s.lifetimeMin = s.lifetimeMax = 1e6f;
        s.speedMin = 0.f;
        s.speedMax = 0.2f;
        s.spread = 360.f;
        s.emitRadius = 4.f;
        s.sizeMin = 0.1f;
        s.sizeMax = 0.3f;
        s.colorOverLife = ParticleGradient::Of(Color(1, 0.8f, 0.4f, 0.8f), Color(1, 0.3f, 0.1f, 0.4f));
        s.shape = half ? ParticleShape::Square : ParticleShape::Circle;
        s.blend = half ? BlendMode::Additive : BlendMode::Alpha;
        auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
        ps->Configure(s);
        ps->SetSortingOrder(100);
        ps->Emit(100);
    }
    for (int i = 0; i < 50; ++i) {
        auto* t = GameObject::Create("Damage")->AddComponent<TextMesh>();
        t->transform().SetPosition({-8.f + (i % 10) * 1.7f, -4.f + (i / 10) * 2.f});
        // Fifty different texts from 100 to 1913, the first 25 with three digits and the rest with
        // four.
        t->SetText(std::to_string(100 + i * 37));
        t->size = 0.4f;
        t->color = i % 4 == 0 ? Color(1, 0.9f, 0.2f) : Color(1, 0.2f, 0.2f);
        t->SetSortingOrder(200);
    }
}

// The inner block destroys the engine, and the renderer it was given, before the picture folder is
// removed.
void RunFrames(benchmark::State& state, std::unique_ptr<Renderer> renderer) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zivad-bench-render";
    std::filesystem::create_directories(dir);
    {
        Engine engine{EngineConfig{}};
        auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(std::move(renderer)), RenderSystem::ORDER);
        BuildScene(dir);
        for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);  // pictures and texts made
        for (auto _ : state) engine.Step(1.0 / 60);
        // A reference into the renderer the engine's system holds, so it is read before the block
        // ends. The figures are those left after the last step, not sums over the run.
        const RenderStats& st = rs->renderer().stats();
        state.counters["triangles"] = st.triangles;
        state.counters["commands"] = st.commands;
        state.counters["batches"] = st.batches;
        state.counters["drawCalls"] = st.drawCalls;
    }
    std::filesystem::remove_all(dir);
}

// Arguments: the surface's width and height.
void BM_RenderFrame(benchmark::State& state) {
    auto made =
        SdlRenderer::CreateOffscreen({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    if (!made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    RunFrames(state, std::move(made.value()));
}
BENCHMARK(BM_RenderFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond);

// Runs the same scene and steps as BM_RenderFrame, but reports in microseconds.
void BM_RenderFrameHeadless(benchmark::State& state) {
    RunFrames(state, std::make_unique<NullRenderer>());
}
BENCHMARK(BM_RenderFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zivad
