#pragma once
// What the audio facade needs from a sound device. Voices are what sources
// play through; ids are never 0.
#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual uint32_t CreateVoice() = 0;
    virtual void DestroyVoice(uint32_t voice) = 0;
    // Starts `clip` from its beginning on `voice`, replacing what it played.
    virtual void Play(uint32_t voice, const AudioClip& clip, float pitch, float gain, bool loop) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetPitch(uint32_t voice, float pitch) = 0;
    virtual void SetGain(uint32_t voice, float gain) = 0;
    virtual bool IsPlaying(uint32_t voice) const = 0;
    virtual void SetListenerGain(float gain) = 0;
    // Tells clips' cached buffers apart between backend instances.
    virtual uint32_t Serial() const = 0;
};

}  // namespace engine
