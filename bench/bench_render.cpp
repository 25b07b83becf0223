// The renderer's own CPU cost per frame, drawn off-screen, on two kinds of site:
//
// The real scene "Game", loaded from the start-up scene as the app loads it and seen by the
// game's own camera following the avatar, as a new game shows it (kNewGame) and with the whole
// site built and worked, the lines full and the spaces occupied (kFullSite, testkit's
// WorkedSite). The game runs one frame between two rendered frames, outside the measured time
// and outside the allocation count, so cars, figures and effects move as they do in play:
//
//   BM_GameFrameTiny  a whole frame into a 1x1 viewport (prepare + GL submission)
//   BM_GameFrameFull  a whole 540x960 frame with glFinish, for scale
//
// A synthetic drive-in site of 1,500 mesh renderers in some 30 materials, seen by the game's
// camera (tilt 45, heading 45, 55 degrees, 24 units away), which tracks the renderer alone
// whatever the game's scenes hold:
//
//   BM_PrepareQueue   culling, sorting and batching alone (no GL)
//   BM_FrameTiny      a whole frame into a 1x1 viewport, so the rasterizer has almost no
//                     pixels to fill: prepare + GL submission (+ the software driver's vertex
//                     work, which a GPU would take off the CPU)
//   BM_FrameFull      a whole 540x960 frame with glFinish, for scale
//
// The synthetic frames include a small HUD (panels, a fill bar, two rich-text labels); each runs
// with the game's camera distance and with the whole site in view. The game's frames include
// the game's own HUD.
// Counters: draw calls, mesh batches and instances per frame, and heap allocations per
// steady frame (must be 0; on the game's busy site a mesh first drawn during the counted frames,
// a kind of goods coming into view for the first time, costs its upload's one allocation, which
// shows as a hundredth). `bench_render --png=FILE [--whole-site]` writes a 540x960 picture
// of the synthetic site with a small HUD instead, to look at the look.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneCatalog.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"
#include "testkit/game/WorkedSite.h"

namespace {

using namespace engine;

constexpr PixelSize kScreen{540, 960};

std::shared_ptr<Material> Paint(const char* name, Vec4 color, float emission = 0.0f) {
    return std::make_shared<Material>(name, color, emission);
}

// The synthetic site: shapes and counts of the real one, not its layout.
class Site {
public:
    Site() { Build(); }
    int RendererCount() const { return count_; }

private:
    void Build() {
        Ground();
        for (int area = 0; area < 3; ++area) CinemaArea(Vec3(-14.0f + area * 15.0f, 0, 6));
        for (int i = 0; i < 6; ++i) Car(Vec3(-24, 0, -28 + i * 3.5f), 90.0f, i);
        for (int i = 0; i < 4; ++i) Car(Vec3(6 + i * 4.5f, 0, 24), 90.0f, i + 2);
        Building(Vec3(-20, 0, -10), Vec3(5, 3.5f, 4), walls_);
        Building(Vec3(-4, 0, -4), Vec3(4, 3, 4), wallsWarm_);
        Building(Vec3(8, 0, -4), Vec3(4, 3, 4), wallsWarm_);
        Building(Vec3(16, 0, 22), Vec3(6, 3, 5), walls_);
        for (int i = 0; i < 20; ++i)
            MoneyGrid(Vec3(-16.0f + (i % 10) * 3.4f, 0, -14.0f - (i / 10) * 3));
        for (int i = 0; i < 140; ++i) Tree(i);
        for (int i = 0; i < 24; ++i) Lamp(Vec3(-27.0f + (i % 12) * 5, 0, i < 12 ? -31.0f : 31.0f));
        for (int i = 0; i < 30; ++i) Supply(i);
        for (int i = 0; i < 10; ++i) Person(Vec3(-6.0f + i * 1.5f, 0, -8));
        while (count_ < 1500) Fence(count_);
    }

