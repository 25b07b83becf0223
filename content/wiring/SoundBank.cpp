/*
 * Hands out shared clips and attaches sources that play them. Each clip is a function-local
 * static, made by the first call and at the same address ever after, which is what lets a source
 * hold a plain pointer to it.
 */
#include "content/wiring/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/scene/SceneObject.h"

namespace content {
namespace {
// Under the effects, so coins and pops stay clear.
constexpr float kMusicVolume = 0.35f;
}  // namespace

const engine::AudioClip& SoundBank::Coin() {
    static const engine::AudioClip clip = engine::ClipSynth::Coin();
    return clip;
}

const engine::AudioClip& SoundBank::Pop() {
    static const engine::AudioClip clip = engine::ClipSynth::Pop();
    return clip;
}

const engine::AudioClip& SoundBank::Music() {
    static const engine::AudioClip clip = engine::ClipSynth::MusicLoop();
    return clip;
}

const engine::AudioClip& SoundBank::Build() {
    static const engine::AudioClip clip = engine::ClipSynth::Success();
    return clip;
}

const engine::AudioClip& SoundBank::Whoosh() {
    static const engine::AudioClip clip = engine::ClipSynth::Whoosh();
    return clip;
}

const engine::AudioClip& SoundBank::PieceSound(bool money) { return money ? Coin() : Pop(); }

// The source stores the clip's address, so `clip` must outlive it; a temporary would leave the
// pointer dangling. Each call adds one more source to the object.
engine::AudioSource& SoundBank::AddSound(engine::SceneObject& object,
                                         const engine::AudioClip& clip) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.Clip = &clip;
    return source;
}

// Every call creates another "Music" object, so one call gives one loop.
engine::AudioSource& SoundBank::AddMusic() {
    auto& music = AddSound(engine::SceneObject::Create("Music"), Music());
    music.Volume = kMusicVolume;
    music.Loop = true;
    return music;
}

}  // namespace content
