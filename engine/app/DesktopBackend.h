#pragma once
// Runs the frame loop in a desktop window, in real time:
//
//   1  the window's events feed input, focus and quit requests
//   2  the Screen follows the framebuffer's size (canvases re-fit, the camera's aspect follows)
//   3  one Runtime::Tick with the time since the last frame from a monotonic clock, clamped by
//      FrameTime
//   4  the frame drawn by the runtime's render step (the callback) is shown
//   5  sleep until the next frame is due at Time::TargetFrameRate(): never uncapped
//
// It knows nothing of the game: give it the runtime and what to draw.
#include <functional>

#include "engine/app/DesktopWindow.h"
#include "engine/app/Runtime.h"
#include "engine/render/PixelSize.h"

namespace engine {

class DesktopBackend {
public:
    // `render` draws one frame into the window's framebuffer of the given size; it runs in
    // the runtime's render step.
    DesktopBackend(Runtime& runtime, DesktopWindow& window, std::function<void(PixelSize)> render);
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Runs frames until a quit is asked for (the window's close button, Application::Quit);
    // returns the number of frames run. The caller shuts the runtime down afterwards.
    long Run();

private:
    void FollowFramebufferSize();

    Runtime& runtime_;
    DesktopWindow& window_;
    std::function<void(PixelSize)> render_;
    PixelSize screen_;
};

}  // namespace engine
