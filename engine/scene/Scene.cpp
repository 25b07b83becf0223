#include "engine/scene/Scene.h"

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
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return ref;
}

// Swaps the last object into the hole, so that freeing many objects stays linear. Callers take
// the object out of the root list themselves.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const size_t index = object.sceneIndex_;
    if (index >= objects_.size() || objects_[index].get() != &object) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    return owned;
}

}  // namespace engine
