/*
 * Audits the game's money each frame by comparing two independently gathered sums. The first Check
 * that finds the world and road statistics fixes the opening balance; later ones book a closed
 * level-up's reward, recount everything from live objects and compare. Only rewards, the opening
 * balance and the settling deadline carry over between frames as amounts and times; the other
 * figures are read afresh. A mismatch is reported only after the object lists have been rebuilt
 * and counted again.
 */
#include "autopilot/MoneyLedger.h"

#include <algorithm>
#include <string_view>

#include "autopilot/SiteView.h"
#include "content/wiring/RoadStats.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemStackGrid.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"

namespace autopilot {

namespace {

// A null item type counts as not money, so callers may pass one unchecked.
bool IsMoney(const game::ItemType* item) {
    return item && item->ItemName == game::ItemType::kMoney;
}

}  // namespace

std::string MoneyLedger::Check(double now) {
    // The books open once the game is up, with what the site starts with.
    if (!game::WorldController::Instance() || !content::RoadStats::Instance())
        return {};
    if (!started) {
        started = true;
        FindPieces();
        Count();
        // Car payments made before the books open are already in the held sum, so they are taken
        // off here and CameIn adds them back. Holding 70, of which cars paid 20, gives a start of
        // 50, and 50 + 20 matches 70.
        start = books.Held() - books.PaidByCars;
    }
    // Must come before Count, which copies the reward total into the books.
    BookRewards(now);
    Count();
    const std::int64_t held = books.Held();
    const std::int64_t cameIn = CameIn();
    const bool settling = now < settleUntil;
    // Settling excuses a shortage only; a surplus goes on to the recount even within that time.
    if (held == cameIn || (settling && held < cameIn))
        return {};
    // A piece pool may have grown since the pieces were listed: look again before judging.
    FindPieces();
    Count();
    if (books.Held() == cameIn || (settling && books.Held() < cameIn))
        return {};
    return "held " + std::to_string(books.Held()) + " (bag " + std::to_string(books.Bag) +
           ", piles " + std::to_string(books.Piles) + ", in flight " +
           std::to_string(books.InFlight) + ", spent at pads " + std::to_string(books.SpentAtPads) +
           ") but came in " + std::to_string(CameIn()) + " (start " + std::to_string(start) +
           ", paid by cars " + std::to_string(books.PaidByCars) + ", rewards " +
           std::to_string(books.Rewards) + ")";
}

void MoneyLedger::Count() {
    books.Bag = SiteView::BagMoney();
    books.Piles = Piles();
    books.InFlight = PiecesInFlight();
    books.SpentAtPads = SpentAtPads() + SpentOnUpgrades();
    const content::RoadStats* road = content::RoadStats::Instance();
    books.PaidByCars = road ? road->Totals().moneyPaidByCars : 0;
    books.Rewards = rewards;
}

void MoneyLedger::BookRewards(double now) {
    const game::GameController* game = game::GameController::Instance();
    // Comparing with the count of the previous call is how a closing window is noticed: a drop
    // from 1 to 0 books the reward, while a rise only updates the stored count.
    const int waiting = game ? game->HasLevelUp() : 0;
    // A level-up window closed: its reward, the completed level's, goes to the avatar.
    if (waiting < levelUpsWaiting) {
        const game::WorldController* world = game::WorldController::Instance();
        const game::WorldLevelInfo* info = world ? world->GetPreviousLevelInfo() : nullptr;
        // Rewards of another item type never enter the books, since the held side counts money
        // alone.
        if (info && IsMoney(info->RewardType) && info->RewardCount > 0) {
            rewards += info->RewardCount;
            settleUntil = now + kRewardSettle;
        }
    }
    levelUpsWaiting = waiting;
}

std::int64_t MoneyLedger::PiecesInFlight() {
    std::int64_t units = 0;
    // Skipping pieces bound for a grid keeps their units from being counted here and in Piles as
    // well.
    for (const game::ItemObject* piece : LivePieces()) {
        // A pile books the units of a piece flying onto it as the flight starts.
        if (!piece->IsActiveAndEnabled() || !piece->IsLerping() || !IsMoney(piece->ItemType) ||
            dynamic_cast<const game::ItemStackGrid*>(piece->Receiver()))
            continue;
        units += piece->Count;
    }
    return units;
}

const std::vector<game::ItemObject*>& MoneyLedger::LivePieces() {
    const std::uint64_t changes = engine::HandleTable::Changes();
    // The stored count is empty at first and after FindPieces, and an empty optional equals no
    // number, so the list is then rebuilt. The raw pointers may be used only while the count
    // stands still.
    if (livePiecesAt != changes) {
        livePiecesAt = changes;
        livePieces.clear();
        for (const engine::Handle<game::ItemObject>& handle : pieces)
            if (game::ItemObject* piece = handle.Get())
                livePieces.push_back(piece);
    }
    return livePieces;
}

std::int64_t MoneyLedger::Piles() {
    std::int64_t units = 0;
    for (const auto& [key, grid] : game::ItemStackGrid::ItemStackGrids())
        if (IsMoney(grid->ItemType))
            units += grid->Data().ItemCount;
    return units;
}

std::int64_t MoneyLedger::SpentAtPads() {
    const game::WorldController* world = game::WorldController::Instance();
    if (!world)
        return 0;
    std::int64_t units = 0;
    for (const game::IWorldUnlockPoint* entry : world->UnlockPoints()) {
        const auto* point = dynamic_cast<const game::UnlockPoint*>(entry);
        if (!point)
            continue;
        const game::UnlockPointData& data = point->PointData();
        // Adds the part payment towards the current level to the full prices of the levels below
        // it. At LevelIndex 2, with prices 100, 250 and 400 and 30 collected, this gives 30 + 100
        // + 250 = 380.
        units += data.CollectedPrice;
        const auto paid = static_cast<size_t>(data.LevelIndex);
        for (size_t level = 0; level < paid && level < point->Levels.size(); ++level)
            if (point->Levels[level].RequiredPrice > 0)
                units += point->Levels[level].RequiredPrice;
    }
    return units;
}

std::int64_t MoneyLedger::SpentOnUpgrades() const {
    std::int64_t units = 0;
    std::vector<std::string_view> counted;
    for (const engine::Handle<game::UpgradeableValueDisplay>& handle : upgrades) {
        const game::UpgradeableValueDisplay* display = handle.Get();
        // Displays that share a key share one level.
        if (!display || !display->upgradeableValueType ||
            std::find(counted.begin(), counted.end(), display->key) != counted.end())
            continue;
        counted.push_back(display->key);
        const auto& levels = display->upgradeableValueType->Values;
        // Starts at 1 because the price of an entry is what was paid to reach it, and level 0 is
        // the starting state. Prices 0, 40 and 90 at level 2 give 130.
        for (size_t level = 1;
             level <= static_cast<size_t>(display->Level()) && level < levels.size(); ++level)
            units += levels[level].Price;
    }
    return units;
}

void MoneyLedger::FindPieces() {
    const std::vector<game::ItemObject*>& allPieces = found.All<game::ItemObject>();
    pieces.assign(allPieces.begin(), allPieces.end());
    // The handle list is new even if the change count is not, so without this reset LivePieces
    // would go on returning the old pieces.
    livePiecesAt.reset();
    const auto& displays = found.All<game::UpgradeableValueDisplay>();
    upgrades.assign(displays.begin(), displays.end());
}

}  // namespace autopilot
