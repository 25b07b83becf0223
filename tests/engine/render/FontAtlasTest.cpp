/*
 * Checks glyph atlases baked from a font, and the text layout that turns strings into textured
 * quads with them. Most tests take the default atlas through Font(), which records a failure when
 * no font could be loaded. Atlas metrics are in baked pixels, so expected positions and line
 * heights are scaled by the text size over BakeSize(). TextLayout::Layout returns the number of
 * lines and fills a vector owned by the caller, which the tests reuse from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

const FontAtlas& Font() {
    // ADD_FAILURE marks the test as failed without ending it. An ASSERT could not stand here,
    // because it needs a function that returns void.
    const FontAtlas& font = FontAtlas::Default();
    if (font.IsEmpty())
        ADD_FAILURE() << "DejaVuSans-Bold.ttf is missing: install fonts-dejavu-core";
    return font;
}

TEST(FontAtlasTest, HasTheGlyphsOfCountersAndPrices) {
    const FontAtlas& font = Font();
    for (char32_t c : U"0123456789$+-/%.,:x ★…") {
        if (c == 0)
            continue;
        EXPECT_TRUE(font.HasGlyph(c)) << "missing U+" << std::hex << static_cast<uint32_t>(c);
    }
    const FontAtlas::Glyph* eight = font.Find(U'8');
    // Fatal, because the lines below dereference the glyph.
    ASSERT_NE(eight, nullptr);
    EXPECT_GT(eight->advance, 0.0f);
    EXPECT_GT(eight->quadMax.y, eight->quadMin.y);
    EXPECT_LT(eight->uvMin.x, eight->uvMax.x);
    EXPECT_LT(eight->uvMin.y, eight->uvMax.y);
    // The atlas really holds ink where the glyph is.
    const Texture& atlas = *font.AtlasTexture();
    const Vec2 middle = (eight->uvMin + eight->uvMax) * 0.5f;
    float ink = 0.0f;
    // Seven samples run down the middle column, from 0.2 to 0.8 of the glyph's height (0.5 + dy *
    // 0.1). The strongest one counts, since the middle of an 8 crosses its holes as well as its
    // strokes.
    for (int dy = -3; dy <= 3; ++dy) {
        const int x = static_cast<int>(middle.x * atlas.Width());
        const int y = static_cast<int>(
            (eight->uvMin.y + (eight->uvMax.y - eight->uvMin.y) * (0.5f + dy * 0.1f)) *
            atlas.Height());
        ink = std::max(ink, atlas.PixelAt(x, y).w);
    }
    EXPECT_GT(ink, 0.5f);
    EXPECT_FALSE(font.HasGlyph(U'\u4e2d'));  // no CJK in the atlas
}

// Every size from small labels to big titles has an atlas baked within a fifth of it, the same
// one for the same size, with glyphs in proportion to its size.
TEST(FontAtlasTest, EachPixelSizeHasAnAtlasBakedNearIt) {
    const float eightAtDefault = Font().Find(U'8')->advance;
    for (const float pixels : {17.0f, 20.0f, 27.0f, 48.0f, 60.0f, 100.0f, 136.0f}) {
        const FontAtlas& font = FontAtlas::ForPixelSize(pixels);
        ASSERT_FALSE(font.IsEmpty()) << pixels << " px";
        // Compares addresses: the second call must return the very same atlas, not an equal one.
        EXPECT_EQ(&font, &FontAtlas::ForPixelSize(pixels)) << "baked once";
        // The logarithm treats too large and too small alike. 2^0.26 is about 1.2, so text of 100
        // px needs a bake size between roughly 84 and 120.
        EXPECT_LE(std::abs(std::log2(font.BakeSize() / pixels)), 0.26f) << pixels << " px";
        // Dividing by the bake size gives the advance per baked pixel, which has to agree between
        // atlases.
        EXPECT_NEAR(font.Find(U'8')->advance / font.BakeSize(),
                    eightAtDefault / FontAtlas::kDefaultBakeSize, 0.01f)
            << pixels << " px";
    }
    EXPECT_EQ(&FontAtlas::ForPixelSize(FontAtlas::kDefaultBakeSize), &FontAtlas::Default());
    // Sizes beyond either end are held to the smallest and largest step.
    EXPECT_EQ(FontAtlas::StepFor(1.0f), FontAtlas::kSmallestStep);
    EXPECT_EQ(FontAtlas::StepFor(1000.0f), FontAtlas::kLargestStep);
}

TEST(FontAtlasTest, MissingOrBrokenFontsGiveNoAtlas) {
    EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(FontAtlas::FromMemory({1, 2, 3, 4, 5}, "garbage"), nullptr);
    EXPECT_EQ(FontAtlas::FromMemory({}, "empty"), nullptr);
    FontAtlas empty;
    std::vector<TextLayout::Quad> quads;
    // An atlas without glyphs yields zero lines even though the text is not empty.
    EXPECT_EQ(TextLayout::Layout(empty, "123", 20, {0, 0, 100, 20}, {0, 0}, false, quads), 0);
    EXPECT_TRUE(quads.empty());
}

TEST(TextLayoutTest, MeasuresLinesAndWraps) {
    const FontAtlas& font = Font();
    const Vec2 one = TextLayout::Measure(font, "$100", 40);
    const Vec2 two = TextLayout::Measure(font, "$100\n$2", 40);
    EXPECT_GT(one.x, 40.0f);
    // "$2" is narrower than "$100", so the width stays that of the widest line while the height
    // grows by one line.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y - one.y, font.LineHeight() * 40 / font.BakeSize(), 1e-3f);
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, "$100", 20).x, one.x / 2);
    // Wrapping breaks at spaces only; a long word stays whole.
    const float word = TextLayout::Measure(font, "Popcorn", 40).x;
    // The limit has room for one word but not for two. The text breaks at the space, and the space
    // does not count towards the width of either line.
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, "Popcorn Popcorn", 40, word * 1.5f).x, word);
    // With no space to break at, the result is wider than the limit.
    EXPECT_FLOAT_EQ(TextLayout::Measure(font, "Popcorn", 40, word * 0.5f).x, word);
}

struct AlignCase {
    const char* name;
    Vec2 alignment;
    float expectedLeft;  // of the first glyph's pen, relative to the free width
};

TEST(TextLayoutTest, AlignsInsideTheBox) {
    const FontAtlas& font = Font();
    const Rect box{10, 20, 400, 100};
    const float width = TextLayout::Measure(font, "88", 40).x;
    // The width left over beside the text. Alignment shares it out: none of it goes to the left
    // for 0, half for 0.5 and all for 1.
    const float free = box.width - width;
    const AlignCase cases[] = {
        {"left", {0, 0.5f}, 0}, {"centre", {0.5f, 0.5f}, 0.5f}, {"right", {1, 0.5f}, 1}};
    std::vector<TextLayout::Quad> quads;
    // A quad starts at the glyph's ink, not at the pen. This offset, scaled to 40 px, is taken off
    // below to get back to the pen position.
    const float bearing = font.Find(U'8')->quadMin.x * 40 / font.BakeSize();
    for (const AlignCase& c : cases) {
        ASSERT_EQ(TextLayout::Layout(font, "88", 40, box, c.alignment, false, quads), 1);
        // The vector is reused without clearing, so two quads in every round also show that Layout
        // replaces the old contents.
        ASSERT_EQ(quads.size(), 2u) << c.name;
        EXPECT_NEAR(quads[0].min.x - bearing, box.x + free * c.expectedLeft, 1e-3f) << c.name;
    }
    // Top and bottom alignment keep every glyph inside the box.
    for (float y : {0.0f, 1.0f}) {
        // The g reaches below the baseline, so both the top and the bottom edge of the box are put
        // to the test, with half a pixel of slack.
        TextLayout::Layout(font, "Ag", 40, box, {0, y}, false, quads);
        for (const auto& quad : quads) {
            EXPECT_GE(quad.min.y, box.y - 0.5f);
            EXPECT_LE(quad.max.y, box.y + box.height + 0.5f);
        }
    }
}

TEST(TextLayoutTest, SpacesHaveNoQuadsAndOffsetsPointAtTheirCharacters) {
    const FontAtlas& font = Font();
    std::vector<TextLayout::Quad> quads;
    // Bytes: a at 0, space at 1, b at 2, newline at 3, the euro sign at 4 to 6, c at 7. Space and
    // newline give no quads, which leaves four.
    const std::string text = "a b\n€c";
    EXPECT_EQ(TextLayout::Layout(font, text, 30, {0, 0, 500, 100}, {0, 1}, false, quads), 2);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].byteOffset, 0u);
    EXPECT_EQ(quads[1].byteOffset, 2u);
    EXPECT_EQ(quads[2].byteOffset, 4u);  // the euro sign, three bytes
    EXPECT_EQ(quads[3].byteOffset, 7u);
    // Layout's y axis points up, so the lower line has the smaller values.
    EXPECT_LT(quads[2].max.y, quads[0].min.y + 1.0f);  // second line below the first
    // A trailing newline opens an empty line; broken UTF-8 shows as '?' without reading past
    // the end.
    EXPECT_EQ(TextLayout::Layout(font, "a\n", 30, {0, 0, 500, 100}, {0, 1}, false, quads), 2);
    // These are the first two bytes of a three-byte sequence. Each gives a quad of its own, hence
    // two.
    EXPECT_EQ(TextLayout::Layout(font, "\xE2\x82", 30, {0, 0, 500, 100}, {0, 1}, false, quads), 1);
    EXPECT_EQ(quads.size(), 2u);
}

}  // namespace
}  // namespace engine
