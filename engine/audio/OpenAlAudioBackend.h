#pragma once
// Sound through OpenAL. Open() returns null when no playback device can be
// opened (servers without sound hardware), so callers fall back to silence.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    static std::unique_ptr<OpenAlAudioBackend> Open();
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    uint32_t CreateVoice() override;
    void DestroyVoice(uint32_t voice) override;
    void Play(uint32_t voice, const AudioClip& clip, float pitch, float gain, bool loop) override;
    void Stop(uint32_t voice) override;
    void SetPitch(uint32_t voice, float pitch) override;
    void SetGain(uint32_t voice, float gain) override;
    bool IsPlaying(uint32_t voice) const override;
    void SetListenerGain(float gain) override;
    uint32_t Serial() const override { return serial_; }

private:
    OpenAlAudioBackend(void* device, void* context);
    uint32_t BufferOf(const AudioClip& clip);

    void* device_;
    void* context_;
    std::vector<uint32_t> buffers_;
    uint32_t serial_;
};

}  // namespace engine
