/*
 * Assembles a snapping strip out of scene objects, then appends evenly spaced elements to it. The
 * constructor builds the whole hierarchy through Build and keeps a reference to the snap, the
 * element size and the step. AddElement reaches the content through that snap, so the strip's
 * object must still exist whenever an element is added.
 */
#include "uikit/scroll/SnapStripBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "uikit/scroll/ScrollRectSnap.h"
#include "uikit/scroll/ScrollRectSnapScaleEffect.h"

namespace uikit {

// With the default sizes, 320 plus a spacing of 40, the step is (360, 0) for a horizontal strip
// and (0, -360) for any other direction; the minus sign makes later elements go down.
SnapStripBuilder::SnapStripBuilder(engine::Node& parent, const SnapStripSetup& setup)
    : snap_(Build(parent, setup)),
      elementSize_(setup.elementSize),
      step_(setup.direction == ScrollRectSnap::Direction::Horizontal
                ? engine::Vec2(setup.elementSize.x + setup.spacing, 0.0f)
                : engine::Vec2(0.0f, -(setup.elementSize.y + setup.spacing))) {}

ScrollRectSnap& SnapStripBuilder::Build(engine::Node& parent, const SnapStripSetup& setup) {
    engine::SceneObject& object = engine::SceneObject::Create(setup.name, &parent);
    engine::RectNode& viewport = object.AddComponent<engine::RectNode>();
    viewport.SetSizeDelta(setup.size);
    engine::Image& dragArea = object.AddComponent<engine::Image>();
    dragArea.SetColor(engine::Vec4(0.0f));
    if (setup.clip)
        object.AddComponent<engine::RectMask>();

    // Zero-sized at the viewport's centre: the content's origin is the first element's centre.
    engine::SceneObject& contentObject = engine::SceneObject::Create("Content", &object.GetNode());
    engine::RectNode& content = contentObject.AddComponent<engine::RectNode>();
    content.SetSizeDelta(engine::Vec2(0.0f));

    ScrollRectSnap& snap = object.AddComponent<ScrollRectSnap>();
    snap.SetViewport(&viewport);
    snap.SetContent(&content);
    snap.direction = setup.direction;
    snap.transitionMode = setup.transitionMode;
    snap.SetSmoot(setup.smoot);
    ScrollRectSnapScaleEffect& effect = object.AddComponent<ScrollRectSnapScaleEffect>();
    effect.SetMinScale(setup.minScale);
    effect.SetScaleFactor(setup.scaleFactor);
    return snap;
}

engine::RectNode& SnapStripBuilder::AddElement(const std::string& name) const {
    engine::Node& content = snap_.Content()->GetNode();
    // Counted before the new object joins the content, so the first element gets index 0 and sits
    // at the origin; with a step of 360 the third lands at 720. Every child of the content counts,
    // whether or not it was added here.
    const auto index = static_cast<float>(content.ChildCount());
    engine::SceneObject& object = engine::SceneObject::Create(name, &content);
    engine::RectNode& element = object.AddComponent<engine::RectNode>();
    element.SetSizeDelta(elementSize_);
    element.SetAnchoredPosition(step_ * index);
    return element;
}

}  // namespace uikit
