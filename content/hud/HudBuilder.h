#pragma once
// The screen-space HUD of the scene "Game": a canvas over the whole screen, and inside it the
// safe area (the screen without notches), whose top holds the bag counters in a row (the
// player's money first, as a new game's bag holds only money; kinds the bag gains later join
// the row).
#include <string_view>

namespace engine {
class SceneObject;
}

namespace content {

class HudBuilder {
public:
    static constexpr std::string_view kHudName = "HUD";
    static constexpr std::string_view kSafeAreaName = "Safe Area";
    static constexpr std::string_view kItemDisplaysName = "Item Displays";

    // Builds the HUD at the active scene's root; for the scene builder, after the game data it
    // shows (the counters read the bag when the scene's objects are created).
    static engine::SceneObject& Build();
};

}  // namespace content
