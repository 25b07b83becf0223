#pragma once
// One test of a transition on a parameter. Build them with the named constructors:
//   AnimatorCondition::If("Open")            bool true, or trigger set
//   AnimatorCondition::IfNot("IsRunning")    bool false
//   AnimatorCondition::Greater("RunningSpeed", 0.1f)   float or int
//   AnimatorCondition::Equals("Type", 2)     int
#include <string>

#include "engine/anim/AnimatorParameterType.h"
#include "engine/anim/AnimatorValue.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static AnimatorCondition If(std::string parameter);
    static AnimatorCondition IfNot(std::string parameter);
    static AnimatorCondition Greater(std::string parameter, float threshold);
    static AnimatorCondition Less(std::string parameter, float threshold);
    static AnimatorCondition Equals(std::string parameter, int value);
    static AnimatorCondition NotEqual(std::string parameter, int value);

    // Whether this mode can test a parameter of `type` (IfNot on a trigger cannot: a trigger
    // that is not set is the normal case, not an event).
    static bool Accepts(AnimatorConditionMode mode, AnimatorParameterType type);
    // The test itself, for a parameter of `type` holding `value`.
    static bool Holds(AnimatorConditionMode mode, float threshold, AnimatorParameterType type,
                      const AnimatorValue& value);
};

}  // namespace engine
