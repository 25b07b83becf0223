#pragma once
// Runs the frame loop in a browser page, one frame per animation frame of the browser (a
// blocking loop would freeze the tab):
//
//   1  the canvas follows the page's layout (drawing-buffer size, safe area)
//   2  one Runtime::Tick with the time since the last frame, clamped by FrameTime
//   3  the frame drawn by the runtime's render step is shown by the browser once the
//      callback returns
//
// Frames are capped at Time::TargetFrameRate(): on a faster display the animation frames that
// come too early are skipped. The page's life reaches the game as it would on a phone:
//
//   page hidden (visibilitychange) or left (pagehide)  ->  focus lost, handed to the game at
//       once (no frame runs in a hidden page), so it saves; the store is flushed and the file
//       system synced to IndexedDB; Module.onSaved() is called when that is done
//   page shown again                                   ->  focus gained
//   the browser's back (history)                       ->  Key::Escape pressed and released
//   the first touchend or pointerup                    ->  the sound starts: browsers keep audio
//       suspended until a user gesture, and a touchstart is not one
//
// The browser is asked once to keep the saves under storage pressure (navigator.storage.
// persist()). The page learns of the first frame through Module.onFirstFrame(), and of a quit
// through Module.onQuit(). It knows nothing of the game: give it the runtime and what to draw.
#include <functional>

#include "engine/app/Runtime.h"
#include "engine/app/WebCanvas.h"
#include "engine/render/PixelSize.h"

namespace engine {

class WebBackend {
public:
    // `render` draws one frame into the canvas's drawing buffer of the given size; it runs in
    // the runtime's render step.
    WebBackend(Runtime& runtime, WebCanvas& canvas, std::function<void(PixelSize)> render);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Hands the frames to the browser and never returns: the whole stack is unwound, its
    // destructors run, before the first frame, so the runtime, the canvas, what `render` uses
    // and the services the game reaches must not live on any stack. A quit ends the frames; the runtime is then shut down as a
    // closing app is.
    [[noreturn]] void Run();

    // The page was hidden (true) or shown again (false). Also what a test calls, since a
    // headless page never becomes hidden.
    void SetHidden(bool hidden);
    // The browser's back: the game's back key, pressed and released.
    static void PressBack();
    // The backend that runs the page's frames, if one does.
    static WebBackend* Active() { return active_; }

private:
    static void OnAnimationFrame(void* backend);
    void Frame();
    void Stop();

    static inline WebBackend* active_ = nullptr;

    Runtime& runtime_;
    WebCanvas& canvas_;
    std::function<void(PixelSize)> render_;
    bool hidden_ = false;
    long frames_ = 0;
    // Seconds on the page's clock: the last frame run, and when the next one is due.
    double last_ = 0.0;
    double due_ = 0.0;
};

}  // namespace engine
