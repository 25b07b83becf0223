/*
 * Finds built places by walking the lists, matching either an object's name or its address, and
 * gives null when nothing matches.
 */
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

const SitePlaces::BuildLooks* SitePlaces::LooksOf(const engine::SceneObject& place) const {
    for (const Store& store : Stores) {
        // The result points into the Stores vector, so adding a store afterwards can leave it
        // dangling.
        if (store.Root == &place)
            return &store.Looks;
    }
    for (const CinemaArea& area : CinemaAreas) {
        if (area.Root == &place)
            return &area.Looks;
        for (const Space& space : area.Spaces) {
            if (space.Root == &place)
                return &space.Looks;
        }
    }
    // A layout without a wash has a null root, which equals no object's address.
    return Wash.Root == &place ? &Wash.Looks : nullptr;
}

engine::SceneObject* SitePlaces::WorkerPlace(std::string_view name) const {
    for (engine::SceneObject* place : WorkerPlaces) {
        if (place->Name() == name)
            return place;
    }
    return nullptr;
}

}  // namespace content
