#pragma once
// A mono 16-bit sound held in memory. Backends upload it on first play and
// keep their buffer id in the clip, so a clip is uploaded once per backend.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

    const std::string& Name() const { return name_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    // Seconds at pitch 1.
    float Length() const {
        return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_) : 0.0f;
    }

    // The buffer a backend made for this clip; `serial` names the backend instance.
    uint32_t BufferFor(uint32_t serial) const { return serial == bufferSerial_ ? buffer_ : 0; }
    void SetBuffer(uint32_t serial, uint32_t buffer) const {
        bufferSerial_ = serial;
        buffer_ = buffer;
    }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_ = kSampleRate;
    mutable uint32_t bufferSerial_ = 0;
    mutable uint32_t buffer_ = 0;
};

}  // namespace engine
