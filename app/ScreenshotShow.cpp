#include "app/ScreenshotShow.h"

#include <algorithm>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/car/CarController.h"
#include "game/car/CarSpawner.h"
#include "game/character/CharacterController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/data/WorldDataController.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/TimeProggressPoint.h"
#include "game/ui/OrderDisplay.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const engine::Vec3 kAvatarFromCar{2.0f, 0.0f, -5.5f};
// Beside the pad towards the camera, as the player looks at it (right, up the screen).
const engine::Vec3 kAvatarFromPad{1.4f, 0.0f, -1.4f};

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
    else if (show == AppOptions::Show::Order)
        StageOrder();
    else if (show == AppOptions::Show::Carry)
        StageCarry();
    else
        StageSupply();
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

void ScreenshotShow::StageCarry() {
    engine::SceneObject* office = engine::SceneObject::Find("Box Office");
    engine::Node* pad = office ? office->GetNode().Find("Sell Point") : nullptr;
    game::CharacterController* avatar = game::CharacterController::Instance();
    if (!pad || !avatar || !avatar->VerticalItemStack)
        return;
    if (auto* point = pad->Object().GetComponent<game::TimeProggressPoint>())
        point->SetProggress(kTicketProgress);
    StandBeside(*pad);
    game::GameController::Instance()->SendItem(avatar->GetNode().Position(),
                                               *avatar->VerticalItemStack, "popcorn",
                                               kCarriedPieces, kCarriedPieces);
}

void ScreenshotShow::StageSupply() {
    engine::SceneObject* stand = engine::SceneObject::Find("Supply Corn");
    engine::Node* pad = stand ? stand->GetNode().Find("Take Pad") : nullptr;
    if (pad && game::CharacterController::Instance())
        StandBeside(*pad);
}

void ScreenshotShow::StandBeside(const engine::Node& pad) {
    engine::Node& avatar = game::CharacterController::Instance()->GetNode();
    const engine::Quat heading =
        engine::Math::AngleAxis(game::CharacterController::CameraYaw(), engine::kWorldUp);
    avatar.SetPosition(pad.Position() + heading * kAvatarFromPad);
    avatar.SetRotation(heading);
}
