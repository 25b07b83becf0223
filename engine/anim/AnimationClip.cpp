/*
 * Builds a clip in steps: the constructor fixes name and length, then the Add calls append tracks
 * and events and return the clip itself, so they can be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <cstdio>

namespace engine {

AnimationClip::AnimationClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds) {
    // Written as a negated comparison so that NaN is replaced too; a test for length_ <= 0 would
    // let it through.
    if (!(length_ > 0.0f)) {
        // The message reads name_ because the name parameter was already moved from.
        std::fprintf(stderr, "warning: clip \"%s\" has length %g; using 1 second\n", name_.c_str(),
                     static_cast<double>(lengthSeconds));
        length_ = 1.0f;
    }
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimationProperty property,
                                       std::vector<AnimationKey> keys) {
    tracks_.emplace_back(std::move(path), property, std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::AddAlphaTrack(std::string path,
                                            std::initializer_list<std::pair<float, float>> keys) {
    std::vector<AnimationKey> alphaKeys;
    alphaKeys.reserve(keys.size());
    // Alpha travels in the first component: the pair (0.5, 1) becomes a key at time 0.5 with
    // Vec3(1, 0, 0).
    for (const auto& [time, alpha] : keys) alphaKeys.push_back({time, Vec3(alpha, 0.0f, 0.0f)});
    return AddTrack(std::move(path), AnimationProperty::CanvasAlpha, std::move(alphaKeys));
}

AnimationClip& AnimationClip::AddEvent(std::string name, float normalizedTime) {
    events_.push_back({std::move(name), normalizedTime});
    return *this;
}

}  // namespace engine
