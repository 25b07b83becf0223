#pragma once
// A template is a factory that builds a fresh object tree with its components
// and field values. Copying a template calls the factory; the creation hooks of
// the new tree run once the whole tree is built.
#include <functional>
#include <string>

#include "engine/math/Types.h"

namespace engine {

class Node;
class SceneObject;

class ObjectTemplate {
public:
    using Factory = std::function<void(SceneObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& Name() const { return name_; }
    bool Valid() const { return static_cast<bool>(factory_); }

    // Builds a copy named after the template under `parent` (or at the active scene's root).
    SceneObject& Instantiate(Node* parent = nullptr) const;
    // The same, placed at a world position and rotation.
    SceneObject& Instantiate(const Vec3& position, const Quat& rotation, Node* parent = nullptr) const;

private:
    std::string name_;
    Factory factory_;
};

}  // namespace engine
