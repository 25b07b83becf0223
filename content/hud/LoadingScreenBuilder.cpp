/*
 * Builds a full-screen loading view of a starry sky, a title on a cinema screen and a progress
 * bar, on a canvas that outlives scene changes. The visible parts are made first; the scene loader
 * then joins the panel they hang from, and a listener passes its progress on to the bar's fill.
 * Small local helpers create a rectangle and put an image or a text on it, while the rounding and
 * the panel's fade come from HudKit and HudClips. Unlike HudKit's pictures and labels, the pieces
 * made here keep the pointer setting they are created with.
 */
#include "content/hud/LoadingScreenBuilder.h"

#include <array>
#include <string>

#include "content/hud/HudClips.h"
#include "content/hud/HudKit.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "uikit/loading/SceneLoader.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec4;

constexpr const char* kSkySprite = "Loading Sky";
// Height of the gradient texture, which is then stretched over the whole panel.
constexpr int kSkyHeight = 256;
constexpr Vec4 kSkyTop{0.03f, 0.03f, 0.12f, 1.0f};
constexpr Vec4 kSkyBottom{0.36f, 0.14f, 0.34f, 1.0f};

// Sizes in reference units of the 1080 x 1920 portrait layout.
constexpr Vec2 kScreenSize{860.0f, 480.0f};
constexpr float kScreenY = 220.0f;
// The frame's border on each side of the picture, so it counts twice in the frame's size.
constexpr Vec2 kScreenFrame{24.0f, 24.0f};
constexpr float kScreenRadius = 24.0f;
constexpr int kTitleFontSize = 128;
constexpr int kTaglineFontSize = 48;
// Negative because the tagline hangs from the frame's bottom edge and belongs below it.
constexpr float kTaglineY = -130.0f;
constexpr Vec2 kBarSize{720.0f, 36.0f};
constexpr float kBarY = 260.0f;
constexpr float kBarBorder = 6.0f;
constexpr int kLoadingFontSize = 44;
constexpr float kLoadingY = 70.0f;

constexpr Vec4 kScreenFrameColor{0.12f, 0.10f, 0.22f, 1.0f};
constexpr Vec4 kScreenColor{0.95f, 0.93f, 0.86f, 1.0f};
constexpr Vec4 kTitleColor{0.86f, 0.28f, 0.34f, 1.0f};
constexpr Vec4 kTaglineColor{1.0f, 0.86f, 0.45f, 1.0f};
constexpr Vec4 kStarColor{1.0f, 0.97f, 0.85f, 0.9f};
constexpr Vec4 kBarTrackColor{0.10f, 0.07f, 0.20f, 0.9f};
constexpr Vec4 kBarFillColor{1.0f, 0.80f, 0.32f, 1.0f};
constexpr Vec4 kLoadingColor{1.0f, 1.0f, 1.0f, 0.85f};

// Stars of the sky: where they sit (fractions of the screen) and their size.
struct Star {
    Vec2 at;
    float size;
};
// The fractions are used as anchors, with {0, 0} at the bottom left: {0.10, 0.92} is 108 units
// from the left and about 1766 up on a 1080 x 1920 screen. On another screen shape the stars move
// with the edges but keep their size. All of them lie in the upper part, from 0.62 upwards.
constexpr std::array<Star, 12> kStars{{{{0.10f, 0.92f}, 18.0f},
                                       {{0.27f, 0.85f}, 10.0f},
                                       {{0.45f, 0.95f}, 14.0f},
                                       {{0.63f, 0.88f}, 22.0f},
                                       {{0.82f, 0.93f}, 12.0f},
                                       {{0.92f, 0.80f}, 16.0f},
                                       {{0.16f, 0.74f}, 12.0f},
                                       {{0.74f, 0.72f}, 10.0f},
                                       {{0.36f, 0.78f}, 16.0f},
                                       {{0.55f, 0.81f}, 8.0f},
                                       {{0.05f, 0.62f}, 10.0f},
                                       {{0.95f, 0.64f}, 12.0f}}};

