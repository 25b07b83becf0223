#include "engine/services/Application.h"

#include <csignal>

namespace engine {

namespace {

struct State {
    std::string version;
    std::string dataDir;
    bool developmentMode = false;
    bool focused = true;
    // How many alternations lead from the state the frame loop took last to `focused`: 0, 1 or
    // 2. Its parity says whether the two differ.
    int pendingFocusChanges = 0;
    bool quitRequested = false;
};

State& Current() {
    static State state;
    return state;
}

// Written from a signal handler, so it is the one type such a handler may write.
volatile std::sig_atomic_t quitSignalled = 0;

}  // namespace

void Application::SetVersion(std::string_view version) {
    Current().version = version;
}

const std::string& Application::Version() {
    return Current().version;
}

void Application::SetDevelopmentMode(bool on) {
    Current().developmentMode = on;
}

bool Application::IsDevelopmentMode() {
    return Current().developmentMode;
}

void Application::SetDataDir(std::string_view dataDir) {
    Current().dataDir = dataDir;
}

const std::string& Application::DataDir() {
    return Current().dataDir;
}

void Application::SetFocus(bool focused) {
    State& state = Current();
    if (focused == state.focused) {
        return;
    }
    state.focused = focused;
    // A third change undoes the second: keep the parity, drop the pair.
    state.pendingFocusChanges = state.pendingFocusChanges == 2 ? 1 : state.pendingFocusChanges + 1;
}

bool Application::IsFocused() {
    return Current().focused;
}

bool Application::TakeFocusChange(bool& focused) {
    State& state = Current();
    if (state.pendingFocusChanges == 0) {
        return false;
    }
    --state.pendingFocusChanges;
    const bool stillDiffers = state.pendingFocusChanges % 2 == 1;
    focused = stillDiffers ? !state.focused : state.focused;
    return true;
}

void Application::Quit() {
    Current().quitRequested = true;
}

void Application::QuitFromSignal() {
    quitSignalled = 1;
}

bool Application::QuitRequested() {
    return Current().quitRequested || quitSignalled != 0;
}

void Application::Reset() {
    Current() = State{};
    quitSignalled = 0;
}

}  // namespace engine
