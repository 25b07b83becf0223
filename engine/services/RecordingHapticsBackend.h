#pragma once
#include <cstddef>
#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

// Keeps the impulses it is given, in order, for tests and headless runs (desktops cannot vibrate).
class RecordingHapticsBackend final : public HapticsBackend {
public:
    void Play(HapticImpulse impulse) override;

    const std::vector<HapticImpulse>& Impulses() const { return impulses_; }
    std::size_t Count(HapticImpulse impulse) const;
    void Clear() { impulses_.clear(); }

private:
    std::vector<HapticImpulse> impulses_;
};

}  // namespace engine