    MeshRenderer& Add(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& m,
                      Vec3 position, Vec3 scale = Vec3(1), float heading = 0.0f,
                      bool shadow = false) {
        SceneObject& object = SceneObject::Create("Part");
        object.GetNode().SetPosition(position);
        object.GetNode().SetRotation(Math::Euler(0, heading, 0));
        object.GetNode().SetLocalScale(scale);
        ++count_;
        return object.AddComponent<MeshRenderer>(mesh, m, shadow);
    }

    void Ground() {
        Add(plane_, grass_, {0, -0.01f, 0}, {2, 1, 2});
        auto& lot = Add(plane_, asphalt_, {0, 0, 2}, {0.9f, 1, 0.7f});
        lot.GetMaterial()->SetMainTextureScale({54, 42});
        Add(plane_, road_, {-24, 0.005f, 0}, {0.12f, 1, 1.2f});
        Add(plane_, road_, {0, 0.005f, 28}, {1.2f, 1, 0.1f});
    }

    void CinemaArea(Vec3 at) {
        Add(box_, frame_, at + Vec3(5, 4.2f, 9.2f), {12.6f, 6.6f, 0.3f});
        Add(quad_, screen_, at + Vec3(5, 4.2f, 9.0f), {12, 6, 1});
        for (float x : {-0.5f, 10.5f}) Add(cylinder_, frame_, at + Vec3(x, 1, 9), {0.4f, 1, 0.4f});
        for (int s = 0; s <= 6; ++s) {
            Add(box_, line_, at + Vec3(-1.5f + s * 2.0f, 0.01f, 0), {0.12f, 0.02f, 5});
        }
        for (int s = 0; s < 6; ++s) Car(at + Vec3(-0.5f + s * 2.0f, 0, 0), 0.0f, s);
    }

    void Car(Vec3 at, float heading, int variant) {
        const auto& body = carPaints_[static_cast<size_t>(variant) % carPaints_.size()];
        const Quat turn = Math::Euler(0, heading, 0);
        Add(bevelled_, body, at + Vec3(0, 0.55f, 0), {1.9f, 0.7f, 4.2f}, heading, true);
        Add(bevelled_, glass_, at + Vec3(0, 1.15f, 0) + turn * Vec3(0, 0, -0.3f),
            {1.6f, 0.6f, 2.0f}, heading);
        for (float x : {-0.9f, 0.9f}) {
            for (float z : {-1.3f, 1.3f}) {
                Add(cylinder_, tyre_, at + Vec3(0, 0.35f, 0) + turn * Vec3(x, 0, z),
                    {0.7f, 0.12f, 0.7f}, heading);
            }
            Add(sphere_, headlight_, at + Vec3(0, 0.6f, 0) + turn * Vec3(x * 0.7f, 0, 2.1f),
                Vec3(0.25f), heading);
        }
    }

    void Building(Vec3 at, Vec3 size, const std::shared_ptr<Material>& walls) {
        Add(bevelled_, walls, at + Vec3(0, size.y * 0.5f, 0), size, 0, true);
        Add(box_, roof_, at + Vec3(0, size.y + 0.15f, 0), {size.x * 1.1f, 0.3f, size.z * 1.1f});
        Add(box_, awning_, at + Vec3(0, size.y * 0.7f, -size.z * 0.55f), {size.x, 0.1f, 1});
        Add(quad_, sign_, at + Vec3(0, size.y + 0.9f, -size.z * 0.3f), {size.x * 0.8f, 0.9f, 1});
    }

    void MoneyGrid(Vec3 at) {
        for (int i = 0; i < 30; ++i) {
            const Vec3 offset(static_cast<float>(i % 3) * 0.55f, 0.04f + (i / 6) * 0.09f,
                              static_cast<float>((i / 3) % 2) * 0.3f);
            Add(box_, money_, at + offset, {0.5f, 0.08f, 0.25f});
        }
    }

