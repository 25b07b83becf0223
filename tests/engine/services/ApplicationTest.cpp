/*
 * Checks the static state that is set from outside and read by the frame loop: version, data dir,
 * development mode, quit request and focus. The first four are plain values that stay as set,
 * while focus changes also wait until TakeFocusChange hands them out one at a time.
 */
#include "engine/services/Application.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Application's state is shared by the whole process, so it is reset before each test as well
    // as after.
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

// Takes changes until none is left, so a second call right after it returns nothing.
std::vector<bool> TakeAllFocusChanges() {
    std::vector<bool> delivered;
    bool focused = false;
    while (Application::TakeFocusChange(focused)) {
        delivered.push_back(focused);
    }
    return delivered;
}

TEST_F(ApplicationTest, StartsFocusedWithNothingSetOrRequested) {
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_EQ(Application::Version(), "");
    EXPECT_EQ(Application::DataDir(), "");
    EXPECT_FALSE(Application::IsDevelopmentMode());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_TRUE(TakeAllFocusChanges().empty());
}

TEST_F(ApplicationTest, KeepsWhatTheAppSets) {
    Application::SetVersion("0.1.0");
    Application::SetDataDir("/data/drivein");
    Application::SetDevelopmentMode(true);
    EXPECT_EQ(Application::Version(), "0.1.0");
    EXPECT_EQ(Application::DataDir(), "/data/drivein");
    EXPECT_TRUE(Application::IsDevelopmentMode());
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReads) {
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

// What the frame loop takes after the platform reported a run of focus states between two
// frames. A loss is never swallowed by a gain that follows it, so the game still saves.
TEST_F(ApplicationTest, FocusChangesBetweenTwoFramesReachTheLoop) {
    struct Case {
        std::vector<bool> reported;
        std::vector<bool> delivered;
    };
    // At most one loss and one gain are handed out. For {false, true, false} the second loss
    // cancels the gain, leaving {false}; a further true brings it back as {false, true}.
    const std::vector<Case> cases = {
        {{}, {}},
        {{true}, {}},
        {{false}, {false}},
        {{false, false}, {false}},
        {{false, true}, {false, true}},
        {{false, true, false}, {false}},
        {{false, true, false, true}, {false, true}},
        {{false, true, false, true, false}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.reported));
        // Pending changes and the focus itself would otherwise carry over from the case before.
        Application::Reset();
        for (bool focused : c.reported) {
            Application::SetFocus(focused);
        }
        EXPECT_EQ(TakeAllFocusChanges(), c.delivered);
        EXPECT_EQ(Application::IsFocused(), c.reported.empty() ? true : c.reported.back());
    }
}

TEST_F(ApplicationTest, FocusChangesTakenFrameByFrame) {
    bool focused = true;
    Application::SetFocus(false);
    ASSERT_TRUE(Application::TakeFocusChange(focused));
    EXPECT_FALSE(focused);
    EXPECT_FALSE(Application::TakeFocusChange(focused));

    Application::SetFocus(true);
    ASSERT_TRUE(Application::TakeFocusChange(focused));
    EXPECT_TRUE(focused);
    EXPECT_TRUE(TakeAllFocusChanges().empty());
}

}  // namespace
}  // namespace engine
