/*
 * Passes impulses to the installed backend through one private Play, which holds the checks for
 * the switch and for a missing backend. Switch and backend are independent: installing another
 * backend leaves the switch as it was.
 */
#include "engine/services/Haptics.h"

namespace engine {

namespace {

HapticsBackend* current = nullptr;
bool enabled = true;

}  // namespace

HapticsBackend* Haptics::Install(HapticsBackend* backend) {
    HapticsBackend* previous = current;
    current = backend;
    return previous;
}

void Haptics::Light() {
    Play(HapticImpulse::Light);
}

void Haptics::Medium() {
    Play(HapticImpulse::Medium);
}

void Haptics::Success() {
    Play(HapticImpulse::Success);
}

void Haptics::SetEnabled(bool on) {
    enabled = on;
}

bool Haptics::IsEnabled() {
    return enabled;
}

void Haptics::Play(HapticImpulse impulse) {
    if (enabled && current != nullptr) {
        current->Play(impulse);
    }
}

}  // namespace engine
