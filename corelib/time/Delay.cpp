#include "corelib/time/Delay.h"

#include <algorithm>
#include <limits>

#include "engine/time/Time.h"

namespace corelib {

void Delay::Start() {
    startTime = CurrentTime();
    isStart = true;
}

void Delay::Stop() {
    isStart = false;
}

void Delay::Pause() {
    if (!isStart)
        return;
    pausedTime = CurrentTime();
    isStart = false;
}

void Delay::Continue() {
    if (isStart)
        return;
    startTime += CurrentTime() - pausedTime;
    isStart = true;
}

bool Delay::IsTimeOut(float delay) const {
    return isStart && CurrentTime() >= startTime + delay;
}

float Delay::ElapsedTime(float delay) const {
    // min before max, so a negative duration gives 0 instead of an inverted range.
    return std::max(0.0f, std::min(CurrentTime() - startTime, delay));
}

float Delay::RemainingTime(float delay) const {
    return std::clamp(startTime + delay - CurrentTime(), 0.0f, std::numeric_limits<float>::max());
}

float Delay::Progress(float delay) const {
    // Dividing by a zero duration would give NaN; such a timer is done as soon as it starts.
    if (!(delay > 0.0f))
        return CurrentTime() >= startTime ? 1.0f : 0.0f;
    return std::clamp(ElapsedTime(delay) / delay, 0.0f, 1.0f);
}

float Delay::CurrentTime() const {
    return static_cast<float>(IsUnscaledTime ? engine::Time::RealTime() : engine::Time::GameTime());
}

}  // namespace corelib
