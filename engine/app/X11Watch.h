#pragma once
// Keeps Xlib from ending the process when the window or the display goes away, and records
// what went.
//
// Xlib's default handlers print and call exit() from inside whatever Xlib call met the
// error, with the game still running on this thread: static destructors then run under live
// objects and the store never gets the closing save. These handlers only note the loss; the
// window turns it into a quit, and the frame loop ends the run as a closing app does.
//
//   an error about our window (BadWindow, BadDrawable: destroyed from outside), or its
//   DestroyNotify                        ->  WindowGone()
//   the connection to the server lost   ->  ConnectionLost(); Xlib (1.7 and later) returns to
//                                           the caller instead of exiting, and every later call
//                                           on the connection fails quickly
//   any other request error             ->  one log line, and the run goes on
//
// Process-wide, as Xlib's handlers are; one watched window at a time, main thread only.
struct GLFWwindow;

namespace engine {

class X11Watch {
public:
    // Starts watching the X11 window of `window` on GLFW's display; nothing to watch when
    // GLFW runs on another window system.
    static void Watch(GLFWwindow* window);
    // Puts the handlers back in place (GLFW 3.3 restores Xlib's defaults after its own guarded
    // calls) and takes the window's DestroyNotify from the queue when there is one. Call before
    // each batch of window calls; does nothing once the connection is lost.
    static void Check();
    // Notes a server that has hung up, by a look at the socket and without a request: the
    // software GL driver's buffer swap never returns once it meets a broken connection (its
    // image upload loops on a maximum request length of 0), so the window asks right before
    // each swap. Does nothing once the connection is lost.
    static void CheckHangUp();
    // Puts Xlib's default handlers back.
    static void Stop();

    static bool WindowGone();
    static bool ConnectionLost();
};

}  // namespace engine
