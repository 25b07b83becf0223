#pragma once
// Registers the game's scenes with the scene manager, start-up scene first
// (build index 0), so the app can load it by index.
#include "game/world/InitSceneController.h"

namespace content {

class SceneCatalog {
public:
    static constexpr const char* kStartupScene = "Init";
    // The scene the start-up controller loads.
    static constexpr const char* kGameScene = game::InitSceneController::kGameScene;
    static void RegisterAll();
};

}  // namespace content
