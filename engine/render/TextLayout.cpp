/*
 * Splits text into lines and places a quad for each glyph that has an area. Layout and Measure
 * both walk the text through ForEachLine, which asks NextLine for one line at a time, so they
 * break lines alike for the same width. Positions in the text are byte offsets, moved on by
 * NextCodepoint.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Line {
    size_t end;   // one past the last character shown on the line
    size_t next;  // where the next line starts
    float width;
};

// A tab is drawn as a space, yet NextLine sees the original character and does not break there.
// The result is null when the font lacks '?' as well; callers give such a character no width.
const FontAtlas::Glyph* GlyphOf(const FontAtlas& font, char32_t c) {
    if (c == U'\t')
        c = U' ';
    if (const FontAtlas::Glyph* glyph = font.Find(c))
        return glyph;
    return font.Find(U'?');
}

// The line starting at `start`: up to a '\n', or with wrapping up to the last space that keeps
// it within `wrapWidth` (0 = no wrapping).
Line NextLine(const FontAtlas& font, std::string_view text, size_t start, float scale,
              float wrapWidth) {
    float pen = 0.0f;
    bool haveBreak = false;
    Line atBreak{};
    size_t i = start;
    while (i < text.size()) {
        const size_t at = i;
        const char32_t c = TextLayout::NextCodepoint(text, i);
        if (c == U'\n')
            return {at, i, pen};
        const FontAtlas::Glyph* glyph = GlyphOf(font, c);
        const float advance = glyph ? glyph->advance * scale : 0.0f;
        // With advances of 10 and a width of 35, "ab cd" reaches 40 at 'c' and returns the break
        // at the space: end 2, next 3, width 20. A space never triggers the wrap itself, so it may
        // hang over the edge.
        if (wrapWidth > 0.0f && haveBreak && pen + advance > wrapWidth && c != U' ') {
            return atBreak;
        }
        if (c == U' ') {
            haveBreak = true;
            atBreak = {at, i, pen};
        }
        pen += advance;
    }
    return {text.size(), text.size(), pen};
}

template <typename Visit>
int ForEachLine(const FontAtlas& font, std::string_view text, float scale, float wrapWidth,
                Visit&& visit) {
    int lines = 0;
    size_t start = 0;
    while (true) {
        const Line line = NextLine(font, text, start, scale, wrapWidth);
        visit(start, line);
        ++lines;
        if (line.next < text.size()) {
            start = line.next;
            continue;
        }
        // A final '\n' opens one more, empty line.
        if (line.end < text.size() && text[line.end] == '\n') {
            visit(text.size(), Line{text.size(), text.size(), 0.0f});
            ++lines;
        }
        return lines;
    }
}

// The first line takes ascent to descent and each further one adds a line height: ascent 30,
// descent -10, line height 45 and 3 lines give 130 before scaling.
float BlockHeight(const FontAtlas& font, float scale, int lines) {
    return ((font.Ascent() - font.Descent()) + font.LineHeight() * (lines - 1)) * scale;
}

}  // namespace

// Needs i < text.size(). The count of leading one bits in the first byte gives the length.
char32_t TextLayout::NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return length == 1 ? lead : kReplacement;
    }
    // The mask keeps the lead byte's payload: for C3 A9, C3 & 1F = 3, then (3 << 6) | 29 gives E9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const uint8_t next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD, then 'A'.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(length);
    return c;
}

int TextLayout::Layout(const FontAtlas& font, std::string_view text, float fontSize,
                       const Rect& box, Vec2 alignment, bool wrap, std::vector<Quad>& out) {
    out.clear();
    if (font.IsEmpty() || text.empty() || fontSize <= 0.0f)
        return 0;
    const float scale = fontSize / font.BakeSize();
    const Vec2 min = box.Min();
    const Vec2 size = box.Max() - min;
    // Zero means no wrapping to NextLine, so a box without width gets a tiny positive one instead.
    const float wrapWidth = wrap ? std::max(size.x, 1e-3f) : 0.0f;
    // A first pass only counts lines, because the vertical alignment needs the block's height
    // before any glyph is placed.
    const int lines = ForEachLine(font, text, scale, wrapWidth, [](size_t, const Line&) {});
    const float blockHeight = BlockHeight(font, scale, lines);
    // In a box 100 high, a block of 40 at alignment 0.5 has its top at min.y + 40 + 30. A block
    // taller than the box makes the free space negative and spills over.
    const float top = min.y + blockHeight + (size.y - blockHeight) * alignment.y;
    float baseline = top - font.Ascent() * scale;
    ForEachLine(font, text, scale, wrapWidth, [&](size_t start, const Line& line) {
        float pen = min.x + (size.x - line.width) * alignment.x;
        size_t i = start;
        while (i < line.end) {
            // Taken before NextCodepoint moves i past the character.
            const uint32_t at = static_cast<uint32_t>(i);
            const FontAtlas::Glyph* glyph = GlyphOf(font, NextCodepoint(text, i));
            if (!glyph)
                continue;
            if (glyph->quadMax.x > glyph->quadMin.x) {
                out.push_back({Vec2(pen, baseline) + glyph->quadMin * scale,
                               Vec2(pen, baseline) + glyph->quadMax * scale, glyph->uvMin,
                               glyph->uvMax, at});
            }
            pen += glyph->advance * scale;
        }
        baseline -= font.LineHeight() * scale;
    });
    return lines;
}

Vec2 TextLayout::Measure(const FontAtlas& font, std::string_view text, float fontSize,
                         float wrapWidth) {
    if (font.IsEmpty() || text.empty() || fontSize <= 0.0f)
        return Vec2(0.0f);
    const float scale = fontSize / font.BakeSize();
    float widest = 0.0f;
    const int lines =
        ForEachLine(font, text, scale, std::max(wrapWidth, 0.0f),
                    [&](size_t, const Line& line) { widest = std::max(widest, line.width); });
    return {widest, BlockHeight(font, scale, lines)};
}

}  // namespace engine
