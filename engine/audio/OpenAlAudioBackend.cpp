#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
uint32_t nextSerial = 1;
}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context)
    : device_(device), context_(context), serial_(nextSerial++) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

uint32_t OpenAlAudioBackend::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenAlAudioBackend::DestroyVoice(uint32_t voice) {
    ALuint source = voice;
    if (voice) alDeleteSources(1, &source);
}

uint32_t OpenAlAudioBackend::BufferOf(const AudioClip& clip) {
    if (uint32_t buffer = clip.BufferFor(serial_)) return buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) return 0;
    buffers_.push_back(buffer);
    clip.SetBuffer(serial_, buffer);
    return buffer;
}

void OpenAlAudioBackend::Play(uint32_t voice, const AudioClip& clip, float pitch, float gain, bool loop) {
    const uint32_t buffer = BufferOf(clip);
    if (!voice || !buffer) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_PITCH, pitch);
    alSourcef(voice, AL_GAIN, gain);
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
}

void OpenAlAudioBackend::Stop(uint32_t voice) {
    if (voice) alSourceStop(voice);
}

void OpenAlAudioBackend::SetPitch(uint32_t voice, float pitch) {
    if (voice) alSourcef(voice, AL_PITCH, pitch);
}

void OpenAlAudioBackend::SetGain(uint32_t voice, float gain) {
    if (voice) alSourcef(voice, AL_GAIN, gain);
}

bool OpenAlAudioBackend::IsPlaying(uint32_t voice) const {
    if (!voice) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace engine