    void Tree(int i) {
        const float side = i % 4 < 2 ? -1.0f : 1.0f;
        const bool alongX = i % 2 == 0;
        const float t = -30.0f + static_cast<float>(i / 4) * 1.75f;
        const Vec3 at = alongX ? Vec3(t, 0, side * 34.0f) : Vec3(side * 32.0f, 0, t);
        Add(cylinder_, trunk_, at + Vec3(0, 0.8f, 0), {0.35f, 0.8f, 0.35f});
        Add(cone_, i % 3 == 0 ? leavesDark_ : leaves_, at + Vec3(0, 2.6f, 0), {2.2f, 2.8f, 2.2f},
            static_cast<float>(i * 37), true);
    }

    void Lamp(Vec3 at) {
        Add(cylinder_, metal_, at + Vec3(0, 2, 0), {0.15f, 2, 0.15f});
        Add(sphere_, lampGlow_, at + Vec3(0, 4.1f, 0), Vec3(0.5f));
    }

    void Supply(int i) {
        const Vec3 at(18.0f + (i % 6) * 1.3f, 0, -26.0f + (i / 6) * 1.3f);
        if (i % 2 == 0) {
            Add(bevelled_, crate_, at + Vec3(0, 0.5f, 0), Vec3(1), 0, true);
        } else {
            Add(cylinder_, barrel_, at + Vec3(0, 0.6f, 0), {0.8f, 0.6f, 0.8f}, 0, true);
        }
    }

    void Person(Vec3 at) {
        Add(capsule_, shirt_, at + Vec3(0, 0.8f, 0), {0.6f, 0.55f, 0.6f}, 0, true);
        Add(sphere_, skin_, at + Vec3(0, 1.6f, 0), Vec3(0.45f));
        Add(capsule_, jeans_, at + Vec3(0, 0.3f, 0), {0.45f, 0.15f, 0.45f});
    }

    void Fence(int i) {
        const float t = -30.0f + static_cast<float>(i % 60);
        const int side = (i / 60) % 4;
        const Vec3 at = side < 2 ? Vec3(t, 0, side == 0 ? -36.0f : 36.0f)
                                 : Vec3(side == 2 ? -36.0f : 36.0f, 0, t);
        Add(box_, i % 2 ? bush_ : fence_, at + Vec3(0, 0.4f, 0), {0.3f, 0.8f, 0.3f});
    }

    int count_ = 0;
    std::shared_ptr<const Mesh> box_ = Mesh::Box();
    std::shared_ptr<const Mesh> bevelled_ = Mesh::BevelledBox(Vec3(1), 0.12f);
    std::shared_ptr<const Mesh> cylinder_ = Mesh::Cylinder(0.5f, 2.0f, 10);
    std::shared_ptr<const Mesh> cone_ = Mesh::Cone(0.5f, 1.0f, 7);
    std::shared_ptr<const Mesh> sphere_ = Mesh::Sphere(0.5f, 10, 6);
    std::shared_ptr<const Mesh> capsule_ = Mesh::Capsule(0.5f, 2.0f, 10, 2);
    std::shared_ptr<const Mesh> plane_ = Mesh::Plane({60, 60});
    std::shared_ptr<const Mesh> quad_ = Mesh::Quad();

