#pragma once
// The run's story, read from the game after every frame: each mission completed, each level
// reached, each unlock point's level paid (its first an unlock, later ones upgrades, a worker's
// first a hire), each level bought at the upgrade board, with the game time it happened; and a
// sample of money, level, stars and cars served every kSampleInterval game seconds for the plot.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autopilot/SceneLists.h"
#include "game/unlock/UpgradeableValueDisplay.h"

namespace autopilot {

class Timeline {
public:
    static constexpr double kSampleInterval = 5.0;

    struct Event {
        double Time = 0.0;
        std::string Kind;  // "mission", "level", "unlock", "upgrade", "hire"
        std::string Name;  // the mission's kind, the level number, the point's key
        std::int32_t Level = 0;
    };
    struct Sample {
        double Time = 0.0;
        std::int64_t Money = 0;
        std::int64_t Level = 0;
        std::int64_t Stars = 0;
        std::int64_t CarsServed = 0;
    };

    // Call after each frame of game time `now`.
    void Poll(double now);

    const std::vector<Event>& Events() const { return events; }
    // The longest stretch of game time so far in which nothing was collected, paid or built and
    // no goal was reached: the bag's money did not change and no event happened. Only while the
    // mission chain lasts: once its last mission is done there is no goal left to wait for.
    double LongestQuiet() const { return longestQuiet; }
    // When that stretch began: the game time of the reward or goal before it.
    double LongestQuietStart() const { return longestQuietStart; }
    // How much of that stretch the game held the avatar still (a camera flight to a new goal, an
    // unlock's show): time no stick could have used.
    double LongestQuietHeld() const { return longestQuietHeld; }
    const std::vector<Sample>& Samples() const { return samples; }
    // The events as JSON rows, in the order they happened.
    nlohmann::ordered_json EventsJson() const;

private:
    void PollMissions(double now);
    void PollLevel(double now);
    void PollPoints(double now);
    void PollBoard(double now);
    void TakeSample(double now);
    void PollRewards(double now, std::size_t eventsBefore);

    std::vector<Event> events;
    std::vector<Sample> samples;
    std::vector<std::int32_t> pointLevels;
    SceneLists<game::UpgradeableValueDisplay> displays;
    std::vector<game::UpgradeableValueDisplay*> board;
    std::vector<int> boardLevels;
    std::int32_t missionIndex = -1;
    bool chainDone = false;
    std::int32_t levelIndex = -1;
    double nextSample = 0.0;
    std::int64_t lastMoney = -1;
    double lastReward = 0.0;
    double longestQuiet = 0.0;
    double longestQuietStart = 0.0;
    double longestQuietHeld = 0.0;
    // Time the avatar was held since the last reward or goal, and the game time last polled.
    double heldSinceReward = 0.0;
    double lastPoll = 0.0;
};

}  // namespace autopilot
