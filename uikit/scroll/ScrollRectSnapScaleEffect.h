#pragma once
// Shrinks the elements of a snapping strip with their distance from the viewport's centre:
// full size at the centre, `scaleFactor` thousandths less per unit of distance, never below
// `minScale`. It works for the nearest ScrollRectSnap on its object or above it and runs after
// all other per-frame work, so it sees where the strip came to rest this frame. Disabled, it
// gives every element its full size back.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace uikit {

class ScrollRectSnap;

class ScrollRectSnapScaleEffect : public engine::Component {
public:
    float MinScale() const { return minScale; }
    void SetMinScale(float value) { minScale = value > 0.0f ? value : 0.0f; }
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value) { scaleFactor = value > 0.0f ? value : 0.0f; }
    // The snap it works for, found on first use and then kept.
    ScrollRectSnap* GetScrollRectSnap();

    void OnLateFrame() override;
    void OnDisabled() override;

private:
    float ScaleAt(float distance) const;

    float minScale = 0.5f;
    float scaleFactor = 1.0f;
    engine::Handle<ScrollRectSnap> snap;
};

}  // namespace uikit
