#pragma once
#include <array>
#include <cstddef>

#include "engine/services/HapticsBackend.h"

namespace engine {

// The desktop's haptics: a desktop cannot vibrate, so impulses are only counted, per kind,
// which lets a run show what the game asked for. Allocation-free. A phone or browser backend
// (the web build's `navigator.vibrate`) implements the same HapticsBackend.
class CountingHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticImpulse impulse) override;

    std::size_t Count(HapticImpulse impulse) const;
    std::size_t Total() const;

private:
    // One count per impulse kind; Success is the last kind.
    std::array<std::size_t, static_cast<std::size_t>(HapticImpulse::Success) + 1> counts_{};
};

}  // namespace engine
