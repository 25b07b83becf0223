#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/FontAtlas.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine {
namespace {

constexpr Vec4 kRed{1, 0, 0, 1};

// The screen-space canvas, and a child filling the part between anchorMin and anchorMax.
class CanvasRendererTest : public testing::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped())
            return;
        canvas_ = &SceneObject::Create("Canvas").AddComponent<Canvas>();
    }

    SceneObject& AddChild(Node& parent, Vec2 anchorMin, Vec2 anchorMax) {
        SceneObject& object = SceneObject::Create("Child", &parent);
        RectNode& rect = object.AddComponent<RectNode>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(Vec2(0.0f));
        rect.SetAnchoredPosition(Vec2(0.0f));
        return object;
    }
    Image& AddImage(Node& parent, Vec2 anchorMin = Vec2(0), Vec2 anchorMax = Vec2(1)) {
        Image& image = AddChild(parent, anchorMin, anchorMax).AddComponent<Image>();
        image.SetColor(kRed);
        return image;
    }
    bool IsRed(const Screenshot& shot, Vec2 atFraction) const {
        const Vec4 c = PixelUnder(shot, atFraction * Vec2(kSize.width, kSize.height));
        return c.x > 0.95f && c.y < 0.05f && c.z < 0.05f;
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(CanvasRendererTest, ImagesFillTheirRectangles) {
    AddImage(canvas_->GetNode(), {0.5f, 0.5f}, {1, 1});  // the upper right quarter
    const Screenshot shot = RenderFrame();
    EXPECT_TRUE(IsRed(shot, {0.75f, 0.75f}));
    EXPECT_FALSE(IsRed(shot, {0.25f, 0.75f}));
    EXPECT_FALSE(IsRed(shot, {0.75f, 0.25f}));
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    Vec2 inside;
    Vec2 outside;
};

TEST_F(CanvasRendererTest, FillsCoverTheirShare) {
    Image& image = AddImage(canvas_->GetNode());
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0.5f, {0.5f, 0.3f}, {0.5f, 0.7f}},
        {"radial clockwise from the top", FillMethod::Radial, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
        {"radial three quarters", FillMethod::Radial, 0.75f, {0.2f, 0.2f}, {0.2f, 0.8f}},
        {"radial empty", FillMethod::Radial, 0.0f, {-1, -1}, {0.6f, 0.8f}},
    };
    for (const FillCase& c : cases) {
        image.SetFill(c.method);
        image.SetFillAmount(c.amount);
        const Screenshot shot = RenderFrame();
        if (c.inside.x >= 0.0f) {
            EXPECT_TRUE(IsRed(shot, c.inside)) << c.name;
        }
        EXPECT_FALSE(IsRed(shot, c.outside)) << c.name;
    }
}

TEST_F(CanvasRendererTest, CanvasGroupsFadeAndMasksClip) {
    SceneObject& panel = AddChild(canvas_->GetNode(), {0, 0}, {0.5f, 1});
    panel.AddComponent<RectMask>();
    AddImage(panel.GetNode());                                    // fills the panel
    Image& overflow = AddImage(panel.GetNode(), {0, 0}, {2, 1});  // twice the panel's width
    (void)overflow;
    Screenshot shot = RenderFrame();
    EXPECT_TRUE(IsRed(shot, {0.25f, 0.5f}));
    EXPECT_FALSE(IsRed(shot, {0.75f, 0.5f})) << "the mask lets its subtree out";

    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetAlpha(0.0f);
    shot = RenderFrame();
    EXPECT_FALSE(IsRed(shot, {0.25f, 0.5f}));
    group.SetAlpha(0.5f);
    shot = RenderFrame();
    const Vec4 half = PixelUnder(shot, {0.25f * kSize.width, 0.5f * kSize.height});
    const Vec4 background = PixelUnder(shot, {0.75f * kSize.width, 0.5f * kSize.height});
    EXPECT_NEAR(half.x, (1.0f + background.x) * 0.5f, 0.08f);
}

