/*
 * Keeps track of what each voice would be doing without making a sound. Play works out when the
 * clip would end on the Time::RealTime clock, and IsPlaying compares that with the present time,
 * so nothing has to be updated in between. Calls that name a voice go through Find, which turns
 * away 0, unknown ids and destroyed voices.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
uint32_t nextSerial = 1u << 31;  // apart from device backends' serials
}  // namespace

SilentAudioBackend::SilentAudioBackend() : serial_(nextSerial++) {}

uint32_t SilentAudioBackend::CreateVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].live) {
            // Resets all fields, so a reused id starts out not playing.
            voices_[i] = Voice{true};
            return static_cast<uint32_t>(i + 1);
        }
    }
    voices_.push_back(Voice{true});
    return static_cast<uint32_t>(voices_.size());
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(uint32_t voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].live) return nullptr;
    return &voices_[voice - 1];
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(uint32_t voice) const {
    return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

void SilentAudioBackend::DestroyVoice(uint32_t voice) {
    if (Voice* v = Find(voice)) v->live = false;
}

void SilentAudioBackend::Play(uint32_t voice, const AudioClip& clip, float pitch, float gain, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->loop = loop;
    v->pitch = pitch;
    v->gain = gain;
    // The floor avoids dividing by zero or a negative pitch. A 0.5 s clip lasts 0.25 s at pitch 2
    // and 50 s at pitch 0.
    const float rate = pitch > 0.01f ? pitch : 0.01f;
    v->endsAt = Time::RealTime() + static_cast<double>(clip.Length() / rate);
    ++plays_[clip.Name()];
}

void SilentAudioBackend::Stop(uint32_t voice) {
    if (Voice* v = Find(voice)) {
        v->loop = false;
        v->endsAt = 0.0;
    }
}

void SilentAudioBackend::SetPitch(uint32_t voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void SilentAudioBackend::SetGain(uint32_t voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}

bool SilentAudioBackend::IsPlaying(uint32_t voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    // A loop has no end, so for it a positive endsAt only means started; Stop clears both fields.
    return v->loop ? v->endsAt > 0.0 : Time::RealTime() < v->endsAt;
}

int SilentAudioBackend::PlayCount(const std::string& clipName) const {
    auto it = plays_.find(clipName);
    return it == plays_.end() ? 0 : it->second;
}

float SilentAudioBackend::LastPitch(uint32_t voice) const {
    const Voice* v = Find(voice);
    return v ? v->pitch : 0.0f;
}

}  // namespace engine
