/*
 * Opens a GLES 3 context on EGL's surfaceless platform with a pbuffer to draw into, in the order
 * EGL needs: display, initialisation, API, config, surface, context, make current. Create returns
 * the object when all of Open's steps succeed and null otherwise. Open stores the handles as it
 * goes, so when a later step fails, dropping the half-opened object lets the destructor release
 * what was made so far. The web build compiles none of Open, and Create returns null there.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace engine {
namespace {

// Returns false so that a failing step can log and leave in one statement. eglGetError also resets
// the thread's error code, so it is read once, here.
bool Fail(const char* step) {
    std::fprintf(stderr, "OffscreenContext: %s failed (EGL error 0x%04x); no off-screen drawing\n",
                 step, static_cast<unsigned>(eglGetError()));
    return false;
}

#ifndef __EMSCRIPTEN__
EGLDisplay SurfacelessDisplay() {
    // With EGL_NO_DISPLAY this asks for the client extensions, which exist before any display
    // does. Null means EGL has none, and then no platform display can be requested.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions)
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
#endif

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(PixelSize size) {
    if (size.IsEmpty()) {
        std::fprintf(stderr, "OffscreenContext: size %dx%d is empty; no off-screen drawing\n",
                     size.width, size.height);
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // A page draws into its canvas only: the browser's EGL has no pbuffers.
    std::fprintf(stderr, "OffscreenContext: the web build has no off-screen drawing\n");
    return nullptr;
#else
    // The constructor is private and std::make_unique could not reach it, hence the plain new.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    if (!context->Open(size))
        return nullptr;
    return context;
#endif
}

#ifndef __EMSCRIPTEN__
bool OffscreenContext::Open(PixelSize size) {
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return Fail("eglGetPlatformDisplayEXT(surfaceless)");
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return Fail("eglInitialize");
    // Stored after eglInitialize has succeeded: the destructor takes a null display_ to mean that
    // there is nothing to undo.
    display_ = display;
    // eglCreateContext makes a context for the API bound to this thread, so the binding has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return Fail("eglBindAPI");

    // The channel and depth sizes are minimums, so the chosen config may have more bits.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig also succeeds when no config matches, so the count must be checked before
    // config is used.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        return Fail("eglChooseConfig(GLES3, pbuffer, RGBA8, depth 24)");
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, size.width, EGL_HEIGHT, size.height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE)
        return Fail("eglCreatePbufferSurface");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT)
        return Fail("eglCreateContext(GLES 3.0)");
    size_ = size;
    return MakeCurrent();
}
#endif

bool OffscreenContext::MakeCurrent() {
    // The pbuffer is both the draw and the read surface, so glReadPixels reads back what was
    // drawn.
    if (!eglMakeCurrent(display_, surface_, surface_, context_))
        return Fail("eglMakeCurrent");
    return true;
}

OffscreenContext::~OffscreenContext() {
    if (!display_)
        return;
    // EGL puts off destroying a context or surface that is still current, so they are released
    // from the thread first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT)
        eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE)
        eglDestroySurface(display_, surface_);
    // The display is shared by every context of the process; terminating it here would pull
    // it from under another live context, and EGL frees it at exit.
}

}  // namespace engine
