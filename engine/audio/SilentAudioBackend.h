#pragma once
// Plays nothing but keeps time as if it did: a voice counts as playing until
// its clip would have ended (real time, scaled by pitch) or forever when it
// loops. Used headless, in tests, and when no sound device opens. Counts the
// plays per clip name so tests can check what was heard.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend();

    uint32_t CreateVoice() override;
    void DestroyVoice(uint32_t voice) override;
    void Play(uint32_t voice, const AudioClip& clip, float pitch, float gain, bool loop) override;
    void Stop(uint32_t voice) override;
    void SetPitch(uint32_t voice, float pitch) override;
    void SetGain(uint32_t voice, float gain) override;
    bool IsPlaying(uint32_t voice) const override;
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    uint32_t Serial() const override { return serial_; }

    int PlayCount(const std::string& clipName) const;
    float ListenerGain() const { return listenerGain_; }
    float LastPitch(uint32_t voice) const;

private:
    struct Voice {
        bool live = false;
        bool loop = false;
        double endsAt = 0.0;
        float pitch = 1.0f;
        float gain = 1.0f;
    };
    Voice* Find(uint32_t voice);
    const Voice* Find(uint32_t voice) const;

    std::vector<Voice> voices_;
    std::unordered_map<std::string, int> plays_;
    float listenerGain_ = 1.0f;
    uint32_t serial_;
};

}  // namespace engine
