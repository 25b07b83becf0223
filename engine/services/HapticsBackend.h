#pragma once
#include <cstdint>

namespace engine {

// The short vibrations the game asks for.
enum class HapticImpulse : std::uint8_t { Light, Medium, Success };

// Delivers haptic impulses on a platform. Backends deliver every impulse they get; the global
// on/off switch is kept by Haptics.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticImpulse impulse) = 0;
};

}  // namespace engine
