#pragma once
// An RGBA8 image kept on the CPU side; the renderer copies it to the GPU on first use. Rows run
// bottom to top (texture coordinate v = 0 is row 0).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class Texture {
public:
    enum class Wrap : uint8_t { Repeat, Clamp };
    // Trilinear adds mipmaps (power-of-two sizes only; others fall back to Linear): textures
    // that repeat across the ground or are drawn much smaller than made, like the font atlas.
    enum class Filter : uint8_t { Nearest, Linear, Trilinear };

    // `rgba` holds width * height * 4 bytes; a size mismatch or an empty size gives a 1x1
    // white texture (asserts in debug builds).
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba,
            Wrap wrap = Wrap::Repeat, Filter filter = Filter::Linear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The shared 1x1 white texture that untextured materials use.
    static const std::shared_ptr<const Texture>& White();

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    Vec4 PixelAt(int x, int y) const;
    Wrap GetWrap() const { return wrap_; }
    Filter GetFilter() const { return filter_; }
    uint32_t Serial() const { return serial_; }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    Wrap wrap_;
    Filter filter_;
    uint32_t serial_;
};

}  // namespace engine