TEST_F(CanvasRendererTest, TextDrawsInkInsideItsRectangleOnly) {
    SceneObject& label = AddChild(canvas_->GetNode(), {0, 0.4f}, {1, 0.6f});
    Text& text = label.AddComponent<Text>("<color=red>8888</color>");
    text.SetFontSize(200);
    Screenshot shot = RenderFrame();
    int red = 0;
    int redOutside = 0;
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            const Vec4 c = shot.PixelAt(x, y);
            if (c.x < 0.8f || c.y > 0.3f)
                continue;
            const float up = 1.0f - static_cast<float>(y) / kSize.height;
            (up > 0.38f && up < 0.62f ? red : redOutside)++;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(redOutside, 0);
    EXPECT_GT(renderer_.Stats().sprites, 3);
    text.SetText("");
    shot = RenderFrame();
    EXPECT_EQ(renderer_.Stats().sprites, 0);
}

TEST_F(CanvasRendererTest, SpritesResolveByName) {
    SpriteLibrary::Register("Hole", ProceduralTexture::Checker(2, 2, Vec4(1), Vec4(0)));
    Image& image = AddImage(canvas_->GetNode());
    image.SetSprite("Hole");
    Screenshot shot = RenderFrame();
    EXPECT_NE(IsRed(shot, {0.25f, 0.25f}), IsRed(shot, {0.75f, 0.25f}));
    image.SetSprite("No Such Sprite");  // a plain rectangle, after a warning
    shot = RenderFrame();
    EXPECT_TRUE(IsRed(shot, {0.25f, 0.25f}));
    EXPECT_TRUE(IsRed(shot, {0.75f, 0.25f}));
    SpriteLibrary::Clear();
}

// The built-in shapes and plain rectangles share one texture, so a HUD of them is one draw.
TEST_F(CanvasRendererTest, BuiltInShapesAndPlainRectanglesDrawInOneBatch) {
    for (const char* sprite : {SpriteLibrary::kCircle, "", SpriteLibrary::kRing,
                               SpriteLibrary::kRoundedBox, SpriteLibrary::kSoftCircle, ""}) {
        AddImage(canvas_->GetNode(), Vec2(0.1f), Vec2(0.9f)).SetSprite(sprite);
    }
    RenderFrame();
    EXPECT_EQ(renderer_.Stats().drawCalls, 1);
}

struct SliceCase {
    const char* name;
    Vec2 anchorMax;  // the image spans from the bottom left corner of the screen to here
    float radius;    // in screen pixels
    float fill;      // the share of a horizontal fill; 1 for none
};

// A sliced rounded box keeps its corners' radius whatever its size, and a filled one is round
// at the end of its filled part: the corner points are clear, points on the edges a radius from
// the corners are covered, and so is the middle.
TEST_F(CanvasRendererTest, SlicedImagesKeepTheirCornersAtAnySize) {
    const SliceCase cases[] = {
        {"wide and low", {1.0f, 0.25f}, 20.0f, 1.0f},
        {"tall and narrow", {0.4f, 1.0f}, 20.0f, 1.0f},
        {"large corners", {1.0f, 1.0f}, 60.0f, 1.0f},
        {"half filled from the left", {1.0f, 0.25f}, 20.0f, 0.5f},
    };
    const Vec2 screen(kSize.width, kSize.height);
    for (const SliceCase& c : cases) {
        Image& image = AddImage(canvas_->GetNode(), Vec2(0.0f), c.anchorMax);
        image.SetSprite(SpriteLibrary::kRoundedBox);
        image.SetType(ImageType::Sliced);
        image.SetBorderScale(c.radius / canvas_->ScaleFactor() / SpriteLibrary::kRoundedBoxRadius);
        if (c.fill < 1.0f) {
            image.SetFill(FillMethod::Horizontal);
            image.SetFillAmount(c.fill);
        }
        const Screenshot shot = RenderFrame();
        const Vec2 size = c.anchorMax * screen * Vec2(c.fill, 1.0f);
        // A fifth of a radius in from the corner lies outside the quarter circle of the corner.
        const Vec2 inCorner(0.2f * c.radius);
        const auto covered = [&](Vec2 at) { return IsRed(shot, at / screen); };
        EXPECT_FALSE(covered(inCorner)) << c.name;
        EXPECT_FALSE(covered(size - inCorner)) << c.name;
        EXPECT_TRUE(covered({c.radius, 3.0f})) << c.name;
        EXPECT_TRUE(covered({3.0f, size.y - c.radius - 1.0f})) << c.name;
        EXPECT_TRUE(covered(size * 0.5f)) << c.name;
        EXPECT_FALSE(covered({size.x + 3.0f, size.y * 0.5f})) << c.name;
        image.Object().SetActive(false);
    }
}

