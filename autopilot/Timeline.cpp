/*
 * Turns the game's current state into a history by comparing it, on each poll, with what the last
 * poll saw. Each poller for missions, level, points and board keeps its last reading, appends one
 * event per step gained and then stores the new reading. PollRewards runs after them, because it
 * takes a grown event list as a sign of progress, and measures the quiet stretches between
 * rewards. Sampling is separate and runs on its own interval. A poller whose game controllers do
 * not exist yet does nothing and tries again on the next poll.
 */
#include "autopilot/Timeline.h"

#include <algorithm>
#include <cmath>

#include "autopilot/SiteView.h"
#include "content/wiring/RoadStats.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterController.h"
#include "game/data/WorldDataController.h"
#include "game/mission/WorldMissionController.h"
#include "game/mission/WorldMissionType.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObjectBase.h"
#include "game/worker/Cleaner.h"
#include "game/worker/TimeProggressWorker.h"
#include "game/worker/Waiter.h"
#include "game/world/WorldController.h"

namespace autopilot {

namespace {

// Decides between "hire" and "unlock" for a point's first level. A point with no object set counts
// as no worker, so it is reported as an unlock.
bool IsWorker(const game::UnlockPoint& point) {
    if (!point.UnlockableObject)
        return false;
    const engine::SceneObject& object = point.UnlockableObject->Object();
    return object.GetComponent<game::Cleaner>() || object.GetComponent<game::Waiter>() ||
           object.GetComponent<game::TimeProggressWorker>();
}

}  // namespace

void Timeline::Poll(double now) {
    // Must be taken before the pollers run: PollRewards compares it with the count after them to
    // learn whether this poll added an event.
    const std::size_t eventsBefore = events.size();
    PollMissions(now);
    PollLevel(now);
    PollPoints(now);
    PollBoard(now);
    PollRewards(now, eventsBefore);
    // The next sample is due from the time of this one, not from a fixed grid: one taken at 5.02
    // puts the next at 10.02 or later, and a long gap between polls gives one sample, not several.
    if (now >= nextSample) {
        nextSample = now + kSampleInterval;
        TakeSample(now);
    }
}

void Timeline::PollMissions(double now) {
    const game::WorldDataController* world = game::WorldDataController::Instance();
    const game::WorldMissionController* chain = game::WorldMissionController::Instance();
    if (!world || !chain)
        return;
    const std::int32_t index = world->Data().MissionData.MissionIndex;
    // A negative index means no reading yet: the first one only sets the baseline, so missions
    // already done at that time give no events. Later, a move from 2 to 4 reports missions 2 and
    // 3, with levels 3 and 4.
    if (missionIndex >= 0)
        for (std::int32_t done = missionIndex; done < index; ++done) {
            // The index can pass the end of the list; such a mission is still reported, with an
            // empty name.
            const bool known = done < static_cast<std::int32_t>(chain->missions.size());
            events.push_back({now, "mission",
                              known ? chain->missions[static_cast<size_t>(done)]->KindName() : "",
                              done + 1});
        }
    missionIndex = index;
    // An empty list does not count as done, though index 0 would already reach its size.
    // PollRewards reads this flag later in the same poll.
    chainDone = !chain->missions.empty() &&
                index >= static_cast<std::int32_t>(chain->missions.size());
}

void Timeline::PollLevel(double now) {
    const game::WorldDataController* world = game::WorldDataController::Instance();
    if (!world)
        return;
    const std::int32_t index = world->Data().LevelData.CurrentLevelIndex();
    if (levelIndex >= 0)
        for (std::int32_t reached = levelIndex + 1; reached <= index; ++reached)
            events.push_back({now, "level", std::to_string(reached + 1), reached + 1});
    levelIndex = index;
}

void Timeline::PollPoints(double now) {
    const game::WorldController* world = game::WorldController::Instance();
    if (!world)
        return;
    const auto& points = world->UnlockPoints();
    // Levels found when the list is first seen with points in it are the baseline and give no
    // events. Points that join later start from 0, so their paid levels are reported.
    const bool first = pointLevels.empty();
    pointLevels.resize(points.size(), 0);
    for (size_t i = 0; i < points.size(); ++i) {
        // Entries of another type are skipped but keep their slot, since pointLevels is matched to
        // the points by position.
        const auto* point = dynamic_cast<const game::UnlockPoint*>(points[i]);
        if (!point)
            continue;
        const std::int32_t level = point->PointData().LevelIndex;
        if (!first)
            for (std::int32_t paid = pointLevels[i] + 1; paid <= level; ++paid) {
                // A point going from 0 to 2 in one poll gives an unlock or hire at level 1, then
                // an upgrade at level 2.
                const char* kind = paid > 1 ? "upgrade" : (IsWorker(*point) ? "hire" : "unlock");
                events.push_back({now, kind, point->Key, paid});
            }
        pointLevels[i] = level;
    }
}

void Timeline::PollBoard(double now) {
    // The board's displays live as long as the world: they are looked up once it is there.
    if (board.empty() && game::WorldController::Instance()) {
        board = displays.All<game::UpgradeableValueDisplay>();
        // boardLevels runs parallel to board; starting from the present levels keeps earlier
        // purchases out of the events.
        for (const game::UpgradeableValueDisplay* display : board)
            boardLevels.push_back(display->Level());
    }
    for (size_t i = 0; i < board.size(); ++i) {
        const int level = board[i]->Level();
        for (int bought = boardLevels[i] + 1; bought <= level; ++bought)
            events.push_back({now, "upgrade", board[i]->key, bought});
        boardLevels[i] = level;
    }
}

// Money picked up or paid into a pad is the player's moment of reward; the events are the goals
// reached.
void Timeline::PollRewards(double now, std::size_t eventsBefore) {
    if (chainDone)
        return;
    const game::CharacterController* avatar = game::CharacterController::Instance();
    // The whole time since the last poll counts as held if the avatar is held now, so lastPoll may
    // move on only after this.
    if (avatar && avatar->IsMoveDisabled())
        heldSinceReward += now - lastPoll;
    lastPoll = now;
    const std::int64_t money = SiteView::BagMoney();
    // Spending counts as much as earning. As lastMoney starts at -1, even an empty bag differs on
    // the first poll, which starts the first stretch there.
    if (money != lastMoney || events.size() != eventsBefore) {
        lastReward = now;
        heldSinceReward = 0.0;
    }
    lastMoney = money;
    // Checked while the stretch is still growing, so one that is open when the run ends counts
    // too. A later stretch of equal length does not replace the earlier one.
    if (now - lastReward > longestQuiet) {
        longestQuiet = now - lastReward;
        longestQuietStart = lastReward;
        longestQuietHeld = heldSinceReward;
    }
}

void Timeline::TakeSample(double now) {
    Sample sample{.Time = now, .Money = SiteView::BagMoney()};
    // Figures whose source does not exist yet stay 0 in the sample.
    if (const game::WorldDataController* world = game::WorldDataController::Instance()) {
        sample.Level = world->Data().LevelData.CurrentLevelIndex() + 1;
        sample.Stars = world->Data().LevelData.CurrentStars();
    }
    if (const content::RoadStats* road = content::RoadStats::Instance())
        sample.CarsServed = road->Totals().ticketsSold;
    samples.push_back(sample);
}

nlohmann::ordered_json Timeline::EventsJson() const {
    // Made as an array from the start, so that a run without events gives [] and not null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Event& event : events) {
        nlohmann::ordered_json row;
        // Frame times sum with float noise; milliseconds are what a reader compares.
        row["t"] = std::round(event.Time * 1000.0) / 1000.0;
        row["kind"] = event.Kind;
        row["name"] = event.Name;
        row["level"] = event.Level;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace autopilot
