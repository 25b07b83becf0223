#pragma once
// Money is conserved to the unit: what the player holds or has spent (the bag, the piles on the
// ground, pieces in flight, prices paid at pads: unlock points and the upgrade board) equals what
// came in (the money the site started with, what cars paid onto piles, the level-up rewards handed
// out).
//
// A reward arrives as a burst of pieces sent one after another, so for kRewardSettle game
// seconds after one is handed out the held side may still be short of it (never above what
// came in); otherwise the two sides agree exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/SceneLists.h"
#include "engine/scene/Handle.h"
#include "game/item/ItemObject.h"
#include "game/unlock/UpgradeableValueDisplay.h"

namespace autopilot {

class MoneyLedger {
public:
    static constexpr double kRewardSettle = 5.0;

    struct Books {
        std::int64_t Bag = 0;
        std::int64_t Piles = 0;
        std::int64_t InFlight = 0;
        std::int64_t SpentAtPads = 0;
        std::int64_t PaidByCars = 0;
        std::int64_t Rewards = 0;

        std::int64_t Held() const { return Bag + Piles + InFlight + SpentAtPads; }
    };

    // Call after each frame of game time `now`; an empty text while the books balance, else
    // what is wrong.
    std::string Check(double now);
    const Books& LastBooks() const { return books; }
    // What came in, the site's starting money included.
    std::int64_t CameIn() const { return start + books.PaidByCars + books.Rewards; }

private:
    void Count();
    void BookRewards(double now);
    std::int64_t PiecesInFlight();
    // The pieces found that are still there; a piece is looked up through its handle again only
    // after something was freed.
    const std::vector<game::ItemObject*>& LivePieces();
    static std::int64_t Piles();
    static std::int64_t SpentAtPads();
    std::int64_t SpentOnUpgrades() const;
    // The pieces of every pool and the upgrade board's displays, once the game is up; kept as
    // handles, as a pool may free a piece it has no room for.
    void FindPieces();

    Books books;
    SceneLists<game::ItemObject, game::UpgradeableValueDisplay> found;
    std::vector<engine::Handle<game::ItemObject>> pieces;
    std::vector<engine::Handle<game::UpgradeableValueDisplay>> upgrades;
    std::vector<game::ItemObject*> livePieces;
    std::optional<std::uint64_t> livePiecesAt;
    std::int64_t start = 0;
    std::int64_t rewards = 0;
    int levelUpsWaiting = 0;
    double settleUntil = -1.0;
    bool started = false;
};

}  // namespace autopilot
