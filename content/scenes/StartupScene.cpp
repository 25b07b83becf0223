#include "content/scenes/StartupScene.h"

#include "engine/scene/SceneObject.h"
#include "game/world/InitSceneController.h"
#include "notification/GameNotificationManager.h"

namespace content {

void StartupScene::Build(engine::Scene& /*scene*/) {
    engine::SceneObject::Create("Init Scene Controller").AddComponent<game::InitSceneController>();
    engine::SceneObject::Create("Game Notification Manager")
        .AddComponent<notification::GameNotificationManager>();
}

}  // namespace content
