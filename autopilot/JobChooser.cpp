#include "autopilot/JobChooser.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>

namespace autopilot {

namespace {

using Index = std::optional<std::size_t>;

float Distance(const Situation& situation, const Station& station) {
    const engine::Vec3 gap = station.Position - situation.Avatar;
    return glm::length(engine::Vec2(gap.x, gap.z));
}

// The station of `kind` that `fits` and scores best (highest score; ties: the nearer).
template <typename Fits, typename Score>
Index Best(const Situation& situation, StationKind kind, Fits fits, Score score) {
    Index best;
    float bestScore = -std::numeric_limits<float>::infinity();
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < situation.Stations.size(); ++i) {
        const Station& station = situation.Stations[i];
        if (station.Kind != kind || !fits(station))
            continue;
        const float value = score(station);
        const float distance = Distance(situation, station);
        if (!best || value > bestScore || (value == bestScore && distance < bestDistance)) {
            best = i;
            bestScore = value;
            bestDistance = distance;
        }
    }
    return best;
}

std::int32_t CarriedOf(const Situation& situation, const game::ItemType* item) {
    return static_cast<std::int32_t>(
        std::count(situation.Carried.begin(), situation.Carried.end(), item));
}

// What every receiver of `item` still wants, together, the orders the cars may still place
// included.
std::int64_t Wanted(const Situation& situation, const game::ItemType* item) {
    std::int64_t wanted = std::count(situation.Awaited.begin(), situation.Awaited.end(), item);
    for (const Station& station : situation.Stations)
        if (station.Kind == StationKind::Give && station.Item == item && station.Amount > 0)
            wanted += station.Amount;
    return wanted;
}

// Cheaper scores higher.
float Cheapness(const Station& station) {
    return -static_cast<float>(station.Amount);
}

// An open pad with a price the bag pays in full.
bool Affordable(const Situation& situation, const Station& station) {
    return station.Open && station.Amount > 0 && station.Amount <= situation.Money;
}

// The avatar stands on the station's pad: an upgrade there has been bought by stepping on.
bool Underfoot(const Situation& situation, const Station& station) {
    return Distance(situation, station) <= JobChooser::kUnderfoot;
}

// Some carried goods are wanted by nobody, nor awaited by a car.
bool CarriesUnwanted(const Situation& situation) {
    return std::any_of(situation.Carried.begin(), situation.Carried.end(),
                       [&](const game::ItemType* item) { return Wanted(situation, item) == 0; });
}

// The nearest source of `item` with stock.
Index SourceOf(const Situation& situation, const game::ItemType* item) {
    return Best(
        situation, StationKind::Take,
        [item](const Station& s) { return s.Item == item && s.Amount > 0; },
        [](const Station&) { return 0.0f; });
}

// More than any receiver can want: what puts a receiver first.
constexpr float kLineFirst = 1.0e6f;

bool ColumnFull(const Situation& situation) {
    return static_cast<std::int32_t>(situation.Carried.size()) >= situation.Capacity;
}

}  // namespace

bool JobChooser::CanWork(const Situation& situation, const Station& station) {
    switch (station.Kind) {
        case StationKind::Pay:
            return station.Open && station.Amount > 0 && situation.Money > 0;
        case StationKind::Buy:
            return station.Open && station.Amount <= situation.Money;
        case StationKind::Take:
            // Beyond what is wanted, goods would only go to the bin; the mission's own take
            // (emptying a store) wants nobody.
            return station.Amount > 0 && !ColumnFull(situation) &&
                   (station.IsMission ||
                    CarriedOf(situation, station.Item) < Wanted(situation, station.Item));
        case StationKind::Give:
            return station.Amount > 0 && situation.Carries(station.Item);
        case StationKind::Fill:
        case StationKind::Pile:
            return station.Amount > 0;
    }
    return false;
}

