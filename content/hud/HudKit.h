#pragma once
// The pieces the HUD's builders make its screen of, in reference units of the 1080 x 1920
// portrait layout: rectangles, pictures and labels that only show (the pointer passes through
// them to the stick), and buttons.
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {
class Image;
class Node;
class RectNode;
class SceneObject;
class Text;
}  // namespace engine
namespace uikit {
class AnimatedButton;
}

namespace content {

class HudKit {
public:
    // Where a rectangle sits in its parent: anchor, pivot and offset, and its size.
    struct Place {
        engine::Vec2 anchor{0.5f};
        engine::Vec2 pivot{0.5f};
        engine::Vec2 position{0.0f};
        engine::Vec2 size{100.0f};
    };

    static constexpr engine::Vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
    static constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Vec4 kPanelColor{0.08f, 0.06f, 0.16f, 0.55f};
    static constexpr engine::Vec4 kWindowColor{0.14f, 0.1f, 0.3f, 0.97f};
    static constexpr std::string_view kSafeAreaName = "Safe Area";
    // Corner radii of the rounded pieces, in reference units.
    static constexpr float kPanelRadius = 28.0f;
    static constexpr float kButtonRadius = 36.0f;
    static constexpr float kWindowRadius = 56.0f;

    // A screen canvas named `name`, drawn above canvases of a lower sortOrder, with a child
    // kSafeAreaName fitted to the device's safe area at both edges; returns that child, where
    // the canvas's content goes.
    static engine::SceneObject& SafeScreen(const std::string& name, int sortOrder = 0);

    static engine::RectNode& Rect(const std::string& name, engine::Node& parent,
                                  const Place& place);
    // A rectangle stretched over its whole parent.
    static engine::RectNode& Fill(const std::string& name, engine::Node& parent);
    // A picture (the plain rectangle for an empty sprite) that lets the pointer through.
    static engine::Image& Picture(const std::string& name, engine::Node& parent, const Place& place,
                                  const engine::Vec4& color, std::string sprite = {});
    // Gives `image` the rounded box drawn in code, nine-sliced so that its corners keep a radius
    // of `radius` units at any size; returns it.
    static engine::Image& Round(engine::Image& image, float radius);
    // A rounded picture, corners of `radius` units.
    static engine::Image& Panel(const std::string& name, engine::Node& parent, const Place& place,
                                const engine::Vec4& color, float radius = kPanelRadius);
    // A centred label over the whole of its parent.
    static engine::Text& Label(const std::string& name, engine::Node& parent, std::string_view text,
                               int fontSize, const engine::Vec4& color);
    // A button: a rounded picture that takes the pointer, with a label; it presses in
    // (HudClips::AddButton).
    static uikit::AnimatedButton& Button(const std::string& name, engine::Node& parent,
                                         const Place& place, const engine::Vec4& color,
                                         std::string_view label, int fontSize);
};

}  // namespace content
