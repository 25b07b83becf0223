/*
 * Opens a GLES 3 window through GLFW and EGL, caches its sizes and cursor, and forwards its events
 * to Input and Application. Open stores the user pointer before it installs the callbacks, since
 * they reach the object through it. Losses come from two sources, the X11Watch flags and the
 * failed context and swap calls kept in eglLoss_. LostBy merges them; MakeCurrent, SwapBuffers and
 * PollEvents ask it before their GLFW or EGL calls and turn a loss into Application::Quit.
 */
#include "engine/app/DesktopWindow.h"

#include <EGL/egl.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#define GLFW_NATIVE_INCLUDE_NONE
#include <GLFW/glfw3native.h>

#include <cstdio>

#include "engine/app/X11Watch.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"

namespace engine {
namespace {

void LogError(int code, const char* description) {
    // Once the display is gone every call fails; the quit line says it all.
    if (X11Watch::WindowGone() || X11Watch::ConnectionLost())
        return;
    std::fprintf(stderr, "DesktopWindow: GLFW error 0x%x: %s\n", static_cast<unsigned>(code),
                 description);
}

// What a failed swap says about the display; a failure of another kind is logged and the run
// goes on.
DesktopWindow::Loss LossOfEglError(EGLint error) {
    switch (error) {
        case EGL_CONTEXT_LOST:
            return DesktopWindow::Loss::ContextLost;
        // A surface does not outlive its window, so a bad one is read as the window having been
        // closed.
        case EGL_BAD_SURFACE:
        case EGL_BAD_NATIVE_WINDOW:
            return DesktopWindow::Loss::WindowClosed;
        case EGL_BAD_DISPLAY:
        case EGL_NOT_INITIALIZED:
            return DesktopWindow::Loss::ConnectionLost;
        default:
            std::fprintf(stderr, "DesktopWindow: showing the frame failed (EGL error 0x%04x)\n",
                         static_cast<unsigned>(error));
            return DesktopWindow::Loss::None;
    }
}

DesktopWindow* Owner(GLFWwindow* window) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options) {
    glfwSetErrorCallback(LogError);
    if (!glfwInit()) {
        std::fprintf(stderr,
                     "DesktopWindow: no window system (is DISPLAY set? try Xvfb); no "
                     "window opened\n");
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Each side falls back on its own when it is zero or negative: options of 0 by 800 open a
    // window of 540 by 800.
    GLFWwindow* window = glfwCreateWindow(options.width > 0 ? options.width : 540,
                                          options.height > 0 ? options.height : 960,
                                          options.title.c_str(), nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr,
                     "DesktopWindow: no GLES 3 window could be created; no window "
                     "opened\n");
        glfwTerminate();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. From here the object owns the
    // window and its destructor ends GLFW, while the failure path above has to call glfwTerminate
    // itself.
    std::unique_ptr<DesktopWindow> result(new DesktopWindow(window));
    glfwSetWindowUserPointer(window, result.get());
    result->ReadSizes();
    result->InstallCallbacks();
    X11Watch::Watch(window);
    // The swap interval set below applies to the current context, so this has to come first.
    result->MakeCurrent();
    // The backend paces frames itself; waiting for a vertical blank on top would halve the
    // rate whenever a frame misses one.
    glfwSwapInterval(0);
    return result;
}

DesktopWindow::~DesktopWindow() {
    // Over a lost connection every call would fail, and the driver's teardown is not made for
    // that; the process is about to end, which frees it all.
    if (LostBy() != Loss::ConnectionLost) {
        X11Watch::Check();
        glfwDestroyWindow(window_);
        glfwTerminate();
    }
    X11Watch::Stop();
}

bool DesktopWindow::MakeCurrent() {
    if (LostBy() != Loss::None)
        return false;
    glfwMakeContextCurrent(window_);
    // glfwMakeContextCurrent returns nothing; whether it worked shows in which window's context is
    // current afterwards.
    if (glfwGetCurrentContext() != window_)
        eglLoss_ = Loss::ContextLost;
    QuitIfLost();
    return LostBy() == Loss::None;
}

void DesktopWindow::SwapBuffers() {
    X11Watch::CheckHangUp();
    if (LostBy() != Loss::None)
        return;
    // Straight to EGL, as GLFW drops the result: a lost context or surface shows only here.
    if (!eglSwapBuffers(glfwGetEGLDisplay(), glfwGetEGLSurface(window_))) {
        // LostBy() was None above, so eglLoss_ was None too, and an error that maps to None cannot
        // erase an earlier loss. The error code has to be fetched before any other EGL call
        // replaces it.
        eglLoss_ = LossOfEglError(eglGetError());
    }
    QuitIfLost();
}

PixelSize DesktopWindow::FramebufferSize() const {
    return framebuffer_;
}

// Asking the display is a round trip to the X server each time: the sizes and the cursor are
// read once here and then kept up to date by the window's events.
void DesktopWindow::ReadSizes() {
    glfwGetFramebufferSize(window_, &framebuffer_.width, &framebuffer_.height);
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window_, &width, &height);
    windowSize_ = Vec2(width, height);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window_, &x, &y);
    cursor_ = Vec2(x, y);
}

