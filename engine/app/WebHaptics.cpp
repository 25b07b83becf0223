#include "engine/app/WebHaptics.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// A pattern of up to three steps in milliseconds: on, off, on.
EM_JS(void, drivein_vibrate, (int on, int off, int again), {
    if (!navigator.vibrate) return;
    navigator.vibrate(again > 0 ? [on, off, again] : on);
});

}  // namespace

void WebHaptics::Play(HapticImpulse impulse) {
    switch (impulse) {
        case HapticImpulse::Light:
            drivein_vibrate(10, 0, 0);
            break;
        case HapticImpulse::Medium:
            drivein_vibrate(25, 0, 0);
            break;
        case HapticImpulse::Success:
            drivein_vibrate(15, 60, 30);
            break;
    }
}

}  // namespace engine
