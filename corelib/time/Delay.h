#pragma once
// A cool-down timer held by value inside the object it paces. It never stores
// its duration: each query takes one, so a single timer can be tested against
// several. It reads the scaled game clock (stands still at time scale 0) unless
// IsUnscaledTime is set, then the real clock. A copy is an independent timer;
// nothing here allocates.
//
//   if (sendDelay.IsTimeOut(0.1f)) { Send(); sendDelay.Start(); }
namespace corelib {

class Delay {
public:
    // Which clock is read: false (default) = scaled game time, true = real time.
    bool IsUnscaledTime = false;

    // Starts (or restarts) measuring from now.
    void Start();
    // Clears the running flag; the start instant is kept for the measuring queries.
    void Stop();
    // Freezes a running timer; no effect on one that is not running.
    void Pause();
    // Resumes a timer that is not running, shifting its start by the time since the last Pause.
    void Continue();

    // True when running and at least `delay` seconds have passed since the start (the instant
    // itself counts).
    bool IsTimeOut(float delay) const;
    // Seconds since the start, clamped to [0, delay]; the running flag is not consulted.
    float ElapsedTime(float delay) const;
    // Seconds left until start + delay, at least 0; the running flag is not consulted.
    float RemainingTime(float delay) const;
    // ElapsedTime(delay) / delay in [0, 1]. A duration <= 0 gives 1 from the start instant on.
    float Progress(float delay) const;

    bool IsStart() const { return isStart; }

private:
    float CurrentTime() const;

    float startTime = 0.0f;
    bool isStart = false;
    float pausedTime = 0.0f;
};

}  // namespace corelib
