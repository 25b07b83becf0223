#pragma once
// Places the glyphs of a UTF-8 text in a rectangle: lines break at '\n' and, with wrapping, at
// the last space that keeps a line inside the rectangle's width (a word longer than the width
// stays whole); each line is aligned horizontally and the block vertically by fractions of the
// free space (x from the left, y from the bottom: (0.5, 0.5) centres). Characters the font
// lacks show as '?'.
//
// All in the rectangle's units, y up; the font size is the em in those units. Nothing here
// allocates beyond the caller's vector, which is cleared and keeps its capacity.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/FontAtlas.h"

namespace engine {

class TextLayout {
public:
    struct Quad {
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
        uint32_t byteOffset = 0;  // of the character in the text, to find its style
    };

    // Writes one quad per visible character to `out`; returns the number of lines.
    static int Layout(const FontAtlas& font, std::string_view text, float fontSize, const Rect& box,
                      Vec2 alignment, bool wrap, std::vector<Quad>& out);
    // Width of the widest line and height of the block, wrapped at `wrapWidth` when it is
    // positive.
    static Vec2 Measure(const FontAtlas& font, std::string_view text, float fontSize,
                        float wrapWidth = 0.0f);

    // Decodes the UTF-8 character at text[i] and moves i past it; broken sequences read as one
    // U+FFFD per byte.
    static char32_t NextCodepoint(std::string_view text, size_t& i);
};

}  // namespace engine