// Pixels partly covered by red text over black per fully covered one: low for text drawn from
// an atlas of its size, high for text stretched from a smaller one.
float EdgeShare(const Screenshot& shot) {
    int edge = 0;
    int ink = 0;
    for (int y = 0; y < shot.Size().height; ++y) {
        for (int x = 0; x < shot.Size().width; ++x) {
            const float red = shot.PixelAt(x, y).x;
            edge += red > 0.15f && red < 0.85f;
            ink += red >= 0.85f;
        }
    }
    return static_cast<float>(edge) / static_cast<float>(std::max(ink, 1));
}

// A red "8" about 130 pixels high on black, on the canvas `parent`, `unitsPerPixel` canvas units
// to a framebuffer pixel.
void AddBigEight(Node& parent, float unitsPerPixel) {
    SceneObject& back = SceneObject::Create("Back", &parent);
    back.AddComponent<RectNode>().SetSizeDelta(Vec2(4000.0f));
    back.AddComponent<Image>().SetColor(Vec4(0, 0, 0, 1));
    SceneObject& label = SceneObject::Create("Label", &parent);
    label.AddComponent<RectNode>().SetSizeDelta(Vec2(4000.0f));
    label.AddComponent<Text>("<color=red>8</color>")
        .SetFontSize(static_cast<int>(130.0f * unitsPerPixel));
}

// Text comes from the atlas baked for its size on screen, on a screen canvas and on a canvas in
// the world alike: a large label has thin anti-aliased edges, where the default atlas stretched
// to that size smears them.
TEST_F(CanvasRendererTest, LargeTextIsDrawnFromAnAtlasOfItsSize) {
    canvas_->Object().SetActive(false);
    SceneObject& screen = SceneObject::Create("Screen Canvas");
    const Canvas& onScreen = screen.AddComponent<Canvas>();
    AddBigEight(screen.GetNode(), 1.0f / onScreen.ScaleFactor());

    // Five metres in front of the camera, facing it, 100 units to the metre.
    Camera& camera = AddCamera(Vec3(0.0f), 5.0f, 0.0f);
    SceneObject& world = SceneObject::Create("World Canvas");
    world.GetNode().SetLocalScale(Vec3(0.01f));
    world.AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
    const float halfView = camera.FieldOfView() * std::numbers::pi_v<float> / 360.0f;
    const float pixelsPerMetre = kSize.height / (2.0f * 5.0f * std::tan(halfView));
    AddBigEight(world.GetNode(), 100.0f / pixelsPerMetre);

    for (SceneObject* shown : {&screen, &world}) {
        screen.SetActive(shown == &screen);
        world.SetActive(shown == &world);
        const float sized = EdgeShare(RenderFrame());
        renderer_.SetFont(&FontAtlas::Default());
        const float stretched = EdgeShare(RenderFrame());
        renderer_.SetFont(nullptr);
        EXPECT_LT(sized, 0.7f * stretched) << shown->Name() << ": edge pixels per ink pixel";
    }
}

}  // namespace
}  // namespace engine
