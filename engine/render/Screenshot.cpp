/*
 * Copies a renderer's last frame into memory, where it can be probed pixel by pixel or written as
 * a PNG. Capture passes the pixels through the checking constructor, so the other methods can rely
 * on size and buffer agreeing. A failed capture is an empty Screenshot, which WritePng reports and
 * refuses.
 */
#include "engine/render/Screenshot.h"

#include <cstdio>
#include <unordered_set>

#include "engine/render/Renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

Screenshot Screenshot::Capture(const Renderer& renderer) {
    PixelSize size;
    std::vector<uint8_t> rgba;
    if (!renderer.ReadPixels(size, rgba))
        return {};
    return Screenshot(size, std::move(rgba));
}

bool Screenshot::WritePng(const Renderer& renderer, const std::string& path) {
    return Capture(renderer).WritePng(path);
}

Screenshot::Screenshot(PixelSize size, std::vector<uint8_t> rgba)
    : size_(size), rgba_(std::move(rgba)) {
    // A 2 by 2 image needs exactly 16 bytes. On a mismatch both members are emptied together,
    // since PixelAt checks its coordinates against the size alone.
    if (rgba_.size() != static_cast<size_t>(size_.width) * size_.height * 4 || size.IsEmpty()) {
        size_ = {};
        rgba_.clear();
    }
}

Vec4 Screenshot::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height)
        return Vec4(0.0f);
    const size_t i = (static_cast<size_t>(y) * size_.width + x) * 4;
    return Vec4(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]) / 255.0f;
}

int Screenshot::DistinctColors(int limit) const {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        // Packs the four bytes into one key, so pixels that differ just in alpha count as
        // different colours.
        seen.insert(static_cast<uint32_t>(rgba_[i]) | static_cast<uint32_t>(rgba_[i + 1]) << 8 |
                    static_cast<uint32_t>(rgba_[i + 2]) << 16 |
                    static_cast<uint32_t>(rgba_[i + 3]) << 24);
        // Tested after each insert: a limit of 2 stops at the first pixel that differs from the
        // first one.
        if (static_cast<int>(seen.size()) >= limit)
            break;
    }
    return static_cast<int>(seen.size());
}

bool Screenshot::WritePng(const std::string& path) const {
    if (IsEmpty()) {
        std::fprintf(stderr, "Screenshot: nothing rendered; '%s' not written\n", path.c_str());
        return false;
    }
    const int stride = size_.width * 4;
    if (!stbi_write_png(path.c_str(), size_.width, size_.height, 4, rgba_.data(), stride)) {
        std::fprintf(stderr, "Screenshot: cannot write '%s'\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
