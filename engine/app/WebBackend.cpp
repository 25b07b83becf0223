#include "engine/app/WebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/app/FrameTime.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"

// The page's events come in through these exports.
extern "C" {

EMSCRIPTEN_KEEPALIVE void drivein_web_hidden(int hidden) {
    if (engine::WebBackend* backend = engine::WebBackend::Active())
        backend->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void drivein_web_back() {
    engine::WebBackend::PressBack();
}

}  // extern "C"

namespace engine {
namespace {

// An animation frame may come this much before its time and still run: displays' frames jitter,
// and skipping a frame that is a hair early would halve the rate.
constexpr double kEarlySeconds = 0.004;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// One history entry of the page's own stands between the player and leaving the page: going
// back pops it, which is the game's back key, and it is pushed again.
EM_JS(void, drivein_install_page_hooks, (), {
    function hidden() { _drivein_web_hidden(document.visibilityState === "hidden" ? 1 : 0); }
    document.addEventListener("visibilitychange", hidden);
    window.addEventListener("pagehide", function() { _drivein_web_hidden(1); });
    window.addEventListener("pageshow", hidden);
    history.pushState({driveinBack: true}, "");
    window.addEventListener("popstate", function() {
        _drivein_web_back();
        history.pushState({driveinBack: true}, "");
    });
    // OpenAL"s audio contexts start suspended; they may resume only inside a user gesture.
    var gestures = ["touchend", "pointerup", "keydown"];
    function unlock() {
        var contexts = typeof AL !== "undefined" && AL.contexts ? AL.contexts : {};
        var waiting = false;
        for (var id in contexts) {
            var audio = contexts[id] && contexts[id].audioCtx;
            if (audio && audio.state !== "running") {
                audio.resume();
                waiting = true;
            }
        }
        if (!waiting) gestures.forEach(function(name) { window.removeEventListener(name, unlock, true); });
    }
    gestures.forEach(function(name) { window.addEventListener(name, unlock, true); });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});

EM_JS(void, drivein_sync_store, (), {
    FS.syncfs(false, function(error) {
        if (error) console.error("drivein: the save could not be written to IndexedDB", error);
        else if (Module.onSaved) Module.onSaved();
    });
});

EM_JS(void, drivein_tell_page, (int quit), {
    var hook = quit ? Module.onQuit : Module.onFirstFrame;
    if (hook) hook();
});

}  // namespace

WebBackend::WebBackend(Runtime& runtime, WebCanvas& canvas, std::function<void(PixelSize)> render)
    : runtime_(runtime), canvas_(canvas), render_(std::move(render)) {
    runtime_.SetRenderCallback([this] {
        if (render_)
            render_(canvas_.FramebufferSize());
    });
}

WebBackend::~WebBackend() {
    runtime_.SetRenderCallback(nullptr);
    if (active_ == this)
        active_ = nullptr;
}

void WebBackend::Run() {
    active_ = this;
    drivein_install_page_hooks();
    last_ = due_ = NowSeconds();
    // 0 frames per second: the browser's animation frames, which stop while the page is hidden.
    emscripten_set_main_loop_arg(OnAnimationFrame, this, 0, EM_TRUE);
    __builtin_unreachable();
}

void WebBackend::OnAnimationFrame(void* backend) {
    static_cast<WebBackend*>(backend)->Frame();
}

void WebBackend::Frame() {
    if (runtime_.QuitRequested()) {
        Stop();
        return;
    }
    const double now = NowSeconds();
    if (now + kEarlySeconds < due_)
        return;
    // After a slow frame the schedule starts again from now instead of rushing to catch up.
    due_ = std::max(due_ + 1.0 / Time::TargetFrameRate(), now);
    canvas_.FollowLayout();
    runtime_.Tick(FrameTime::Clamp(now - last_));
    last_ = now;
    if (++frames_ == 1)
        drivein_tell_page(0);
}

void WebBackend::Stop() {
    emscripten_cancel_main_loop();
    runtime_.Shutdown();
    Prefs::Flush();
    drivein_sync_store();
    drivein_tell_page(1);
}

void WebBackend::SetHidden(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    Application::SetFocus(!hidden);
    if (!hidden) {
        // The time away is no frame time.
        last_ = due_ = NowSeconds();
        return;
    }
    runtime_.DeliverFocusChanges();
    Prefs::Flush();
    drivein_sync_store();
}

void WebBackend::PressBack() {
    Input::SetKeyState(Key::Escape, true);
    Input::SetKeyState(Key::Escape, false);
}

}  // namespace engine