    std::shared_ptr<Material> grass_ = Paint("Grass", {0.42f, 0.72f, 0.32f, 1});
    std::shared_ptr<Material> asphalt_ = [] {
        auto m = Paint("Asphalt", {1, 1, 1, 1});
        m->SetMainTexture(ProceduralTexture::Noise(64, {0.24f, 0.24f, 0.29f, 1}, 0.12f));
        return m;
    }();
    std::shared_ptr<Material> road_ = Paint("Road", {0.3f, 0.3f, 0.34f, 1});
    std::shared_ptr<Material> line_ = Paint("Line", {1, 1, 1, 1}, 0.3f);
    std::vector<std::shared_ptr<Material>> carPaints_ = {
        Paint("Car Red", {0.95f, 0.3f, 0.3f, 1}), Paint("Car Yellow", {1.0f, 0.8f, 0.25f, 1}),
        Paint("Car Teal", {0.2f, 0.75f, 0.75f, 1}), Paint("Car White", {0.95f, 0.95f, 0.92f, 1}),
        Paint("Car Purple", {0.6f, 0.4f, 0.9f, 1})};
    std::shared_ptr<Material> glass_ = Paint("Glass", {0.3f, 0.4f, 0.55f, 1});
    std::shared_ptr<Material> tyre_ = Paint("Tyre", {0.12f, 0.12f, 0.14f, 1});
    std::shared_ptr<Material> headlight_ = Paint("Headlight", {1, 0.95f, 0.7f, 1}, 1.0f);
    std::shared_ptr<Material> screen_ = [] {
        auto m = Paint("Screen", {1, 1, 1, 1}, 1.0f);
        m->SetMainTexture(ProceduralTexture::VerticalGradient(64, {0.35f, 0.55f, 1.0f, 1},
                                                              {1.0f, 0.75f, 0.9f, 1}));
        return m;
    }();
    std::shared_ptr<Material> frame_ = Paint("Frame", {0.25f, 0.22f, 0.3f, 1});
    std::shared_ptr<Material> walls_ = Paint("Walls", {0.98f, 0.9f, 0.75f, 1});
    std::shared_ptr<Material> wallsWarm_ = Paint("Walls Warm", {1.0f, 0.62f, 0.5f, 1});
    std::shared_ptr<Material> roof_ = Paint("Roof", {0.85f, 0.25f, 0.3f, 1});
    std::shared_ptr<Material> awning_ = Paint("Awning", {1, 1, 1, 1});
    std::shared_ptr<Material> sign_ = Paint("Sign", {1.0f, 0.85f, 0.3f, 1}, 0.9f);
    std::shared_ptr<Material> money_ = Paint("Money", {0.45f, 0.85f, 0.45f, 1});
    std::shared_ptr<Material> trunk_ = Paint("Trunk", {0.55f, 0.38f, 0.25f, 1});
    std::shared_ptr<Material> leaves_ = Paint("Leaves", {0.3f, 0.68f, 0.35f, 1});
    std::shared_ptr<Material> leavesDark_ = Paint("Leaves Dark", {0.2f, 0.52f, 0.3f, 1});
    std::shared_ptr<Material> metal_ = Paint("Metal", {0.5f, 0.5f, 0.56f, 1});
    std::shared_ptr<Material> lampGlow_ = Paint("Lamp", {1, 0.9f, 0.6f, 1}, 1.2f);
    std::shared_ptr<Material> crate_ = Paint("Crate", {0.85f, 0.6f, 0.35f, 1});
    std::shared_ptr<Material> barrel_ = Paint("Barrel", {0.3f, 0.5f, 0.9f, 1});
    std::shared_ptr<Material> shirt_ = Paint("Shirt", {0.95f, 0.45f, 0.2f, 1});
    std::shared_ptr<Material> skin_ = Paint("Skin", {1.0f, 0.8f, 0.65f, 1});
    std::shared_ptr<Material> jeans_ = Paint("Jeans", {0.25f, 0.35f, 0.6f, 1});
    std::shared_ptr<Material> fence_ = Paint("Fence", {0.9f, 0.85f, 0.8f, 1});
    std::shared_ptr<Material> bush_ = Paint("Bush", {0.28f, 0.6f, 0.3f, 1});
};

// The game's camera 24 units from the avatar; from 110 units it sees the whole site, every
// renderer in view (the worst case for batching).
constexpr float kGameDistance = 24.0f;
constexpr float kWholeSiteDistance = 110.0f;

void AddCamera(float distance = kGameDistance) {
    SceneObject& object = SceneObject::Create("Main Camera");
    object.SetTag(Camera::kMainCameraTag);
    const Quat rotation = Math::Euler(45.0f, 45.0f, 0.0f);
    const Vec3 target = distance > kGameDistance ? Vec3(0, 0, 0) : Vec3(-4, 0, -6);
    object.GetNode().SetPositionAndRotation(target - rotation * Vec3(0, 0, distance), rotation);
    object.AddComponent<Camera>().SetFieldOfView(55.0f);
}

void AddHud() {
    SceneObject& root = SceneObject::Create("HUD");
    root.AddComponent<Canvas>();
    auto panel = [&](Vec2 min, Vec2 max, Vec4 color) -> SceneObject& {
        SceneObject& object = SceneObject::Create("Panel", &root.GetNode());
        RectNode& rect = object.AddComponent<RectNode>();
        rect.SetAnchors(min, max);
        rect.SetSizeDelta(Vec2(0));
        rect.SetAnchoredPosition(Vec2(0));
        object.AddComponent<Image>().SetColor(color);
        return object;
    };
    panel({0.05f, 0.93f}, {0.45f, 0.98f}, {0.1f, 0.1f, 0.2f, 0.6f});
    Image& bar =
        *panel({0.06f, 0.935f}, {0.44f, 0.975f}, {1.0f, 0.8f, 0.2f, 1}).GetComponent<Image>();
    bar.SetFill(FillMethod::Horizontal);
    bar.SetFillAmount(0.6f);
    SceneObject& money = panel({0.6f, 0.93f}, {0.95f, 0.98f}, {0.1f, 0.1f, 0.2f, 0.6f});
    SceneObject& label = SceneObject::Create("Money", &money.GetNode());
    RectNode& rect = label.AddComponent<RectNode>();
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetSizeDelta(Vec2(0));
    rect.SetAnchoredPosition(Vec2(0));
    label.AddComponent<Text>("$ <color=#ffd24a>1,250</color>").SetFontSize(64);
    SceneObject& level = SceneObject::Create("Level", &root.GetNode());
    RectNode& levelRect = level.AddComponent<RectNode>();
    levelRect.SetAnchors({0.05f, 0.88f}, {0.45f, 0.93f});
    levelRect.SetSizeDelta(Vec2(0));
    levelRect.SetAnchoredPosition(Vec2(0));
    level.AddComponent<Text>("Level 3  ★ 12/25").SetFontSize(48);
}

void AddPuff() {
    SceneObject& object = SceneObject::Create("Puff");
    object.GetNode().SetPosition({-4, 0.3f, -6});
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.SetBurst(40);
    effect.SetLifetime(3.0f);
    effect.SetSpeed(1.5f);
    effect.SetGravity(-0.5f);
    effect.SetSpread(60.0f);
    effect.SetColor({1, 1, 1, 0.8f});
    effect.SetSize(0.5f);
    effect.Play();
}

// The world, the context and the renderer of one benchmark run.
struct Fixture {
    testing::TestWorld world;
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(kScreen);
    Renderer renderer;
    std::unique_ptr<Site> site;

