#pragma once
// What the site builders made, handed to the wiring so that it attaches the game's components
// to the objects themselves instead of finding them again by name. Every object still carries
// the name its builder's header lists: for debugging, for the saved records keyed by place, and
// for the game's own lookups by name.
//
// A layout without places leaves every place here null and every list empty; only the camera
// is always there. A place that is there has all of its parts.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace content {

struct SitePlaces {
    // How a place the player buys looks before and after: the placeholder that stands in for it
    // while it is not built (beside the place, not under it, as the place is hidden until then)
    // and the parts each paid level shows, the first level's first. The looks of later levels
    // start hidden and add to those before them.
    struct BuildLooks {
        engine::SceneObject* Placeholder = nullptr;
        std::vector<engine::SceneObject*> Levels;
    };
    struct BoxOffice {
        engine::SceneObject* Root = nullptr;
        engine::SceneObject* SellPoint = nullptr;
        engine::SceneObject* MoneyGrid = nullptr;
        // The places where cars wait, the head first.
        std::vector<engine::SceneObject*> Line;
    };
    struct Space {
        engine::SceneObject* Root = nullptr;
        engine::SceneObject* MoneyGrid = nullptr;
        BuildLooks Looks;
    };
    struct CinemaArea {
        engine::SceneObject* Root = nullptr;
        engine::SceneObject* Screen = nullptr;
        // The screen's own picture, which the film shown tints.
        engine::Material* Picture = nullptr;
        engine::SceneObject* EntryPoint = nullptr;
        // Where cars leave the area, at the end of the lane ahead of its row.
        engine::SceneObject* LeavePoint = nullptr;
        // Where the pad that upgrades the area lies.
        engine::SceneObject* UpgradePoint = nullptr;
        // From the west end of the row.
        std::vector<Space> Spaces;
        // The screen is the area's own; its levels decorate it.
        BuildLooks Looks;
    };
    struct Store {
        engine::SceneObject* Root = nullptr;
        engine::SceneObject* InputPoint = nullptr;
        engine::SceneObject* OutputPoint = nullptr;
        BuildLooks Looks;
    };
    struct Supply {
        // The item's name as the layout gives it ("corn" ...).
        std::string Item;
        engine::SceneObject* Stand = nullptr;
    };
    struct CarWash {
        engine::SceneObject* Root = nullptr;
        engine::SceneObject* WashPoint = nullptr;
        engine::SceneObject* SupplyPoint = nullptr;
        engine::SceneObject* MoneyGrid = nullptr;
        // The tunnel's brushes as one group, which every level's wash runs along the tunnel.
        engine::SceneObject* Brushes = nullptr;
        // The places where cars wait, the head first.
        std::vector<engine::SceneObject*> Line;
        BuildLooks Looks;
    };

    engine::SceneObject* Spawner = nullptr;
    engine::SceneObject* Exit = nullptr;
    BoxOffice Office;
    std::vector<CinemaArea> CinemaAreas;
    std::vector<Store> Stores;
    std::vector<Supply> Supplies;
    CarWash Wash;
    // The workers' hut and the places before it where workers are hired, in layout order.
    engine::SceneObject* WorkersHut = nullptr;
    std::vector<engine::SceneObject*> WorkerPlaces;
    engine::SceneObject* Bin = nullptr;
    engine::SceneObject* UpgradeBoard = nullptr;
    engine::SceneObject* StartMoney = nullptr;
    engine::SceneObject* Camera = nullptr;

    // The store or the car wash called `name`, as the unlock table names the buildings it
    // sells; null for any other name.
    engine::SceneObject* Building(std::string_view name) const;
    // The looks of the place whose root is `place` (a store, the car wash, a cinema area or a
    // space); null for any other object.
    const BuildLooks* LooksOf(const engine::SceneObject& place) const;
    // The worker place called `name`; null when the layout has none of that name.
    engine::SceneObject* WorkerPlace(std::string_view name) const;
};

}  // namespace content
