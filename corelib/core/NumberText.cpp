#include "corelib/core/NumberText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <string_view>

#include <fmt/format.h>

namespace corelib {

namespace {

// Significant digits a double's decimal text is taken to carry before rounding.
constexpr int kSignificantDigits = 15;

// Adds one unit in the last place of a string of decimal digits; true on a carry out of the top.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

}  // namespace

std::string NumberText::DecimalSeparator() {
    const std::locale global;
    if (global != std::locale::classic()) {
        return std::string(1, std::use_facet<std::numpunct<char>>(global).decimal_point());
    }
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? std::string(point) : std::string(".");
}

std::string NumberText::AtMostDecimals(double value, int maxDecimals) {
    if (!std::isfinite(value))
        return General(value);
    if (maxDecimals < 0)
        maxDecimals = 0;
    // "d.dddddddddddddde±x": the mantissa's digits and the decimal exponent.
    const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), kSignificantDigits - 1);
    const size_t exponentAt = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + exponentAt + 1);
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);

    // Place the digits so that the decimal point sits after `integerDigits` of them.
    int integerDigits = exponent + 1;
    if (integerDigits < 1) {
        digits.insert(0, static_cast<size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    const size_t kept = static_cast<size_t>(integerDigits + maxDecimals);
    if (digits.size() < kept)
        digits.append(kept - digits.size(), '0');
    if (digits.size() > kept) {
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp && IncrementDigits(digits)) {
            digits.insert(digits.begin(), '1');
            ++integerDigits;
        }
    }

    std::string integerPart = digits.substr(0, static_cast<size_t>(integerDigits));
    std::string fraction = digits.substr(static_cast<size_t>(integerDigits));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Leading zeros left by a small value ("000" from 0.0001) collapse to one.
    const size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);

    const bool negative = std::signbit(value) && (integerPart != "0" || !fraction.empty());
    std::string text = negative ? "-" + integerPart : integerPart;
    if (!fraction.empty())
        text += DecimalSeparator() + fraction;
    return text;
}

std::string NumberText::General(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Adding 0.0 turns -0 into 0: a count never shows as "-0".
    return WithLocaleSeparator(fmt::format("{}", value + 0.0));
}

std::string NumberText::WithLocaleSeparator(std::string text) {
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    const std::string separator = DecimalSeparator();
    if (separator != ".")
        text.replace(point, 1, separator);
    return text;
}

}  // namespace corelib
