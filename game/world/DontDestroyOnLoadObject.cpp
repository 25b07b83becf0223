/*
 * Marks its object on creation to survive scene loads.
 */
#include "game/world/DontDestroyOnLoadObject.h"

#include "engine/scene/SceneObject.h"

namespace game {

void DontDestroyOnLoadObject::OnCreate() {
    Object().MarkSurviveSceneLoads();
}

}  // namespace game
