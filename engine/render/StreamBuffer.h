#pragma once
// Per-frame vertex data (instances, sprite corners) on its way to the GPU: a small ring of GL
// buffers of one fixed capacity, allocated once. Each upload takes the next buffer of the ring,
// so writing never waits on draws that still read the previous one. Callers flush their CPU
// staging when it reaches Capacity(); nothing here grows.
#include <cstddef>
#include <cstdint>

namespace engine {

class StreamBuffer {
public:
    static constexpr int kRingSize = 4;

    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Needs a current context.
    void Create(size_t capacityBytes);
    size_t Capacity() const { return capacity_; }
    // Copies `bytes` (at most Capacity()) into the next buffer of the ring, leaves it bound to
    // GL_ARRAY_BUFFER and returns its name (to bind again before pointing attributes at it).
    uint32_t Upload(const void* data, size_t bytes);

private:
    uint32_t buffers_[kRingSize] = {};
    size_t capacity_ = 0;
    int next_ = 0;
};

}  // namespace engine
