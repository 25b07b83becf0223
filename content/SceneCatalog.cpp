#include "content/SceneCatalog.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void SceneCatalog::RegisterAll() {
    engine::SceneManager::RegisterScene(kStartupScene, [](engine::Scene&) {});
    engine::SceneManager::RegisterScene(kGameScene, [](engine::Scene&) {});
}

}  // namespace content
