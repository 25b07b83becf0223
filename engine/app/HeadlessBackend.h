#pragma once
// Runs the frame loop without a window, with a fixed frame time, as fast as
// the machine allows. Used by the simulator and by tests.
#include "engine/app/Runtime.h"

namespace engine {

class HeadlessBackend {
public:
    explicit HeadlessBackend(Runtime& runtime, float frameTime = 1.0f / 60.0f)
        : runtime_(runtime), frameTime_(frameTime) {}

    // Runs frames until `seconds` of frame time have passed (or a quit is asked for).
    // Returns the number of frames run.
    long RunFor(double seconds);
    void Step(int frames = 1);
    float FrameTime() const { return frameTime_; }

private:
    Runtime& runtime_;
    float frameTime_;
};

}  // namespace engine
