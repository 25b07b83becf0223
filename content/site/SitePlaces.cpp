#include "content/site/SitePlaces.h"

#include "engine/scene/SceneObject.h"

namespace content {

engine::SceneObject* SitePlaces::Building(std::string_view name) const {
    for (const Store& store : Stores) {
        if (store.Root->Name() == name)
            return store.Root;
    }
    return Wash.Root && Wash.Root->Name() == name ? Wash.Root : nullptr;
}

engine::SceneObject* SitePlaces::WorkerPlace(std::string_view name) const {
    for (engine::SceneObject* place : WorkerPlaces) {
        if (place->Name() == name)
            return place;
    }
    return nullptr;
}

}  // namespace content
