#pragma once
// A named input of a controller, with the value every animator starts from.
#include <string>

#include "engine/anim/AnimatorParameterType.h"
#include "engine/anim/AnimatorValue.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorValue defaultValue;
};

}  // namespace engine
