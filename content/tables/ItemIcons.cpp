/*
 * Paints square icons pixel by pixel from constant lists of flat shapes. Draw picks the list for a
 * name, maps each pixel centre into the icon square and has Paint lay the shapes over one another
 * in list order, with Distance telling how far the pixel lies from each edge. The blended colours
 * become the bytes of a new texture. Nothing is cached, so a caller that wants one texture shared
 * has to keep the returned pointer.
 */
#include "content/tables/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// A flat shape in icon space (-1 … 1 both ways, y up), painted over the ones before it.
struct Shape {
    // Each kind needs its own case in Distance; without one it gets the distance 1 and stays
    // invisible.
    enum class Kind { Box, Disc, Ring };
    Kind kind;
    Vec2 center;
    // Box: half-sizes; disc: x is the radius; ring: x the radius, y the half-thickness.
    Vec2 size;
    // Straight colour, not premultiplied; w scales the edge coverage in Paint.
    Vec4 color;
    // Box corners' radius.
    float round = 0.0f;
};

constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kBillDark{0.16f, 0.5f, 0.22f, 1.0f};
constexpr Vec4 kBillLight{0.55f, 0.86f, 0.45f, 1.0f};
constexpr Vec4 kCornYellow{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Vec4 kKernel{0.9f, 0.62f, 0.1f, 1.0f};
constexpr Vec4 kLeaf{0.35f, 0.72f, 0.25f, 1.0f};
constexpr Vec4 kTubRed{0.9f, 0.2f, 0.2f, 1.0f};
constexpr Vec4 kPuffEdge{0.95f, 0.8f, 0.4f, 1.0f};
constexpr Vec4 kSyrupBrown{0.55f, 0.25f, 0.1f, 1.0f};
constexpr Vec4 kLabel{1.0f, 0.92f, 0.75f, 1.0f};
constexpr Vec4 kCapRed{0.85f, 0.15f, 0.15f, 1.0f};
constexpr Vec4 kSodaBlue{0.25f, 0.55f, 1.0f, 1.0f};
constexpr Vec4 kSoapBlue{0.55f, 0.85f, 1.0f, 1.0f};
constexpr Vec4 kPump{0.3f, 0.45f, 0.75f, 1.0f};
constexpr Vec4 kGrey{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Vec4 kCanGrey{0.62f, 0.68f, 0.74f, 1.0f};
constexpr Vec4 kCanDark{0.34f, 0.39f, 0.46f, 1.0f};

using K = Shape::Kind;

// The list order is the layering: the light box is 0.13 smaller on each side than the dark one
// beneath, which leaves a dark border.
constexpr Shape kMoney[] = {
    {K::Box, {0.0f, 0.0f}, {0.95f, 0.55f}, kBillDark, 0.1f},
    {K::Box, {0.0f, 0.0f}, {0.82f, 0.42f}, kBillLight, 0.06f},
    {K::Disc, {0.0f, 0.0f}, {0.3f, 0.0f}, kBillDark},
    {K::Disc, {0.0f, 0.0f}, {0.18f, 0.0f}, kBillLight},
    {K::Disc, {-0.6f, 0.22f}, {0.08f, 0.0f}, kBillDark},
    {K::Disc, {0.6f, -0.22f}, {0.08f, 0.0f}, kBillDark},
};
constexpr Shape kCorn[] = {
    {K::Box, {0.0f, 0.15f}, {0.36f, 0.8f}, kCornYellow, 0.36f},
    {K::Disc, {-0.13f, 0.55f}, {0.09f, 0.0f}, kKernel},
    {K::Disc, {0.13f, 0.3f}, {0.09f, 0.0f}, kKernel},
    {K::Disc, {-0.13f, 0.05f}, {0.09f, 0.0f}, kKernel},
    {K::Disc, {0.13f, -0.2f}, {0.09f, 0.0f}, kKernel},
    {K::Box, {-0.42f, -0.4f}, {0.18f, 0.5f}, kLeaf, 0.18f},
    {K::Box, {0.42f, -0.4f}, {0.18f, 0.5f}, kLeaf, 0.18f},
};
// All three edge discs come before the white ones, so a white disc also hides its neighbours' rims
// where they overlap, and the 0.06 rim shows only around the heap.
constexpr Shape kPopcorn[] = {
    {K::Disc, {-0.42f, 0.3f}, {0.32f, 0.0f}, kPuffEdge},
    {K::Disc, {0.42f, 0.3f}, {0.32f, 0.0f}, kPuffEdge},
    {K::Disc, {0.0f, 0.5f}, {0.36f, 0.0f}, kPuffEdge},
    {K::Disc, {-0.42f, 0.3f}, {0.26f, 0.0f}, kWhite},
    {K::Disc, {0.42f, 0.3f}, {0.26f, 0.0f}, kWhite},
    {K::Disc, {0.0f, 0.5f}, {0.3f, 0.0f}, kWhite},
    {K::Box, {0.0f, -0.4f}, {0.62f, 0.55f}, kTubRed, 0.06f},
    {K::Box, {-0.3f, -0.4f}, {0.1f, 0.55f}, kWhite},
    {K::Box, {0.3f, -0.4f}, {0.1f, 0.55f}, kWhite},
};
constexpr Shape kSyrup[] = {
    {K::Box, {0.0f, -0.3f}, {0.5f, 0.62f}, kSyrupBrown, 0.22f},
    {K::Box, {0.0f, 0.45f}, {0.18f, 0.32f}, kSyrupBrown, 0.05f},
    {K::Box, {0.0f, 0.8f}, {0.24f, 0.12f}, kCapRed, 0.04f},
    {K::Box, {0.0f, -0.32f}, {0.5f, 0.22f}, kLabel},
};
// The straw comes first so that the lid hides its lower end: it starts at y 0.46, within the lid's
// 0.4 to 0.6.
constexpr Shape kSoda[] = {
    {K::Box, {0.25f, 0.72f}, {0.06f, 0.26f}, kCapRed},
    {K::Box, {0.0f, -0.22f}, {0.48f, 0.7f}, kSodaBlue, 0.1f},
    {K::Box, {0.0f, 0.5f}, {0.58f, 0.1f}, kWhite, 0.05f},
    {K::Box, {0.0f, -0.2f}, {0.48f, 0.13f}, kWhite},
};
constexpr Shape kSoap[] = {
    {K::Box, {0.0f, -0.32f}, {0.5f, 0.6f}, kSoapBlue, 0.22f},
    {K::Box, {0.0f, 0.42f}, {0.1f, 0.2f}, kPump},
    {K::Box, {0.18f, 0.64f}, {0.32f, 0.08f}, kPump, 0.04f},
    {K::Ring, {-0.62f, 0.62f}, {0.2f, 0.05f}, kSoapBlue},
    {K::Ring, {0.7f, 0.1f}, {0.15f, 0.04f}, kSoapBlue},
};
// A dustbin: a ribbed can under a lid with a handle.
constexpr Shape kBin[] = {
    {K::Box, {0.0f, 0.72f}, {0.2f, 0.12f}, kCanDark, 0.06f},
    {K::Box, {0.0f, 0.72f}, {0.1f, 0.05f}, kWhite},
    {K::Box, {0.0f, 0.52f}, {0.72f, 0.12f}, kCanDark, 0.06f},
    {K::Box, {0.0f, -0.25f}, {0.56f, 0.66f}, kCanGrey, 0.1f},
    {K::Box, {-0.26f, -0.25f}, {0.06f, 0.48f}, kCanDark, 0.06f},
    {K::Box, {0.0f, -0.25f}, {0.06f, 0.48f}, kCanDark, 0.06f},
    {K::Box, {0.26f, -0.25f}, {0.06f, 0.48f}, kCanDark, 0.06f},
};
constexpr Shape kUnknown[] = {
    {K::Disc, {0.0f, 0.0f}, {0.8f, 0.0f}, kGrey},
};

struct Picture {
    std::string_view name;
    std::span<const Shape> shapes;
};

constexpr Picture kPictures[] = {
    {"money", kMoney}, {"corn", kCorn}, {"popcorn", kPopcorn},   {"syrup", kSyrup},
    {"soda", kSoda},   {"soap", kSoap}, {ItemIcons::kBin, kBin},
};

// The name has to match exactly, case included; the fallback keeps the result from ever being
// empty.
std::span<const Shape> ShapesOf(std::string_view itemName) {
    for (const Picture& picture : kPictures) {
        if (picture.name == itemName)
            return picture.shapes;
    }
    return kUnknown;
}

// Signed distance from p to the shape's edge, negative inside.
float Distance(const Shape& shape, Vec2 p) {
    const Vec2 d = p - shape.center;
    switch (shape.kind) {
        case K::Box: {
            // Measures to a box shrunk by the corner radius, which is taken off again at the end.
            // With half-sizes 0.36 and 0.8, radius 0.36 and a point 0.5 to the right of the
            // centre, q is (0.5, -0.44) and the result 0.5 - 0.36 = 0.14.
            const Vec2 q = glm::abs(d) - shape.size + Vec2(shape.round);
            return glm::length(glm::max(q, Vec2(0.0f))) +
                   std::min(std::max(q.x, q.y), 0.0f) - shape.round;
        }
        case K::Disc:
            return glm::length(d) - shape.size.x;
        case K::Ring:
            // The distance to the ring's middle line less half its thickness: radius 0.2 and
            // half-thickness 0.05 fill the band from 0.15 to 0.25.
            return std::abs(glm::length(d) - shape.size.x) - shape.size.y;
    }
    return 1.0f;
}

// The shapes over transparency at one pixel, edges smoothed over one pixel.
Vec4 Paint(std::span<const Shape> shapes, Vec2 p) {
    constexpr float kPixel = 2.0f / static_cast<float>(ItemIcons::kSize);
    Vec4 out(0.0f);
    for (const Shape& shape : shapes) {
        // Half covered on the edge itself, fully covered from half a pixel inside, not at all from
        // half a pixel outside.
        const float cover = std::clamp(0.5f - Distance(shape, p) / kPixel, 0.0f, 1.0f);
        const float alpha = cover * shape.color.w;
        const float kept = out.w * (1.0f - alpha);
        const float total = alpha + kept;
        // Dividing by the total alpha keeps a soft edge at its full colour, so only its alpha
        // fades. Where nothing has been painted yet the total is zero, and the division has to be
        // skipped.
        if (total > 0.0f)
            out = Vec4((Vec3(shape.color) * alpha + Vec3(out) * kept) / total, total);
    }
    return out;
}

}  // namespace

std::shared_ptr<const engine::Texture> ItemIcons::Draw(std::string_view itemName) {
    const std::span<const Shape> shapes = ShapesOf(itemName);
    std::vector<uint8_t> rgba;
    rgba.reserve(kSize * kSize * 4);
    // Rows from the bottom of the picture up, as the renderer samples textures.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half steps to the pixel's centre: of 64 columns the first lies at -0.984375 and
            // the last at 0.984375.
            const Vec2 p((2.0f * (static_cast<float>(x) + 0.5f) / kSize) - 1.0f,
                         (2.0f * (static_cast<float>(y) + 0.5f) / kSize) - 1.0f);
            const Vec4 color = Paint(shapes, p);
            // Blending only averages colours that lie within 0 to 1, so the rounded value fits a
            // byte.
            for (int c = 0; c < 4; ++c)
                rgba.push_back(static_cast<uint8_t>(std::lround(color[c] * 255.0f)));
        }
    }
    return std::make_shared<engine::Texture>("icon " + std::string(itemName), kSize, kSize,
                                             std::move(rgba), engine::Texture::Wrap::Clamp);
}

}  // namespace content
