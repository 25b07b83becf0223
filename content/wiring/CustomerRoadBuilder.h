#pragma once
// Puts the customer road's logic on the places the site builder made: the car, customer and
// litter pools, the box office (money grid, ticket point wired to SellTicket, barrier triggers,
// line) and the spawner that feeds its line, every cinema area ("Cinema Area i") with its film,
// spaces (money grid, litter and cleaning point each) and the store of its number ("Store i"),
// the car wash with its line, and the counter of the road (RoadStats). Numbers come from RoadBalance. The avatar's pads are there too: a fill
// pad on the ticket point and on every cleaning point, a give pad at each store's input and the
// car wash's supply point, and a take pad at each store's output.
//
// What unlock points build is read off the places, so the builder runs after the unlock
// wiring: a place that carries an UnlockableObject ("Cinema Area 1", "Space 1.1" ...) is built
// by it; one that does not (a scene without the unlock wiring) gets one on a child named
// kUnlockableName, built once a point binds it. The stores and "Car Wash" keep their controller
// beside their unlockable object, and each of its variants gets the StoreVariant / CarWashVariant
// of its level. The box office is built from the start (nothing builds it). No unlock point is made
// here.
#include <string_view>

namespace game {
class ItemList;
}

namespace content {

class RoadBalance;
class SiteLayout;
struct SitePlaces;

class CustomerRoadBuilder {
public:
    static constexpr std::string_view kUnlockableName = "Unlockable";
    static constexpr std::string_view kLitterPoolName = "Litter Pool";

    // What the road is read from: the layout the places were built from, the road's numbers
    // and the item kinds its grids, cars and venues name.
    struct Tables {
        const SiteLayout& layout;
        const RoadBalance& road;
        const game::ItemList& items;
    };

    // Builds at the active scene's root, after SiteBuilder and the game's managers; places the
    // site lacks are left out with one warning line each (a store or a wash that the layout
    // leaves out is no lack). The first reads the embedded balance file's tables and the item
    // catalogue.
    static void Build(const SitePlaces& places);
    static void Build(const SitePlaces& places, const Tables& tables);
};

}  // namespace content
