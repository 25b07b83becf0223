#pragma once
// Picks what the player does next from what the screen shows. In order:
// 1. the level-up window is open: press its button;
// 2. the station the mission arrow points at, while it can be worked (a pad whose price the bag
//    pays in full, goods to take with room in the column, goods wanted that are carried);
// 3. a car's order whose snack is in the column, the nearest (an order lapses with the film);
// 4. the station being worked, while it can still be worked (no dithering between two jobs);
// 5. carried goods go to whoever wants them most (the emptiest store); goods that nobody wants
//    nor a car may order go to a receiver of anything (the bin), so they do not take up the
//    column;
// 6. while the mission waits for a price, the cheapest upgrade of the board the bag pays in full
//    that costs at most kUpgradeShare of that price;
// 7. while the mission's pad costs more than the bag holds but the piles make up the difference,
//    the fullest pile of money; once the money count has not gone up for kCashInSeconds, the
//    nearest pile, else a ticket to sell, else the nearest dirty space to clear (a player makes
//    money come in between two supply runs); goods for a receiver whose stock is down to
//    nothing (one that a line of cars waits on first), from the nearest source that has them;
//    then, while the mission's pad costs more than the bag holds, the fullest pile;
// 8. the snack of an open order that is not in the column, from the nearest source that has it;
// 9. a progress pad with work (a ticket to sell, a dirty space to clear), the nearest;
// 10. snacks for the cars that may still order, one each, so an order is handed over at once;
//     then goods for the receiver that wants most (the emptiest store);
// 11. the fullest pile of money;
// 12. the cheapest open pad (an unlock or an upgrade) the bag pays in full, unless the mission
//     waits for a price;
// 13. the mission's pad, with whatever money the bag holds;
// An upgrade pad buys as the avatar steps on: the one it stands on is not chosen again.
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
    // The most of the mission's price that an upgrade bought before it may cost.
    static constexpr double kUpgradeShare = 0.5;
    // Within this flat distance of a pad's centre the avatar stands on it.
    static constexpr float kUnderfoot = 0.8f;
    // Once the money count has not gone up for this long, money is made to come in (a pile
    // collected, else a ticket sold, whose money lands beside the booth, else a space cleared
    // for a car to pay in) before the next supply run.
    static constexpr double kCashInSeconds = 3.0;
    // `current`: the identity of the station being worked, or null.
    static Job Choose(const Situation& situation, const void* current);
    // The avatar has something to do at `station` now.
    static bool CanWork(const Situation& situation, const Station& station);

private:
    static std::optional<std::size_t> Mission(const Situation& situation);
    static std::optional<std::size_t> Current(const Situation& situation, const void* current);
    static std::optional<std::size_t> Order(const Situation& situation);
    static std::optional<std::size_t> OrderSupply(const Situation& situation);
    static std::optional<std::size_t> Stock(const Situation& situation);
    static std::optional<std::size_t> HandOver(const Situation& situation);
    static std::optional<std::size_t> SavingsPile(const Situation& situation);
    static std::optional<std::size_t> PricePile(const Situation& situation);
    static std::optional<std::size_t> CashIn(const Situation& situation);
    // How much more than the bag holds the dearest open mission pad costs (0: none is short).
    static std::int64_t MissionShortBy(const Situation& situation);
    static std::optional<std::size_t> NearestWork(const Situation& situation);
    static std::optional<std::size_t> FullestPile(const Situation& situation);
    static std::optional<std::size_t> CheapestPad(const Situation& situation);
    static std::optional<std::size_t> Upgrade(const Situation& situation);
    // The dearest price still to pay at an open mission pad (0: the mission waits for none).
    static std::int64_t MissionPrice(const Situation& situation);
    static std::optional<std::size_t> EmptySupply(const Situation& situation);
    static std::optional<std::size_t> Supply(const Situation& situation);
    // Goods for the receiver that wants most (of those whose stock is empty, with
    // `emptyOnly`) from the nearest source that has them.
    static std::optional<std::size_t> SupplyFor(const Situation& situation, bool emptyOnly);
    static std::optional<std::size_t> MissionPad(const Situation& situation);
};

}  // namespace autopilot
