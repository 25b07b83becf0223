#pragma once
#include <string>
#include <string_view>

namespace engine {

// Facts about the running application and the requests it takes, reached statically. The app
// sets them at start-up and from its platform's events; the frame loop and the game read them.
// Main thread only.
class Application {
public:
    // The version text the app was built with ("" until set).
    static void SetVersion(std::string_view version);
    static const std::string& Version();

    // Development mode (`--dev`): the game behaves as it would inside a design tool, with its
    // creative mode and development aids available. Off unless set.
    static void SetDevelopmentMode(bool on);
    static bool IsDevelopmentMode();

    // The directory the app chose for its data ("" until set).
    static void SetDataDir(std::string_view dataDir);
    static const std::string& DataDir();

    // Focus. The platform reports each change with SetFocus; the frame loop takes the changes one
    // by one with TakeFocusChange and hands them to the game. A loss followed by a gain between
    // two frames is delivered as both, so the game still saves; longer runs of changes between
    // two frames collapse to at most a loss and a gain ending in the current state.
    // The application starts focused.
    static void SetFocus(bool focused);
    static bool IsFocused();
    // True and sets focused to the next state to deliver when a change is pending.
    static bool TakeFocusChange(bool& focused);

    // A request to end the run, read by the frame loop at the end of the frame.
    static void Quit();
    // The same from a signal handler (SIGINT, SIGTERM): safe to call there.
    static void QuitFromSignal();
    static bool QuitRequested();

    // Back to the start-up state (for tests): no version, no data dir, development mode off,
    // focused with no pending change, no quit request.
    static void Reset();
};

}  // namespace engine