Job JobChooser::Choose(const Situation& situation, const void* current) {
    if (situation.LevelUpOpen)
        return {Job::Action::CollectReward, 0};
    for (auto rule :
         {Mission, Order, HandOver, Upgrade, PricePile, CashIn, EmptySupply, SavingsPile,
          OrderSupply, NearestWork, Stock, Supply, FullestPile, CheapestPad, MissionPad}) {
        // The station being worked goes on before any choice but the mission's and an order
        // that is in the column (an order lapses).
        if (rule == HandOver)
            if (const Index held = Current(situation, current))
                return {Job::Action::Work, *held};
        if (const Index chosen = rule(situation))
            return {Job::Action::Work, *chosen};
    }
    return {};
}

Index JobChooser::Mission(const Situation& situation) {
    for (std::size_t i = 0; i < situation.Stations.size(); ++i) {
        const Station& station = situation.Stations[i];
        // A price is paid in one visit: coming back for every few coins wastes the walk.
        const bool affordable =
            station.Kind != StationKind::Pay || station.Amount <= situation.Money;
        if (station.IsMission && affordable && CanWork(situation, station))
            return i;
    }
    return {};
}

Index JobChooser::MissionPad(const Situation& situation) {
    for (std::size_t i = 0; i < situation.Stations.size(); ++i) {
        const Station& station = situation.Stations[i];
        if (station.IsMission && station.Kind == StationKind::Pay && CanWork(situation, station))
            return i;
    }
    return {};
}

Index JobChooser::Current(const Situation& situation, const void* current) {
    if (!current)
        return {};
    // An upgrade pad buys once per step onto it: standing on is no further work.
    for (std::size_t i = 0; i < situation.Stations.size(); ++i)
        if (situation.Stations[i].Identity == current &&
            situation.Stations[i].Kind != StationKind::Buy &&
            CanWork(situation, situation.Stations[i]))
            return i;
    return {};
}

Index JobChooser::Order(const Situation& situation) {
    return Best(
        situation, StationKind::Give,
        [&](const Station& s) { return s.IsOrder && CanWork(situation, s); },
        [](const Station&) { return 0.0f; });
}

Index JobChooser::OrderSupply(const Situation& situation) {
    if (ColumnFull(situation))
        return {};
    const Index order = Best(
        situation, StationKind::Give,
        [&](const Station& s) {
            return s.IsOrder && s.Amount > 0 && !situation.Carries(s.Item) &&
                   SourceOf(situation, s.Item);
        },
        [](const Station&) { return 0.0f; });
    return order ? SourceOf(situation, situation.Stations[*order].Item) : Index{};
}

Index JobChooser::Stock(const Situation& situation) {
    if (ColumnFull(situation))
        return {};
    for (const game::ItemType* item : situation.Awaited)
        if (const Index source = SourceOf(situation, item);
            source && CanWork(situation, situation.Stations[*source]))
            return source;
    return {};
}

Index JobChooser::HandOver(const Situation& situation) {
    if (situation.Carried.empty())
        return {};
    const Index wanted = Best(
        situation, StationKind::Give,
        [&](const Station& s) { return s.Item && CanWork(situation, s); },
        [](const Station& s) { return static_cast<float>(s.Amount); });
    if (wanted || !CarriesUnwanted(situation))
        return wanted;
    return Best(
        situation, StationKind::Give, [](const Station& s) { return !s.Item && s.Amount > 0; },
        [](const Station&) { return 0.0f; });
}

Index JobChooser::SavingsPile(const Situation& situation) {
    return MissionShortBy(situation) > 0 ? FullestPile(situation) : Index{};
}

Index JobChooser::PricePile(const Situation& situation) {
    std::int64_t lying = 0;
    for (const Station& station : situation.Stations)
        if (station.Kind == StationKind::Pile)
            lying += station.Amount;
    const std::int64_t missing = MissionShortBy(situation);
    return missing > 0 && lying >= missing ? FullestPile(situation) : Index{};
}