    bool Ready(benchmark::State& state) {
        if (!context || !renderer.Initialize()) {
            state.SkipWithError("no surfaceless EGL with GLES 3 on this machine");
            return false;
        }
        Screen::SetSize(kScreen.width, kScreen.height);
        site = std::make_unique<Site>();
        AddCamera(static_cast<float>(state.range(0)));
        AddHud();
        world.Step();
        return true;
    }
    // Meshes and textures reach the GPU on first use, and the driver builds its shader
    // variants over the first frames.
    void WarmUp(PixelSize size) {
        for (int i = 0; i < 30; ++i) renderer.Render(size);
        glFinish();
    }
    ~Fixture() { Screen::Reset(); }
};

constexpr int kAllocationFrames = 100;

// Heap allocations per call of `frame`, counted over frames run outside the timed loop (so the
// benchmark library's own allocations stay out of the count); `between` runs before each frame,
// uncounted.
template <typename Frame, typename Between>
double AllocationsPerFrame(Frame&& frame, Between&& between) {
    long allocations = 0;
    for (int i = 0; i < kAllocationFrames; ++i) {
        between();
        engine::testing::AllocationCounter::Start();
        frame();
        allocations += engine::testing::AllocationCounter::Stop();
    }
    return static_cast<double>(allocations) / kAllocationFrames;
}

template <typename Frame>
double AllocationsPerFrame(Frame&& frame) {
    return AllocationsPerFrame(frame, [] {});
}

void ReportFrame(benchmark::State& state, const Renderer& renderer, double allocationsPerFrame,
                 int renderers) {
    const RenderStats& stats = renderer.Stats();
    state.counters["renderers"] = renderers;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = stats.meshBatches;
    state.counters["instances"] = stats.meshInstances;
    state.counters["triangles"] = stats.triangles;
    state.counters["sprites"] = stats.sprites;
    state.counters["allocs/frame"] = allocationsPerFrame;
}

void BM_PrepareQueue(benchmark::State& state) {
    testing::TestWorld world;
    Site site;
    RenderQueue queue;
    const Mat4 viewProjection = [&] {
        Screen::SetSize(kScreen.width, kScreen.height);
        AddCamera(static_cast<float>(state.range(0)));
        return Camera::Main()->ViewProjection();
    }();
    const Frustum frustum(viewProjection);
    auto prepare = [&] {
        queue.Build(RenderRegistry::Instance().MeshRenderers(), frustum, RenderSettings::Active());
        benchmark::DoNotOptimize(queue.Batches().data());
    };
    prepare();
    const double allocated = AllocationsPerFrame(prepare);
    for (auto _ : state) prepare();
    state.counters["renderers"] = site.RendererCount();
    state.counters["batches"] = static_cast<double>(queue.Batches().size());
    state.counters["culled"] = static_cast<double>(queue.CulledCount());
    state.counters["allocs/frame"] = allocated;
    Screen::Reset();
}
BENCHMARK(BM_PrepareQueue)
    ->Arg(kGameDistance)
    ->Arg(kWholeSiteDistance)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameTiny(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.Ready(state))
        return;
    fixture.WarmUp({1, 1});
    const double allocated = AllocationsPerFrame([&] { fixture.renderer.Render({1, 1}); });
    for (auto _ : state) {
        fixture.renderer.Render({1, 1});
        state.PauseTiming();
        glFinish();  // the driver's rasterizer work stays out of the measured time
        state.ResumeTiming();
    }
    ReportFrame(state, fixture.renderer, allocated, fixture.site->RendererCount());
}
BENCHMARK(BM_FrameTiny)->Arg(kGameDistance)->Arg(kWholeSiteDistance)->Unit(benchmark::kMicrosecond);

