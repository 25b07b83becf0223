#include "content/site/ScreenGlow.h"

#include <cmath>

#include "engine/time/Time.h"

namespace content {

void ScreenGlow::OnFrame() {
    // The fraction alone, from the double clock, keeps the offset precise however long the
    // game runs.
    const double turns = engine::Time::GameTime() * static_cast<double>(scroll_);
    const float offset = static_cast<float>(turns - std::floor(turns));
    picture_->SetMainTextureOffset({0.0f, -offset});
}

}  // namespace content
