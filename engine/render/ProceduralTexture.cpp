/*
 * Computes RGBA8 pixels on the CPU and wraps them in shared, immutable textures. The public
 * functions clamp their sizes and give Make a function from texel to colour; Make runs it row by
 * row and packs the results into bytes. Disc, Ring and RoundedBox share one scheme: they work out
 * the signed distance to the shape's edge in texels, and WhiteOutside turns it into alpha.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

int ClampSize(int size) {
    return std::clamp(size, 1, 1024);
}

uint8_t ToByte(float v) {
    // Clamping comes first so that values out of range, such as noise brightened past 1, saturate
    // instead of wrapping: 1.2 gives 255, and 0.5 gives 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Put(std::vector<uint8_t>& pixels, size_t index, Vec4 color) {
    pixels[index * 4 + 0] = ToByte(color.x);
    pixels[index * 4 + 1] = ToByte(color.y);
    pixels[index * 4 + 2] = ToByte(color.z);
    pixels[index * 4 + 3] = ToByte(color.w);
}

// A well-mixed hash of a pixel and a seed into [0, 1).
float Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// White at `coverage` of a texel whose centre lies `distance` texels outside a shape's edge
// (negative inside): a one-texel ramp across the edge.
Vec4 WhiteOutside(float distance) {
    // Alpha is 0.5 right on the edge, 1 from half a texel inside and 0 from half a texel outside.
    return Vec4(1.0f, 1.0f, 1.0f, std::clamp(0.5f - distance, 0.0f, 1.0f));
}

// The centre of texel (x, y) in texels from the centre of an n x n square.
Vec2 FromCentre(int x, int y, int n) {
    // The added half moves from the texel's corner to its centre: for n = 4, x = 0 gives -1.5 and
    // x = 3 gives 1.5.
    return Vec2(x, y) + 0.5f - 0.5f * static_cast<float>(n);
}

// The shapes stop a texel short of the square's edge, so neighbours in a sheet never bleed in.
constexpr float kClearRim = 1.0f;

template <typename ColorAt>
std::shared_ptr<const Texture> Make(const char* name, int width, int height, Texture::Wrap wrap,
                                    ColorAt&& colorAt) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Put(pixels, static_cast<size_t>(y) * width + x, colorAt(x, y));
        }
    }
    // Repeating textures cover the ground and shimmer at a distance without mipmaps.
    const auto filter =
        wrap == Texture::Wrap::Repeat ? Texture::Filter::Trilinear : Texture::Filter::Linear;
    return std::make_shared<const Texture>(name, width, height, std::move(pixels), wrap, filter);
}

}  // namespace

std::shared_ptr<const Texture> ProceduralTexture::Blob(int size, float hardness) {
    const int n = ClampSize(size);
    // Kept below 1 because the falloff divides by 1 - hard.
    const float hard = std::clamp(hardness, 0.0f, 0.99f);
    return Make("Blob", n, n, Texture::Wrap::Clamp, [&](int x, int y) {
        const Vec2 p = (Vec2(x, y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
        // t is 0 within the hard part and 1 at the rim; the square's corners lie beyond the rim
        // and clamp to clear.
        const float t = std::clamp((glm::length(p) - hard) / (1.0f - hard), 0.0f, 1.0f);
        // The smoothstep curve is flat at both ends, so neither shows as a line. With hardness
        // 0.5, a texel at 0.75 of the radius has t = 0.5 and alpha 0.5.
        const float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
        return Vec4(1.0f, 1.0f, 1.0f, alpha);
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Noise(int size, Vec4 base, float variation,
                                                        uint32_t seed) {
    const int n = ClampSize(size);
    return Make("Noise", n, n, Texture::Wrap::Repeat, [&](int x, int y) {
        // One grain scales all three channels, so brightness varies but the hue holds. A variation
        // of 0.2 gives factors from 0.8 to 1.2.
        const float grain =
            (Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) * 2.0f - 1.0f) *
            variation;
        return Vec4(Vec3(base) * (1.0f + grain), base.w);
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Stripes(int size, Vec4 background, Vec4 stripe,
                                                          float stripeWidth) {
    const int n = ClampSize(size);
    const float width = std::clamp(stripeWidth, 0.0f, 1.0f);
    return Make("Stripes", n, n, Texture::Wrap::Repeat, [&](int x, int) {
        // Measured at the texel's centre: with 10 texels and a width of 0.2, x = 0 and 1 (u = 0.05
        // and 0.15) are stripe and x = 2 (0.25) is background.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
        return u < width ? stripe : background;
    });
}

std::shared_ptr<const Texture> ProceduralTexture::VerticalGradient(int height, Vec4 bottom,
                                                                   Vec4 top) {
    const int n = ClampSize(height);
    return Make("VerticalGradient", 1, n, Texture::Wrap::Clamp, [&](int, int y) {
        // Dividing by n - 1 gives the first and last rows exactly the two end colours. A single
        // row would divide by zero, so it takes the bottom colour.
        const float t = n > 1 ? static_cast<float>(y) / static_cast<float>(n - 1) : 0.0f;
        return bottom + (top - bottom) * t;
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Checker(int size, int cells, Vec4 a, Vec4 b) {
    const int n = ClampSize(size);
    const int count = std::max(cells, 1);
    return Make("Checker", n, n, Texture::Wrap::Repeat, [&](int x, int y) {
        // Multiplying before the integer division spreads the cells when they do not divide the
        // size: 3 cells over 8 texels start at 0, 3 and 6.
        const int cx = x * count / n;
        const int cy = y * count / n;
        return (cx + cy) % 2 == 0 ? a : b;
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Disc(int size) {
    const int n = ClampSize(size);
    const float radius = 0.5f * static_cast<float>(n) - kClearRim;
    return Make("Disc", n, n, Texture::Wrap::Clamp, [&](int x, int y) {
        return WhiteOutside(glm::length(FromCentre(x, y, n)) - radius);
    });
}

std::shared_ptr<const Texture> ProceduralTexture::Ring(int size, float thickness) {
    const int n = ClampSize(size);
    const float outer = 0.5f * static_cast<float>(n) - kClearRim;
    // Half the line's width, so the line is centred on outer - half and ends at outer. For size 64
    // and thickness 0.2, outer is 31 and half 3.1, and the line runs from 24.8 to 31.
    const float half = 0.5f * std::clamp(thickness, 0.0f, 1.0f) * outer;
    return Make("Ring", n, n, Texture::Wrap::Clamp, [&](int x, int y) {
        return WhiteOutside(std::abs(glm::length(FromCentre(x, y, n)) - (outer - half)) - half);
    });
}

std::shared_ptr<const Texture> ProceduralTexture::RoundedBox(int size, int radius) {
    const int n = ClampSize(size);
    const float half = 0.5f * static_cast<float>(n) - kClearRim;
    // At its largest, half, the inner square below shrinks to a point and the shape becomes a
    // disc.
    const float round = std::clamp(static_cast<float>(radius), 0.0f, half);
    return Make("RoundedBox", n, n, Texture::Wrap::Clamp, [&](int x, int y) {
        // q is the offset from an inner square whose corners are the centres of the corner arcs.
        // The length term measures outside that square, the min term gives the negative depth
        // inside it, and subtracting round moves the edge out to the arcs. For size 64 and radius
        // 8, texel (63, 32) has q = (8.5, -22.5) and distance 0.5, so it is clear; its neighbour
        // at x = 62 gets -0.5 and is opaque.
        const Vec2 q = glm::abs(FromCentre(x, y, n)) - Vec2(half - round);
        const float outside =
            glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
        return WhiteOutside(outside);
    });
}

}  // namespace engine
