/*
 * Opens a WebGL 2 context on the page's canvas, keeps its drawing buffer in step with the page's
 * layout, and turns DOM events into Input calls. FollowLayout stores the canvas's box and buffer
 * size; the event handlers run between frames and convert their points with those stored values
 * through ToPointer. So the layout has to be read once before events are let in, and again
 * whenever it may have changed. Touch and mouse drive the same pointer, and finger_ decides which
 * of them has it.
 */
#include "engine/app/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// What the page's layout says, in CSS pixels of the viewport (origin top left).
struct Layout {
    // The script fills this struct as eleven doubles in a row, so the order of the fields must
    // match the order of its values array.
    double left, top, width, height;
    double pixelRatio;
    double viewportWidth, viewportHeight;
    double safeTop, safeRight, safeBottom, safeLeft;
};

// The safe-area insets exist only in CSS: a hidden element padded by them reports them back.
EM_JS(void, drivein_read_layout, (double* out), {
    var canvas = document.getElementById("canvas");
    var box = canvas.getBoundingClientRect();
    var probe = Module.driveinSafeAreaProbe;
    if (!probe) {
        // The probe is made on the first call and kept on Module; later calls only read its
        // computed style, where the insets are plain pixel lengths.
        probe = document.createElement("div");
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;" +
            "pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        Module.driveinSafeAreaProbe = probe;
    }
    var inset = getComputedStyle(probe);
    var values = [box.left, box.top, box.width, box.height, window.devicePixelRatio || 1,
                  document.documentElement.clientWidth, document.documentElement.clientHeight,
                  parseFloat(inset.paddingTop) || 0, parseFloat(inset.paddingRight) || 0,
                  parseFloat(inset.paddingBottom) || 0, parseFloat(inset.paddingLeft) || 0];
    for (var i = 0; i < values.length; ++i) HEAPF64[(out >> 3) + i] = values[i];
});

Layout ReadLayout() {
    Layout layout{};
    // The address of the first field serves as the start of the array; the script shifts it right
    // by 3 to index HEAPF64 in 8-byte steps.
    drivein_read_layout(&layout.left);
    return layout;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Without alpha the page behind never shows through what is drawn.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    // Handles are positive; zero or a negative value is an error.
    if (context <= 0) {
        std::fprintf(stderr, "WebCanvas: this browser has no WebGL 2; nothing can be drawn\n");
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(context));
    canvas->MakeCurrent();
    // Comes before the callbacks, so the first event already finds a box and a buffer size to
    // convert with.
    canvas->FollowLayout();
    canvas->InstallCallbacks();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // The callbacks hold this object's bare address, so they go first. The call removes every
    // listener registered through html5.h, not just this canvas's.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::MakeCurrent() {
    if (emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS)
        return true;
    std::fprintf(stderr, "WebCanvas: the WebGL context could not be made current\n");
    return false;
}

void WebCanvas::FollowLayout() {
    const Layout layout = ReadLayout();
    box_ = Rect{static_cast<float>(layout.left), static_cast<float>(layout.top),
                static_cast<float>(layout.width), static_cast<float>(layout.height)};
    // Whole pixels, nearest first: 412 CSS pixels at a ratio of 2.625 are 1081.5, which gives
    // 1082.
    const PixelSize size{static_cast<int>(std::lround(layout.width * layout.pixelRatio)),
                         static_cast<int>(std::lround(layout.height * layout.pixelRatio))};
    // Setting a canvas's size clears it and reallocates its buffer even when the numbers are the
    // same, so this happens only on a change. ToPointer below scales by framebuffer_, which
    // therefore has to be updated first.
    if (size != framebuffer_) {
        framebuffer_ = size;
        emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
        Screen::SetSize(size.width, size.height);
    }
    // The insets are the viewport's; the part of the canvas inside them is what is safe.
    const Vec2 canvasMax(size.width, size.height);
    // The y axis flips, so the bottom inset gives the minimum and the top inset the maximum. A
    // canvas filling a 390 x 844 viewport at ratio 3, with insets of 47 above and 34 below, is
    // safe from y = 102 to y = 2391 of 2532.
    const Vec2 safeMin = ToPointer(layout.safeLeft, layout.viewportHeight - layout.safeBottom);
    const Vec2 safeMax = ToPointer(layout.viewportWidth - layout.safeRight, layout.safeTop);
    // A canvas smaller than the viewport can put these corners outside itself; clamping leaves the
    // whole canvas safe when no inset reaches it.
    const Rect safe = Rect::MinMax(glm::clamp(safeMin, Vec2(0.0f), canvasMax),
                                   glm::clamp(safeMax, Vec2(0.0f), canvasMax));
    if (safe != safeArea_) {
        safeArea_ = safe;
        Screen::SetSafeArea(safe);
    }
}

