/*
 * Reads the world, mission, player and road singletons and gathers their values into one JSON
 * object, changing none of them. Every key is written whether or not its source exists, so all
 * runs give the same keys in the same order.
 */
#include "content/scenes/SimSummary.h"

#include <cmath>
#include <cstdint>

#include "content/wiring/RoadStats.h"

#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/data/WorldDataController.h"
#include "game/mission/WorldMissionController.h"

namespace content {

nlohmann::ordered_json SimSummary::Collect(double secondsRun) {
    nlohmann::ordered_json summary;
    // Frame times are floats; round off their summing noise.
    summary["seconds"] = std::round(secondsRun * 1000.0) / 1000.0;
    // ordered_json keeps insertion order, so these nulls also reserve the places: money stays
    // ahead of missionIndex although it is filled in last.
    summary["level"] = nullptr;
    summary["stars"] = nullptr;
    summary["money"] = nullptr;
    summary["missionIndex"] = nullptr;
    if (const game::WorldDataController* world = game::WorldDataController::Instance()) {
        const game::WorldData& data = world->Data();
        // The index counts from zero, so index 0 is shown as level 1.
        summary["level"] = std::int64_t{data.LevelData.CurrentLevelIndex()} + 1;
        summary["stars"] = data.LevelData.CurrentStars();
        summary["missionIndex"] = data.MissionData.MissionIndex;
    }
    summary["missionsCompleted"] = nullptr;
    summary["currentMission"] = nullptr;
    if (const game::WorldMissionController* chain = game::WorldMissionController::Instance()) {
        summary["missionsCompleted"] = chain->CompletedThisRun();
        if (const game::WorldMissionType* mission = chain->CurrentMission())
            summary["currentMission"] = mission->KindName();
    }
    if (const game::GameDataController* player = game::GameDataController::Instance()) {
        const game::ItemData* money = player->Data().BagData.FindItem(game::ItemType::kMoney);
        // A bag without a money entry gives 0; null is kept for a missing controller.
        summary["money"] = money ? money->ItemCount() : 0;
    }
    const RoadStats* road = RoadStats::Instance();
    // Without a road these zeros only give the calls below something to pass; put drops them and
    // writes null.
    const RoadStats::Counts counts = road ? road->Totals() : RoadStats::Counts{};
    const auto put = [&summary, road](const char* name, std::int64_t value) {
        summary[name] = road ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
    };
    put("carsSpawned", counts.carsSpawned);
    put("ticketsSold", counts.ticketsSold);
    put("snacksDelivered", counts.snacksDelivered);
    put("carsWashed", counts.carsWashed);
    put("carsLeft", counts.carsLeft);
    put("spacesCleared", counts.spacesCleared);
    put("moneyPaidByCars", counts.moneyPaidByCars);
    return summary;
}

}  // namespace content
