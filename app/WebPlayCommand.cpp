#include "app/WebPlayCommand.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "content/hud/LoadingScreenBuilder.h"
#include "content/scenes/SceneCatalog.h"
#include "content/scenes/SimSummary.h"
#include "content/wiring/PlayerBuilder.h"
#include "engine/app/Runtime.h"
#include "engine/app/WebBackend.h"
#include "engine/app/WebCanvas.h"
#include "engine/app/WebHaptics.h"
#include "engine/audio/Audio.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "uikit/panel/UIPanel.h"

namespace {

// The spot of a new game's first money, as the site's service builder names it.
constexpr const char* kStartMoneyName = "Start Money";

// Where the named object stands, or null when the scene has none by that name.
nlohmann::ordered_json PositionOf(const char* name) {
    const engine::SceneObject* object = engine::SceneObject::Find(name);
    if (!object)
        return nullptr;
    const engine::Vec3 at = object->GetNode().Position();
    return {at.x, at.y, at.z};
}

// Whether the game's own loading screen is up, its close clip included: it takes every touch
// until it is gone.
bool LoadingScreenUp() {
    const engine::SceneObject* object =
        engine::SceneObject::Find(content::LoadingScreenBuilder::kPanelName);
    const uikit::UIPanel* panel = object ? object->GetComponent<uikit::UIPanel>() : nullptr;
    return panel && panel->State() != uikit::UIPanelState::Closed;
}

// What the page's frames use. Not on the stack: handing the frames to the browser unwinds it,
// destructors and all, before the first one runs.
struct Session {
    std::unique_ptr<engine::WebCanvas> canvas;
    engine::Renderer renderer;
    std::unique_ptr<engine::OpenAlAudioBackend> audio;
    engine::WebHaptics haptics;
    engine::Runtime runtime;
    std::optional<engine::WebBackend> backend;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* drivein_web_state() {
    static std::string text;
    nlohmann::ordered_json state = content::SimSummary::Collect(engine::Time::GameTime());
    state["avatar"] = PositionOf(content::PlayerBuilder::kAvatarName);
    state["startMoney"] = PositionOf(kStartMoneyName);
    state["loadingScreen"] = LoadingScreenUp();
    text = state.dump();
    return text.c_str();
}

int WebPlayCommand::Run() {
    std::unique_ptr<engine::WebCanvas> canvas = engine::WebCanvas::Open();
    if (!canvas)
        return 1;
    // The page's lifetime is the run's: nothing here is ever taken down again.
    static Session session{std::move(canvas)};
    if (!session.renderer.Initialize())
        return 1;
    session.audio = engine::OpenAlAudioBackend::Open();
    if (session.audio)
        engine::Audio::Install(session.audio.get());
    engine::Haptics::Install(&session.haptics);
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    session.backend.emplace(session.runtime, *session.canvas, [](engine::PixelSize size) {
        session.renderer.Render(size);
    });
    session.backend->Run();
}
