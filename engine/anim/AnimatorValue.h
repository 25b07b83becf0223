#pragma once
// The value of one animator parameter; which member counts depends on the parameter's type
// (Float: number, Int: integer, Bool and Trigger: flag).
namespace engine {

struct AnimatorValue {
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
};

}  // namespace engine
