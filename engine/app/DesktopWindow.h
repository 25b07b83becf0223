#pragma once
// The desktop platform: a resizable GLFW window with a GLES 3 context (through EGL, the same
// API as on phones and the web), and the window's events turned into the runtime's inputs:
//
//   left mouse button + cursor  ->  the pointer (Input::SetPointer), framebuffer pixels with
//                                   the origin at the bottom left; right and middle buttons
//                                   are mouse buttons 1 and 2
//   W A S D, arrows, Space, Enter, Tab, Shift  ->  Input::SetKeyState; Escape is Key::Escape,
//                                   the back key
//   focus gained / lost          ->  Application::SetFocus; losing focus also releases every
//                                   key and button, so nothing stays held while away
//   close button                 ->  Application::Quit
//   the display going away       ->  Application::Quit, and LostBy() says how: the window
//                                   destroyed from outside, the X connection lost, or the GL
//                                   context lost. From then on the window makes no more calls
//                                   to the display; the game ends as a closing app does.
//
// Main thread only; one window at a time.
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Key.h"
#include "engine/math/Types.h"
#include "engine/render/GlContext.h"

struct GLFWwindow;

namespace engine {

class DesktopWindow final : public GlContext {
public:
    enum class Loss { None, WindowClosed, ConnectionLost, ContextLost };

    struct Options {
        // Portrait, as the game is played on phones.
        int width = 540;
        int height = 960;
        std::string title = "Starlight Drive-In";
    };

    // Opens the window and makes its context current; null, after a log line saying why,
    // without a display (set DISPLAY, or run under Xvfb) or without GLES 3.
    static std::unique_ptr<DesktopWindow> Open(const Options& options);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool MakeCurrent() override;
    void SwapBuffers() override;
    PixelSize FramebufferSize() const override;

    // Delivers the window's pending events to Input and Application.
    void PollEvents();
    bool CloseRequested() const;
    // How the display went away, if it did.
    Loss LostBy() const;

    // The runtime's key for a GLFW key code, or none for keys the game does not read.
    static std::optional<Key> MapKey(int glfwKey);
    // A cursor position in window units (origin top left) as framebuffer pixels with the
    // origin at the bottom left, for a window of `windowSize` units and `framebuffer` pixels.
    static Vec2 ToPointerPosition(Vec2 cursor, Vec2 windowSize, PixelSize framebuffer);

private:
    explicit DesktopWindow(GLFWwindow* window) : window_(window) {}
    void ReadSizes();
    void InstallCallbacks();
    Vec2 PointerPosition() const;
    static void ReleaseAllInput(Vec2 pointer);
    // After a call to the display: a loss found by it becomes a quit.
    void QuitIfLost();

    GLFWwindow* window_;
    // A loss only EGL reports: the context, or the surface when the X handlers missed it.
    Loss eglLoss_ = Loss::None;
    // As the window's events last said; a lost window sends none, so they keep the last
    // sizes it had (read from a lost window, they would be garbage).
    PixelSize framebuffer_;
    Vec2 windowSize_{0.0f};  // in window units
    Vec2 cursor_{0.0f};      // in window units, origin top left
};

}  // namespace engine
