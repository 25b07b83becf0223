#pragma once
// The audio service, reached statically. Sound goes to the installed backend;
// with none installed a silent one keeps sources' timing, so the game never
// has to ask whether there is a sound device.
#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    // Not owned; must outlive its installation. Returns the previous backend.
    // Sources made before a switch keep working only after the next Play.
    static AudioBackend* Install(AudioBackend* backend);
    static AudioBackend& Backend();

    // The global listener volume, 0 (silent) to 1.
    static float ListenerVolume() { return listenerVolume_; }
    static void SetListenerVolume(float volume);

private:
    static inline AudioBackend* installed_ = nullptr;
    static inline float listenerVolume_ = 1.0f;
};

}  // namespace engine
