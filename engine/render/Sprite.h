#pragma once
// A picture for UI images: a texture, the part of it the picture covers (several sprites may
// share one sheet texture, so that they draw in one batch) and, for nine-slicing, the widths of
// its border (left, bottom, right, top, in texels), the parts that keep their size when the
// picture stretches.
#include "engine/math/Types.h"

namespace engine {

class Texture;

struct Sprite {
    const Texture* texture = nullptr;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{1.0f};
    Vec4 border{0.0f};

    bool HasBorder() const { return border != Vec4(0.0f); }
};

}  // namespace engine
