#pragma once
// Registers the game's scenes with the scene manager, start-up scene first
// (build index 0), so the app can load it by index.
namespace content {

class SceneCatalog {
public:
    static constexpr const char* kStartupScene = "Init";
    static constexpr const char* kGameScene = "Game";
    static void RegisterAll();
};

}  // namespace content
