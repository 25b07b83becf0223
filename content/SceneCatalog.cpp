/*
 * Pairs each scene name with its build function; the start-up call stays first because build
 * indexes follow registration order.
 */
#include "content/SceneCatalog.h"

#include "content/GameScene.h"
#include "content/StartupScene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void SceneCatalog::RegisterAll() {
    engine::SceneManager::RegisterScene(kStartupScene, StartupScene::Build);
    engine::SceneManager::RegisterScene(kGameScene, GameScene::Build);
}

}  // namespace content