Index JobChooser::CashIn(const Situation& situation) {
    if (situation.SinceMoneyIn < kCashInSeconds)
        return {};
    // The nearest money is the soonest in the bag.
    if (const Index pile = Best(
            situation, StationKind::Pile, [](const Station& s) { return s.Amount > 0; },
            [](const Station&) { return 0.0f; }))
        return pile;
    const Index sale = Best(
        situation, StationKind::Fill, [](const Station& s) { return s.IsSale && s.Amount > 0; },
        [](const Station&) { return 0.0f; });
    return sale ? sale : NearestWork(situation);
}

std::int64_t JobChooser::MissionShortBy(const Situation& situation) {
    std::int64_t most = 0;
    for (const Station& s : situation.Stations)
        if (s.IsMission && s.Kind == StationKind::Pay && s.Open)
            most = std::max<std::int64_t>(most, std::int64_t{s.Amount} - situation.Money);
    return most;
}

Index JobChooser::NearestWork(const Situation& situation) {
    return Best(
        situation, StationKind::Fill, [](const Station& s) { return s.Amount > 0; },
        [](const Station&) { return 0.0f; });
}

Index JobChooser::FullestPile(const Situation& situation) {
    return Best(
        situation, StationKind::Pile, [](const Station& s) { return s.Amount > 0; },
        [](const Station& s) { return static_cast<float>(s.Amount); });
}

Index JobChooser::CheapestPad(const Situation& situation) {
    // Savings for the mission's price are not spent elsewhere.
    if (MissionPrice(situation) > 0)
        return {};
    const Index pad = Best(
        situation, StationKind::Pay, [&](const Station& s) { return Affordable(situation, s); },
        Cheapness);
    const Index upgrade = Best(
        situation, StationKind::Buy,
        [&](const Station& s) { return Affordable(situation, s) && !Underfoot(situation, s); },
        Cheapness);
    if (!pad || !upgrade)
        return pad ? pad : upgrade;
    return situation.Stations[*pad].Amount <= situation.Stations[*upgrade].Amount ? pad : upgrade;
}

Index JobChooser::Upgrade(const Situation& situation) {
    // A faster or bigger avatar earns a small price back on the way to the mission's.
    const auto share = static_cast<double>(MissionPrice(situation)) * kUpgradeShare;
    return Best(
        situation, StationKind::Buy,
        [&](const Station& s) {
            return Affordable(situation, s) && static_cast<double>(s.Amount) <= share &&
                   !Underfoot(situation, s);
        },
        Cheapness);
}

std::int64_t JobChooser::MissionPrice(const Situation& situation) {
    std::int64_t price = 0;
    for (const Station& s : situation.Stations)
        if (s.IsMission && s.Kind == StationKind::Pay && s.Open)
            price = std::max<std::int64_t>(price, s.Amount);
    return price;
}

Index JobChooser::EmptySupply(const Situation& situation) {
    return SupplyFor(situation, true);
}

Index JobChooser::Supply(const Situation& situation) {
    return SupplyFor(situation, false);
}

Index JobChooser::SupplyFor(const Situation& situation, bool emptyOnly) {
    if (ColumnFull(situation))
        return {};
    // The receiver that wants most among those some source can serve; an empty one that a line
    // of cars waits on before any other, as nobody in the line moves on till it is served.
    const Index neediest = Best(
        situation, StationKind::Give,
        [&](const Station& s) {
            return s.Item && s.Amount > 0 && (s.IsEmpty || !emptyOnly) &&
                   SourceOf(situation, s.Item);
        },
        [](const Station& s) {
            const bool blocking = s.IsEmpty && s.HoldsLine;
            return static_cast<float>(s.Amount) + (blocking ? kLineFirst : 0.0f);
        });
    return neediest ? SourceOf(situation, situation.Stations[*neediest].Item) : Index{};
}

}  // namespace autopilot