void DesktopWindow::PollEvents() {
    if (LostBy() == Loss::None) {
        X11Watch::Check();
        glfwPollEvents();
    }
    // Also a loss met since the last poll, by a size query or a swap.
    QuitIfLost();
}

// The order ranks the causes: a lost connection hides a gone window, which hides what EGL
// reported. If the connection is lost while eglLoss_ says WindowClosed, the answer is
// ConnectionLost, and the destructor relies on that to skip its teardown.
DesktopWindow::Loss DesktopWindow::LostBy() const {
    if (X11Watch::ConnectionLost())
        return Loss::ConnectionLost;
    if (X11Watch::WindowGone())
        return Loss::WindowClosed;
    return eglLoss_;
}

void DesktopWindow::QuitIfLost() {
    if (LostBy() != Loss::None)
        Application::Quit();
}

bool DesktopWindow::CloseRequested() const {
    return glfwWindowShouldClose(window_);
}

std::optional<Key> DesktopWindow::MapKey(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_TAB:
            return Key::Tab;
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
            return Key::Shift;
        case GLFW_KEY_W:
            return Key::W;
        case GLFW_KEY_A:
            return Key::A;
        case GLFW_KEY_S:
            return Key::S;
        case GLFW_KEY_D:
            return Key::D;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        // The key callback ignores a key that ends up here.
        default:
            return std::nullopt;
    }
}

// Scales window units to pixels, which differ on high-density displays, then flips y. With a
// window of 540 by 960 over a framebuffer of 1080 by 1920 the scale is 2, so the cursor (100, 200)
// becomes (200, 1920 - 400) = (200, 1520). A window with a zero side gets scale 1, which avoids a
// division by zero.
Vec2 DesktopWindow::ToPointerPosition(Vec2 cursor, Vec2 windowSize, PixelSize framebuffer) {
    const Vec2 pixels(framebuffer.width, framebuffer.height);
    const Vec2 scale = windowSize.x > 0.0f && windowSize.y > 0.0f ? pixels / windowSize : Vec2(1);
    return {cursor.x * scale.x, pixels.y - cursor.y * scale.y};
}

Vec2 DesktopWindow::PointerPosition() const {
    return ToPointerPosition(cursor_, windowSize_, framebuffer_);
}

// The key loop runs over the values below Key::Count, so a new key has to be placed before Count
// to be released here. The left button is the pointer and is released by SetPointer, which is why
// the button loop starts at 1.
void DesktopWindow::ReleaseAllInput(Vec2 pointer) {
    for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
        Input::SetKeyState(static_cast<Key>(key), false);
    }
    Input::SetPointer(false, pointer);
    for (int button = 1; button < Input::kMouseButtonCount; ++button) {
        Input::SetMouseButtonState(button, false);
    }
}

// GLFW takes plain function pointers, so these lambdas capture nothing and find the object through
// the window's user pointer.
void DesktopWindow::InstallCallbacks() {
    glfwSetKeyCallback(window_, [](GLFWwindow*, int key, int, int action, int) {
        // A repeat is not GLFW_PRESS, so without this return the line below would report a held
        // key as released.
        if (action == GLFW_REPEAT)
            return;
        if (const std::optional<Key> mapped = MapKey(key)) {
            Input::SetKeyState(*mapped, action == GLFW_PRESS);
        }
    });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* window, int button, int action, int) {
        const bool down = action == GLFW_PRESS;
        if (button == GLFW_MOUSE_BUTTON_LEFT) {
            Input::SetPointer(down, Owner(window)->PointerPosition());
        } else if (button == GLFW_MOUSE_BUTTON_RIGHT) {
            Input::SetMouseButtonState(1, down);
        } else if (button == GLFW_MOUSE_BUTTON_MIDDLE) {
            Input::SetMouseButtonState(2, down);
        }
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* window, double x, double y) {
        DesktopWindow& owner = *Owner(window);
        // PointerPosition reads cursor_, so the new position is stored before it is asked for.
        owner.cursor_ = Vec2(x, y);
        Input::SetPointerPosition(owner.PointerPosition());
    });
    glfwSetWindowSizeCallback(window_, [](GLFWwindow* window, int width, int height) {
        Owner(window)->windowSize_ = Vec2(width, height);
    });
    glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* window, int width, int height) {
        Owner(window)->framebuffer_ = PixelSize{width, height};
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* window, int focused) {
        // Input is released first, so nothing is still held by the time the focus loss is
        // recorded.
        if (!focused)
            ReleaseAllInput(Owner(window)->PointerPosition());
        Application::SetFocus(focused == GLFW_TRUE);
    });
    // GLFW only flags the close request; the window itself stays until the destructor destroys it.
    glfwSetWindowCloseCallback(window_, [](GLFWwindow*) { Application::Quit(); });
}

}  // namespace engine
