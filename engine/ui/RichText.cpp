/*
 * Splits marked-up text into the string to display and a list of styled runs over it. Parse cuts
 * the source at angle brackets and hands each tag body to Builder, which keeps a stack of colours
 * and nesting depths for bold and italic. A known tag closes the current run before it changes the
 * style; anything else stays in the displayed text as written. Runs adjoin and count in bytes of
 * the displayed string, not of the source.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative char values, which bytes
        // of non-ASCII text can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The colour of packed 0xRRGGBB or 0xRRGGBBAA bytes.
Vec4 Unpack(uint32_t value, bool withAlpha) {
    // Adds an opaque alpha byte, so both forms share one layout: 0xff0000 becomes 0xff0000ff.
    if (!withAlpha)
        value = (value << 8) | 0xffu;
    return Vec4(static_cast<float>((value >> 24) & 0xffu),
                static_cast<float>((value >> 16) & 0xffu), static_cast<float>((value >> 8) & 0xffu),
                static_cast<float>(value & 0xffu)) /
           255.0f;
}

std::string_view Unquoted(std::string_view value) {
    // Strips a single matching pair. A lone quote or a mismatched pair is left in place, and
    // ParseColor then rejects the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The style state while parsing, and the run being built.
class Builder {
public:
    Builder(std::string& displayed, std::vector<TextRun>& runs)
        : displayed_(displayed), runs_(runs) {}

    // Applies the tag `body` (between '<' and '>'); false when it is not markup we know.
    bool ApplyTag(std::string_view body) {
        constexpr std::string_view kColorOpen = "color=";
        // The strict size test leaves a tag with nothing after the equals sign as plain text.
        if (body.size() > kColorOpen.size() && EqualsIgnoringCase(body.substr(0, 6), kColorOpen)) {
            Vec4 color;
            // The depth is checked before the push, so colors_ cannot overrun; a colour tag beyond
            // the limit is shown as text.
            if (colorDepth_ == RichText::kMaxColorDepth ||
                !RichText::ParseColor(Unquoted(body.substr(6)), color)) {
                return false;
            }
            return Restyle([&] { colors_[static_cast<size_t>(colorDepth_++)] = color; });
        }
        if (EqualsIgnoringCase(body, "/color")) {
            // The depth test comes first, so a closing tag with nothing open changes no state,
            // returns false and is displayed.
            return colorDepth_ > 0 && Restyle([&] { --colorDepth_; });
        }
        // Depths are counted rather than flagged, so closing an inner bold leaves the text after
        // it bold until the outer one closes.
        if (EqualsIgnoringCase(body, "b"))
            return Restyle([&] { ++boldDepth_; });
        if (EqualsIgnoringCase(body, "/b"))
            return boldDepth_ > 0 && Restyle([&] { --boldDepth_; });
        if (EqualsIgnoringCase(body, "i"))
            return Restyle([&] { ++italicDepth_; });
        if (EqualsIgnoringCase(body, "/i")) {
            return italicDepth_ > 0 && Restyle([&] { --italicDepth_; });
        }
        return false;
    }

    void Append(std::string_view text) { displayed_.append(text); }

    void Finish() { CloseRun(); }

private:
    template <typename Change>
    bool Restyle(Change change) {
        // The text so far must be closed under the old style, before the change is applied.
        CloseRun();
        change();
        return true;
    }

    void CloseRun() {
        const auto end = static_cast<uint32_t>(displayed_.size());
        // Tags with no text between them produce no run.
        if (end > runStart_) {
            TextRun run;
            run.start = runStart_;
            run.length = end - runStart_;
            run.hasColor = colorDepth_ > 0;
            if (run.hasColor)
                run.color = colors_[static_cast<size_t>(colorDepth_ - 1)];
            run.bold = boldDepth_ > 0;
            run.italic = italicDepth_ > 0;
            // Merging is valid because each run starts where the last one ended. Text a, an empty
            // bold pair, then text b gives one run of length 2.
            if (!runs_.empty() && runs_.back().SameStyle(run)) {
                runs_.back().length += run.length;
            } else {
                runs_.push_back(run);
            }
        }
        runStart_ = end;
    }

    std::string& displayed_;
    std::vector<TextRun>& runs_;
    std::array<Vec4, RichText::kMaxColorDepth> colors_{};
    int colorDepth_ = 0;
    int boldDepth_ = 0;
    int italicDepth_ = 0;
    uint32_t runStart_ = 0;
};

}  // namespace

void RichText::Parse(std::string_view source, std::string& displayed, std::vector<TextRun>& runs) {
    displayed.clear();
    runs.clear();
    Builder builder(displayed, runs);
    size_t i = 0;
    while (i < source.size()) {
        const size_t open = source.find('<', i);
        if (open == std::string_view::npos) {
            builder.Append(source.substr(i));
            break;
        }
        builder.Append(source.substr(i, open - i));
        const size_t close = source.find('>', open + 1);
        if (close != std::string_view::npos &&
            builder.ApplyTag(source.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            // Emits just the bracket and resumes right after it, so a real tag further on is still
            // found. In "a < <b>c</b>" the first body tried is " <b", which is unknown; the scan
            // then finds the bold tag and displays "a < c" with c bold.
            builder.Append(source.substr(open, 1));
            i = open + 1;
        }
    }
    builder.Finish();
}

bool RichText::ParseColor(std::string_view value, Vec4& color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        // Short forms such as three digits are rejected. On every failure path color is left
        // untouched.
        if (digits.size() != 6 && digits.size() != 8)
            return false;
        uint32_t packed = 0;
        for (char c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0)
                return false;
            // Each digit adds four bits, so eight digits exactly fill the 32-bit value.
            packed = (packed << 4) | static_cast<uint32_t>(digit);
        }
        color = Unpack(packed, digits.size() == 8);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringCase(value, named.name)) {
            color = Unpack(named.rgb, false);
            return true;
        }
    }
    return false;
}

}  // namespace engine
