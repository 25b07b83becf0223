#pragma once
// Something a canvas draws on its object's RectNode: the base of Image and Text. It carries the
// colour (RGBA, 0..1) and whether pointer hits land on it. A graphic takes hits inside its
// rectangle whatever its alpha, so an invisible image can serve as a touch area.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectNode;

class Graphic : public Component {
public:
    static constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }

    // When false the pointer passes through this graphic to what lies below it.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The RectNode of the object (added when there is none).
    RectNode& GetRectNode();
    // The nearest canvas on the object or above it, or nullptr.
    Canvas* GetCanvas() const;
    // Colour alpha times the alphas of the live canvas groups on the object and above it: the
    // alpha the graphic is drawn with.
    float DrawAlpha() const;

    // True when `screen` (pixels) lies inside the rectangle; for graphics of screen-space
    // canvases.
    virtual bool ContainsScreenPoint(Vec2 screen);

    void OnCreate() override { GetRectNode(); }

private:
    Vec4 color_ = kWhite;
    RectNode* rect_ = nullptr;
    bool raycastTarget_ = true;
};

}  // namespace engine
