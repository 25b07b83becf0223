/*
 * Sends sound to the installed backend, or to one shared silent backend while there is none.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {
SilentAudioBackend& Fallback() {
    static SilentAudioBackend silent;
    return silent;
}
}  // namespace

AudioBackend* Audio::Install(AudioBackend* backend) {
    AudioBackend* previous = installed_;
    installed_ = backend;
    // The volume is kept here, so a new backend, or the silent one after null, starts with it.
    Backend().SetListenerGain(listenerVolume_);
    return previous;
}

AudioBackend& Audio::Backend() { return installed_ ? *installed_ : Fallback(); }

void Audio::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Backend().SetListenerGain(listenerVolume_);
}

}  // namespace engine
