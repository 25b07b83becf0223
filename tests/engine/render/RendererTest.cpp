/*
 * Draws small scenes into an off-screen framebuffer and judges the pixels read back. A test adds
 * its objects and a camera, then calls RenderFrame(), which steps the world, renders and captures
 * a Screenshot. World positions are projected through the camera to find the pixel to look at.
 * Lighting alters exact values, so box colours are mostly compared by their strongest channel. The
 * fixture skips these tests where no off-screen context can be created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "testkit/TempDir.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine {
namespace {

using testing::OffscreenTest;
using testing::TempDir;

// The box casts a shadow. At the default size of 2, a centre at y = 1 puts its bottom on the
// ground.
MeshRenderer& AddBox(const char* name, Vec3 position, std::shared_ptr<Material> material,
                     Vec3 size = Vec3(2.0f)) {
    SceneObject& object = SceneObject::Create(name);
    object.GetNode().SetPosition(position);
    return object.AddComponent<MeshRenderer>(Mesh::Box(size), std::move(material), true);
}

void AddGround() {
    // Static, so the material is made once and shared by all tests that add a ground.
    static const auto asphalt = std::make_shared<Material>("Asphalt", Vec4(0.2f, 0.2f, 0.24f, 1));
    SceneObject& ground = SceneObject::Create("Ground");
    ground.AddComponent<MeshRenderer>(Mesh::Plane({60, 60}), asphalt);
}

// The dominant channel of a lit colour: 0 red, 1 green, 2 blue.
int Dominant(const Vec4& c) {
    // The comparisons are strict, so a tie never counts as red: a pure grey falls through to 2.
    // Tests that look for red can therefore tell it from grey surroundings.
    return c.x > c.y && c.x > c.z ? 0 : (c.y > c.z ? 1 : 2);
}

using RendererTest = OffscreenTest;

TEST_F(RendererTest, ColouredBoxesRenderIntoAPng) {
    AddGround();
    const auto red = std::make_shared<Material>("Red", Vec4(0.9f, 0.15f, 0.1f, 1));
    const auto green = std::make_shared<Material>("Green", Vec4(0.2f, 0.85f, 0.2f, 1));
    const auto blue = std::make_shared<Material>("Blue", Vec4(0.15f, 0.3f, 0.95f, 1));
    AddBox("Red", {-3, 1, 0}, red);
    AddBox("Green", {0, 1, 0}, green);
    AddBox("Blue", {3, 1, 0}, blue);
    const Camera& camera = AddCamera({0, 0, 0});

    const Screenshot shot = RenderFrame();
    // Fatal, because the pixel lookups below rely on the frame having this size.
    ASSERT_EQ(shot.Size(), kSize);
    EXPECT_GT(shot.DistinctColors(64), 8) << "the frame is (nearly) a single colour";
    // Each box shows its own colour where its centre lands on the screen.
    const Vec3 centres[] = {{-3, 1, 0}, {0, 1, 0}, {3, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        // The projected point has its origin at the bottom left, while image rows count from the
        // top. PixelUnder turns it over: in a frame 240 high, y = 0 reads row 239.
        const Vec4 pixel = PixelUnder(shot, Vec2(camera.WorldToScreenPoint(centres[i])));
        EXPECT_EQ(Dominant(pixel), i)
            << "box " << i << " shows " << pixel.x << ", " << pixel.y << ", " << pixel.z;
    }
    // One batch for each of the three box materials and one for the ground. The ground casts no
    // shadow, which leaves the three boxes.
    EXPECT_EQ(renderer_.Stats().meshBatches, 4);
    EXPECT_EQ(renderer_.Stats().shadows, 3);

    TempDir dir;
    const std::string path = dir.Sub("boxes.png");
    ASSERT_TRUE(shot.WritePng(path));
    // The signature, header and end chunk of a PNG take 45 bytes together, so more than 100 means
    // that image data was written as well.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(RendererTest, OnlyLiveRenderersAreDrawn) {
    AddGround();
    const auto red = std::make_shared<Material>("Red", Vec4(0.9f, 0.1f, 0.1f, 1));
    MeshRenderer& disabled = AddBox("Disabled", {-2, 1, 0}, red);
    MeshRenderer& inactive = AddBox("Inactive", {2, 1, 0}, red);
    disabled.SetEnabled(false);
    inactive.Object().SetActive(false);
    const Camera& camera = AddCamera({0, 0, 0});

    Screenshot shot = RenderFrame();
    for (const Vec3 centre : {Vec3(-2, 1, 0), Vec3(2, 1, 0)}) {
        EXPECT_NE(Dominant(PixelUnder(shot, Vec2(camera.WorldToScreenPoint(centre)))), 0);
    }
    // The same boxes at the same places must now show. This proves that the first frame lacked
    // them because of their state and not because the camera missed them.
    disabled.SetEnabled(true);
    inactive.Object().SetActive(true);
    shot = RenderFrame();
    for (const Vec3 centre : {Vec3(-2, 1, 0), Vec3(2, 1, 0)}) {
        EXPECT_EQ(Dominant(PixelUnder(shot, Vec2(camera.WorldToScreenPoint(centre)))), 0);
    }
}

TEST_F(RendererTest, EmissionGlowsThroughTheDusk) {
    RenderSettings& settings = RenderSettings::Active();
    // Active() returns settings shared by the whole program, so a copy is kept and put back once
    // the frame is captured. Without that, later tests would render in the dark.
    const RenderSettings saved = settings;
    settings.sunColor = Vec3(0.0f);
    // With the sun at zero only this ambient light is left. It scales the dull box's blue of 1.0
    // down to far below the limit of 0.2, while the emission of the other box does not depend on
    // light.
    settings.ambientSky = settings.ambientGround = Vec3(0.05f);
    const auto dull = std::make_shared<Material>("Dull", Vec4(0.2f, 0.8f, 1.0f, 1));
    const auto glowing = std::make_shared<Material>("Glowing", Vec4(0.2f, 0.8f, 1.0f, 1), 1.0f);
    AddBox("Dull", {-2, 1, 0}, dull);
    AddBox("Glowing", {2, 1, 0}, glowing);
    const Camera& camera = AddCamera({0, 0, 0});

    const Screenshot shot = RenderFrame();
    settings = saved;
    const Vec4 lit = PixelUnder(shot, Vec2(camera.WorldToScreenPoint({-2, 1, 0})));
    const Vec4 glow = PixelUnder(shot, Vec2(camera.WorldToScreenPoint({2, 1, 0})));
    EXPECT_LT(lit.z, 0.2f);
    EXPECT_GT(glow.z, 0.9f);
}

TEST_F(RendererTest, ParticlesShowWhilePlaying) {
    SceneObject& object = SceneObject::Create("Puff");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.SetBurst(40);
    effect.SetSpeed(0.5f);
    // No gravity and a low speed keep the particles near the origin, where the camera looks, and
    // their lifetime outlasts the next frame.
    effect.SetGravity(0.0f);
    effect.SetLifetime(5.0f);
    effect.SetSize(1.5f);
    effect.SetColor({1, 1, 1, 1});
    AddCamera({0, 0, 0});

    const Screenshot before = RenderFrame();
    effect.Play();
    const Screenshot during = RenderFrame();
    EXPECT_GT(renderer_.Stats().particles, 0);
    // Nothing else in the scene changes between the two frames, so any difference comes from the
    // particles.
    EXPECT_NE(before.Pixels(), during.Pixels());
}

TEST_F(RendererTest, NoCameraDrawsTheHorizonColourAndNoMeshes) {
    AddBox("Box", {0, 0, 0}, std::make_shared<Material>());
    const Screenshot shot = RenderFrame();
    // The box sits at the origin, yet a frame of one single colour shows that it was not drawn.
    EXPECT_EQ(shot.DistinctColors(), 1);
    EXPECT_EQ(renderer_.Stats().meshBatches, 0);
}

// A plain TEST without the fixture: it needs no graphics context and so also runs where the
// rendering tests are skipped.
TEST(ScreenshotTest, EmptyOrUnwritableShotsReportFailure) {
    Renderer renderer;  // never initialised: there is no frame to read
    PixelSize size;
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(renderer.ReadPixels(size, pixels));
    EXPECT_TRUE(Screenshot::Capture(renderer).IsEmpty());
    EXPECT_FALSE(Screenshot::WritePng(renderer, "/tmp/never-written.png"));
    // Size and data agree here, four bytes for one pixel, so the failure comes from the folder
    // that does not exist.
    const Screenshot tiny({1, 1}, {255, 0, 0, 255});
    EXPECT_FALSE(tiny.WritePng("/nonexistent-folder/shot.png"));
    // A pixel buffer that does not match its size is refused rather than read past its end.
    EXPECT_TRUE(Screenshot({4, 4}, {1, 2, 3}).IsEmpty());
}

}  // namespace
}  // namespace engine
