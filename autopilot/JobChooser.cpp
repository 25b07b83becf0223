#include "autopilot/JobChooser.h"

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

bool ColumnFull(const Situation& situation) {
    return static_cast<std::int32_t>(situation.Carried.size()) >= situation.Capacity;
}

}  // namespace

bool JobChooser::CanWork(const Situation& situation, const Station& station) {
    switch (station.Kind) {
        case StationKind::Pay:
            return station.Open && station.Amount > 0 && situation.Money > 0;
        case StationKind::Take:
            return station.Amount > 0 && !ColumnFull(situation);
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
    for (auto rule : {Mission, HandOver, NearestWork, FullestPile, CheapestPad, Supply}) {
        // The station being worked goes on before any choice but the mission's.
        if (rule == HandOver)
            if (const Index held = Current(situation, current))
                return {Job::Action::Work, *held};
        if (const Index chosen = rule(situation))
            return {Job::Action::Work, *chosen};
    }
    return {};
}

Index JobChooser::Mission(const Situation& situation) {
    for (std::size_t i = 0; i < situation.Stations.size(); ++i)
        if (situation.Stations[i].IsMission && CanWork(situation, situation.Stations[i]))
            return i;
    return {};
}

Index JobChooser::Current(const Situation& situation, const void* current) {
    if (!current)
        return {};
    for (std::size_t i = 0; i < situation.Stations.size(); ++i)
        if (situation.Stations[i].Identity == current && CanWork(situation, situation.Stations[i]))
            return i;
    return {};
}

Index JobChooser::HandOver(const Situation& situation) {
    if (situation.Carried.empty())
        return {};
    const Index wanted = Best(
        situation, StationKind::Give,
        [&](const Station& s) { return s.Item && CanWork(situation, s); },
        [](const Station& s) { return static_cast<float>(s.Amount); });
    if (wanted || !ColumnFull(situation))
        return wanted;
    return Best(
        situation, StationKind::Give, [](const Station& s) { return !s.Item && s.Amount > 0; },
        [](const Station&) { return 0.0f; });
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
    return Best(
        situation, StationKind::Pay,
        [&](const Station& s) { return s.Open && s.Amount > 0 && s.Amount <= situation.Money; },
        [](const Station& s) { return -static_cast<float>(s.Amount); });
}

Index JobChooser::Supply(const Situation& situation) {
    if (ColumnFull(situation))
        return {};
    // The receiver that wants most among those some source can serve.
    const auto served = [&](const game::ItemType* item) {
        return Best(
            situation, StationKind::Take,
            [item](const Station& s) { return s.Item == item && s.Amount > 0; },
            [](const Station&) { return 0.0f; });
    };
    const Index neediest = Best(
        situation, StationKind::Give,
        [&](const Station& s) { return s.Item && s.Amount > 0 && served(s.Item); },
        [](const Station& s) { return static_cast<float>(s.Amount); });
    return neediest ? served(situation.Stations[*neediest].Item) : Index{};
}

}  // namespace autopilot
