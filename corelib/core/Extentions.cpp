#include "corelib/core/Extentions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "corelib/core/NumberText.h"

namespace corelib {

namespace {

struct Abbreviation {
    double threshold;
    const char* suffix;
};

// Largest first: the first threshold the value reaches picks the letter.
constexpr std::array<Abbreviation, 8> kAbbreviations = {{{Extentions::S, "S"},
                                                         {Extentions::s, "s"},
                                                         {Extentions::Q, "Q"},
                                                         {Extentions::q, "q"},
                                                         {Extentions::T, "T"},
                                                         {Extentions::B, "B"},
                                                         {Extentions::M, "M"},
                                                         {Extentions::K, "K"}}};

constexpr int kAbbreviatedDecimals = 2;
// Beyond 15 decimals a double carries no more digits to round.
constexpr int kMaxDigits = 15;

// Rounds to `digits` decimals, ties to even, the way a decimal rounding of the double's value
// does; from 1e16 on a double has no fraction left to round.
double RoundHalfToEven(double value, int digits) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return value;
    const double scale = std::pow(10.0, digits);
    const double rounded = std::nearbyint(value * scale) / scale;
    return std::isfinite(rounded) ? rounded : value;
}

}  // namespace

std::string Extentions::ShortFormat(std::int32_t value, int digits) {
    return ShortFormat(static_cast<double>(value), digits);
}

std::string Extentions::ShortFormat(float value, int digits) {
    return ShortFormat(static_cast<double>(value), digits);
}

std::string Extentions::ShortFormat(double value, int digits) {
    if (std::isfinite(value)) {
        for (const Abbreviation& abbreviation : kAbbreviations) {
            if (value >= abbreviation.threshold) {
                return NumberText::AtMostDecimals(value / abbreviation.threshold,
                                                  kAbbreviatedDecimals) +
                       abbreviation.suffix;
            }
        }
    }
    return NumberText::General(RoundHalfToEven(value, std::clamp(digits, 0, kMaxDigits)));
}

}  // namespace corelib
