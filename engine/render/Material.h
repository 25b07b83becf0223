#pragma once
// How a surface looks: a colour that multiplies its main texture, a glow, and the tiling of the
// texture. Materials are shared: every renderer holding one shows each change at the next frame
// (assign a Clone to change one renderer alone). Draw calls are batched by material, so a site
// built from a few shared materials draws in a few calls.
//
// Lighting: colour x texture is lit by the sun and the ambient light. Emission makes it glow:
// from 0 (lit only) it blends towards the full, unlit colour, reached at 1 whatever the light
// and the evening haze (screens, signs); beyond 1 it adds more of the colour (bright lamps).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material", Vec4 color = Vec4(1.0f),
                      float emission = 0.0f);
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // A new material with the same values (and a new identity) under `name`.
    std::shared_ptr<Material> Clone(std::string name) const;

    const std::string& Name() const { return name_; }
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }
    float Emission() const { return emission_; }
    // Negative values count as 0.
    void SetEmission(float emission) { emission_ = emission > 0.0f ? emission : 0.0f; }

    // The main texture; never null (the white texture when none is set).
    const std::shared_ptr<const Texture>& MainTexture() const { return texture_; }
    // Null goes back to the white texture.
    void SetMainTexture(std::shared_ptr<const Texture> texture);
    // Texture repeats across the mesh's 0..1 texture range, per axis; with a mesh's uv spanning
    // its size, (2 * extent * world scale) gives one repeat per world unit.
    Vec2 MainTextureScale() const { return textureScale_; }
    void SetMainTextureScale(Vec2 scale) { textureScale_ = scale; }
    // Shift of the texture in repeats; animate it to scroll (a screen's moving gradient).
    Vec2 MainTextureOffset() const { return textureOffset_; }
    void SetMainTextureOffset(Vec2 offset) { textureOffset_ = offset; }

    // Blended after the opaque surfaces: an alpha below 1, or set for textures with holes and
    // soft edges (glows, decals) whose colour alpha stays 1.
    bool IsTransparent() const { return transparent_ || color_.w < 1.0f; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    // Unique for the life of the process; the renderer sorts and batches by it.
    uint32_t Serial() const { return serial_; }

private:
    std::string name_;
    Vec4 color_;
    float emission_;
    std::shared_ptr<const Texture> texture_;
    Vec2 textureScale_{1.0f};
    Vec2 textureOffset_{0.0f};
    bool transparent_ = false;
    uint32_t serial_;
};

}  // namespace engine
