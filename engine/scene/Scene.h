#pragma once
// A loaded scene: owns its objects; its root nodes are kept in order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Index in the registration order of SceneManager; -1 for scenes made at run time.
    int BuildIndex() const { return buildIndex_; }
    const std::vector<Node*>& Roots() const { return roots_; }
    // The first root object with this name, active or not.
    SceneObject* FindRoot(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class SceneObject;
    friend class Node;
    friend class SceneManager;
    friend class Lifecycle;

    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Node*> roots_;
};

}  // namespace engine
