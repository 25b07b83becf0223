#include "app/ScreenshotShow.h"

#include <algorithm>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/car/CarController.h"
#include "game/car/CarSpawner.h"
#include "game/character/CharacterController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/data/WorldDataController.h"
#include "game/ui/OrderDisplay.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const engine::Vec3 kAvatarFromCar{2.0f, 0.0f, -5.5f};

bool GameIsUp() {
    return game::GameController::Instance() && game::WorldController::Instance() &&
           game::CharacterController::Instance() && game::WorldDataController::Instance();
}

}  // namespace

double ScreenshotShow::RunUntilStaged(engine::HeadlessBackend& backend, AppOptions::Show show,
                                      double seconds) {
    if (show == AppOptions::Show::Nothing)
        return 0.0;
    double ran = 0.0;
    // One frame past the scene load, so every component of the game has started.
    while (!GameIsUp() && ran + kFrame <= seconds) {
        backend.Step();
        ran += kFrame;
    }
    if (!GameIsUp())
        return ran;
    backend.Step();
    ran += kFrame;
    if (show == AppOptions::Show::LevelUp)
        StageLevelUp();
    else
        StageOrder();
    return ran;
}

void ScreenshotShow::StageLevelUp() {
    const game::WorldLevelInfo* level = game::WorldController::Instance()->GetCurrrentLevelInfo();
    if (!level)
        return;
    const int shown = game::WorldDataController::Instance()->Data().LevelData.CurrentStars();
    const int stars = std::max(level->RequirementStar - shown, 1);
    game::GameController::Instance()->AddStarsForData(stars);
    game::GameController::Instance()->AddStarsForDisplays(stars);
}

void ScreenshotShow::StageOrder() {
    auto* pool = corelib::SceneObjectPool::GetSceneObjectPool(game::CarSpawner::kCarPoolName);
    game::CinemaArea* area = game::CinemaArea::GetCinemaArea("Cinema Area 1");
    if (!pool || !area || area->CarAreas.empty())
        return;
    corelib::PoolObject* taken = pool->TakeRandom();
    auto* car = taken ? taken->GetComponent<game::CarController>() : nullptr;
    if (!car || !car->OrderDisplay)
        return;
    const engine::Node& space = area->CarAreas.front()->ParkingTransform();
    car->GetNode().SetPositionAndRotation(space.Position(), space.Rotation());
    car->OrderDisplay->Set(kOrderSeconds);
    // The avatar waits on the aisle behind the car, so the camera shows both.
    game::CharacterController::Instance()->GetNode().SetPosition(space.Position() + kAvatarFromCar);
}
