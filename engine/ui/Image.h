#pragma once
// A picture on a RectNode: a sprite (by name; the renderer resolves it, an empty name draws a
// plain rectangle in the colour) and, for bars and timers, a partial fill. Horizontal fills
// grow from the left edge, vertical ones from the bottom, radial ones clockwise from the top.
// A sliced image keeps its sprite's border (its nine-slice corners and edges) at the border's
// size times BorderScale units, shrunk evenly where the rectangle is smaller than two borders,
// and stretches only the middle; with a horizontal or vertical fill the nine parts fill the
// filled part, so a rounded bar stays rounded as it grows. A sprite without a border, or a
// radial fill, draws as a simple image.
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class ImageType { Simple, Sliced };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    // Units of the rectangle per texel of the sprite's border, for sliced images.
    float BorderScale() const { return borderScale_; }
    void SetBorderScale(float scale) { borderScale_ = scale; }

    // None draws the whole image.
    FillMethod Fill() const { return fillMethod_; }
    void SetFill(FillMethod method) { fillMethod_ = method; }
    // Share drawn, clamped to [0, 1].
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The part of the local rectangle that a horizontal or vertical fill covers; the whole
    // rectangle for the other methods (a radial fill is cut by angle when drawn).
    Rect FilledLocalRect();

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    float borderScale_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
