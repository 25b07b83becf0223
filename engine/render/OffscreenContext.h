#pragma once
// A GLES 3 context without any window system: Mesa's surfaceless EGL platform with a pbuffer
// as the default framebuffer. Screenshot tests and render benchmarks draw here on machines
// without an X server.
#include <memory>

#include "engine/render/GlContext.h"

namespace engine {

class OffscreenContext final : public GlContext {
public:
    // Creates the context and makes it current; null, after one log line saying why, when the
    // machine has no surfaceless EGL with GLES 3 (the caller skips its drawing).
    static std::unique_ptr<OffscreenContext> Create(PixelSize size);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent() override;
    void SwapBuffers() override {}
    PixelSize FramebufferSize() const override { return size_; }

private:
    OffscreenContext() = default;
    bool Open(PixelSize size);

    void* display_ = nullptr;  // EGLDisplay
    void* surface_ = nullptr;  // EGLSurface
    void* context_ = nullptr;  // EGLContext
    PixelSize size_;
};

}  // namespace engine