void BM_FrameFull(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.Ready(state))
        return;
    fixture.WarmUp(kScreen);
    const double allocated = AllocationsPerFrame([&] { fixture.renderer.Render(kScreen); });
    for (auto _ : state) {
        fixture.renderer.Render(kScreen);
        glFinish();
    }
    ReportFrame(state, fixture.renderer, allocated, fixture.site->RendererCount());
}
BENCHMARK(BM_FrameFull)->Arg(kGameDistance)->Arg(kWholeSiteDistance)->Unit(benchmark::kMillisecond);

// The sites of the real scene "Game" the game benchmarks draw.
enum GameSite : int { kNewGame = 0, kFullSite = 1 };

// Game time a new game runs before it is measured: the start-up scene's wait and the load of
// "Game", then the opening settled.
constexpr double kNewGameSettle = 5.0;
// Frames a full site runs before it is measured, so cars fill the lines and the spaces.
constexpr int kFullSiteSettleFrames = 60 * 90;

// The services, the world, the context and the renderer of one game benchmark run, the context
// before the renderer so that the renderer goes first.
struct GameFixture {
    game::testing::ScopedServices services;
    testing::TestWorld world{false};
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(kScreen);
    Renderer renderer;
    std::unique_ptr<game::testing::WorkedSite> worked;

