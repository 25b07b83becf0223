/*
 * Plays clips through OpenAL by letting any number of voice ids share at most kChannels sources.
 * Open makes the device and context, and the constructor makes the sources in that context.
 * CreateVoice only hands out an id; Play fetches the clip's buffer and has TakeChannel tie a
 * channel to the voice. The tie is held twice, in voiceChannel_ and in the channel's owner, and
 * ChannelOf accepts it only when both agree. Stop, SetPitch, SetGain and IsPlaying go through
 * ChannelOf, so they have no effect on a voice whose channel was taken over.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Buffers are looked up on a clip by this number, so each backend needs its own: a buffer id means
// nothing on another device.
uint32_t nextSerial = 1;
// Sounds heard at once at the most; the device's sources beyond these stay free.
constexpr int kChannels = 32;
// Marks a destroyed voice id until CreateVoice hands it out again.
constexpr uint32_t kFreeVoice = UINT32_MAX;

#ifndef __EMSCRIPTEN__
// alsa-lib's error handler type; the library is reached at run time, so no ALSA headers are
// needed to build.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Probing for a device on a machine without sound makes OpenAL Soft and the ALSA library it
// tries print a line per failed step; the caller says once that the game is silent instead.
// A log level the user set stays theirs. The ALSA library stays loaded, so its handler lasts.
void QuietDeviceProbing() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    auto setHandler =
        reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}
#else
// The browser's OpenAL is neither, and it has no dlopen: there is nothing to quieten.
void QuietDeviceProbing() {}
#endif
}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open() {
    // Has to come before alcOpenDevice, since opening the device is what starts the probing.
    QuietDeviceProbing();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On failure the context goes before the device, because a device cannot be closed while it
    // still has contexts.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

// The context must already be current, as alGenSources works on the current one. If a source
// cannot be made, the backend carries on with those it got. The channel list never grows after
// this, so Channel pointers stay valid.
OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context)
    : device_(device), context_(context), serial_(nextSerial++) {
    channels_.reserve(kChannels);
    for (int i = 0; i < kChannels; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        channels_.push_back(Channel{source});
    }
}

// Sources go first because OpenAL refuses to delete a buffer still attached to one. Both deletions
// need the current context, so it is released only afterwards, then destroyed before its device is
// closed.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (const Channel& channel : channels_) {
        ALuint source = channel.source;
        alDeleteSources(1, &source);
    }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Ids are the index in voiceChannel_ plus 1, which leaves 0 to mean no voice. The id destroyed
// last is reused first, and its entry is reset from kFreeVoice to 0.
uint32_t OpenAlAudioBackend::CreateVoice() {
    if (channels_.empty()) return 0;
    if (!freeVoices_.empty()) {
        const uint32_t voice = freeVoices_.back();
        freeVoices_.pop_back();
        voiceChannel_[voice - 1] = 0;
        return voice;
    }
    voiceChannel_.push_back(0);
    return static_cast<uint32_t>(voiceChannel_.size());
}

void OpenAlAudioBackend::DestroyVoice(uint32_t voice) {
    // Ignoring an id that is already free keeps it from entering freeVoices_ twice and later being
    // handed to two users.
    if (voice == 0 || voice > voiceChannel_.size() || voiceChannel_[voice - 1] == kFreeVoice)
        return;
    if (Channel* channel = ChannelOf(voice)) {
        alSourceStop(channel->source);
        channel->owner = 0;
    }
    voiceChannel_[voice - 1] = kFreeVoice;
    freeVoices_.push_back(voice);
}

OpenAlAudioBackend::Channel* OpenAlAudioBackend::ChannelOf(uint32_t voice) {
    if (voice == 0 || voice > voiceChannel_.size()) return nullptr;
    const uint32_t index = voiceChannel_[voice - 1];
    // The owner check catches a channel taken since. If voice 1 played on the first channel and
    // voice 2 then took it, voice 1's entry still says 1 but the owner is 2, so voice 1 gets null.
    if (index == 0 || index == kFreeVoice || channels_[index - 1].owner != voice) return nullptr;
    return &channels_[index - 1];
}

const OpenAlAudioBackend::Channel* OpenAlAudioBackend::ChannelOf(uint32_t voice) const {
    return const_cast<OpenAlAudioBackend*>(this)->ChannelOf(voice);
}

// The device is asked each time because a one-shot ends by itself; its channel keeps the owner but
// no longer counts as busy.
bool OpenAlAudioBackend::IsBusy(const Channel& channel) const {
    if (channel.owner == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

OpenAlAudioBackend::Channel* OpenAlAudioBackend::TakeChannel(uint32_t voice) {
    Channel* chosen = ChannelOf(voice);
    for (size_t i = 0; !chosen && i < channels_.size(); ++i) {
        if (!IsBusy(channels_[i])) chosen = &channels_[i];
    }
    // Reached only when all channels are playing. With non-looping channels started at 7 and 5 and
    // a looping one at 3, the one at 5 is chosen.
    if (!chosen) {
        for (Channel& channel : channels_) {
            if (!channel.loop && (!chosen || channel.startedAt < chosen->startedAt))
                chosen = &channel;
        }
    }
    if (!chosen) return nullptr;  // every channel loops
    // The former owner's entry is left as it is, since ChannelOf rejects it once the owner
    // differs.
    chosen->owner = voice;
    voiceChannel_[voice - 1] = static_cast<uint32_t>(chosen - channels_.data()) + 1;
    return chosen;
}

// Uploads a clip on its first play with this backend and remembers the buffer on the clip, so
// later plays and other voices share it. The size passed to OpenAL is in bytes, not samples.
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
    if (voice == 0 || voice > voiceChannel_.size() || voiceChannel_[voice - 1] == kFreeVoice ||
        !buffer)
        return;
    // Taken only once the buffer is known to exist, so a clip that failed to load cuts off no
    // other sound.
    Channel* channel = TakeChannel(voice);
    if (!channel) return;
    channel->loop = loop;
    channel->startedAt = ++plays_;
    const ALuint source = channel->source;
    // OpenAL does not let the buffer of a playing source be changed, so the source is stopped
    // first. This also makes a repeated Play start from the beginning.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, gain);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

// The voice stays the channel's owner, so its next Play gets the same channel unless another voice
// has taken it.
void OpenAlAudioBackend::Stop(uint32_t voice) {
    if (Channel* channel = ChannelOf(voice)) alSourceStop(channel->source);
}

void OpenAlAudioBackend::SetPitch(uint32_t voice, float pitch) {
    if (Channel* channel = ChannelOf(voice)) alSourcef(channel->source, AL_PITCH, pitch);
}

void OpenAlAudioBackend::SetGain(uint32_t voice, float gain) {
    if (Channel* channel = ChannelOf(voice)) alSourcef(channel->source, AL_GAIN, gain);
}

bool OpenAlAudioBackend::IsPlaying(uint32_t voice) const {
    const Channel* channel = ChannelOf(voice);
    return channel && IsBusy(*channel);
}

void OpenAlAudioBackend::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace engine
