#pragma once
// Lays its children out in a row, left to right (see LayoutGroup).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(RectAxis::Horizontal) {}
};

}  // namespace engine
