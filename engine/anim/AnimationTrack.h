#pragma once
// Keys for one property of one node of the animated object, interpolated linearly.
#include <string>
#include <vector>

#include "engine/anim/AnimationKey.h"
#include "engine/anim/AnimationProperty.h"

namespace engine {

class AnimationTrack {
public:
    // `path` is the '/'-separated path of child names below the animator's node ("" for the
    // node itself). Keys may come in any order; they are sorted by time here.
    AnimationTrack(std::string path, AnimationProperty property, std::vector<AnimationKey> keys);

    const std::string& Path() const { return path_; }
    AnimationProperty Property() const { return property_; }
    const std::vector<AnimationKey>& Keys() const { return keys_; }

    // The value at `seconds`: the first key's value before it, the last key's after it.
    // A track without keys yields zero.
    Vec3 Sample(float seconds) const;

private:
    std::string path_;
    AnimationProperty property_;
    std::vector<AnimationKey> keys_;
};

}  // namespace engine
