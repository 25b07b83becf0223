/*
 * Moves the clocks on once per frame, counting a negative frame time as 0; at scale 0.5, a 0.02 s
 * frame adds 0.01 s of game time.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::Advance(float unscaledDt) {
    if (unscaledDt < 0.0f) unscaledDt = 0.0f;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    realTime_ += unscaledDt;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    gameTime_ = 0.0;
    realTime_ = 0.0;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    targetFrameRate_ = 60;
}

}  // namespace engine
