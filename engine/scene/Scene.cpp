#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (Node* root : roots_) {
        if (root->Object().Name() == name) return &root->Object();
    }
    return nullptr;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    SceneObject& ref = *object;
    ref.scene_ = this;
    objects_.push_back(std::move(object));
    return ref;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    std::erase(roots_, &object.GetNode());
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const std::unique_ptr<SceneObject>& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace engine
