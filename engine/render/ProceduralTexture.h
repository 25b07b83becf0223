#pragma once
// Textures made in code, so the site needs no image files. Each result is white-based or
// coloured as stated; a material's colour multiplies it. Sizes are clamped to [1, 1024].
#include <cstdint>
#include <memory>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class ProceduralTexture {
public:
    ProceduralTexture() = delete;

    // A white disc whose alpha falls smoothly from 1 at the centre to 0 at the rim: blob
    // shadows, particles, glows. `hardness` in [0, 1) is the part of the radius at full alpha.
    static std::shared_ptr<const Texture> Blob(int size = 64, float hardness = 0.0f);
    // `base` with a per-pixel brightness grain of +-`variation`, the same for the same seed:
    // asphalt, grass, sand.
    static std::shared_ptr<const Texture> Noise(int size, Vec4 base, float variation,
                                                uint32_t seed = 1);
    // `background` with a `stripe` band along v, covering u in [0, stripeWidth) (a fraction of
    // the repeat): with one repeat per space, the white line between parking spaces.
    static std::shared_ptr<const Texture> Stripes(int size, Vec4 background, Vec4 stripe,
                                                  float stripeWidth);
    // From `bottom` (v = 0) to `top` (v = 1): cinema screens, signs.
    static std::shared_ptr<const Texture> VerticalGradient(int height, Vec4 bottom, Vec4 top);
    // Squares of two colours, `cells` a side.
    static std::shared_ptr<const Texture> Checker(int size, int cells, Vec4 a, Vec4 b);

    // Crisp white shapes for the UI, their edges anti-aliased over about a texel and a clear
    // texel all round, so they keep sharp drawn at their size or somewhat smaller or larger.
    // A disc filling the square.
    static std::shared_ptr<const Texture> Disc(int size);
    // A circle line of `thickness` (a share of the radius) at the square's rim.
    static std::shared_ptr<const Texture> Ring(int size, float thickness);
    // A square with corners rounded to `radius` texels; nine-sliced with a border of
    // `radius` + 1 texels (the clear one included) its corners keep their shape at any size.
    static std::shared_ptr<const Texture> RoundedBox(int size, int radius);
};

}  // namespace engine
