#pragma once
// Puts the customer road's logic on the places the site builder made: the car, customer and
// litter pools, the box office (money grid, ticket point wired to SellTicket, barrier triggers,
// line) and the spawner that feeds its line, "Cinema Area 1" with its film, spaces (money grid,
// litter and cleaning point each) and store, the car wash with its line, and the counter of
// the road (RoadStats). Numbers come from RoadBalance. The avatar's pads are there too: a fill
// pad on the ticket point and on every cleaning point, a give pad at the store's input and the
// car wash's supply point, and a take pad at the store's output.
//
// What unlock points build is read off the places, so the builder runs after the unlock
// wiring: a place that carries an UnlockableObject ("Cinema Area 1", "Space 1.1" ...) is built
// by it; one that does not (a scene without the unlock wiring) gets one on a child named
// kUnlockableName, built once a point binds it. "Store 1" and "Car Wash" keep their controller
// beside their unlockable object, and each of its variants gets the StoreVariant / CarWashVariant
// of its level. The box office is built from the start (nothing builds it). No unlock point is made
// here.
#include <string_view>

namespace content {

struct SitePlaces;

class CustomerRoadBuilder {
public:
    static constexpr std::string_view kUnlockableName = "Unlockable";
    static constexpr std::string_view kLitterPoolName = "Litter Pool";

    // Builds at the active scene's root, after SiteBuilder and the game's managers; places the
    // site lacks are left out with one warning line each.
    static void Build(const SitePlaces& places);
};

}  // namespace content
