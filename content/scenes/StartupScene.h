#pragma once
// The start-up scene: the loading screen and the controller that loads the scene "Game" behind
// it.
namespace engine {
class Scene;
}

namespace content {

class StartupScene {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace content
