#pragma once
// The markup of rich-text labels: <color=NAME> or <color=#RRGGBB> / <color=#RRGGBBAA> (the value
// may be quoted) ... </color>, <b> ... </b> and <i> ... </i>, nested to any depth up to
// kMaxColorDepth colours. Anything else that looks like a tag - an unknown tag, a colour that
// does not parse, a closing tag without its opening one, a '<' without '>' - is kept as
// literal text, so a label never loses characters. Tags left open run to the end.
//
// Colour names: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey (gray),
// lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow; case does not matter.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

class RichText {
public:
    RichText() = delete;

    static constexpr int kMaxColorDepth = 16;

    // Writes the text without its markup to `displayed` and its styled stretches, in order and
    // without empty ones, to `runs`; both are cleared first (keeping their capacity).
    static void Parse(std::string_view source, std::string& displayed, std::vector<TextRun>& runs);
    // A colour name or #RRGGBB / #RRGGBBAA; false (and `color` untouched) for anything else.
    static bool ParseColor(std::string_view value, Vec4& color);
};

}  // namespace engine
