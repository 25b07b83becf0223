/*
 * Runs the game either in a desktop window or off-screen for a single picture, and turns the
 * outcome into an exit code. Run picks the path: a requested screenshot goes first, a missing
 * display falls back to a picture in the data dir, and otherwise the window opens. Both paths size
 * the screen, initialize the renderer, start the game and let a backend drive the runtime. Both
 * also end in the same order: runtime shut down, renderer released, and only then the graphics
 * context that the renderer draws with.
 */
#include "app/PlayCommand.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/ScreenshotShow.h"
#include "content/hud/SettingsBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "engine/app/DesktopBackend.h"
#include "engine/app/DesktopWindow.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Screen.h"
#include "uikit/panel/UIPanel.h"

namespace {

constexpr engine::PixelSize kPortrait{540, 960};
// Long enough for a window's open clip, at any game speed.
constexpr double kOpenedSeconds = 0.5;

// A variable that is set but empty counts as no display, the same as one that is not set.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The line that ends a run whose display went away; none for an ordinary quit.
const char* LossLine(engine::DesktopWindow::Loss loss) {
    switch (loss) {
        case engine::DesktopWindow::Loss::None:
            return nullptr;
        case engine::DesktopWindow::Loss::WindowClosed:
            return "drivein: the window was closed from outside; progress saved";
        case engine::DesktopWindow::Loss::ConnectionLost:
            return "drivein: the connection to the display was lost; progress saved";
        case engine::DesktopWindow::Loss::ContextLost:
            return "drivein: the graphics context was lost; progress saved";
    }
    return nullptr;
}

// Opens the settings window of the scene "Game" and runs until its open clip has played; false
// (with a line saying why) when the game has not loaded yet.
bool OpenSettings(engine::HeadlessBackend& backend, double seconds) {
    // A missing window object and one without a panel both lead to the message below, since either
    // way there is nothing to open.
    engine::SceneObject* window = engine::SceneObject::Find(content::SettingsBuilder::kWindowName);
    uikit::UIPanel* panel = window ? window->GetComponent<uikit::UIPanel>() : nullptr;
    if (!panel) {
        std::fprintf(stderr,
                     "drivein play: --open settings: the game has not loaded after %g s; "
                     "give --seconds 2 or more\n",
                     seconds);
        return false;
    }
    panel->Open(0.0f);
    // This time comes on top of the seconds already run: after 1 s of game time the picture shows
    // the game at about 1.5 s.
    backend.RunFor(kOpenedSeconds);
    return true;
}

// Shared by both ways of playing. The scenes are registered first because LoadScene picks one by
// its index.
void StartGame() {
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
}

}  // namespace

int PlayCommand::Run(const AppOptions& options) {
    if (!options.screenshot.empty())
        return RunScreenshot(options.screenshot, options.screenshotSeconds, options.openWindow,
                             options.screenshotShow);
    if (!HasDisplay()) {
        // Relies on AppContext::Open having set the application's data dir before the command
        // runs.
        const std::string path = engine::Application::DataDir() + "/screenshot.png";
        std::printf("drivein play: no display here (set DISPLAY, or run under xvfb-run); "
                    "writing a picture of the game to %s instead\n",
                    path.c_str());
        // The empty window name skips OpenSettings and the default show stages nothing, so this is
        // a plain picture after 3 s of game time.
        return RunScreenshot(path, 3.0, {});
    }
    return RunWindow();
}

int PlayCommand::RunWindow() {
    // A display server that dies must show up as a lost connection, not end the process on
    // the next write to its socket.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::Open({});
    // From here on the window is declared before everything that draws into it, so it is destroyed
    // after the renderer on each way out.
    if (!window) return 1;
    // Sound when a device opens; otherwise the silent backend keeps time.
    std::unique_ptr<engine::OpenAlAudioBackend> audio = engine::OpenAlAudioBackend::Open();
    if (audio)
        engine::Audio::Install(audio.get());
    else
        std::fprintf(stderr, "drivein: no sound device: the game plays silently\n");

    int exitCode = 0;
    {
        // The inner scope ends the runtime while the window and the audio backend still exist.
        engine::Runtime runtime;
        auto renderer = std::make_unique<engine::Renderer>();
        if (!renderer->Initialize()) {
            exitCode = 1;
        } else {
            engine::Screen::SetSize(window->FramebufferSize().width, window->FramebufferSize().height);
            StartGame();
            engine::DesktopBackend backend(runtime, *window,
                                           [&](engine::PixelSize size) { renderer->Render(size); });
            backend.Run();
        }
        // Reached after a failed renderer start too, so both outcomes share one way out.
        runtime.Shutdown();
        renderer.reset();  // before the window's context goes
    }
    // The engine holds a raw pointer to the backend, which is taken back before `audio` is
    // destroyed on return.
    if (audio) engine::Audio::Install(nullptr);
    // A lost display only adds a line to stderr; the exit code stays 0 if the renderer had
    // started.
    if (const char* line = LossLine(window->LostBy())) std::fprintf(stderr, "%s\n", line);
    return exitCode;
}

int PlayCommand::RunScreenshot(const std::string& path, double seconds,
                               const std::string& openWindow, AppOptions::Show show) {
    std::unique_ptr<engine::OffscreenContext> context = engine::OffscreenContext::Create(kPortrait);
    if (!context) return 1;
    engine::Screen::SetSize(kPortrait.width, kPortrait.height);
    engine::Runtime runtime;
    auto renderer = std::make_unique<engine::Renderer>();
    bool written = false;
    if (renderer->Initialize()) {
        StartGame();
        engine::HeadlessBackend backend(runtime);
        const double staged = ScreenshotShow::RunUntilStaged(backend, show, seconds);
        // The staging counts towards the seconds asked for: after 0.25 s of staging, 0.75 s of 1 s
        // remain. A staged build may have run longer than that, which makes the difference
        // negative.
        backend.RunFor(seconds - staged);
        // When the settings cannot be opened no file is written, and the command returns 1.
        if (openWindow.empty() || OpenSettings(backend, seconds)) {
            renderer->Render(kPortrait);
            written = engine::Screenshot::WritePng(*renderer, path);
        }
    }
    runtime.Shutdown();
    renderer.reset();
    if (written) std::printf("drivein play: wrote %s\n", path.c_str());
    return written ? 0 : 1;
}
