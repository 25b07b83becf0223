#pragma once
#include "engine/services/HapticsBackend.h"

namespace engine {

// The haptics service the game uses, reached statically. Impulses go to the installed backend
// while the global switch is on (it starts on); with the switch off, or with no backend
// installed, they are dropped. Main thread only; allocation-free.
class Haptics {
public:
    // Makes backend (not owned; it must outlive its installation) the current one, or none when
    // null. Returns the backend installed before.
    static HapticsBackend* Install(HapticsBackend* backend);

    static void Light();
    static void Medium();
    static void Success();

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

private:
    static void Play(HapticImpulse impulse);
};

}  // namespace engine
