#include "engine/app/HeadlessBackend.h"

#include <cmath>

namespace engine {

long HeadlessBackend::RunFor(double seconds) {
    // Counted in frames, not summed time, so N seconds is always the same frames.
    const long frames = std::lround(seconds / static_cast<double>(frameTime_));
    long run = 0;
    while (run < frames && !runtime_.QuitRequested()) {
        runtime_.Tick(frameTime_);
        ++run;
    }
    return run;
}

void HeadlessBackend::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_.Tick(frameTime_);
}

}  // namespace engine
