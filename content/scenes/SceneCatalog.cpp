/*
 * Hands the scene manager two names with their Build functions, uncalled; the order of
 * registration sets the build indices.
 */
#include "content/scenes/SceneCatalog.h"

#include "content/scenes/GameScene.h"
#include "content/scenes/StartupScene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void SceneCatalog::RegisterAll() {
    engine::SceneManager::RegisterScene(kStartupScene, StartupScene::Build);
    engine::SceneManager::RegisterScene(kGameScene, GameScene::Build);
}

}  // namespace content
