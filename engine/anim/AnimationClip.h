#pragma once
// A timeline of keyed tracks and named events. Clips are immutable once built and shared
// between controllers and animators (std::shared_ptr<const AnimationClip>).
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"

namespace engine {

class AnimationClip {
public:
    // A length of zero or less is a data fault: it is reported and replaced by one second.
    AnimationClip(std::string name, float lengthSeconds);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }

    AnimationClip& AddTrack(std::string path, AnimationProperty property,
                            std::vector<AnimationKey> keys);
    // Shorthand for a CanvasAlpha track from (time, alpha) pairs.
    AnimationClip& AddAlphaTrack(std::string path,
                                 std::initializer_list<std::pair<float, float>> keys);
    AnimationClip& AddEvent(std::string name, float normalizedTime);

    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    // In the order they were added: events at the same time fire in that order.
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    std::string name_;
    float length_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
