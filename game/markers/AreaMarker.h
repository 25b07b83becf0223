#pragma once
// A box in the world, centred on the marker's node and given in its own frame: where litter is
// spread over a parking space and where items land on a receiver's area.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace game {

class AreaMarker : public engine::Component {
public:
    // Scene data: the full extent of the box along the node's x, y and z.
    engine::Vec3 Size{1.0f};

    // A point drawn uniformly from the box, in the marker's own frame (x, then y, then z are
    // drawn from engine::Random). A negative Size component spans the same box as its
    // magnitude.
    engine::Vec3 GetRandomLocalPosition() const;
};

}  // namespace game
