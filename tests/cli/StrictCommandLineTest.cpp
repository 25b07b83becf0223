// Every argument is checked before anything runs: a wrong one is refused with status 2, one
// line naming the option and what is wrong, then the usage. The default data dir points into
// a temporary folder, so a refused argument that still ran would show as a created store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/RunDrivein.h"

namespace {

using drivein::testing::Result;
using drivein::testing::RunDrivein;

// Drives the program through a table of command lines, each with its expected exit status and a
// fragment of the first output line. The fixture points XDG_DATA_HOME at a temporary folder, and
// the loop deletes the default store there before each row, so a store found afterwards was made
// by that row. Rows that expect status 2 get further checks: the message is one line, the usage
// follows, and no store exists.
struct Case {
    const char* args;
    int exitCode;
    const char* fragment;  // in the first line of the output
};

// The texts go through the shell, so '' arrives as an empty argument. Status 2 marks a refused
// command line, while the row with status 1 has valid arguments and fails only once the game is
// running. Limits are tested on both sides: 31536000 seconds (365 * 24 * 3600) is accepted and
// 31536000.5 is refused; seed 18446744073709551615, the largest 64-bit unsigned value, is accepted
// and the next number is refused. Leading zeros, as in 007, are allowed, but 0x10 is not.
constexpr Case kCases[] = {
    {"sim --seconds nan", 2, "drivein sim: --seconds: 'nan' is not a decimal number"},
    {"sim --seconds inf", 2, "--seconds: 'inf' is not a decimal number"},
    {"sim --seconds 0x10", 2, "--seconds: '0x10' is not a decimal number"},
    {"sim --seconds 10s", 2, "--seconds: '10s' is not a decimal number"},
    {"sim --seconds ''", 2, "--seconds: '' is not a decimal number"},
    {"sim --seconds 1e308", 2, "--seconds: 1e308 is out of range 0 to 31536000 (one year)"},
    {"sim --seconds 31536000.5", 2, "--seconds: 31536000.5 is out of range 0 to 31536000"},
    {"sim --seconds -3", 2, "--seconds: -3 is out of range 0 to 31536000"},
    {"sim --seconds 1 --seconds 2", 2, "--seconds"},
    {"play --screenshot shot.png --seconds nan", 2, "drivein play: --seconds: 'nan' is not"},
    {"play --seconds 3", 2, "drivein play: --seconds requires --screenshot"},
    {"play --screenshot ''", 2, "drivein play: --screenshot: must not be empty"},
    {"play --open settings", 2, "drivein play: --open requires --screenshot"},
    {"play --screenshot shot.png --open map", 2, "drivein play: --open: map not in {settings}"},
    {"play --screenshot shot.png --seconds 0.5 --open settings", 1,
     "drivein play: --open settings: the game has not loaded after 0.5 s"},
    {"play --show level-up", 2, "drivein play: --show requires --screenshot"},
    {"play --screenshot shot.png --show dance", 2,
     "drivein play: --show: 'dance' is not one of level-up, order"},
    {"play --screenshot shot.png --show ''", 2, "drivein play: --show: '' is not one of"},
    {"--data-dir ''", 2, "drivein: --data-dir: must not be empty"},
    {"sim --data-dir ''", 2, "drivein sim: --data-dir: must not be empty"},
    {"--seed -1", 2, "--seed: '-1' is not a decimal whole number from 0 to 18446744073709551615"},
    {"--seed 18446744073709551616", 2, "--seed: '18446744073709551616' is not a decimal whole"},
    {"--seed 0x10", 2, "--seed: '0x10' is not a decimal whole number"},
    {"--seed 12abc", 2, "--seed: '12abc' is not a decimal whole number"},
    {"--seed ''", 2, "--seed: '' is not a decimal whole number"},
    {"prefs bogus", 2, "drivein prefs: unknown command 'bogus' (expected: dump)"},
    {"prefs", 2, "drivein prefs: missing command (expected: dump)"},
    {"fly", 2, "drivein: unknown command 'fly' (expected: play, sim, prefs)"},
    {"sim fly", 2, "drivein sim: "},
    {"--bogus", 2, "drivein: "},
    {"--version extra", 2, "drivein: unknown command 'extra'"},
    {"--version sim", 2, "drivein sim: --version: takes no other arguments"},
    {"sim --seconds 0.5 --json", 0, "\"seconds\":0.5"},
    {"--seed 18446744073709551615 sim --seconds 0", 0, "drivein sim: ran 0.0 s"},
    {"--seed 007 sim --seconds 0", 0, "drivein sim: ran 0.0 s"},
    // The value is checked before the help is printed: this passes only when the bound does.
    {"sim --seconds 31536000 --help", 0, "Run the game headless"},
};

class StrictCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drivein-strict-XXXXXX";
        dir = mkdtemp(pattern);
        // Child processes inherit this variable, which is how it reaches the program. The final 1
        // overwrites a value already set, so the tests stay away from the user's own data.
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST_F(StrictCommandLineTest, EachArgumentIsAcceptedOrRefusedWithOneLineNamingIt) {
    // Must name the folder the program uses by default under XDG_DATA_HOME. With a different path
    // the check for a missing store would pass without proving anything.
    const std::filesystem::path store = dir + "/drivein";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args);
        // Accepted rows may create the store, so it is cleared before each row. Removing a folder
        // that does not exist is not an error.
        std::filesystem::remove_all(store);
        const Result result = RunDrivein(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out;
        // If the output has no line end, find returns npos and the whole text counts as the first
        // line.
        const std::string firstLine = result.out.substr(0, result.out.find('\n'));
        EXPECT_NE(firstLine.find(c.fragment), std::string::npos) << result.out;
        // The checks below apply to refusals only, since a run that was accepted may open the
        // store and need not print the usage.
        if (c.exitCode != 2)
            continue;
        // The first blank line must begin exactly where the first line ends. For "drivein: x"
        // followed by a blank line, both numbers are 10; a second message line would push the
        // blank line further back and fail.
        EXPECT_EQ(result.out.find("\n\n"), firstLine.size()) << "one line, then the usage";
        EXPECT_NE(result.out.find("Usage:"), std::string::npos) << result.out;
        EXPECT_FALSE(std::filesystem::exists(store)) << "a refused command line opened the store";
    }
}

}  // namespace
