/*
 * Draws the root canvases as textured quads through a SpriteBatch, in one pass for screen space
 * and one for world space. Each pass first sets the members that later steps read, such as
 * screenSpace_ and the pixel scales, then walks each canvas's nodes depth first, parents before
 * children. Alpha multiplies down the walk, and masks narrow a clip rectangle handed from parent
 * to child. The drawing helpers need the batch to be begun, which the two pass methods see to.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// How far the top of an italic glyph leans right, as a share of its height.
constexpr float kItalicSlant = 0.2f;
// Depth range of the screen-space projection; UI nodes sit near z = 0.
constexpr float kScreenDepth = 10000.0f;

Vec3 ToWorld(const Mat4& toWorld, Vec2 local) {
    return Vec3(toWorld * Vec4(local, 0.0f, 1.0f));
}

// The order is min corner, top left, max corner, bottom right. Uvs uses the same order, and
// DrawText relies on indices 1 and 2 being the top corners.
std::array<Vec3, 4> Corners(const Mat4& toWorld, const Rect& rect) {
    const Vec2 min = rect.Min();
    const Vec2 max = rect.Max();
    return {ToWorld(toWorld, min), ToWorld(toWorld, {min.x, max.y}), ToWorld(toWorld, max),
            ToWorld(toWorld, {max.x, min.y})};
}

std::array<Vec2, 4> Uvs(Vec2 min, Vec2 max) {
    return {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)};
}

// The point of the sprite's part of its texture at `share` of the way across it.
Vec2 SpriteUv(const Sprite& sprite, Vec2 share) {
    return sprite.uvMin + (sprite.uvMax - sprite.uvMin) * share;
}

// The product of the live canvas groups on the objects above `node`.
float AlphaAbove(const Node& node) {
    float alpha = 1.0f;
    // Starts at the parent because DrawSubtree multiplies in the node's own group; counting it
    // here as well would fade the canvas twice.
    for (const Node* up = node.Parent(); up; up = up->Parent()) {
        if (const auto* group = up->Object().GetComponent<CanvasGroup>()) {
            if (group->IsActiveAndEnabled())
                alpha *= group->Alpha();
        }
    }
    return alpha;
}

}  // namespace

void CanvasRenderer::DrawScreenSpace(SpriteBatch& batch, GpuResources& gpu, PixelSize viewport,
                                     RenderStats& stats) {
    const Vec2 screen = Screen::Size();
    // The screen size is a divisor below. Leaving before Begin also keeps Begin and End paired.
    if (viewport.IsEmpty() || screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    screenSpace_ = true;
    // A 1600x900 viewport over an 800x450 screen gives (2, 2).
    pixelsPerScreenUnit_ = Vec2(viewport.width, viewport.height) / screen;
    const Mat4 projection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -kScreenDepth, kScreenDepth);
    batch.Begin(projection, false, gpu, stats);
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (canvas->RenderMode() == CanvasRenderMode::ScreenSpace)
            DrawCanvas(*canvas, batch);
    }
    batch.End();
}

void CanvasRenderer::DrawWorldSpace(SpriteBatch& batch, GpuResources& gpu, const RenderView& view,
                                    RenderStats& stats) {
    screenSpace_ = false;
    view_ = view;
    // Begin waits for the first world-space canvas, so a scene without one leaves the batch
    // untouched.
    bool begun = false;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (canvas->RenderMode() != CanvasRenderMode::WorldSpace)
            continue;
        if (!begun) {
            batch.Begin(view.viewProjection, true, gpu, stats);
            begun = true;
        }
        DrawCanvas(*canvas, batch);
    }
    if (begun)
        batch.End();
}

void CanvasRenderer::DrawCanvas(Canvas& canvas, SpriteBatch& batch) {
    // Must be set before the canvas's texts are drawn, because Font() reads it. In screen space, a
    // scale factor of 1.5 at 2 pixels per screen unit gives 3.
    pixelsPerFontUnit_ = screenSpace_ ? canvas.ScaleFactor() * pixelsPerScreenUnit_.y
                                      : PixelsPerUnitAt(canvas.GetNode());
    const Node& root = canvas.GetNode();
    DrawSubtree(root, AlphaAbove(root), Clip{}, batch);
}

// Goes over the components twice: the first loop gathers alpha and masks, the second draws. A
// group or mask thus affects an image on the same object whatever the order of the components.
void CanvasRenderer::DrawSubtree(const Node& node, float alpha, const Clip& clip,
                                 SpriteBatch& batch) {
    const SceneObject& object = node.Object();
    if (!object.ActiveInHierarchy())
        return;
    Clip inner = clip;
    bool masked = false;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled())
            continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            alpha *= group->Alpha();
        } else if (screenSpace_ && dynamic_cast<const RectMask*>(component.get())) {
            // Masks count only in the screen pass, where world corners convert to pixels by a
            // plain scale. Narrowing starts from the parent's `clip`, so a second mask on the
            // object gives the same result.
            inner = Narrow(clip, node);
            masked = true;
        }
    }
    // A fully faded object hides its whole subtree. Returning before SetClip means there is no
    // clip to put back.
    if (alpha <= 0.0f)
        return;
    // The scissor changes (and the batch flushes) only where a mask starts and ends.
    if (masked)
        batch.SetClip(inner.pixels);
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled())
            continue;
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            DrawImage(*image, alpha, batch);
        } else if (auto* text = dynamic_cast<Text*>(component.get())) {
            DrawText(*text, alpha, batch);
        }
    }
    for (const Node* child : node.Children()) DrawSubtree(*child, alpha, inner, batch);
    if (!masked)
        return;
    // Puts back the parent's clip, or none, so that siblings drawn next aren't cut by this mask.
    if (clip.active) {
        batch.SetClip(clip.pixels);
    } else {
        batch.ClearClip();
    }
}

CanvasRenderer::Clip CanvasRenderer::Narrow(const Clip& clip, const Node& node) const {
    const auto* rect = node.Object().GetComponent<RectNode>();
    if (!rect)
        return clip;
    Vec2 min(INFINITY);
    Vec2 max(-INFINITY);
    // Takes the upright box around the corners, so a rotated mask clips to its enclosing
    // rectangle, not to its exact shape.
    for (const Vec3& corner : rect->WorldCorners()) {
        min = glm::min(min, Vec2(corner) * pixelsPerScreenUnit_);
        max = glm::max(max, Vec2(corner) * pixelsPerScreenUnit_);
    }
    if (clip.active) {
        min = glm::max(min, clip.pixels.Min());
        max = glm::min(max, clip.pixels.Max());
    }
    // Clips that don't meet leave max below min; raising max to min makes the result empty. On one
    // axis, 0..100 met with 150..200 gives min 150 and max 100, which becomes 150..150.
    return {true, Rect::MinMax(min, glm::max(min, max))};
}

void CanvasRenderer::DrawImage(Image& image, float alpha, SpriteBatch& batch) {
    Vec4 color = image.Color();
    color.w *= alpha;
    if (color.w <= 0.0f)
        return;
    const Sprite* found = SpriteLibrary::Find(image.Sprite());
    // A sprite the library doesn't find is replaced by the plain one, so the image still draws in
    // its color.
    const Sprite& sprite = found ? *found : SpriteLibrary::Plain();
    const Mat4& toWorld = image.GetNode().LocalToWorld();
    const Rect whole = image.GetRectNode().LocalRect();
    // Radial fill gets the whole rectangle, since the fan does the cutting itself. It is tested
    // before slicing, so a radial image is drawn without border handling.
    if (image.Fill() == FillMethod::Radial) {
        DrawRadial(sprite, toWorld, whole, image.FillAmount(), color, batch);
        return;
    }
    const Rect filled = image.FilledLocalRect();
    if (filled.width == 0.0f || filled.height == 0.0f)
        return;
    if (image.Type() == ImageType::Sliced && sprite.HasBorder()) {
        DrawSliced(sprite, toWorld, filled, image.BorderScale(), color, batch);
        return;
    }
    // The texture is cut to the filled share, not squeezed into it: 30 of 120 units wide shows a
    // quarter of the sprite, starting at uvMin. A zero size counts as a full share to avoid
    // dividing by it.
    const Vec2 share(whole.width != 0.0f ? filled.width / whole.width : 1.0f,
                     whole.height != 0.0f ? filled.height / whole.height : 1.0f);
    batch.Quad(*sprite.texture, Corners(toWorld, filled),
               Uvs(sprite.uvMin, SpriteUv(sprite, share)), color);
}

// Splits the rectangle into a 3x3 grid: corner cells keep the border size, while the edges and the
// middle stretch between them.
void CanvasRenderer::DrawSliced(const Sprite& sprite, const Mat4& toWorld, const Rect& rect,
                                float scale, const Vec4& color, SpriteBatch& batch) {
    const Vec2 texels(sprite.texture->Width(), sprite.texture->Height());
    // Left and bottom, right and top border widths, in the rectangle's units and in uv.
    Vec2 low = Vec2(sprite.border.x, sprite.border.y) * scale;
    Vec2 high = Vec2(sprite.border.z, sprite.border.w) * scale;
    const Vec2 size = rect.Size();
    // Shrinks borders that don't fit, separately for each axis: 30 + 30 in a width of 40 gives
    // 2/3, so each becomes 20 and they meet. The small minimum avoids dividing by zero when an
    // axis has no border.
    const Vec2 fit = glm::min(Vec2(1.0f), size / glm::max(low + high, Vec2(1e-6f)));
    low *= fit;
    high *= fit;
    // The uv borders ignore `scale` and `fit`, so a shrunken border still shows all of its texels.
    const Vec2 uvLow = Vec2(sprite.border.x, sprite.border.y) / texels;
    const Vec2 uvHigh = Vec2(sprite.border.z, sprite.border.w) / texels;
    const Vec2 min = rect.Min();
    const Vec2 max = rect.Max();
    const std::array<Vec2, 4> at = {min, min + low, max - high, max};
    const std::array<Vec2, 4> uv = {sprite.uvMin, sprite.uvMin + uvLow, sprite.uvMax - uvHigh,
                                    sprite.uvMax};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Vec2 from(at[column].x, at[row].y);
            const Vec2 to(at[column + 1].x, at[row + 1].y);
            // Skips cells without area, such as the left column when that border is 0.
            if (to.x <= from.x || to.y <= from.y)
                continue;
            batch.Quad(*sprite.texture, Corners(toWorld, Rect::MinMax(from, to)),
                       Uvs(Vec2(uv[column].x, uv[row].y), Vec2(uv[column + 1].x, uv[row + 1].y)),
                       color);
        }
    }
}

void CanvasRenderer::DrawRadial(const Sprite& sprite, const Mat4& toWorld, const Rect& rect,
                                float amount, const Vec4& color, SpriteBatch& batch) {
    if (amount <= 0.0f)
        return;
    const Vec2 center = rect.Center();
    const Vec2 half = rect.Size() * 0.5f;
    // The rim point at an angle clockwise from the top, on the rectangle's edge. Between the
    // eighths of a turn (corners and edge middles) the rim is straight, so a fan through those
    // points fills the rectangle exactly.
    auto rim = [&](float turns) {
        const float angle = turns * 2.0f * std::numbers::pi_v<float>;
        const Vec2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger component pushes the circle out to a square reaching from -1 to
        // 1: an eighth of a turn, about (0.707, 0.707), becomes the corner (1, 1).
        const Vec2 onSquare = direction / std::max(std::abs(direction.x), std::abs(direction.y));
        return onSquare;
    };
    const Vec3 middle = ToWorld(toWorld, center);
    const Vec2 uvMiddle = SpriteUv(sprite, Vec2(0.5f));
    float from = 0.0f;
    while (from < amount) {
        // Steps to the next eighth above `from`, capped at `amount`: 0.3 is drawn in steps ending
        // at 0.125, 0.25 and 0.3. Eighths are exact in a float, so a step can't stall on rounding.
        const float to = std::min(std::floor(from * 8.0f + 1.0f) / 8.0f, amount);
        const Vec2 a = rim(from);
        const Vec2 b = rim(to);
        const Vec3 worldA = ToWorld(toWorld, center + a * half);
        const Vec3 worldB = ToWorld(toWorld, center + b * half);
        // Repeating the middle as the fourth corner turns the quad into a single triangle.
        batch.Quad(*sprite.texture, {middle, worldA, worldB, middle},
                   {uvMiddle, SpriteUv(sprite, a * 0.5f + 0.5f), SpriteUv(sprite, b * 0.5f + 0.5f),
                    uvMiddle},
                   color);
        from = to;
    }
}

void CanvasRenderer::DrawText(Text& text, float alpha, SpriteBatch& batch) {
    const std::string& shown = text.DisplayedText();
    if (shown.empty())
        return;
    const FontAtlas& font = Font(static_cast<float>(text.FontSize()));
    const Rect box = text.GetRectNode().LocalRect();
    // Layout works in the text's own font size; the atlas only has to match the size in pixels.
    TextLayout::Layout(font, shown, static_cast<float>(text.FontSize()), box,
                       AlignmentFraction(text.GetAlignment()), true, glyphs_);
    if (glyphs_.empty())
        return;
    const Mat4& toWorld = text.GetNode().LocalToWorld();
    const auto& runs = text.Runs();
    // Moves only forward, which relies on glyphs and runs both being in rising byte order. A run
    // with start 4 and length 3 covers bytes 4 to 6, so a glyph at byte 7 steps past it.
    size_t run = 0;
    for (const TextLayout::Quad& glyph : glyphs_) {
        while (run < runs.size() && glyph.byteOffset >= runs[run].start + runs[run].length) ++run;
        const bool styled = run < runs.size() && glyph.byteOffset >= runs[run].start;
        Vec4 color = styled ? text.RunColor(runs[run]) : text.Color();
        color.w *= alpha;
        if (color.w <= 0.0f)
            continue;
        std::array<Vec3, 4> corners = Corners(toWorld, Rect::MinMax(glyph.min, glyph.max));
        if (styled && runs[run].italic) {
            // Only the top corners move, which slants the glyph: one 10 units high leans by 2. The
            // shift is made before the transform, so it follows the text's rotation.
            const Vec2 lean((glyph.max.y - glyph.min.y) * kItalicSlant, 0.0f);
            corners[1] = ToWorld(toWorld, Vec2(glyph.min.x, glyph.max.y) + lean);
            corners[2] = ToWorld(toWorld, glyph.max + lean);
        }
        batch.Quad(*font.AtlasTexture(), corners, Uvs(glyph.uvMin, glyph.uvMax), color);
    }
}

float CanvasRenderer::PixelsPerUnitAt(const Node& node) const {
    // A canvas unit straight up the screen from the canvas's origin, projected.
    const Vec3 origin = node.Position();
    const Vec4 from = view_.viewProjection * Vec4(origin, 1.0f);
    const Vec4 to = view_.viewProjection * Vec4(origin + view_.up * node.LossyScale().y, 1.0f);
    // A point at or behind the camera's plane has no usable projection, so the size is reported as
    // 0.
    if (from.w <= 0.0f || to.w <= 0.0f)
        return 0.0f;
    const float ndc = std::abs(to.y / to.w - from.y / from.w);
    // Normalized coordinates span 2 over the viewport's height, hence the half: 0.1 on 1000 pixels
    // is 50.
    return 0.5f * ndc * static_cast<float>(view_.viewport.height);
}

const FontAtlas& CanvasRenderer::Font(float fontSize) const {
    // A font set on the renderer wins over the choice by size.
    if (font_)
        return *font_;
    // Font size 20 at 1.5 pixels per unit asks for 30 pixels.
    const float pixels = fontSize * pixelsPerFontUnit_;
    // Labels in the world change size with every step of the camera: below the default atlas's
    // size they keep it (its mipmaps serve the smaller sizes, and the labels keep batching
    // together); only labels it would stretch get a larger atlas.
    if (!screenSpace_ && FontAtlas::StepFor(pixels) <= 0)
        return FontAtlas::Default();
    return FontAtlas::ForPixelSize(pixels);
}

}  // namespace engine
