#pragma once
// Picks what the player does next from what the screen shows. In order:
// 1. the level-up window is open: press its button;
// 2. the station the mission arrow points at, while it can be worked (a pad whose price the bag
//    pays in full, goods to take with room in the column, goods wanted that are carried);
// 3. the station being worked, while it can still be worked (no dithering between two jobs);
// 4. carried goods go to whoever wants them most (the emptiest store); goods that nobody wants
//    go to a receiver of anything (the bin), so they do not take up the column;
// 5. while the mission's pad costs more than the bag holds but the piles make up the difference,
//    the fullest pile of money; goods for a receiver whose stock is down to nothing, from the
//    nearest source that has them; then, while the mission's pad costs more than the bag holds,
//    the fullest pile;
// 6. a progress pad with work (a ticket to sell, a dirty space to clear), the nearest;
//    then goods for the receiver that wants most (the emptiest store);
// 7. the fullest pile of money;
// 8. the cheapest open pad (an unlock or an upgrade) the bag pays in full, unless the mission
//    waits for a price;
// 9. the mission's pad, with whatever money the bag holds;
// otherwise the player stands still.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "autopilot/Situation.h"

namespace autopilot {

struct Job {
    enum class Action { Idle, CollectReward, Work };
    Action What = Action::Idle;
    // The station to work at (Work only), an index into the situation's stations.
    std::size_t Station = 0;

    bool operator==(const Job&) const = default;
};

class JobChooser {
public:
    // `current`: the identity of the station being worked, or null.
    static Job Choose(const Situation& situation, const void* current);
    // The avatar has something to do at `station` now.
    static bool CanWork(const Situation& situation, const Station& station);

private:
    static std::optional<std::size_t> Mission(const Situation& situation);
    static std::optional<std::size_t> Current(const Situation& situation, const void* current);
    static std::optional<std::size_t> HandOver(const Situation& situation);
    static std::optional<std::size_t> SavingsPile(const Situation& situation);
    static std::optional<std::size_t> PricePile(const Situation& situation);
    // How much more than the bag holds the dearest open mission pad costs (0: none is short).
    static std::int64_t MissionShortBy(const Situation& situation);
    static std::optional<std::size_t> NearestWork(const Situation& situation);
    static std::optional<std::size_t> FullestPile(const Situation& situation);
    static std::optional<std::size_t> CheapestPad(const Situation& situation);
    static std::optional<std::size_t> EmptySupply(const Situation& situation);
    static std::optional<std::size_t> Supply(const Situation& situation);
    // Goods for the receiver that wants most (of those whose stock is empty, with
    // `emptyOnly`) from the nearest source that has them.
    static std::optional<std::size_t> SupplyFor(const Situation& situation, bool emptyOnly);
    static std::optional<std::size_t> MissionPad(const Situation& situation);
};

}  // namespace autopilot
