#pragma once
// A mono 16-bit sound held in memory. Backends upload it on first play and
// keep their buffer id in the clip, so a clip is uploaded once per backend.
//
// A clip may be made from a synthesizer instead of samples: its length is
// known at once, but the samples are made on the first call of Samples() and
// kept. Only a backend that sends sound to a device asks for them, so a run
// without one (headless, silent) does no audio work.
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 22050;
    // Makes the samples of a synthesized clip; the same ones on every call.
    using Synthesizer = std::vector<int16_t> (*)();

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate)
        : name_(std::move(name)),
          samples_(std::move(samples)),
          sampleCount_(samples_.size()),
          sampleRate_(sampleRate) {}
    // `synthesizer` must make exactly `sampleCount` samples at kSampleRate.
    AudioClip(std::string name, size_t sampleCount, Synthesizer synthesizer)
        : name_(std::move(name)), sampleCount_(sampleCount), synthesizer_(synthesizer) {}

    const std::string& Name() const { return name_; }
    const std::vector<int16_t>& Samples() const {
        if (synthesizer_) {
            samples_ = synthesizer_();
            synthesizer_ = nullptr;
            assert(samples_.size() == sampleCount_ && "a clip's synthesizer made another length");
        }
        return samples_;
    }
    int SampleRate() const { return sampleRate_; }
    // Seconds at pitch 1.
    float Length() const {
        return sampleRate_ > 0 ? static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_)
                               : 0.0f;
    }

    // The buffer a backend made for this clip; `serial` names the backend instance.
    uint32_t BufferFor(uint32_t serial) const { return serial == bufferSerial_ ? buffer_ : 0; }
    void SetBuffer(uint32_t serial, uint32_t buffer) const {
        bufferSerial_ = serial;
        buffer_ = buffer;
    }

private:
    std::string name_;
    mutable std::vector<int16_t> samples_;
    size_t sampleCount_ = 0;
    mutable Synthesizer synthesizer_ = nullptr;  // until the samples are made
    int sampleRate_ = kSampleRate;
    mutable uint32_t bufferSerial_ = 0;
    mutable uint32_t buffer_ = 0;
};

}  // namespace engine
