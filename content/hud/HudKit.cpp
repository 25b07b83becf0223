/*
 * Stacks UI elements from a few layers: Rect and Fill create a child object with its rectangle,
 * Picture and Label put an image or a text on one, Panel rounds a picture, and Button joins a
 * panel, a label and the press animation. Each hands back a reference to what it made, so callers
 * go on adjusting it. Pictures and labels leave here deaf to the pointer, and a piece that should
 * take taps has to switch that on again.
 */
#include "content/hud/HudKit.h"

#include <utility>

#include "content/hud/HudClips.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "uikit/popup/UISafeArea.h"
#include "uikit/widgets/AnimatedButton.h"

namespace content {

engine::RectNode& HudKit::Rect(const std::string& name, engine::Node& parent, const Place& place) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectNode>();
    // Both anchors are the same point, so the size delta is the element's real size. With anchor
    // and pivot {0.5, 1} and position {0, -210}, its top edge is centred 210 units below the
    // parent's top.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return rect;
}

engine::SceneObject& HudKit::SafeScreen(const std::string& name, int sortOrder) {
    engine::SceneObject& canvas = engine::SceneObject::Create(name);
    canvas.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpace)
        .SetSortOrder(sortOrder);
    // The child is returned and not the canvas; content put on the canvas itself would ignore the
    // safe area.
    engine::SceneObject& safeArea = Fill(std::string(kSafeAreaName), canvas.GetNode()).Object();
    safeArea.AddComponent<uikit::UISafeArea>().safeAreaSide = uikit::SafeAreaSide::Both;
    return safeArea;
}

engine::RectNode& HudKit::Fill(const std::string& name, engine::Node& parent) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectNode>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors in opposite corners this is the difference from the parent's size, so
    // anything but zero would make the element larger or smaller than its parent.
    rect.SetSizeDelta({0.0f, 0.0f});
    // A new element stands at its parent's pivot: placed from the anchors, it covers the parent.
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

engine::Image& HudKit::Picture(const std::string& name, engine::Node& parent, const Place& place,
                               const engine::Vec4& color, std::string sprite) {
    auto& image = Rect(name, parent, place).Object().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& HudKit::Round(engine::Image& image, float radius) {
    // Replaces whatever sprite the image had.
    image.SetSprite(engine::SpriteLibrary::kRoundedBox);
    image.SetType(engine::ImageType::Sliced);
    // The ratio of the wanted radius to the one drawn in the sprite: the same radius gives 1,
    // twice the radius gives 2.
    image.SetBorderScale(radius / engine::SpriteLibrary::kRoundedBoxRadius);
    return image;
}

engine::Image& HudKit::Panel(const std::string& name, engine::Node& parent, const Place& place,
                             const engine::Vec4& color, float radius) {
    return Round(Picture(name, parent, place, color), radius);
}

engine::Text& HudKit::Label(const std::string& name, engine::Node& parent, std::string_view text,
                            int fontSize, const engine::Vec4& color) {
    auto& label = Fill(name, parent).Object().AddComponent<engine::Text>(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::Alignment::MiddleCenter);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

uikit::AnimatedButton& HudKit::Button(const std::string& name, engine::Node& parent,
                                      const Place& place, const engine::Vec4& color,
                                      std::string_view label, int fontSize) {
    engine::Image& face = Panel(name, parent, place, color, kButtonRadius);
    // Picture, which Panel goes through, turned this off. The label on top keeps it off, so a tap
    // on the words still reaches the face.
    face.SetRaycastTarget(true);
    Label("Label", face.GetNode(), label, fontSize, kWhite);
    // The animator goes on the face, so the label, its child, shrinks and springs along with it.
    return HudClips::AddButton(face.Object());
}

}  // namespace content