Vec2 WebCanvas::ToPointer(double clientX, double clientY) const {
    // The horizontal ratio serves both axes. A canvas without width, such as one not displayed,
    // gets 1 instead of a division by zero.
    const double scale = box_.width > 0.0f ? framebuffer_.width / static_cast<double>(box_.width)
                                           : 1.0;
    return {static_cast<float>((clientX - box_.x) * scale),
            static_cast<float>(framebuffer_.height - (clientY - box_.y) * scale)};
}

void WebCanvas::InstallCallbacks() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    // A drag that leaves the canvas still moves and ends the pointer.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlurEvent);
}

void WebCanvas::OnTouch(int eventType, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also holds fingers that did nothing in this event.
        if (!touch.isChanged)
            continue;
        const Vec2 at = ToPointer(touch.clientX, touch.clientY);
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (!finger_) {
                finger_ = touch.identifier;
                Input::SetPointer(true, at);
            }
        } else if (finger_ == touch.identifier) {
            if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Input::SetPointerPosition(at);
            } else {
                // Lifting and cancelling both end here. Another finger still down does not take
                // over; the pointer waits for a new touchstart.
                Input::SetPointer(false, at);
                finger_.reset();
            }
        }
    }
}

void WebCanvas::OnMouse(int eventType, const EmscriptenMouseEvent& event) {
    // A finger is the pointer while it is down, whatever mouse events a browser makes of it.
    if (finger_)
        return;
    const Vec2 at = ToPointer(event.clientX, event.clientY);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Input::SetPointerPosition(at);
        return;
    }
    const bool down = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // DOM buttons: 0 left, 1 middle, 2 right.
    switch (event.button) {
        case 0:
            Input::SetPointer(down, at);
            break;
        case 1:
            // The DOM counts the middle button before the right one, Input the other way round, so
            // 1 and 2 trade places.
            Input::SetMouseButtonState(2, down);
            break;
        case 2:
            Input::SetMouseButtonState(1, down);
            break;
        default:
            break;
    }
}

void WebCanvas::ReleaseAllInput() {
    for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
        Input::SetKeyState(static_cast<Key>(key), false);
    }
    // Released where it last was, so nothing jumps.
    Input::SetPointer(false, Input::MousePosition());
    // Starts at 1 because the left button is the pointer, released above.
    for (int button = 1; button < Input::kMouseButtonCount; ++button) {
        Input::SetMouseButtonState(button, false);
    }
    // A finger still on the glass is ignored from here until it touches anew.
    finger_.reset();
}

std::optional<Key> WebCanvas::MapKey(std::string_view code) {
    struct Mapping {
        std::string_view code;
        Key key;
    };
    // DOM codes name a key's place, not its letter, so W A S D keep their shape on other keyboard
    // layouts.
    static constexpr Mapping kKeys[] = {
        {"Space", Key::Space},       {"Escape", Key::Escape},     {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter}, {"Tab", Key::Tab},           {"ShiftLeft", Key::Shift},
        {"ShiftRight", Key::Shift},  {"KeyW", Key::W},            {"KeyA", Key::A},
        {"KeyS", Key::S},            {"KeyD", Key::D},            {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},    {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right}};
    for (const Mapping& mapping : kKeys) {
        if (mapping.code == code)
            return mapping.key;
    }
    return std::nullopt;
}

// The handlers return true to take the event from the page: no scrolling, no zoom, no mouse
// events made up from touches, no focus moving on Tab.
int WebCanvas::OnTouchEvent(int eventType, const EmscriptenTouchEvent* event, void* canvas) {
    static_cast<WebCanvas*>(canvas)->OnTouch(eventType, *event);
    return EM_TRUE;
}

int WebCanvas::OnMouseEvent(int eventType, const EmscriptenMouseEvent* event, void* canvas) {
    static_cast<WebCanvas*>(canvas)->OnMouse(eventType, *event);
    // Moves and releases over the rest of the page stay the page's.
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

int WebCanvas::OnKeyEvent(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    const std::optional<Key> key = MapKey(event->code);
    // Keys without a mapping stay the page's, so browser shortcuts on them go on working.
    if (!key)
        return EM_FALSE;
    // A held key repeats its keydown; only the first one counts as a press, though the repeats are
    // still taken from the page.
    if (!event->repeat)
        Input::SetKeyState(*key, eventType == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

int WebCanvas::OnBlurEvent(int, const EmscriptenFocusEvent*, void* canvas) {
    // The keyup of a key let go in another window never arrives here.
    static_cast<WebCanvas*>(canvas)->ReleaseAllInput();
    return EM_FALSE;
}

}  // namespace engine
