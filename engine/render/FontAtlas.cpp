/*
 * Bakes a TrueType font into one texture with stb_truetype and looks glyphs up in the result. Load
 * reads a file and FromMemory takes bytes; both end in Bake, which packs the wanted glyphs, builds
 * the texture and fills the glyph table and line metrics. Default goes through ForPixelSize, which
 * turns a pixel size into a step and bakes that step's atlas on the first request. Find then
 * serves Latin-1 from a direct index and the other codepoints by binary search.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/render/PixelSize.h"

namespace engine {
namespace {

// Atlas sizes tried in turn, the smallest first; the last holds the largest bake size.
constexpr PixelSize kAtlasSizes[] = {
    {1024, 256}, {1024, 512}, {1024, 1024}, {1024, 2048}, {2048, 2048}};
constexpr int kPadding = 3;  // keeps neighbours apart in the smaller mip levels

constexpr char32_t kSymbols[] = {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
    0x2191, 0x2192, 0x2193, 0x2212, 0x2605, 0x2606, 0x2713, 0x2714, 0x2764,
};

std::vector<int> WantedCodepoints(const stbtt_fontinfo& font) {
    std::vector<int> codepoints;
    auto want = [&](char32_t c) {
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(c)) != 0 || c == U' ') {
            codepoints.push_back(static_cast<int>(c));
        }
    };
    for (char32_t c = 32; c < 127; ++c) want(c);
    // Codepoints 127 to 159 are control characters with nothing to draw, hence the gap between the
    // two ranges.
    for (char32_t c = 160; c < 256; ++c) want(c);
    for (char32_t c : kSymbols) want(c);
    return codepoints;
}

// The bytes of the font file at `path`; none after a warning when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadFontFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "FontAtlas: cannot open font file '%s'; text will be empty\n",
                     path.c_str());
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
}

// The default font's file, read once, and its atlases by bake size, baked when first asked for.
struct DefaultFace {
    DefaultFace() : path(FontAtlas::FindDefaultFontPath()) {
        if (!path.empty()) {
            // An unreadable file leaves the bytes empty, which ForPixelSize takes as having no
            // font.
            ttf = ReadFontFile(path).value_or(std::vector<uint8_t>{});
            return;
        }
        std::fprintf(stderr,
                     "FontAtlas: %s not found (install fonts-dejavu-core or set DRIVEIN_FONT); "
                     "text will be empty\n",
                     FontAtlas::kDefaultFontFile);
    }

    std::string path;
    std::vector<uint8_t> ttf;
    // One slot per step, 3 - (-5) + 1 = 9 in all; step s sits at index s - kSmallestStep.
    std::unique_ptr<FontAtlas> atlases[FontAtlas::kLargestStep - FontAtlas::kSmallestStep + 1];
};

}  // namespace

FontAtlas::FontAtlas()
    : texture_(std::make_shared<const Texture>("EmptyFont", 1, 1, std::vector<uint8_t>(4, 0))) {
    // The index array has no initialiser of its own; with -1 everywhere Find never reaches into
    // the empty glyph list.
    std::fill(std::begin(latin1_), std::end(latin1_), int16_t{-1});
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float bakeSize) {
    const std::optional<std::vector<uint8_t>> ttf = ReadFontFile(path);
    return ttf ? FromMemory(*ttf, path, bakeSize) : nullptr;
}

std::unique_ptr<FontAtlas> FontAtlas::FromMemory(const std::vector<uint8_t>& ttf,
                                                 std::string_view name, float bakeSize) {
    auto atlas = std::make_unique<FontAtlas>();
    if (!atlas->Bake(ttf, name, bakeSize))
        return nullptr;
    return atlas;
}

const FontAtlas& FontAtlas::Default() {
    return ForPixelSize(kDefaultBakeSize);
}

// Two steps make one octave: 96 px gives 2 x log2(2) = step 2, and 60 px gives about 0.64, rounded
// to step 1. Raising the input to at least 1 keeps zero and negative sizes out of the logarithm; 1
// px gives -11, clamped to -5.
int FontAtlas::StepFor(float pixels) {
    const float steps = 2.0f * std::log2(std::max(pixels, 1.0f) / kDefaultBakeSize);
    return std::clamp(static_cast<int>(std::lround(steps)), kSmallestStep, kLargestStep);
}

// Step 0 gives exactly the default size and step 1 about 67.9 px.
float FontAtlas::BakeSizeOfStep(int step) {
    return kDefaultBakeSize * std::exp2(0.5f * static_cast<float>(step));
}

// A filled slot is never replaced, so callers may keep the returned reference while the program
// runs.
const FontAtlas& FontAtlas::ForPixelSize(float pixels) {
    static DefaultFace face;
    const int step = StepFor(pixels);
    std::unique_ptr<FontAtlas>& atlas = face.atlases[step - kSmallestStep];
    if (!atlas && !face.ttf.empty())
        atlas = FromMemory(face.ttf, face.path, BakeSizeOfStep(step));
    // An empty atlas fills the slot when there is no font or its bake failed, so later calls for
    // this step neither bake nor warn again.
    if (!atlas)
        atlas = std::make_unique<FontAtlas>();
    return *atlas;
}

std::string FontAtlas::FindDefaultFontPath() {
    // An override is returned without checking that the file exists, so a wrong path leads to the
    // open warning and not to the folders below. A variable set to nothing counts as unset.
    if (const char* overridden = std::getenv("DRIVEIN_FONT"); overridden && *overridden) {
        return overridden;
    }
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                             "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "fonts"};
    // With an error code, a folder that cannot be examined counts as not holding the font instead
    // of throwing.
    std::error_code error;
    for (const char* folder : folders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / kDefaultFontFile;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

bool FontAtlas::Bake(const std::vector<uint8_t>& ttf, std::string_view name, float bakeSize) {
    stbtt_fontinfo font;
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font, ttf.data(), offset)) {
        std::fprintf(stderr, "FontAtlas: '%.*s' is not a TrueType font; text will be empty\n",
                     static_cast<int>(name.size()), name.data());
        return false;
    }
    // Sizes of 1 or less fall back to the default size.
    bakeSize_ = bakeSize > 1.0f ? bakeSize : kDefaultBakeSize;
    std::vector<int> codepoints = WantedCodepoints(font);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // The macro marks the size as the height of the em, not of ascent to descent. The vertical
    // metrics below are scaled by the em too, and the two must agree.
    range.font_size = STBTT_POINT_SIZE(bakeSize_);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    std::vector<uint8_t> coverage;
    int width = 0;
    int height = 0;
    bool fitted = false;
    for (const PixelSize size : kAtlasSizes) {
        width = size.width;
        height = size.height;
        // Each try starts from cleared pixels, since a pack that did not fit may have drawn some
        // glyphs already.
        coverage.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, kPadding, nullptr))
            break;
        fitted = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (fitted)
            break;
    }
    if (!fitted) {
        std::fprintf(stderr,
                     "FontAtlas: '%.*s' at %.0f px does not fit an atlas; text will be "
                     "empty\n",
                     static_cast<int>(name.size()), name.data(), bakeSize_);
        return false;
    }

    // The texture runs bottom to top, the coverage top to bottom.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    // Only alpha is written; the fill with 255 has made the colour white. With a height of 256,
    // texture row 0 takes coverage row 255.
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &coverage[static_cast<size_t>(height - 1 - y) * width];
        uint8_t* dst = &rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) dst[x * 4 + 3] = src[x];
    }
    texture_ = std::make_shared<const Texture>(std::string(name), width, height, std::move(rgba),
                                               Texture::Wrap::Clamp, Texture::Filter::Trilinear);

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    glyphs_.clear();
    glyphs_.reserve(codepoints.size());
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& c = packed[i];
        Glyph glyph;
        glyph.codepoint = static_cast<char32_t>(codepoints[i]);
        // The packer's offsets run downwards from the baseline, so they change sign and swap ends:
        // yoff -30 and yoff2 5 become a quad from -5 to 30.
        glyph.quadMin = Vec2(c.xoff, -c.yoff2);
        glyph.quadMax = Vec2(c.xoff2, -c.yoff);
        // The rows were flipped above, so v is flipped as well: a lower edge at y1 = 64 in a
        // height of 256 becomes v = 0.75.
        glyph.uvMin = Vec2(c.x0 / w, 1.0f - c.y1 / h);
        glyph.uvMax = Vec2(c.x1 / w, 1.0f - c.y0 / h);
        glyph.advance = c.xadvance;
        glyphs_.push_back(glyph);
    }
    // Find's binary search needs this order, and the Latin-1 index stores positions in the list,
    // so it can only be built afterwards.
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    std::fill(std::begin(latin1_), std::end(latin1_), int16_t{-1});
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        if (glyphs_[i].codepoint < 256)
            latin1_[glyphs_[i].codepoint] = static_cast<int16_t>(i);
    }

    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, bakeSize_);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    // Descent is negative below the baseline, so subtracting it adds its depth.
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
    if (codepoint < 256) {
        const int16_t index = latin1_[codepoint];
        return index < 0 ? nullptr : &glyphs_[static_cast<size_t>(index)];
    }
    auto found = std::lower_bound(
        glyphs_.begin(), glyphs_.end(), codepoint,
        [](const Glyph& glyph, char32_t value) { return glyph.codepoint < value; });
    // The search stops at the first codepoint not below the wanted one, which may be a different
    // glyph or the end.
    return found != glyphs_.end() && found->codepoint == codepoint ? &*found : nullptr;
}

}  // namespace engine
