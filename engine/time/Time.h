#pragma once
// The runtime's clocks. Game logic reads time only from here, never from the
// wall clock, so a headless run with a fixed frame time is reproducible.
// Scaled ("game") time follows the global time scale; unscaled ("real") time
// does not. The frame loop is the only writer (Advance); tests call Reset.
#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of scaled game time since the start of the run.
    static double GameTime() { return gameTime_; }
    // Seconds of unscaled time since the start of the run.
    static double RealTime() { return realTime_; }
    // Scaled seconds of the current frame (0 while the time scale is 0).
    static float DeltaTime() { return deltaTime_; }
    // Unscaled seconds of the current frame.
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    // Factor applied to the frame time; 0 stops game time, 1 is normal.
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames begun since the start of the run (the first frame is 1).
    static uint64_t FrameCount() { return frameCount_; }
    // Frames per second the desktop backend paces to (never uncapped).
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // Starts a new frame of `unscaledDt` seconds. Frame loop only.
    static void Advance(float unscaledDt);
    // Back to time 0, scale 1, frame 0.
    static void Reset();

private:
    static inline double gameTime_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline uint64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
