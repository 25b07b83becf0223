#pragma once
// A copy of a rendered frame, RGBA8 with the top row first, that can be saved as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/PixelSize.h"

namespace engine {

class Renderer;

class Screenshot {
public:
    // The renderer's last frame; empty when it has drawn none.
    static Screenshot Capture(const Renderer& renderer);
    // Captures the renderer's last frame into a PNG file; false (after a log line) when there
    // is no frame or the file cannot be written.
    static bool WritePng(const Renderer& renderer, const std::string& path);

    Screenshot() = default;
    Screenshot(PixelSize size, std::vector<uint8_t> rgba);

    bool IsEmpty() const { return size_.IsEmpty(); }
    PixelSize Size() const { return size_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }
    // The colour at column x, row y counted from the top (0..1); zero outside.
    Vec4 PixelAt(int x, int y) const;
    // The number of different colours, counting up to `limit` (to tell a blank frame).
    int DistinctColors(int limit = 1 << 30) const;

    // False (after a log line) when empty or when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    PixelSize size_;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
