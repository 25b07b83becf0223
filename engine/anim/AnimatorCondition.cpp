/*
 * Builds the tests that guard a transition and evaluates them against a parameter's value. The
 * named constructors store a mode and a float threshold, with integer comparands converted to
 * float. Accepts judges whether a mode suits a parameter type. Holds assumes such a pairing, so
 * Accepts has to come first, as it does when AnimatorController resolves a transition.
 */
#include "engine/anim/AnimatorCondition.h"

#include <utility>

namespace engine {

AnimatorCondition AnimatorCondition::If(std::string parameter) {
    return {std::move(parameter), AnimatorConditionMode::If, 0.0f};
}
AnimatorCondition AnimatorCondition::IfNot(std::string parameter) {
    return {std::move(parameter), AnimatorConditionMode::IfNot, 0.0f};
}
AnimatorCondition AnimatorCondition::Greater(std::string parameter, float threshold) {
    return {std::move(parameter), AnimatorConditionMode::Greater, threshold};
}
AnimatorCondition AnimatorCondition::Less(std::string parameter, float threshold) {
    return {std::move(parameter), AnimatorConditionMode::Less, threshold};
}
// The int travels in the float threshold: 2 is stored as 2.0f, and Holds casts it back to 2 before
// comparing.
AnimatorCondition AnimatorCondition::Equals(std::string parameter, int value) {
    return {std::move(parameter), AnimatorConditionMode::Equals, static_cast<float>(value)};
}
AnimatorCondition AnimatorCondition::NotEqual(std::string parameter, int value) {
    return {std::move(parameter), AnimatorConditionMode::NotEqual, static_cast<float>(value)};
}

bool AnimatorCondition::Accepts(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If:
            return type == T::Bool || type == T::Trigger;
        case M::IfNot:
            return type == T::Bool;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    return false;
}

bool AnimatorCondition::Holds(AnimatorConditionMode mode, float threshold,
                              AnimatorParameterType type, const AnimatorValue& value) {
    using M = AnimatorConditionMode;
    // Greater and Less compare floats, so an Int is converted first: 3 passes Greater against 2.5.
    // Both tests are strict, so a value equal to the threshold fails either.
    const float number =
        type == AnimatorParameterType::Int ? static_cast<float>(value.integer) : value.number;
    switch (mode) {
        case M::If:
            return value.flag;
        case M::IfNot:
            return !value.flag;
        case M::Greater:
            return number > threshold;
        case M::Less:
            return number < threshold;
        case M::Equals:
            return value.integer == static_cast<int>(threshold);
        case M::NotEqual:
            return value.integer != static_cast<int>(threshold);
    }
    return false;
}

}  // namespace engine
