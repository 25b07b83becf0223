#pragma once
// The GPU copies of meshes and textures, made on first use and keyed by the asset's serial.
// When an asset dies its serial arrives through GpuReleaseQueue and ReleaseDead frees the copy.
// Lives inside one context: create, use and destroy it with that context current.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class GpuResources {
public:
    // Vertex attribute locations every mesh program uses; instance rows follow the mesh's own.
    static constexpr uint32_t kPositionLocation = 0;
    static constexpr uint32_t kNormalLocation = 1;
    static constexpr uint32_t kUvLocation = 2;
    static constexpr uint32_t kFirstInstanceLocation = 3;

    struct GpuMesh {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        int vertexCount = 0;
    };

    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // The vertex array of `mesh` with its vertex attributes set up and the instance attributes
    // (kInstanceRows vec4 rows from kFirstInstanceLocation) enabled with divisor 1; the caller
    // points those at its instance data before drawing.
    const GpuMesh& MeshFor(const Mesh& mesh, int instanceRows);
    // The GL texture name of `texture`.
    uint32_t TextureFor(const Texture& texture);
    // Frees the copies of assets that died since the last call.
    void ReleaseDead();

    size_t MeshCount() const { return meshes_.size(); }
    size_t TextureCount() const { return textures_.size(); }

private:
    GpuMesh Upload(const Mesh& mesh, int instanceRows);
    static uint32_t Upload(const Texture& texture);

    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, uint32_t> textures_;
};

}  // namespace engine
