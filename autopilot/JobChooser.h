#pragma once
// Picks what the player does next from what the screen shows. In order:
// 1. the level-up window is open: press its button;
// 2. the station the mission arrow points at, while it can be worked (a pad to pay with some
//    money in the bag, goods to take with room in the column, goods wanted that are carried);
// 3. the station being worked, while it can still be worked (no dithering between two jobs);
// 4. carried goods go to whoever wants them most (the emptiest store); a full column that
//    nobody wants is emptied at a receiver of anything (the bin);
// 5. a progress pad with work (a ticket to sell, a dirty space to clear), the nearest;
// 6. the fullest pile of money;
// 7. the cheapest open pad the bag pays in full;
// 8. goods for the receiver that wants most, from the nearest source that has them;
// otherwise the player stands still.
#include <cstddef>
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
    static std::optional<std::size_t> NearestWork(const Situation& situation);
    static std::optional<std::size_t> FullestPile(const Situation& situation);
    static std::optional<std::size_t> CheapestPad(const Situation& situation);
    static std::optional<std::size_t> Supply(const Situation& situation);
};

}  // namespace autopilot