// Like HudKit::Rect, but it leaves the pivot as a new RectNode has it. Both anchors are one point,
// so `size` is the real size.
engine::RectNode& AddRect(SceneObject& parent, std::string_view name, Vec2 anchor, Vec2 position,
                          Vec2 size) {
    SceneObject& object = SceneObject::Create(std::string(name), &parent.GetNode());
    auto& rect = object.AddComponent<engine::RectNode>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectNode& AddStretched(SceneObject& parent, std::string_view name) {
    engine::RectNode& rect = AddRect(parent, name, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
    // Opens the anchors from one corner to the whole parent; the zero size delta set by AddRect
    // then means no margin on either side.
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    return rect;
}

engine::Image& AddImage(engine::RectNode& rect, Vec4 color, const char* sprite = "") {
    auto& image = rect.Object().AddComponent<engine::Image>(sprite);
    image.SetColor(color);
    return image;
}

void AddText(engine::RectNode& rect, std::string_view text, int fontSize, Vec4 color) {
    auto& label = rect.Object().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::Alignment::MiddleCenter);
}

void BuildSky(SceneObject& panel) {
    // Registered ahead of the image below, which refers to the texture by this name only.
    engine::SpriteLibrary::Register(
        kSkySprite, engine::ProceduralTexture::VerticalGradient(kSkyHeight, kSkyBottom, kSkyTop));
    // White as the tint leaves the gradient's own colours unchanged.
    AddImage(AddStretched(panel, "Sky"), Vec4(1.0f), kSkySprite);
    for (const Star& star : kStars)
        AddImage(AddRect(panel, "Star", star.at, Vec2(0.0f), Vec2(star.size)), kStarColor,
                 "Circle");
}

// The game's name on a cinema screen in the middle of the sky.
void BuildTitle(SceneObject& panel) {
    // The frame is the picture plus its border on both sides: 860 + 48 = 908 by 480 + 48 = 528
    // units, centred 220 above the middle of the panel.
    engine::RectNode& frame = AddRect(panel, "Screen", Vec2(0.5f), Vec2(0.0f, kScreenY),
                                      kScreenSize + 2.0f * kScreenFrame);
    // The outer radius is the inner one plus the border, 24 + 24 = 48, which keeps the border
    // equally thick around the corners. It uses the x border alone, so this holds while both
    // borders are equal.
    HudKit::Round(AddImage(frame, kScreenFrameColor), kScreenRadius + kScreenFrame.x);
    engine::RectNode& screen =
        AddRect(frame.Object(), "Picture", Vec2(0.5f), Vec2(0.0f), kScreenSize);
    HudKit::Round(AddImage(screen, kScreenColor), kScreenRadius);
    AddText(AddStretched(screen.Object(), "Title"), LoadingScreenBuilder::kTitle, kTitleFontSize,
            kTitleColor);
    AddText(AddRect(frame.Object(), "Tagline", Vec2(0.5f, 0.0f), Vec2(0.0f, kTaglineY),
                    Vec2(kScreenSize.x, 80.0f)),
            "The show starts soon", kTaglineFontSize, kTaglineColor);
}

// The bar near the bottom, which fills with the load's progress.
engine::Image& BuildBar(SceneObject& panel) {
    // The track shows 6 units around the fill on every side, 732 by 48 in all. Its radius of 18 +
    // 6 = 24 is half its height, which makes it a pill like the fill.
    engine::RectNode& track = AddRect(panel, "Progress Bar", Vec2(0.5f, 0.0f), Vec2(0.0f, kBarY),
                                      kBarSize + Vec2(2.0f * kBarBorder));
    HudKit::Round(AddImage(track, kBarTrackColor), kBarSize.y / 2.0f + kBarBorder);
    // A pill that grows from the left, round at both ends.
    engine::Image& fill = HudKit::Round(
        AddImage(AddRect(track.Object(), "Fill", Vec2(0.5f), Vec2(0.0f), kBarSize), kBarFillColor),
        kBarSize.y / 2.0f);
    fill.SetFill(engine::FillMethod::Horizontal);
    // Empty until the loader reports its first progress.
    fill.SetFillAmount(0.0f);
    // A child of the track, anchored to its top edge, so the words move along when kBarY changes.
    AddText(AddRect(track.Object(), "Loading", Vec2(0.5f, 1.0f), Vec2(0.0f, kLoadingY),
                    Vec2(kBarSize.x, 60.0f)),
            "Loading...", kLoadingFontSize, kLoadingColor);
    return fill;
}

}  // namespace

uikit::SceneLoader& LoadingScreenBuilder::Build() {
    SceneObject& canvas = SceneObject::Create(std::string(kCanvasName));
    canvas.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpace)
        .SetSortOrder(kCanvasSortOrder);
    // Set on the root canvas, so that the panel, the bar and the loader below it stay while one
    // scene gives way to the next.
    canvas.MarkSurviveSceneLoads();
    SceneObject& panel = AddStretched(canvas, kPanelName).Object();
    // The empty frame name means that nothing grows and the screen only fades; `false` keeps the
    // back key from closing it during a load.
    HudClips::AddPanel(panel, "", false);
    // The sky is built first and the other pieces are added after it as later children of the same
    // panel; keep this order, as no piece sets a sort order of its own.
    BuildSky(panel);
    BuildTitle(panel);
    engine::Image& fill = BuildBar(panel);
    auto& loader = panel.AddComponent<uikit::SceneLoader>();
    // `fill` refers to the image itself, which hangs below the panel that carries the loader, so
    // the listener doesn't depend on this function's locals. The value is passed on unscaled.
    loader.onProggressChangedEvent.Add([&fill](float progress) { fill.SetFillAmount(progress); });
    return loader;
}

}  // namespace content
