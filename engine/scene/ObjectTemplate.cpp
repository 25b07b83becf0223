/*
 * Copies a template by running its factory on a new root between BeginBuild and EndBuild, which
 * must stay paired because builds are counted by depth.
 */
#include "engine/scene/ObjectTemplate.h"

#include <cassert>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& ObjectTemplate::Instantiate(Node* parent) const {
    return Instantiate(Vec3(0.0f), kIdentityRotation, parent);
}

SceneObject& ObjectTemplate::Instantiate(const Vec3& position, const Quat& rotation,
                                         Node* parent) const {
    assert(factory_ && "ObjectTemplate::Instantiate on an empty template: give it a factory");
    Lifecycle::BeginBuild();
    SceneObject& root = SceneObject::Create(name_, parent);
    // Placed before the factory runs, so the factory already sees the root's final world pose.
    root.GetNode().SetPositionAndRotation(position, rotation);
    factory_(root);
    Lifecycle::EndBuild();
    return root;
}

}  // namespace engine
