#pragma once
// The frame time a real-time backend hands to Runtime::Tick: the time since the last frame, at
// most kMax so that a stall (a dragged window, a breakpoint, a tab coming back from the
// background) is not one huge step, and never negative.
namespace engine {

class FrameTime {
public:
    FrameTime() = delete;

    static constexpr float kMax = 0.1f;

    static float Clamp(double seconds);
};

}  // namespace engine
