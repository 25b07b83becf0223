#pragma once
// Sound through OpenAL. Open() returns null when no playback device can be
// opened (servers without sound hardware), so callers fall back to silence;
// the device probing prints nothing (OpenAL Soft's log level, unless the user
// set ALSOFT_LOGLEVEL, and the ALSA library's error lines are turned off).
//
// A device has few sources (OpenAL Soft: 256), far fewer than the sources of a
// scene full of pooled pieces, so voices are handed out freely and share a
// fixed set of channels: a voice takes a channel when it plays, keeping the
// one it had while nobody else took it; with every channel busy, the one-shot
// that started first is cut off (looping voices keep theirs).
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
    struct Channel {
        uint32_t source = 0;
        // The voice it plays for, or 0.
        uint32_t owner = 0;
        bool loop = false;
        // Order of the latest Play, to find the oldest one-shot.
        uint64_t startedAt = 0;
    };

    OpenAlAudioBackend(void* device, void* context);
    uint32_t BufferOf(const AudioClip& clip);
    // The channel voice plays on, or null when it has none now.
    Channel* ChannelOf(uint32_t voice);
    const Channel* ChannelOf(uint32_t voice) const;
    // A channel for voice to play on: its own, a quiet one, or the oldest one-shot's.
    Channel* TakeChannel(uint32_t voice);
    bool IsBusy(const Channel& channel) const;

    void* device_;
    void* context_;
    std::vector<uint32_t> buffers_;
    std::vector<Channel> channels_;
    // Per voice id - 1: the index of its channel + 1, 0 for none, or a mark for a destroyed id.
    std::vector<uint32_t> voiceChannel_;
    std::vector<uint32_t> freeVoices_;
    uint64_t plays_ = 0;
    uint32_t serial_;
};

}  // namespace engine
