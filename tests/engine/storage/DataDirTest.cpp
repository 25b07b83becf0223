/*
 * Checks how the data directory is chosen: an absolute XDG_DATA_HOME wins, then .local/share under
 * an absolute HOME, else the result is empty.
 */
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataDir, ResolvesXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and a trailing slash is not doubled.
    const Case cases[] = {
        {"/xdg", "/home/ann", "/xdg/drivein"},
        {"/xdg/", "/home/ann", "/xdg/drivein"},
        {nullptr, "/home/ann", "/home/ann/.local/share/drivein"},
        {"", "/home/ann", "/home/ann/.local/share/drivein"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/drivein"},
        {"/xdg", nullptr, "/xdg/drivein"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DataDir::Resolve(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(DataDir, DefaultFollowsTheEnvironment) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may overwrite the text that getenv points to.
    const std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DataDir::Default(), "/data/xdg/drivein");
    unsetenv("XDG_DATA_HOME");
    // Now HOME decides; its value is not known here, so the test asks only for a result that is
    // not empty.
    EXPECT_NE(DataDir::Default(), "");
    if (savedXdg) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

}  // namespace
}  // namespace engine
