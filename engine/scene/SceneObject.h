#pragma once
// An object of a scene: a name, a tag, an active flag, one Node and the
// components it owns. Objects are created in a scene (the active one, or the
// scene of the parent they are created under) and destroyed at frame end.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/HandleTable.h"
#include "engine/scene/Node.h"

namespace engine {

class Component;
class Scene;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Creates an active, empty object under `parent` (in its scene), or at the
    // root of the active scene when `parent` is null.
    static SceneObject& Create(std::string name, Node* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    static void Destroy(SceneObject* object);
    // The first object with this name in the loaded scenes, searching roots and
    // then children in order; only objects active in the hierarchy.
    static SceneObject* Find(std::string_view name);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs creation and enable hooks in this subtree; deactivating
    // runs the disable hooks and stops the routines of its components.
    void SetActive(bool active);

    Node& GetNode() { return node_; }
    const Node& GetNode() const { return node_; }
    Scene* GetScene() const { return scene_; }

    // Keeps the object (and its subtree) alive across single-mode scene loads.
    void MarkSurviveSceneLoads();
    bool IsDestroyed() const { return destroyPending_; }
    HandleId GetHandleId() const { return handleId_; }

    // Adds a component; when the object is active its creation hooks run now
    // (or at the end of the template or scene build in progress).
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of type T on this object.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
        }
    }
    // Depth-first over this object and its descendants, in child order. Objects
    // inactive in the hierarchy are skipped unless `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* match = GetComponent<T>()) return match;
        for (Node* child : node_.Children()) {
            if (T* match = child->Object().GetComponentInChildren<T>(includeInactive)) return match;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Node* child : node_.Children()) {
            child->Object().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Node* node = &node_; node; node = node->Parent()) {
            const SceneObject& object = node->Object();
            if (!includeInactive && !object.activeInHierarchy_) continue;
            if (T* match = object.GetComponent<T>()) return match;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Node;
    friend class Lifecycle;
    friend class SceneManager;

    SceneObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void UpdateHierarchyActive(bool parentActive);
    void MoveToScene(Scene& scene);

    std::string name_;
    std::string tag_ = "Untagged";
    Node node_;
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    HandleId handleId_;
    size_t sceneIndex_ = 0;  // place in the scene's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Set by an object pass of the deferred destruction: its hooks ran / it is the top of a
    // tree that leaves its parent and is freed at the end of the pass.
    bool destroyHooksRun_ = false;
    bool leavingParent_ = false;
};

}  // namespace engine
