#pragma once
// Haptic impulses as short vibrations through navigator.vibrate, where the browser has it (most
// Android browsers); elsewhere they are dropped.
#include "engine/services/HapticsBackend.h"

namespace engine {

class WebHaptics final : public HapticsBackend {
public:
    void Play(HapticImpulse impulse) override;
};

}  // namespace engine
