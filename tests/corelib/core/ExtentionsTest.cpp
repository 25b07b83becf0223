/*
 * Pins the text that Extentions::ShortFormat makes of a number. A table covers rounding, the
 * letters for large values and the non-finite values in the C locale; the other tests check the
 * integer and float overloads and the decimal separator. The separator is followed from two
 * places, the global C++ locale and the C library's locale, each with its own test. Both are state
 * of the whole process, so a test that changes one must put it back, or the table and the later
 * tests would see commas.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

#include "corelib/core/Extentions.h"
#include "corelib/core/NumberText.h"

namespace corelib {
namespace {

struct ShortFormatCase {
    // The most decimals to write, not a fixed number: 999 with 2 digits stays "999". Zero and
    // negative counts both give a whole number.
    double value;
    int digits;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const ShortFormatCase& c, std::ostream* out) {
    *out << c.value << " with " << c.digits << " digits";
}

class ShortFormatTable : public ::testing::TestWithParam<ShortFormatCase> {};

TEST_P(ShortFormatTable, FormatsInTheCLocale) {
    const ShortFormatCase& c = GetParam();
    EXPECT_EQ(Extentions::ShortFormat(c.value, c.digits), c.expected)
        << c.value << " with " << c.digits << " digits";
}

// The size is judged before rounding, so a value that rounds up to the next step keeps its form:
// 999.5 gives "1000" rather than "1K", and 999999 becomes 999.999 and then "1000K" rather than
// "1M". Rounding on the written digits shows in 1005: 1.005 has no exact double, yet it goes up to
// "1.01K". Negative values get no letter, whatever their size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortFormatTable,
    ::testing::Values(
        // Below 1000: rounded to `digits` decimals, ties to even, written in full.
        ShortFormatCase{999, 2, "999"}, ShortFormatCase{999.5, 0, "1000"},
        ShortFormatCase{0.125, 2, "0.12"}, ShortFormatCase{0.375, 2, "0.38"},
        ShortFormatCase{2.5, 0, "2"}, ShortFormatCase{12.345678, 3, "12.346"},
        ShortFormatCase{0.1 + 0.2, 15, "0.3"}, ShortFormatCase{0, 2, "0"},
        ShortFormatCase{-0.001, 2, "0"}, ShortFormatCase{12.5, -3, "12"},
        ShortFormatCase{-5000, 2, "-5000"}, ShortFormatCase{-1234.5, 0, "-1234"},
        // From 1000: the largest threshold reached picks the letter, two decimals at most,
        // rounded half away from zero on the written digits; `digits` plays no part.
        ShortFormatCase{1000, 2, "1K"}, ShortFormatCase{1500, 0, "1.5K"},
        ShortFormatCase{1005, 2, "1.01K"}, ShortFormatCase{1004.9, 2, "1K"},
        ShortFormatCase{999999, 2, "1000K"}, ShortFormatCase{1234567, 2, "1.23M"},
        ShortFormatCase{2147483647, 2, "2.15B"}, ShortFormatCase{1.5e12, 2, "1.5T"},
        ShortFormatCase{2e15, 2, "2q"}, ShortFormatCase{3.25e18, 2, "3.25Q"},
        ShortFormatCase{4e21, 2, "4s"}, ShortFormatCase{5e24, 2, "5S"},
        ShortFormatCase{1e27, 2, "1000S"},
        // Not a number and the infinities stay recognisable.
        ShortFormatCase{std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        ShortFormatCase{std::numeric_limits<double>::infinity(), 2, "Infinity"},
        ShortFormatCase{-std::numeric_limits<double>::infinity(), 2, "-Infinity"}));

TEST(ExtentionsTest, IntegerAndFloatOverloadsFormatAsTheDouble) {
    EXPECT_EQ(Extentions::ShortFormat(1500, 2), "1.5K");
    EXPECT_EQ(Extentions::ShortFormat(120, 2), "120");
    EXPECT_EQ(Extentions::ShortFormat(1500.0f, 2), "1.5K");
    EXPECT_EQ(Extentions::ShortFormat(0.5f, 1), "0.5");
}

// A decimal comma, as many device languages write it.
class CommaPunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, repeated. Text that used the locale's grouping would show 5000 as
    // "5.000", which is what the ungrouped cases below would catch.
    std::string do_grouping() const override { return "\3"; }
};

TEST(ExtentionsTest, UsesTheDecimalSeparatorOfTheCurrentLocale) {
    ASSERT_EQ(NumberText::DecimalSeparator(), ".") << "the tests start in the C locale";

    // The locale takes ownership of the facet and deletes it with its last copy, so the plain new
    // does not leak.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(NumberText::DecimalSeparator(), ",");
    EXPECT_EQ(Extentions::ShortFormat(1500, 2), "1,5K");
    EXPECT_EQ(Extentions::ShortFormat(1234567, 2), "1,23M");
    EXPECT_EQ(Extentions::ShortFormat(0.125, 2), "0,12");
    EXPECT_EQ(Extentions::ShortFormat(999999, 2), "1000K");  // no grouping either
    EXPECT_EQ(Extentions::ShortFormat(-5000, 2), "-5000");
    // The checks since the switch are EXPECTs, which carry on after a failure, so the restore is
    // still reached. An ASSERT among them could leave the comma in force for later tests.
    std::locale::global(previous);
    EXPECT_EQ(Extentions::ShortFormat(1500, 2), "1.5K");  // read at each call
}

TEST(ExtentionsTest, FollowsANamedSystemLocaleWhenOneIsInstalled) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* chosen = nullptr;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        // For a locale that is not installed, setlocale returns null and changes nothing, so the
        // loop stops at the first name the machine knows.
        if (std::setlocale(LC_NUMERIC, name)) {
            chosen = name;
            break;
        }
    }
    const std::string separator = std::localeconv()->decimal_point;
    // The expected text is built from the separator in force: "1,5K" under a comma locale and
    // "1.5K" when none of the names was found.
    EXPECT_EQ(Extentions::ShortFormat(1500, 2), "1" + separator + "5K") << (chosen ? chosen : "C");
    EXPECT_EQ(Extentions::ShortFormat(2.5, 1), "2" + separator + "5");
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!chosen) {
        EXPECT_EQ(separator, ".");
    }
}

}  // namespace
}  // namespace corelib
