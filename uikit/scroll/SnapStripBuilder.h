#pragma once
// Builds a snapping strip from code, for the panels that show a row of choices:
//
//   uikit::SnapStripBuilder strip(panel.GetNode(), {});
//   for (const Choice& choice : choices) {
//       engine::RectNode& element = strip.AddElement(choice.name);
//       ...an image, a label or a button under element...
//   }
//   strip.Snap().OnCenterElement.Add([](int index) { ...the choice shown... });
//
// The strip's object holds the viewport's RectNode, a transparent image that takes the drags,
// the snap and its scale effect; its one child "Content" holds the elements, placed one after
// another along the strip's direction (rightwards or downwards). Elements added before the
// first frame are listed by the snap as it starts; add later ones, then call UpdateItemList.
#include <string>

#include "engine/math/Types.h"
#include "uikit/scroll/SnapStripSetup.h"

namespace engine {
class Node;
class RectNode;
}  // namespace engine

namespace uikit {

class ScrollRectSnap;

class SnapStripBuilder {
public:
    SnapStripBuilder(engine::Node& parent, const SnapStripSetup& setup);

    ScrollRectSnap& Snap() const { return snap_; }
    // A new last element of the strip, of the strip's element size.
    engine::RectNode& AddElement(const std::string& name) const;

private:
    static ScrollRectSnap& Build(engine::Node& parent, const SnapStripSetup& setup);

    ScrollRectSnap& snap_;
    engine::Vec2 elementSize_;
    // From one element's centre to the next one's, in the content's units.
    engine::Vec2 step_;
};

}  // namespace uikit
