#pragma once
// Every component of a type in every loaded scene, the surviving one included: how the autopilot
// finds what the screen shows without a list of names. The list is kept from one look to the
// next and the scenes are scanned again only once an object or a component was made or freed
// since the last scan, so it is always whole and never holds one that died.
//
// A scan visits every component of the site: whether one is of the type is asked once for each
// class met (a cast that fails walks the class's bases), not once for each component.
//
// The list keeps the order of its last scan, the scenes' depth-first order in child order: an
// object moved in the hierarchy since keeps its place, so the order follows from the run alone.
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace autopilot {

template <typename T>
class SceneList {
public:
    // Every one, those on objects inactive in the hierarchy included.
    const std::vector<T*>& All() {
        const std::uint64_t changes = engine::HandleTable::Changes();
        if (scannedAt != changes) {
            Scan();
            scannedAt = changes;
        }
        return all;
    }

    // Those on objects active in the hierarchy.
    const std::vector<T*>& Active() {
        active.clear();
        for (T* component : All())
            if (component->Object().ActiveInHierarchy())
                active.push_back(component);
        return active;
    }

private:
    void Scan() {
        all.clear();
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            ScanScene(engine::SceneManager::SceneAt(i));
        ScanScene(engine::SceneManager::PersistentScene());
    }

    void ScanScene(const engine::Scene& scene) {
        for (const engine::Node* root : scene.Roots()) ScanTree(root->Object());
    }

    void ScanTree(const engine::SceneObject& object) {
        for (const auto& component : object.Components())
            if (IsOne(*component))
                all.push_back(dynamic_cast<T*>(component.get()));
        for (const engine::Node* child : object.GetNode().Children()) ScanTree(child->Object());
    }

    bool IsOne(const engine::Component& component) {
        const auto [known, isNew] = kinds.try_emplace(&typeid(component), false);
        if (isNew)
            known->second = dynamic_cast<const T*>(&component) != nullptr;
        return known->second;
    }

    std::vector<T*> all;
    std::vector<T*> active;
    std::optional<std::uint64_t> scannedAt;
    // For each class of component met, whether it is a T.
    std::unordered_map<const std::type_info*, bool> kinds;
};

}  // namespace autopilot
