#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectNode.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN reads as empty: a bar fed a broken ratio shows nothing rather than garbage.
    fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

Rect Image::FilledLocalRect() {
    Rect rect = GetRectNode().LocalRect();
    if (fillMethod_ == FillMethod::Horizontal)
        rect.width *= fillAmount_;
    if (fillMethod_ == FillMethod::Vertical)
        rect.height *= fillAmount_;
    return rect;
}

}  // namespace engine
