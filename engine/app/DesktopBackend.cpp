/*
 * Paces the frame loop against a monotonic clock. Run polls the window, passes a changed
 * framebuffer size to Screen, ticks the runtime and swaps, then sleeps until `due`. Drawing
 * happens inside Tick, through the callback the constructor installs, so the swap has to follow
 * it.
 */
#include "engine/app/DesktopBackend.h"

#include <chrono>
#include <thread>

#include "engine/app/FrameTime.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

DesktopBackend::DesktopBackend(Runtime& runtime, DesktopWindow& window,
                               std::function<void(PixelSize)> render)
    : runtime_(runtime), window_(window), render_(std::move(render)) {
    runtime_.SetRenderCallback([this] {
        if (render_)
            render_(window_.FramebufferSize());
    });
}

DesktopBackend::~DesktopBackend() {
    // The callback captures `this`; left installed, it would reach a dead backend if the runtime
    // ticked again.
    runtime_.SetRenderCallback(nullptr);
}

void DesktopBackend::FollowFramebufferSize() {
    const PixelSize size = window_.FramebufferSize();
    if (size == screen_)
        return;
    screen_ = size;
    Screen::SetSize(size.width, size.height);
}

long DesktopBackend::Run() {
    long frames = 0;
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    while (!runtime_.QuitRequested()) {
        window_.PollEvents();
        // A close event or a loss found while polling ends the loop before another tick, and that
        // pass is not counted.
        if (runtime_.QuitRequested())
            break;
        FollowFramebufferSize();
        const Clock::time_point now = Clock::now();
        runtime_.Tick(FrameTime::Clamp(std::chrono::duration<double>(now - last).count()));
        last = now;
        window_.SwapBuffers();
        ++frames;

        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / Time::TargetFrameRate()));
        // Stepping from the previous due time, not from now, keeps small oversleeps from adding
        // up.
        due += period;
        // After a slow frame the schedule starts again from now instead of rushing to catch up.
        if (due < Clock::now())
            due = Clock::now();
        std::this_thread::sleep_until(due);
    }
    return frames;
}

}  // namespace engine
