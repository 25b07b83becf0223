#pragma once
// What the player builds and buys on the site, from the "Unlocks" table of the balance file:
//
// - "Cinema Area 1" and its "Space 1.1", which a new game starts with: each has a point whose
//   free first level the new-game world record (on "World Data") holds as paid, so they stand
//   built from the start; the points stay hidden. The area's point then sells its upgrades (the
//   "CinemaUpgrades" table) at its upgrade spot, switched on level by level by the mission
//   chain; each puts up a new screen whose film types (ticket prices) the player chooses from.
// - the later cinema areas of the "CinemaAreas" table ("Cinema Area 2", "Cinema Area 3"), each
//   built and upgraded by one point at its upgrade spot whose levels (the build first) put up
//   screens with their film types, as Cinema Area 1's upgrades do.
// - unlock points under "World" (the world controller registers and starts them), each on its
//   own pay pad with its price, level and progress bar on a board lying beside it:
//   "Space 1.2" .. in the middle of each parking space of Cinema Area 1 past the first and of
//   every space of the later areas, and one per building ("Store 1" .. "Store 3", "Car Wash"),
//   its pad where the table puts it; all off at start: the mission chain switches each on for
//   its next level (MissionBuilder). A level may need a player level (its RequiredLevel).
//   Each builds the unlockable object made on its place, which hides the place until paid and
//   shows its placeholder meanwhile; the place's looks per level stack up, each popping in with
//   the build's burst and chime.
// - the stores and cinema areas the table sells nothing for: hidden, only their placeholders
//   on the ground.
// - the two upgrade pads at the "Upgrade Board" (speed left, capacity right), each buying the
//   next level of its value when the avatar steps on it, with its value and price shown above.
// - the required-level sign ("Required Level Popup"), shown over a point that needs a higher
//   player level while the avatar stands on it.
//
// The points' keys are the places' names, which the saved world record keeps: never rename
// a place without moving its record.
#include <string_view>

namespace content {

class Balance;
struct SitePlaces;

class UnlockBuilder {
public:
    static constexpr const char* kWorldName = "World";
    static constexpr int kCinemaArea = 1;
    static constexpr const char* kWorldDataName = "World Data";
    // The sign that tells the level a locked point needs.
    static constexpr std::string_view kRequiredLevelPopupName = "Required Level Popup";

    // After the world object.
    static void Build(const Balance& balance, const SitePlaces& places);
};

}  // namespace content
