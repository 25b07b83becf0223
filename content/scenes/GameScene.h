#pragma once
// The scene "Game": the item pools, the two saved records with their controllers, the game
// controller, the world with its level table, and the HUD. Numbers come from the balance file.
#include <string_view>

namespace engine {
class Scene;
}

namespace content {

class GameScene {
public:
    // Keys of the two records in the preference store.
    static constexpr std::string_view kGameDataKey = "GameData";
    static constexpr std::string_view kWorldDataKey = "WorldData";

    static void Build(engine::Scene& scene);
};

}  // namespace content
