#pragma once
// The frame loop. One Tick is one frame, in this order:
//
//   1  clocks advance                      7  animators advance
//   2  input: keys, pointer, focus, UI     8  value animations advance
//   3  OnStart of components new to play   9  OnLateFrame
//   4  trigger contacts                    10 render (not headless)
//   5  OnFrame                             11 end-of-frame routines resume
//   6  routines waiting on time/frames/    12 deferred destroys, scene loads
//      conditions resume
//
// Backends (headless, desktop) own a Runtime and call Tick with their frame
// time; the render step is a callback the desktop backend sets.
#include <functional>

namespace engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs one frame of `unscaledDt` seconds.
    void Tick(float unscaledDt);
    // Called in step 10 with nothing else running; none in headless runs.
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
    // Quitting as a closing app does: focus is lost (the game saves), then every
    // scene is unloaded with its disable and destroy hooks.
    void Shutdown();
    bool QuitRequested() const;
    // Hands the focus changes reported since the last frame to the game now, outside a frame:
    // a page being hidden runs no more frames, yet the game must save before it goes.
    void DeliverFocusChanges();

private:

    std::function<void()> render_;
    bool shutDown_ = false;
};

}  // namespace engine
