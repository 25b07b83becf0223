#pragma once
// Meshes and textures live on the CPU side and are copied to the GPU by the renderer on first
// use, under the serial of the asset. When an asset dies its serial is queued here so that the
// renderer frees the GPU copy at its next frame, with its context current. Nothing is queued
// while no renderer is listening (headless runs), so the queue never grows there.
#include <cstdint>
#include <vector>

namespace engine {

class GpuReleaseQueue {
public:
    enum class Kind : uint8_t { Mesh, Texture };
    struct Entry {
        Kind kind;
        uint32_t serial;
    };

    static void Push(Kind kind, uint32_t serial) {
        if (listening_)
            entries_.push_back({kind, serial});
    }
    // The renderer listens from its creation to its destruction.
    static void SetListening(bool listening) {
        listening_ = listening;
        if (!listening)
            entries_.clear();
    }
    // Hands every queued entry to `release` and empties the queue, keeping its capacity.
    template <typename Release>
    static void Drain(Release&& release) {
        for (const Entry& entry : entries_) release(entry);
        entries_.clear();
    }

private:
    static inline std::vector<Entry> entries_;
    static inline bool listening_ = false;
};

}  // namespace engine
