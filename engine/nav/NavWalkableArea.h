#pragma once
// Ground where walking is allowed. Once any area is active, the navigation
// grid blocks every cell outside all of them; read when the grid is rebuilt.
#include "engine/nav/NavShape.h"
#include "engine/scene/Component.h"

namespace engine {

class NavWalkableArea : public Component {
public:
    NavWalkableArea() = default;
    explicit NavWalkableArea(const NavShape& shape) : shape_(shape) {}

    const NavShape& Shape() const { return shape_; }
    // Takes effect at the next NavGrid::Rebuild.
    void SetShape(const NavShape& shape) { shape_ = shape; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavGrid;

    NavShape shape_;
    int gridSlot_ = -1;  // kept by NavGrid
};

}  // namespace engine
