/*
 * Builds each sound as a float wave, one value per sample at kRate, and converts it to 16-bit PCM.
 * The factories at the end hand AudioClip a name, a sample count and a pointer to a generator, so
 * making a clip runs no synthesis. Each generator sizes its wave from the same constant its
 * factory passes, so the announced length and the real one agree. It then adds notes, or steps a
 * phase or a filter sample by sample, and ends in ToPcm.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kRate = AudioClip::kSampleRate;

// The cast drops any fraction, so a length is rounded down to whole samples.
constexpr int Samples(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(kRate));
}

// A fixed linear congruential noise source: sounds must not draw from the
// game's seeded generator, or playing a sound would change the game.
class Noise {
public:
    // The state wraps modulo 2^32, and its upper 24 bits, which a float holds exactly, are mapped
    // to [-1, 1). Upper bits of 2^23, for example, give 0.5 * 2 - 1 = 0.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t state_ = 12345u;
};

// Clamping comes before the cast because converting an out-of-range float to int16_t is undefined.
// A value of 1.8 at gain 0.6 gives 1.08, is held to 1 and becomes 32767.
std::vector<int16_t> ToPcm(const std::vector<float>& wave, float gain) {
    std::vector<int16_t> pcm(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        const float v = std::clamp(wave[i] * gain, -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(v * 32767.0f);
    }
    return pcm;
}

// Adds a decaying sine note starting at `start` seconds.
void AddNote(std::vector<float>& wave, float start, float length, float frequency, float decay) {
    const int first = Samples(start);
    const int count = Samples(length);
    // The second bound cuts a note off at the end of the wave, so the wave never grows.
    for (int i = 0; i < count && first + i < static_cast<int>(wave.size()); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        // A 4 ms ramp from zero keeps the note's start from clicking.
        const float attack = std::min(1.0f, t / 0.004f);
        wave[static_cast<size_t>(first + i)] += std::sin(kTwoPi * frequency * t) * attack * std::exp(-decay * t);
    }
}

// Lengths in samples, known before any sample is made.
constexpr int kCoinSamples = Samples(0.28f);
constexpr int kPopSamples = Samples(0.09f);
constexpr int kWhooshSamples = Samples(0.35f);
constexpr int kFootstepSamples = Samples(0.08f);
constexpr int kSuccessSamples = Samples(0.7f);
constexpr int kMusicChordSamples = Samples(2.0f);  // four chords
// Multiplying the already rounded chord length makes this exactly the number of samples
// MusicLoopPcm writes.
constexpr int kMusicSamples = 4 * kMusicChordSamples;

std::vector<int16_t> CoinPcm() {
    std::vector<float> wave(static_cast<size_t>(kCoinSamples));
    AddNote(wave, 0.0f, 0.07f, 987.8f, 18.0f);
    AddNote(wave, 0.06f, 0.22f, 1318.5f, 12.0f);
    return ToPcm(wave, 0.5f);
}

std::vector<int16_t> PopPcm() {
    const int count = kPopSamples;
    std::vector<float> wave(static_cast<size_t>(count));
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // The pitch falls from 700 Hz towards 200 Hz, passing 450 Hz halfway. Summing the phase
        // step by step keeps the sine continuous while its frequency changes.
        phase += kTwoPi * (700.0f - 500.0f * t) / static_cast<float>(kRate);
        wave[static_cast<size_t>(i)] = std::sin(phase) * (1.0f - t) * std::min(1.0f, t * 40.0f);
    }
    return ToPcm(wave, 0.6f);
}

std::vector<int16_t> WhooshPcm() {
    const int count = kWhooshSamples;
    std::vector<float> wave(static_cast<size_t>(count));
    Noise noise;
    float low = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float cutoff = 0.05f + 0.25f * std::sin(t * 3.14159f);  // the filter opens and closes
        // A one-pole low-pass: low moves a fraction of the way to each new noise value. The
        // fraction goes from 0.05 to 0.30 and back, so the middle sounds brightest.
        low += cutoff * (noise.Next() - low);
        wave[static_cast<size_t>(i)] = low * std::sin(t * 3.14159f);
    }
    return ToPcm(wave, 1.6f);
}

std::vector<int16_t> FootstepPcm() {
    const int count = kFootstepSamples;
    std::vector<float> wave(static_cast<size_t>(count));
    Noise noise;
    float low = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kRate);
        low += 0.08f * (noise.Next() - low);
        // Here t is in seconds, so after 0.08 s the decay is exp(-3.6), leaving about 3% of the
        // level at the end.
        wave[static_cast<size_t>(i)] = (low * 3.0f + 0.5f * std::sin(kTwoPi * 90.0f * t)) * std::exp(-45.0f * t);
    }
    return ToPcm(wave, 0.7f);
}

std::vector<int16_t> SuccessPcm() {
    std::vector<float> wave(static_cast<size_t>(kSuccessSamples));
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.09 s apart and last 0.4 s, so they overlap; the last ends at 0.67 s, inside
    // the 0.7 s wave.
    for (int i = 0; i < 4; ++i) AddNote(wave, 0.09f * static_cast<float>(i), 0.4f, notes[i], 7.0f);
    return ToPcm(wave, 0.3f);
}

std::vector<int16_t> MusicLoopPcm() {
    // C, A minor, F, G: two seconds each; every chord's envelope starts and
    // ends at silence, so the loop point is seamless.
    const float chords[4][3] = {{261.63f, 329.63f, 392.00f},
                                {220.00f, 261.63f, 329.63f},
                                {174.61f, 220.00f, 261.63f},
                                {196.00f, 246.94f, 293.66f}};
    const int perChord = kMusicChordSamples;
    std::vector<float> wave(static_cast<size_t>(kMusicSamples));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < perChord; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kRate);
            const float envelope = std::sin(3.14159f * static_cast<float>(i) / static_cast<float>(perChord));
            float sum = 0.0f;
            for (float f : chords[c]) {
                // A soft triangle-like tone: a sine with a touch of its third harmonic.
                sum += std::sin(kTwoPi * f * t) + 0.15f * std::sin(3.0f * kTwoPi * f * t);
            }
            wave[static_cast<size_t>(c * perChord + i)] = sum * envelope;
        }
    }
    // Three tones of at most 1.15 each sum to 3.45 at the most, and 3.45 * 0.12 is about 0.41, so
    // the chords never reach the clamp.
    return ToPcm(wave, 0.12f);
}

}  // namespace

AudioClip ClipSynth::Coin() {
    return AudioClip("coin", kCoinSamples, &CoinPcm);
}
AudioClip ClipSynth::Pop() {
    return AudioClip("pop", kPopSamples, &PopPcm);
}
AudioClip ClipSynth::Whoosh() {
    return AudioClip("whoosh", kWhooshSamples, &WhooshPcm);
}
AudioClip ClipSynth::Footstep() {
    return AudioClip("footstep", kFootstepSamples, &FootstepPcm);
}
AudioClip ClipSynth::Success() {
    return AudioClip("success", kSuccessSamples, &SuccessPcm);
}
AudioClip ClipSynth::MusicLoop() {
    return AudioClip("music", kMusicSamples, &MusicLoopPcm);
}

}  // namespace engine
