#include "engine/app/X11Watch.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
// The native header declares two Xrandr getters this file does not use; their types are XIDs,
// which spares the build the Xrandr headers.
using RRCrtc = XID;
using RROutput = XID;
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_NATIVE_INCLUDE_NONE
#include <GLFW/glfw3native.h>

#include <poll.h>

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

Display* display = nullptr;
Window watched = 0;
// Written by the handlers, which Xlib calls on whichever thread made the failing call.
std::atomic<bool> windowGone = false;
std::atomic<bool> connectionLost = false;

int OnRequestError(Display* dpy, XErrorEvent* error) {
    if (error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        windowGone = true;
        return 0;
    }
    char text[160] = "";
    XGetErrorText(dpy, error->error_code, text, sizeof text);
    std::fprintf(stderr, "DesktopWindow: an X request failed (%s, request %d); ignored\n", text,
                 static_cast<int>(error->request_code));
    return 0;
}

int OnConnectionError(Display*) {
    connectionLost = true;
    return 0;
}

// Returning from here, rather than exiting, leaves the display marked broken: later calls on
// it return at once.
void OnConnectionErrorExit(Display*, void*) {}

}  // namespace

void X11Watch::Watch(GLFWwindow* window) {
    display = glfwGetX11Display();
    watched = display ? glfwGetX11Window(window) : 0;
    windowGone = false;
    connectionLost = false;
    if (!display)
        return;
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(display, OnConnectionErrorExit, nullptr);
    Check();
}

void X11Watch::Check() {
    if (!display || connectionLost)
        return;
    XSetErrorHandler(OnRequestError);
    XEvent event;
    // GLFW ignores DestroyNotify; taking it out here also leaves nothing for GLFW to misread.
    if (XCheckTypedWindowEvent(display, watched, DestroyNotify, &event))
        windowGone = true;
}

void X11Watch::CheckHangUp() {
    if (!display || connectionLost)
        return;
    pollfd socket{ConnectionNumber(display), POLLRDHUP, 0};
    if (poll(&socket, 1, 0) > 0 && (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
        connectionLost = true;
}

void X11Watch::Stop() {
    XSetErrorHandler(nullptr);
    XSetIOErrorHandler(nullptr);
    display = nullptr;
    watched = 0;
}

bool X11Watch::WindowGone() {
    return windowGone;
}

bool X11Watch::ConnectionLost() {
    return connectionLost;
}

}  // namespace engine
