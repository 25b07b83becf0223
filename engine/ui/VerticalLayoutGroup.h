#pragma once
// Lays its children out in a column, top to bottom (see LayoutGroup).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(RectAxis::Vertical) {}
};

}  // namespace engine
