/*
 * Orders a track's keys once at construction, so that sampling can find the segment around a time
 * by binary search.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

AnimationTrack::AnimationTrack(std::string path, AnimationProperty property,
                               std::vector<AnimationKey> keys)
    : path_(std::move(path)), property_(property), keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in their given order, so two keys at 1 s make a
    // step: sampling at exactly 1 s yields the later one.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

Vec3 AnimationTrack::Sample(float seconds) const {
    if (keys_.empty())
        return Vec3(0.0f);
    if (seconds <= keys_.front().time)
        return keys_.front().value;
    if (seconds >= keys_.back().time)
        return keys_.back().value;
    // First key strictly after `seconds`; the one before it starts the segment.
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), seconds,
                         [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = *after;
    const AnimationKey& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    // Keys at 1 s and 3 s sampled at 1.5 s blend by 0.5 / 2 = 0.25.
    return Math::Lerp(a.value, b.value, (seconds - a.time) / span);
}

}  // namespace engine
