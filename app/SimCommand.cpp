#include "app/SimCommand.h"

#include <cstdio>

#include "content/scenes/SceneCatalog.h"
#include "content/scenes/SimSummary.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

int SimCommand::Run(const AppOptions& options) {
    engine::Runtime runtime;
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    engine::HeadlessBackend backend(runtime);
    // The start-up scene is loaded at the end of the first frame.
    backend.RunFor(options.simSeconds);
    const double seconds = engine::Time::GameTime();
    nlohmann::ordered_json summary = content::SimSummary::Collect(seconds);
    runtime.Shutdown();
    if (options.simJson) {
        std::printf("%s\n", summary.dump().c_str());
    } else {
        std::printf("drivein sim: ran %.1f s of game time in %llu frames\n", seconds,
                    static_cast<unsigned long long>(engine::Time::FrameCount()));
    }
    return 0;
}
