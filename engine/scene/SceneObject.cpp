/*
 * Creates scene objects, links them into the node tree and keeps their active state in step with
 * their ancestors. The scene owns each object, while the tree holds plain pointers: an object is
 * listed either in its parent's children or in its scene's roots. Activation changes, new
 * components and destruction are handed to Lifecycle, which is told after the object's own state
 * has been updated.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : name_(std::move(name)), node_(*this), scene_(&scene) {
    handleId_ = HandleTable::Acquire(this);
}

// Defined here because the header only forward-declares Component, and destroying the owned
// components needs the complete type.
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Node* parent) {
    Scene* scene = parent ? parent->Object().GetScene() : SceneManager::ActiveScene();
    assert(scene && "SceneObject::Create needs a loaded scene: load or create one first");
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), *scene));
    SceneObject& object = scene->Adopt(std::move(owned));
    if (parent) {
        object.node_.parent_ = parent;
        parent->children_.push_back(&object.node_);
        // Copied directly, without UpdateHierarchyActive: the new object has no components yet, so
        // there are no hooks to run.
        object.activeInHierarchy_ = parent->Object().ActiveInHierarchy();
        // Made under an object that is being destroyed: it goes with it.
        object.destroyPending_ = parent->Object().IsDestroyed();
    } else {
        scene->roots_.push_back(&object.node_);
    }
    return object;
}

void SceneObject::Destroy(SceneObject* object) {
    if (object) Lifecycle::QueueDestroy(*object);
}

namespace {

SceneObject* FindInTree(Node& node, std::string_view name) {
    SceneObject& object = node.Object();
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (Node* child : node.Children()) {
        if (SceneObject* match = FindInTree(*child, name)) return match;
    }
    return nullptr;
}

SceneObject* FindInScene(const Scene& scene, std::string_view name) {
    for (Node* root : scene.Roots()) {
        if (SceneObject* match = FindInTree(*root, name)) return match;
    }
    return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        if (SceneObject* match = FindInScene(SceneManager::SceneAt(i), name)) return match;
    }
    // Searched last, so a match in a loaded scene wins. Reaching this line creates the persistent
    // scene if there was none.
    return FindInScene(SceneManager::PersistentScene(), name);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Node* parent = node_.Parent();
    // Under an inactive parent this changes nothing more: activeSelf_ is stored, and takes effect
    // when the parent becomes active.
    UpdateHierarchyActive(parent ? parent->Object().ActiveInHierarchy() : true);
}

void SceneObject::UpdateHierarchyActive(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    if (active) {
        Lifecycle::ObjectActivated(*this);
    } else {
        Lifecycle::ObjectDeactivated(*this);
    }
    // By index: a hook may add or remove children while this walks them.
    for (size_t i = 0; i < node_.children_.size(); ++i) {
        // Passes the member, not the local value, because a hook may have switched this object
        // again in the meantime.
        node_.children_[i]->Object().UpdateHierarchyActive(activeInHierarchy_);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    Lifecycle::Attached(ref);
}

// Acts on the root of the tree, so marking a child also moves its ancestors and siblings. The root
// leaves the old list first, while scene_ still names the old scene.
void SceneObject::MarkSurviveSceneLoads() {
    Node& root = node_.Root();
    SceneObject& top = root.Object();
    Scene& persistent = SceneManager::PersistentScene();
    if (top.scene_ == &persistent) return;
    std::erase(top.scene_->roots_, &root);
    top.MoveToScene(persistent);
    persistent.roots_.push_back(&root);
}

void SceneObject::MoveToScene(Scene& scene) {
    if (scene_ != &scene) scene.Adopt(scene_->Release(*this));
    for (Node* child : node_.children_) child->Object().MoveToScene(scene);
}

}  // namespace engine
