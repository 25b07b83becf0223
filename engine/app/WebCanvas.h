#pragma once
// The web platform: the page's <canvas id="canvas"> with a WebGL 2 context (GLES 3 to the
// renderer), and the page's events turned into the runtime's inputs, as DesktopWindow does on a
// desktop:
//
//   the first finger down      ->  the pointer (Input::SetPointer) until it lifts; other
//                                  fingers meanwhile are ignored, as a stick takes one
//   left mouse button + cursor ->  the pointer too, for desktop browsers; the right and middle
//                                  buttons are mouse buttons 1 and 2
//   W A S D, arrows, Space, Enter, Tab, Shift (by their DOM codes)  ->  Input::SetKeyState;
//                                  Escape is Key::Escape, the back key
//   the page losing focus      ->  every key and button released, so nothing stays held
//
// Positions are drawing-buffer pixels with the origin at the bottom left. The drawing buffer is
// the canvas's CSS size times devicePixelRatio, so text stays sharp on dense phone screens, and
// it follows resizes and rotation; the safe area (notches, rounded corners, the home bar) comes
// from CSS env(safe-area-inset-*). Main thread only; one canvas at a time.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/GlContext.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace engine {

class WebCanvas final : public GlContext {
public:
    // Creates the WebGL 2 context on the canvas and makes it current; null, after a log line,
    // when the browser has no WebGL 2 (the page tells the player).
    static std::unique_ptr<WebCanvas> Open();
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool MakeCurrent() override;
    // The browser shows what was drawn once the frame's callback returns.
    void SwapBuffers() override {}
    PixelSize FramebufferSize() const override { return framebuffer_; }

    // Re-reads the canvas's CSS box and the pixel ratio, resizes the drawing buffer to match,
    // and hands the size and safe area to Screen when they changed. Once a frame: a rotation
    // shows in the layout before any event says so on some phones.
    void FollowLayout();

    // The runtime's key for a DOM KeyboardEvent.code, or none for keys the game does not read.
    static std::optional<Key> MapKey(std::string_view code);

private:
    explicit WebCanvas(int context) : context_(context) {}
    void InstallCallbacks();
    // A point in CSS pixels of the viewport (clientX, clientY) in drawing-buffer pixels.
    Vec2 ToPointer(double clientX, double clientY) const;
    void OnTouch(int eventType, const EmscriptenTouchEvent& event);
    void OnMouse(int eventType, const EmscriptenMouseEvent& event);
    void ReleaseAllInput();

    static int OnTouchEvent(int eventType, const EmscriptenTouchEvent* event, void* canvas);
    static int OnMouseEvent(int eventType, const EmscriptenMouseEvent* event, void* canvas);
    static int OnKeyEvent(int eventType, const EmscriptenKeyboardEvent* event, void* canvas);
    static int OnBlurEvent(int eventType, const EmscriptenFocusEvent* event, void* canvas);

    int context_;
    PixelSize framebuffer_;
    // The canvas's box in CSS pixels of the viewport, origin top left, as FollowLayout read it.
    Rect box_;
    Rect safeArea_;
    // The identifier of the finger that is the pointer, while one is down.
    std::optional<long> finger_;
};

}  // namespace engine
