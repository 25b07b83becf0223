#pragma once
// A GLES 3 context with a default framebuffer to draw into: a desktop window or an off-screen
// surface. The renderer only needs the context to be current while it draws; who presents the
// frame (a window swaps, an off-screen surface does nothing) is the context's business.
#include "engine/render/PixelSize.h"

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;

    // Makes this context current on the calling thread; false (with a log line) on failure.
    virtual bool MakeCurrent() = 0;
    // Shows the frame just drawn, where there is anything to show it on.
    virtual void SwapBuffers() = 0;
    // Size of the default framebuffer in pixels (not window units on high-density screens).
    virtual PixelSize FramebufferSize() const = 0;
};

}  // namespace engine
