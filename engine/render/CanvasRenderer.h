#pragma once
// Draws the UI trees of the live root canvases through a SpriteBatch: images as quads in their
// colour (with horizontal, vertical and radial fills), texts through the font atlas with the
// colours of their rich-text runs, wrapped at spaces to their rectangle's width (italic runs
// lean; bold needs nothing, the font is bold). A subtree is walked in child order, so later
// siblings draw on top; objects inactive in the hierarchy and disabled graphics are skipped; canvas
// groups multiply the alpha of everything below them. On screen-space canvases a RectMask clips its
// subtree to its rectangle (world-space canvases ignore masks).
//
// Sliced images draw their sprite in nine parts (see Image). Text uses the font atlas baked for
// the size it shows at in framebuffer pixels, so it stays crisp in small and large windows
// alike: on a screen-space canvas font size x canvas scale x framebuffer pixels per screen
// unit; on a world-space canvas the same for the canvas's origin as the camera sees it, where
// only text larger than the default atlas leaves it.
//
// Screen-space canvases draw over everything in screen pixels (the Screen's size mapped onto
// the framebuffer); world-space canvases draw in the scene, hidden by what stands in front.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Canvas;
class Image;
class Node;
class Text;

class CanvasRenderer {
public:
    // Glyph room made up front, more than the longest line of the game's HUD and notices: a
    // text longer than any drawn before would otherwise grow the buffer in the middle of play.
    static constexpr size_t kReservedGlyphs = 256;

    CanvasRenderer() { glyphs_.reserve(kReservedGlyphs); }

    void DrawScreenSpace(SpriteBatch& batch, GpuResources& gpu, PixelSize viewport,
                         RenderStats& stats);
    void DrawWorldSpace(SpriteBatch& batch, GpuResources& gpu, const RenderView& view,
                        RenderStats& stats);

    // The one font texts are drawn with; null (the default) picks FontAtlas::ForPixelSize.
    void SetFont(const FontAtlas* font) { font_ = font; }

private:
    struct Clip {
        bool active = false;
        Rect pixels;
    };

    void DrawCanvas(Canvas& canvas, SpriteBatch& batch);
    void DrawSubtree(const Node& node, float alpha, const Clip& clip, SpriteBatch& batch);
    Clip Narrow(const Clip& clip, const Node& node) const;
    void DrawImage(Image& image, float alpha, SpriteBatch& batch);
    void DrawSliced(const Sprite& sprite, const Mat4& toWorld, const Rect& rect, float scale,
                    const Vec4& color, SpriteBatch& batch);
    void DrawRadial(const Sprite& sprite, const Mat4& toWorld, const Rect& rect, float amount,
                    const Vec4& color, SpriteBatch& batch);
    void DrawText(Text& text, float alpha, SpriteBatch& batch);
    // Framebuffer pixels per unit of a world-space canvas at `node`; 0 behind the camera.
    float PixelsPerUnitAt(const Node& node) const;
    // The atlas for text of `fontSize` canvas units on the canvas being drawn.
    const FontAtlas& Font(float fontSize) const;

    std::vector<TextLayout::Quad> glyphs_;
    const FontAtlas* font_ = nullptr;
    Vec2 pixelsPerScreenUnit_{1.0f};
    // Framebuffer pixels per font unit on the canvas being drawn; 0 when unknown.
    float pixelsPerFontUnit_ = 0.0f;
    RenderView view_;
    bool screenSpace_ = true;
};

}  // namespace engine
