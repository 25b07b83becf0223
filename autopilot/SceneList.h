#pragma once
// Every component of a type in every loaded scene (SceneScan's), kept from one look to the next:
// the scenes are scanned again only once an object or a component was made or freed since the
// last scan, so the list is always whole and never holds one that died. A look at an unchanged
// site costs a pass over the list instead of over every object of every scene.
//
// The list keeps the order of its last scan (the scenes' depth-first order then): an object
// moved in the hierarchy since is not reordered, so the order is the same for the same run.
#include <cstdint>
#include <optional>
#include <vector>

#include "autopilot/SceneScan.h"
#include "engine/scene/HandleTable.h"

namespace autopilot {

template <typename T>
class SceneList {
public:
    // Every one, those inactive in the hierarchy included.
    const std::vector<T*>& All() {
        const std::uint64_t changes = engine::HandleTable::Changes();
        if (scannedAt != changes) {
            all.clear();
            SceneScan::Find(all, true);
            scannedAt = changes;
        }
        return all;
    }

    // Those on objects active in the hierarchy: what SceneScan::Find finds by default.
    const std::vector<T*>& Active() {
        active.clear();
        for (T* component : All())
            if (component->Object().ActiveInHierarchy())
                active.push_back(component);
        return active;
    }

private:
    std::vector<T*> all;
    std::vector<T*> active;
    std::optional<std::uint64_t> scannedAt;
};

}  // namespace autopilot
