/*
 * Creates the ring's buffers at full size, then fills them in turn from offset 0. An upload's data
 * lasts until the ring comes round to its buffer again, four uploads later.
 */
#include "engine/render/StreamBuffer.h"

#include <cassert>

#include "engine/render/Gl.h"

namespace engine {

StreamBuffer::~StreamBuffer() {
    if (buffers_[0])
        glDeleteBuffers(kRingSize, buffers_);
}

void StreamBuffer::Create(size_t capacityBytes) {
    assert(!buffers_[0] && "StreamBuffer::Create called twice");
    capacity_ = capacityBytes;
    glGenBuffers(kRingSize, buffers_);
    for (uint32_t buffer : buffers_) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
}

uint32_t StreamBuffer::Upload(const void* data, size_t bytes) {
    assert(bytes <= capacity_ && "StreamBuffer::Upload: flush the staging before it overflows");
    // With asserts compiled out, an oversized upload is cut to the capacity, and the rest of the
    // data is dropped.
    if (bytes > capacity_)
        bytes = capacity_;
    const uint32_t buffer = buffers_[next_];
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    next_ = (next_ + 1) % kRingSize;
    return buffer;
}

}  // namespace engine
