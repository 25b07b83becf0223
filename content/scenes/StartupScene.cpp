/*
 * Fills the start-up scene with a notification manager, the loading screen and the controller that
 * uses that screen. The loading screen has to come before the controller's links are set, since
 * both its loader and its panel are taken from what Build returns.
 */
#include "content/scenes/StartupScene.h"

#include "content/hud/LoadingScreenBuilder.h"
#include "engine/scene/SceneObject.h"
#include "game/world/InitSceneController.h"
#include "notification/GameNotificationManager.h"
#include "uikit/loading/SceneLoader.h"
#include "uikit/panel/UIPanel.h"

namespace content {

void StartupScene::Build(engine::Scene& /*scene*/) {
    engine::SceneObject::Create("Game Notification Manager")
        .AddComponent<notification::GameNotificationManager>();
    uikit::SceneLoader& loader = LoadingScreenBuilder::Build();
    auto& controller = engine::SceneObject::Create("Init Scene Controller")
                           .AddComponent<game::InitSceneController>();
    controller.SceneLoader = &loader;
    controller.SceneLoaderPanel = loader.GetComponent<uikit::UIPanel>();
}

}  // namespace content
