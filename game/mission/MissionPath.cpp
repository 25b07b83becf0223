/*
 * Resolves a path relative to the world controller's node, with an empty path giving null like a
 * missing world.
 */
#include "game/mission/MissionPath.h"

#include "engine/scene/Node.h"
#include "game/world/WorldController.h"

namespace game {

engine::Node* MissionPath::Find(std::string_view path) {
    const WorldController* world = WorldController::Instance();
    if (!world || path.empty())
        return nullptr;
    return world->GetNode().Find(path);
}

}  // namespace game
