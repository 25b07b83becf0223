/*
 * Checks how raw button and pointer states become what a game reads in a frame. The setters only
 * queue a state; BeginFrame publishes it, and the getters read what was published. Most of the
 * work is in one table of scripts, run through a key, the pointer and another mouse button alike,
 * so that all three follow the same rules. The remaining tests cover timing, independence of the
 * buttons, Reset and bad arguments.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Input keeps its state in static calls, not in an object, so a key left down by one test would
// leak into the next. Resetting on both sides also guards against state left by other tests in the
// process.
class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// One way of feeding and reading a button: a key, the pointer, another mouse button.
struct Channel {
    std::string name;
    std::function<void(bool)> feed;
    std::function<bool()> down;
    std::function<bool()> held;
    std::function<bool()> up;
};

// The position fed with the pointer is constant, so the scripts change nothing but its button,
// which reads as mouse button 0.
std::vector<Channel> Channels() {
    return {
        {"key Space", [](bool d) { Input::SetKeyState(Key::Space, d); },
         [] { return Input::GetKeyDown(Key::Space); }, [] { return Input::GetKey(Key::Space); },
         [] { return Input::GetKeyUp(Key::Space); }},
        {"pointer", [](bool d) { Input::SetPointer(d, Vec2(5, 6)); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
        {"right button", [](bool d) { Input::SetMouseButtonState(1, d); },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonUp(1); }},
    };
}

// What is fed before one BeginFrame, and what the game must then read in that frame.
struct Frame {
    // States in the order they arrive, true for a press; empty means that nothing was fed before
    // this frame.
    std::vector<bool> fed;
    const char* expected;  // "D" down edge, "H" held, "U" up edge, "-" none of them
};

struct Script {
    const char* name;
    std::vector<Frame> frames;
};

// Letters are added in the fixed order D, H, U, so the frame of a press reads "DH" and the frame
// of a release reads "U" alone, as the button is no longer held.
std::string Observed(const Channel& channel) {
    std::string s;
    s += channel.down() ? "D" : "";
    s += channel.held() ? "H" : "";
    s += channel.up() ? "U" : "";
    return s.empty() ? "-" : s;
}

TEST_F(InputTest, EdgesOverFrames) {
    // A button changes at most once a frame, and changes left over wait for later frames, so a
    // quick tap is never lost. For {true, false} the first frame publishes the press and reads
    // "DH"; the release waits and gives "U" in the next frame, though nothing new was fed. A state
    // equal to the last one fed adds no change.
    const Script scripts[] = {
        {"press, hold, release", {{{true}, "DH"}, {{}, "H"}, {{}, "H"}, {{false}, "U"}, {{}, "-"}}},
        {"press and release between two frames", {{{true, false}, "DH"}, {{}, "U"}, {{}, "-"}}},
        {"release and press again between two frames",
         {{{true}, "DH"}, {{false, true}, "U"}, {{}, "DH"}, {{}, "H"}}},
        {"tap, then press again before the up edge",
         {{{true, false}, "DH"}, {{true}, "U"}, {{}, "DH"}}},
        {"repeated states are ignored",
         {{{true, true}, "DH"}, {{true}, "H"}, {{false, false}, "U"}, {{false}, "-"}}},
        {"release without press", {{{false}, "-"}, {{}, "-"}}},
    };
    for (const Channel& channel : Channels()) {
        for (const Script& script : scripts) {
            // The fixture resets only once for the whole test, but each script assumes a button
            // that is up with nothing waiting.
            Input::Reset();
            SCOPED_TRACE(channel.name + ": " + script.name);
            int frameIndex = 0;
            for (const Frame& frame : script.frames) {
                for (bool down : frame.fed) {
                    channel.feed(down);
                }
                Input::BeginFrame();
                EXPECT_EQ(Observed(channel), frame.expected) << "frame " << frameIndex;
                ++frameIndex;
            }
        }
    }
}

TEST_F(InputTest, StatesChangeOnlyAtBeginFrame) {
    Input::SetKeyState(Key::W, true);
    Input::SetPointer(true, Vec2(100, 200));
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(0, 0));

    // Publishes the press and the position (100, 200). The feeds that follow must leave both
    // untouched until the second BeginFrame.
    Input::BeginFrame();
    Input::SetKeyState(Key::W, false);
    Input::SetPointer(false, Vec2(300, 400));
    // Feeds after BeginFrame wait for the next frame; this one stays as it began.
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 200));

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(300, 400));
}

TEST_F(InputTest, KeysAndButtonsAreIndependent) {
    Input::SetKeyState(Key::A, true);
    Input::SetMouseButtonState(2, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::A));
    // Nothing was fed for the keys and buttons read as false, so a state stored under the wrong
    // index would show here.
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetMouseButton(2));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, PointerMovesWithoutChangingTheButton) {
    Input::SetPointer(true, Vec2(10, 10));
    Input::BeginFrame();
    // Feeds a position without a button state: the button stays held, and no second down edge
    // appears.
    Input::SetPointerPosition(Vec2(50, 60));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(50, 60));
}

TEST_F(InputTest, ResetForgetsHeldAndPendingStates) {
    Input::SetKeyState(Key::Escape, true);
    Input::SetPointer(true, Vec2(7, 8));
    Input::BeginFrame();
    Input::SetKeyState(Key::Enter, true);  // pending, not yet published
    Input::Reset();
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(0, 0));
    // Publishing after the reset shows that the waiting Enter press is gone, and that keys held
    // before the reset give no late up edge.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Death tests need a child process, which the web build's runs under node have not.
#if GTEST_HAS_DEATH_TEST
TEST_F(InputTest, InvalidButtonsAndKeysReadAsUp) {
    // Debug builds stop at the assert; release builds read nothing and feed nothing.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Input::GetMouseButton(Input::kMouseButtonCount)),
                       "mouse buttons are");
    // In a debug build the statement runs in a child process that dies at the assert. In a release
    // build it runs in this process, and there the inner EXPECT_FALSE does the checking. The
    // values lie just outside the range on both sides: -1 here, and the count itself above.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Input::GetMouseButtonDown(-1)), "mouse buttons are");
    EXPECT_DEBUG_DEATH(Input::SetMouseButtonState(7, true), "mouse buttons are");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(Input::GetKey(Key::Count)), "real Key");
    EXPECT_DEBUG_DEATH(Input::SetKeyState(Key::Count, true), "real Key");
}
#endif

}  // namespace
}  // namespace engine
