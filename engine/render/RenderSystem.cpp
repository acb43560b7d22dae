/*
 * Draws one frame per Draw call: a walk over the world collects the live renderer components and
 * picks a camera, the camera sets up the frame, the components submit, and listeners of two
 * signals add the debug overlay and the screen layer before the frame ends. OverlaySink turns
 * debug shapes into renderer calls and needs its scale refreshed before the overlay signal fires.
 * Without a camera, components and overlay are skipped, yet the frame still begins and ends. The
 * free SaveScreenshot finds the running engine's render system and hands the request on.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderLog.h"

namespace zivad {

// Thin lines a fixed number of pixels wide, whatever the zoom.
class RenderSystem::OverlaySink : public DebugDrawSink {
public:
    Renderer* renderer = nullptr;
    float unitsPerPixel = 0.01f;
    static constexpr float LINE_PIXELS = 1.5f;
    static constexpr float POINT_PIXELS = 5.f;
    // One layer below OVERLAY_LAYER at the highest order, so outlines cover the world while screen
    // drawing, which defaults to OVERLAY_LAYER, covers them.
    const DrawParams params{OVERLAY_LAYER - 1, MAX_SORTING_ORDER, BlendMode::Alpha, DrawSpace::World};

    void DrawLine(Vec2 a, Vec2 b, Color color) override {
        // Pixels times units per pixel gives world units: at 50 pixels per unit, 1.5 * 0.02 = 0.03
        // units, which the camera scales back to 1.5 pixels.
        renderer->DrawLine(a, b, LINE_PIXELS * unitsPerPixel, color, params);
    }
    void DrawPolygon(const Vec2* points, int count, Color color) override {
        const float w = LINE_PIXELS * unitsPerPixel;
        renderer->DrawPolyline(points, count, w, w, color, color, true, params);
    }
    void DrawSolidPolygon(const Vec2* points, int count, Color color) override {
        renderer->DrawPolygon(Affine{}, points, count, color, params);
    }
    void DrawCircle(Vec2 center, float radius, Color color) override {
        // Written as a negated test so that a NaN radius, like zero or a negative one, ends up as
        // a point.
        if (!(radius > 0.f)) return DrawPoint(center, color);
        constexpr int N = 32;
        Vec2 ring[N];
        for (int i = 0; i < N; ++i) ring[i] = center + Vec2::FromAngle(360.f * i / N) * radius;
        DrawPolygon(ring, N, color);
    }
    void DrawSolidCircle(Vec2 center, float radius, Color color) override {
        renderer->DrawCircle(Affine{}, center, radius, color, params);
    }
    void DrawPoint(Vec2 point, Color color) override {
        const float h = 0.5f * POINT_PIXELS * unitsPerPixel;
        renderer->DrawRect(Rect{point.x - h, point.y - h, 2.f * h, 2.f * h}, color, params);
    }
};

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)), sink_(std::make_unique<OverlaySink>()) {
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
    // The sink only borrows the renderer: renderer_ is declared before sink_, so the sink is
    // destroyed first.
    sink_->renderer = renderer_.get();
}

// Defined here because destroying sink_ needs the complete OverlaySink, which the header only
// declares.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::InstallHeadless(Engine& engine, PixelSize size) {
    return engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(size)), ORDER);
}

void RenderSystem::Draw() {
    Renderer& r = *renderer_;
    // One pass over the world finds both the renderers and the main camera.
    renderers_.clear();
    Camera* camera = nullptr;
    Camera* firstCamera = nullptr;
    if (Engine::HasCurrent()) {
        for (auto& o : Engine::Current().world().objects()) {
            if (o->isPendingDestroy() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components()) {
                if (!c->enabled() || c->isPendingDestroy() || !c->IsAlive()) continue;
                if (auto* rc = dynamic_cast<RendererComponent*>(c.get())) {
                    renderers_.push_back(rc);
                } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                    // The first enabled camera on an object with the main tag wins; later tagged
                    // ones are ignored, and firstCamera is the fallback when no tag matches.
                    if (!camera && o->CompareTag(Camera::MAIN_TAG)) camera = cam;
                    if (!firstCamera) firstCamera = cam;
                }
            }
        }
    }
    if (!camera) camera = firstCamera;
    lastCamera_ = Ref<Camera>(camera);
    lastRendererCount_ = static_cast<int>(renderers_.size());

    const PixelSize out = r.OutputSize();
    Renderer::FrameSetup setup;
    if (camera) {
        camera->SetScreenSize(out);
        setup.viewport = camera->pixelRect();
        setup.background = camera->backgroundColor;
        setup.worldToScreen = camera->WorldToScreenMatrix();
    } else {
        // No camera: nothing in the world can be seen; the screen layer still draws.
        setup.viewport = {0.f, 0.f, static_cast<float>(out.width), static_cast<float>(out.height)};
    }
    r.BeginFrame(setup);
    if (camera) {
        RenderContext context{r, *camera, camera->worldView(), camera->pixelsPerUnit()};
        for (RendererComponent* rc : renderers_) rc->Submit(context);
        if (debugOverlay_) {
            sink_->unitsPerPixel = context.pixelsPerUnit > 0.f ? 1.f / context.pixelsPerUnit : 0.01f;
            onDebugDraw.Emit(*sink_);
        }
    }
    onDrawScreen.Emit(r);
    r.EndFrame();
}

bool SaveScreenshot(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error)
            *error = message;
        else
            RenderWarning(message);
        return false;
    };
    if (!Engine::HasCurrent()) return fail("screenshot " + path + ": no engine is running");
    RenderSystem* rs = Engine::Current().GetSystem<RenderSystem>();
    if (!rs) return fail("screenshot " + path + ": the engine has no render system");
    return rs->SaveScreenshot(path, error);
}

}  // namespace zivad
