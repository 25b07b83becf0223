#pragma once
// Every component of a type in every loaded scene, the surviving one included: how the
// autopilot finds what the screen shows without a list of names.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace autopilot {

class SceneScan {
public:
    // Appends to `out`; objects inactive in the hierarchy only with `includeInactive`.
    template <typename T>
    static void Find(std::vector<T*>& out, bool includeInactive = false) {
        const auto scan = [&out, includeInactive](const engine::Scene& scene) {
            for (engine::Node* root : scene.Roots())
                root->Object().GetComponentsInChildren(out, includeInactive);
        };
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            scan(engine::SceneManager::SceneAt(i));
        scan(engine::SceneManager::PersistentScene());
    }
};

}  // namespace autopilot
