#pragma once
// A shape that agents walk around. A Static obstacle is baked into the grid
// when it is rebuilt; a carving one blocks its cells while carving is on, and
// follows its node when it moves, without a rebuild. Only an obstacle whose
// object is active and which is enabled counts.
#include <cstdint>

#include "engine/nav/NavShape.h"
#include "engine/scene/Component.h"

namespace engine {

class NavObstacle : public Component {
public:
    enum Flag : uint8_t {
        kNone = 0,
        kStatic = 1 << 0,   // baked at NavGrid::Rebuild
        kCarving = 1 << 1,  // blocks its cells now, until switched off
    };

    NavObstacle() = default;
    explicit NavObstacle(const NavShape& shape, uint8_t flags = kStatic);

    const NavShape& Shape() const { return shape_; }
    // A new shape; a carving obstacle re-carves by the next query.
    void SetShape(const NavShape& shape);
    uint32_t ShapeVersion() const { return shapeVersion_; }

    uint8_t Flags() const { return flags_; }
    void SetFlags(uint8_t flags);
    bool IsStatic() const { return (flags_ & kStatic) != 0; }
    bool Carving() const { return (flags_ & kCarving) != 0; }
    // Switches carving; takes effect by the next navigation query.
    void SetCarving(bool carving);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavGrid;

    NavShape shape_;
    uint8_t flags_ = kStatic;
    uint32_t shapeVersion_ = 0;
    int gridSlot_ = -1;    // kept by NavGrid
    int carverSlot_ = -1;  // kept by NavGrid
};

}  // namespace engine
