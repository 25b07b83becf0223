#pragma once
// A TrueType font baked into one texture: the glyphs of Latin-1 and a few symbols (bullet,
// ellipsis, euro, arrows, star, check mark) at one size, with their placement metrics. All
// metrics are in pixels of the baked size, y up from the baseline; text drawn at font size s
// scales them by s / BakeSize().
//
// The default font is baked at several sizes half an octave apart (kDefaultBakeSize x 2^(k/2)
// for k in [kSmallestStep, kLargestStep]), each when first asked for, so that text drawn at any
// size in pixels is drawn from an atlas at most about a fifth larger or smaller.
//
// A font that cannot be read gives no atlas (Load) or an empty one (Default), after one warning
// line; an empty atlas has no glyphs, so text drawn with it is empty and nothing fails.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class FontAtlas {
public:
    static constexpr float kDefaultBakeSize = 48.0f;
    static constexpr const char* kDefaultFontFile = "DejaVuSans-Bold.ttf";
    static constexpr int kSmallestStep = -5;  // 8.5 px
    static constexpr int kLargestStep = 3;    // 136 px

    struct Glyph {
        char32_t codepoint = 0;
        // The glyph's quad relative to the pen on the baseline, y up.
        Vec2 quadMin{0.0f};
        Vec2 quadMax{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
        // How far the pen moves after the glyph.
        float advance = 0.0f;
    };

    // Bakes the font file at `path` with an em of `bakeSize` pixels; null after a warning when
    // the file is missing or not a font.
    static std::unique_ptr<FontAtlas> Load(const std::string& path,
                                           float bakeSize = kDefaultBakeSize);
    // Bakes a font held in memory; null after a warning when it is not a font.
    static std::unique_ptr<FontAtlas> FromMemory(const std::vector<uint8_t>& ttf,
                                                 std::string_view name,
                                                 float bakeSize = kDefaultBakeSize);
    // The font of the HUD and labels (DejaVu Sans Bold) at kDefaultBakeSize, looked up on first
    // use with FindDefaultFontPath; an empty atlas when it is not found.
    static const FontAtlas& Default();
    // The default font baked at the size nearest to `pixels` (see the top of the file).
    static const FontAtlas& ForPixelSize(float pixels);
    // The step of the bake size nearest to `pixels`, and the bake size of a step.
    static int StepFor(float pixels);
    static float BakeSizeOfStep(int step);
    // $DRIVEIN_FONT if set, else the first of the usual font folders holding kDefaultFontFile,
    // else "" .
    static std::string FindDefaultFontPath();

    // An atlas with no glyphs and a 1x1 clear texture.
    FontAtlas();

    bool IsEmpty() const { return glyphs_.empty(); }
    // The glyph of `codepoint`, or nullptr when the atlas has none.
    const Glyph* Find(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const { return Find(codepoint) != nullptr; }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    float BakeSize() const { return bakeSize_; }
    // Top of the tallest glyphs above the baseline and bottom of the lowest (negative).
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    // Baseline to baseline.
    float LineHeight() const { return lineHeight_; }

    // White, with the glyph coverage in alpha.
    const std::shared_ptr<const Texture>& AtlasTexture() const { return texture_; }

private:
    bool Bake(const std::vector<uint8_t>& ttf, std::string_view name, float bakeSize);

    std::vector<Glyph> glyphs_;  // sorted by codepoint
    int16_t latin1_[256];        // index into glyphs_ for codepoints below 256, -1 = none
    float bakeSize_ = kDefaultBakeSize;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace engine
