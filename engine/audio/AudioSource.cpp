#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void AudioSource::OnCreate() {
    // The voice is made with the source (at a scene load or a pool's fill), so that a first play
    // in the middle of the game makes nothing.
    Voice();
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
    if (voice_ && backend_ == &Audio::Backend()) backend_->DestroyVoice(voice_);
    voice_ = 0;
}

uint32_t AudioSource::Voice() {
    // A backend switched since the voice was made (tests, device loss) gets a new one.
    if (backend_ != &Audio::Backend()) {
        backend_ = &Audio::Backend();
        voice_ = backend_->CreateVoice();
    }
    return voice_;
}

void AudioSource::Play() {
    if (!Clip) return;
    if (const uint32_t voice = Voice()) backend_->Play(voice, *Clip, pitch_, Volume, Loop);
}

void AudioSource::Stop() {
    if (voice_ && backend_ == &Audio::Backend()) backend_->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return voice_ && backend_ == &Audio::Backend() && backend_->IsPlaying(voice_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (voice_ && backend_ == &Audio::Backend()) backend_->SetPitch(voice_, pitch);
}

}  // namespace engine
