#pragma once
// The one place number texts are made, so every text uses the current
// locale's decimal separator, read at each call (a player who changes the
// device language sees it at the next text change). No grouping separators.
#include <string>

namespace corelib {

class NumberText {
public:
    // The decimal separator of the current locale: the C++ global locale when the program has
    // set one, else the C locale (setlocale).
    static std::string DecimalSeparator();

    // At least one integer digit and at most maxDecimals decimals, trailing zeros and a bare
    // separator left out; rounded half away from zero on the decimal digits as written (the
    // first 15 significant digits), so 1.005 gives 1.01 rather than following its binary error.
    static std::string AtMostDecimals(double value, int maxDecimals);

    // Shortest text that reads back as the same double ("0.1", "1000", "1e+16"); "NaN",
    // "Infinity" and "-Infinity" for values that are not finite.
    static std::string General(double value);

private:
    static std::string WithLocaleSeparator(std::string text);
};

}  // namespace corelib