    bool Ready(benchmark::State& state) {
        if (!context || !renderer.Initialize()) {
            state.SkipWithError("no surfaceless EGL with GLES 3 on this machine");
            return false;
        }
        Screen::SetSize(kScreen.width, kScreen.height);
        if (state.range(0) == kFullSite) {
            worked = std::make_unique<game::testing::WorkedSite>(world);
            for (int i = 0; i < kFullSiteSettleFrames; ++i) worked->Frame();
        } else {
            content::SceneCatalog::RegisterAll();
            SceneManager::LoadScene(0);
            world.Run(kNewGameSettle);
        }
        return true;
    }
    // One frame of the game.
    void Step() {
        if (worked)
            worked->Frame();
        else
            world.Step();
    }
    // The frames rendered while the game runs, so meshes, textures and shader variants are
    // settled as in the synthetic fixture.
    void WarmUp(PixelSize size) {
        for (int i = 0; i < 30; ++i) {
            Step();
            renderer.Render(size);
        }
        glFinish();
    }
    int RendererCount() const {
        return static_cast<int>(RenderRegistry::Instance().MeshRendererCount());
    }
    ~GameFixture() { Screen::Reset(); }
};

void BM_GameFrameTiny(benchmark::State& state) {
    GameFixture fixture;
    if (!fixture.Ready(state))
        return;
    fixture.WarmUp({1, 1});
    const double allocated = AllocationsPerFrame([&] { fixture.renderer.Render({1, 1}); },
                                                 [&] { fixture.Step(); });
    for (auto _ : state) {
        fixture.renderer.Render({1, 1});
        state.PauseTiming();
        glFinish();  // the driver's rasterizer work stays out of the measured time
        fixture.Step();
        state.ResumeTiming();
    }
    ReportFrame(state, fixture.renderer, allocated, fixture.RendererCount());
}
BENCHMARK(BM_GameFrameTiny)->Arg(kNewGame)->Arg(kFullSite)->Unit(benchmark::kMicrosecond);

void BM_GameFrameFull(benchmark::State& state) {
    GameFixture fixture;
    if (!fixture.Ready(state))
        return;
    fixture.WarmUp(kScreen);
    const double allocated = AllocationsPerFrame([&] { fixture.renderer.Render(kScreen); },
                                                 [&] { fixture.Step(); });
    for (auto _ : state) {
        fixture.renderer.Render(kScreen);
        glFinish();
        state.PauseTiming();
        fixture.Step();
        state.ResumeTiming();
    }
    ReportFrame(state, fixture.renderer, allocated, fixture.RendererCount());
}
BENCHMARK(BM_GameFrameFull)->Arg(kNewGame)->Arg(kFullSite)->Unit(benchmark::kMillisecond);

// Writes a picture of the site with a HUD and a puff of particles; 0 on success.
int WritePicture(const std::string& path, float distance) {
    testing::TestWorld world;
    auto context = OffscreenContext::Create(kScreen);
    Renderer renderer;
    if (!context || !renderer.Initialize())
        return 1;
    Screen::SetSize(kScreen.width, kScreen.height);
    Site site;
    AddCamera(distance);
    AddHud();
    AddPuff();
    world.Step(20);
    renderer.Render(kScreen);
    const bool written = Screenshot::WritePng(renderer, path);
    std::printf("bench_render: %d renderers, %d draw calls, %d batches -> %s\n",
                site.RendererCount(), renderer.Stats().drawCalls, renderer.Stats().meshBatches,
                written ? path.c_str() : "not written");
    Screen::Reset();
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string picture;
    bool wholeSite = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0) {
            picture = argv[i] + 6;
        } else if (std::strcmp(argv[i], "--whole-site") == 0) {
            wholeSite = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!picture.empty())
        return WritePicture(picture, wholeSite ? kWholeSiteDistance : kGameDistance);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
