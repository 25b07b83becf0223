#pragma once
// A size in framebuffer pixels.

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
    bool operator==(const PixelSize&) const = default;
};

}  // namespace engine
