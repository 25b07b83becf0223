/*
 * Uploads meshes and textures to GL when they are first asked for and returns the stored copy
 * after that, found by the asset's serial. The constructor starts the release queue listening;
 * from then on ReleaseDead empties it and deletes the copies it names. The destructor stops the
 * queue and deletes whatever is left in the two maps.
 */
#include "engine/render/GpuResources.h"

#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/GpuReleaseQueue.h"

namespace engine {
namespace {

constexpr size_t kExpectedAssets = 256;

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Subtracting one and masking clears the lowest set bit: 256 & 255 is 0, while 96 & 95 leaves 64.
bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

}  // namespace

GpuResources::GpuResources() {
    meshes_.reserve(kExpectedAssets);
    textures_.reserve(kExpectedAssets);
    GpuReleaseQueue::SetListening(true);
}

GpuResources::~GpuResources() {
    GpuReleaseQueue::SetListening(false);
    for (auto& [serial, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
    }
    for (auto& [serial, name] : textures_) glDeleteTextures(1, &name);
}

// The row count matters only on a mesh's first call; later calls get the vertex array as first
// built, whatever they pass. The reference survives further uploads, since the map does not move
// its elements, but ends when ReleaseDead erases the entry.
const GpuResources::GpuMesh& GpuResources::MeshFor(const Mesh& mesh, int instanceRows) {
    auto found = meshes_.find(mesh.Serial());
    if (found != meshes_.end())
        return found->second;
    return meshes_.emplace(mesh.Serial(), Upload(mesh, instanceRows)).first->second;
}

GpuResources::GpuMesh GpuResources::Upload(const Mesh& mesh, int instanceRows) {
    GpuMesh gpu;
    gpu.vertexCount = mesh.VertexCount();
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindVertexArray(gpu.vertexArray);
    // Each attribute pointer set below records the buffer bound at that moment, so this binding
    // has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUvLocation);
    glVertexAttribPointer(kUvLocation, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, uv)));
    for (int row = 0; row < instanceRows; ++row) {
        const GLuint location = kFirstInstanceLocation + static_cast<GLuint>(row);
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // Unbinding keeps later attribute calls from altering this mesh's vertex array.
    glBindVertexArray(0);
    return gpu;
}

uint32_t GpuResources::TextureFor(const Texture& texture) {
    auto found = textures_.find(texture.Serial());
    if (found != textures_.end())
        return found->second;
    return textures_.emplace(texture.Serial(), Upload(texture)).first->second;
}

// Leaves the new texture bound on the active texture unit, replacing what was bound there.
uint32_t GpuResources::Upload(const Texture& texture) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    const bool repeat = texture.GetWrap() == Texture::Wrap::Repeat;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool nearest = texture.GetFilter() == Texture::Filter::Nearest;
    // Trilinear textures whose sides are not both powers of two get plain linear filtering: 1024 x
    // 256 has mipmaps, 100 x 64 has none. The minifying filter must follow this choice, because a
    // mipmap filter on a texture without its levels makes it incomplete.
    const bool mipmaps = texture.GetFilter() == Texture::Filter::Trilinear &&
                         IsPowerOfTwo(texture.Width()) && IsPowerOfTwo(texture.Height());
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    return name;
}

void GpuResources::ReleaseDead() {
    GpuReleaseQueue::Drain([this](const GpuReleaseQueue::Entry& entry) {
        if (entry.kind == GpuReleaseQueue::Kind::Mesh) {
            auto found = meshes_.find(entry.serial);
            // An asset that died without ever being drawn has no copy here; the return skips just
            // this entry.
            if (found == meshes_.end())
                return;
            glDeleteVertexArrays(1, &found->second.vertexArray);
            glDeleteBuffers(1, &found->second.vertexBuffer);
            meshes_.erase(found);
        } else {
            auto found = textures_.find(entry.serial);
            if (found == textures_.end())
                return;
            glDeleteTextures(1, &found->second);
            textures_.erase(found);
        }
    });
}

}  // namespace engine
