/*
 * Builds the shape sheet on first use and keeps named sprites in static maps. Register, Find and
 * Plain each make sure the built-ins exist before they touch the entries. An Entry owns its
 * texture through a shared pointer, while its Sprite holds the raw address, so a sprite is good
 * only as long as its entry. A pointer from Find therefore ends when its name is removed or Clear
 * runs.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/ProceduralTexture.h"

namespace engine {
namespace {

constexpr int kShapeSize = 128;
constexpr int kPlainSize = 4;
// Clear texels between the shapes on the sheet, so that filtering never mixes neighbours.
constexpr int kGutter = 2;

struct Shape {
    const char* name;
    std::shared_ptr<const Texture> texture;
    float border;
};

// The shapes side by side in one row of a sheet, with kGutter clear texels round each.
std::shared_ptr<const Texture> PackRow(const std::vector<Shape>& shapes) {
    // One gutter leads and one follows each shape: widths 128 and 4 give 2 + 130 + 6 = 138. The
    // height is that of the tallest shape plus a gutter above and below.
    int width = kGutter;
    int height = 0;
    for (const Shape& shape : shapes) {
        width += shape.texture->Width() + kGutter;
        height = std::max(height, shape.texture->Height());
    }
    height += 2 * kGutter;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    int x = kGutter;
    for (const Shape& shape : shapes) {
        const Texture& texture = *shape.texture;
        const size_t row = static_cast<size_t>(texture.Width()) * 4;
        for (int y = 0; y < texture.Height(); ++y) {
            // Byte offset of this row's first texel on the sheet. Rows are copied one by one
            // because the sheet is wider than the shape.
            const size_t to = (static_cast<size_t>(y + kGutter) * width + x) * 4;
            std::memcpy(&pixels[to], &texture.Pixels()[y * row], row);
        }
        x += texture.Width() + kGutter;
    }
    return std::make_shared<const Texture>("UI Shapes", width, height, std::move(pixels),
                                           Texture::Wrap::Clamp, Texture::Filter::Linear);
}

}  // namespace

void SpriteLibrary::AddBuiltIns() {
    builtIns_ = true;
    const std::vector<Shape> shapes = {
        {SpriteLibrary::kCircle, ProceduralTexture::Disc(kShapeSize), 0.0f},
        {SpriteLibrary::kRing, ProceduralTexture::Ring(kShapeSize, 0.16f), 0.0f},
        {SpriteLibrary::kRoundedBox,
         ProceduralTexture::RoundedBox(kShapeSize, static_cast<int>(kRoundedBoxRadius)),
         kRoundedBoxRadius + 1.0f},
        {SpriteLibrary::kSoftCircle, ProceduralTexture::Blob(kShapeSize, 0.0f), 0.0f},
        {"",
         std::make_shared<const Texture>("Plain", kPlainSize, kPlainSize,
                                         std::vector<uint8_t>(kPlainSize * kPlainSize * 4, 255)),
         0.0f},
    };
    std::shared_ptr<const Texture> texture = PackRow(shapes);
    const Vec2 size(texture->Width(), texture->Height());
    // Retraces the steps of PackRow, so the order, the widths and the gutter must match there and
    // here, or the uvs would point at the wrong shape.
    float x = kGutter;
    for (const Shape& shape : shapes) {
        const Vec2 min = Vec2(x, kGutter) / size;
        const Vec2 max = Vec2(x + shape.texture->Width(), kGutter + shape.texture->Height()) / size;
        x += static_cast<float>(shape.texture->Width() + kGutter);
        Entry entry{texture, Sprite{texture.get(), min, max, Vec4(shape.border)}};
        if (*shape.name == '\0') {
            // Every point of the plain rectangle samples the middle of the white patch.
            entry.sprite.uvMin = entry.sprite.uvMax = (min + max) * 0.5f;
            plain_ = std::move(entry);
        } else {
            sprites_.insert_or_assign(shape.name, std::move(entry));
        }
    }
}

void SpriteLibrary::Register(std::string name, std::shared_ptr<const Texture> texture,
                             Vec4 border) {
    // The built-ins go in first; added later, they would overwrite a sprite registered here under
    // one of their names.
    if (!builtIns_)
        AddBuiltIns();
    if (!texture) {
        sprites_.erase(name);
        return;
    }
    // Takes the raw address before the next line moves the shared pointer away.
    const Sprite sprite{texture.get(), Vec2(0.0f), Vec2(1.0f), border};
    sprites_.insert_or_assign(std::move(name), Entry{std::move(texture), sprite});
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (!builtIns_)
        AddBuiltIns();
    auto found = sprites_.find(name);
    if (found != sprites_.end())
        return &found->second.sprite;
    // A warned name stays in the set until Clear, even if it is registered and removed in between.
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        std::fprintf(stderr, "SpriteLibrary: no sprite named '%.*s'; drawing a plain rectangle\n",
                     static_cast<int>(name.size()), name.data());
    }
    return nullptr;
}

const Sprite& SpriteLibrary::Plain() {
    if (!builtIns_)
        AddBuiltIns();
    return plain_.sprite;
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    warned_.clear();
    // Clearing drops the built-ins too, so they are made again at once, with a new sheet that also
    // replaces the one behind plain_.
    AddBuiltIns();
}

}  // namespace engine
