#pragma once
// The loading screen: a screen canvas above every other, holding the loading panel (the night
// sky over the drive-in, the game's name, and a bar that fills with the load's progress) and
// its scene loader. It survives scene loads, so it can cover the change from the start-up
// scene to "Game"; the caller opens and closes the panel.
#include <string_view>

namespace uikit {
class SceneLoader;
}

namespace content {

class LoadingScreenBuilder {
public:
    static constexpr std::string_view kCanvasName = "Loading Screen";
    static constexpr std::string_view kPanelName = "Loading Panel";
    static constexpr std::string_view kTitle = "Starlight\nDrive-In";
    // Above the HUD and its windows.
    static constexpr int kCanvasSortOrder = 100;

    // Builds the screen, closed, at the active scene's root; the panel is on the loader's object.
    static uikit::SceneLoader& Build();
};

}  // namespace content
