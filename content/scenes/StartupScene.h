#pragma once
// The start-up scene: the controller that loads the scene "Game".
namespace engine {
class Scene;
}

namespace content {

class StartupScene {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace content
