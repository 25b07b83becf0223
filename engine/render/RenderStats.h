#pragma once
// What the last frame drew, for benchmarks and the development overlay.
#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int meshBatches = 0;
    int meshInstances = 0;
    int culledRenderers = 0;
    int triangles = 0;
    int shadows = 0;
    int particles = 0;
    int sprites = 0;  // UI and text quads

    void Clear() { *this = RenderStats{}; }
};

}  // namespace engine
