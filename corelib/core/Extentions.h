#pragma once
// Abbreviated number text for money, prices and counts: 1500 reads "1.5K".
// From 1000 up the value is divided by the largest threshold it reaches and
// written with at most two decimals and the threshold's letter; below 1000
// (negative values too) it is rounded to `digits` decimals and written in full.
// The decimal separator is the current locale's.
#include <cstdint>
#include <string>

namespace corelib {

class Extentions {
public:
    static constexpr double K = 1000.0;
    static constexpr double M = 1000000.0;
    static constexpr double B = 1e9;
    static constexpr double T = 1e12;
    static constexpr double q = 1e15;
    static constexpr double Q = 1e18;
    static constexpr double s = 1e21;
    static constexpr double S = 1e24;

    // `digits` (decimals kept below 1000, clamped to [0, 15]) is unused once a letter is chosen.
    static std::string ShortFormat(std::int32_t value, int digits);
    static std::string ShortFormat(float value, int digits);
    static std::string ShortFormat(double value, int digits);
};

}  // namespace corelib
