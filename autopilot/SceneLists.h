#pragma once
// Every component of each of a few types in every loaded scene, the surviving one included: how
// the autopilot finds what the screen shows without a list of names. The lists are kept from one
// look to the next and the scenes are scanned again only once an object or a component was made
// or freed since the last scan, so they are always whole and never hold one that died.
//
// One scan fills every list, and visits every component of the site: which of the types one is
// is asked once for each class met (a cast that fails walks the class's bases), not once for
// each component.
//
// A list keeps the order of its last scan, the scenes' depth-first order in child order: an
// object moved in the hierarchy since keeps its place, so the order follows from the run alone.
#include <cstdint>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace autopilot {

template <typename... Ts>
class SceneLists {
    static_assert(sizeof...(Ts) <= 32, "one bit of a kind mask for each type");

public:
    // Every T, those on objects inactive in the hierarchy included.
    template <typename T>
    const std::vector<T*>& All() {
        const std::uint64_t changes = engine::HandleTable::Changes();
        if (scannedAt != changes) {
            Scan(std::index_sequence_for<Ts...>{});
            scannedAt = changes;
        }
        return std::get<std::vector<T*>>(all);
    }

    // The Ts on objects active in the hierarchy.
    template <typename T>
    const std::vector<T*>& Active() {
        std::vector<T*>& shown = std::get<std::vector<T*>>(active);
        shown.clear();
        for (T* component : All<T>())
            if (component->Object().ActiveInHierarchy())
                shown.push_back(component);
        return shown;
    }

private:
    using Mask = std::uint32_t;

    template <std::size_t... I>
    void Scan(std::index_sequence<I...> types) {
        (std::get<I>(all).clear(), ...);
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            ScanScene(engine::SceneManager::SceneAt(i), types);
        ScanScene(engine::SceneManager::PersistentScene(), types);
    }

    template <std::size_t... I>
    void ScanScene(const engine::Scene& scene, std::index_sequence<I...> types) {
        for (const engine::Node* root : scene.Roots()) ScanTree(root->Object(), types);
    }

    template <std::size_t... I>
    void ScanTree(const engine::SceneObject& object, std::index_sequence<I...> types) {
        for (const auto& component : object.Components())
            if (const Mask kinds = KindsOf(*component, types))
                ((kinds & (Mask{1} << I)
                      ? std::get<I>(all).push_back(dynamic_cast<Ts*>(component.get()))
                      : void()),
                 ...);
        for (const engine::Node* child : object.GetNode().Children())
            ScanTree(child->Object(), types);
    }

    // Which of the types `component` is, one bit for each.
    template <std::size_t... I>
    Mask KindsOf(const engine::Component& component, std::index_sequence<I...>) {
        const auto [known, isNew] = kinds.try_emplace(&typeid(component), Mask{0});
        if (isNew)
            known->second = ((dynamic_cast<const Ts*>(&component) ? Mask{1} << I : Mask{0}) | ...);
        return known->second;
    }

    std::tuple<std::vector<Ts*>...> all;
    std::tuple<std::vector<Ts*>...> active;
    std::optional<std::uint64_t> scannedAt;
    // For each class of component met, which of the types it is.
    std::unordered_map<const std::type_info*, Mask> kinds;
};

}  // namespace autopilot
