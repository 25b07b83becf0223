#pragma once

namespace engine {

// A trigger is a bool that the transition taking it clears again.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

}  // namespace engine
