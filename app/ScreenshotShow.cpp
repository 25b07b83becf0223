/*
 * Steps a headless game until its main controllers exist, then changes the world so that the
 * wanted moment is on its way or already there. RunUntilStaged does the waiting and picks one
 * staging; the caller runs whatever game time is left and renders. Most stagings act at once
 * between two frames, while the build one steps the game itself and adds its time to the returned
 * total. A staging that does not find what it needs changes nothing more and reports no error, so
 * the picture is taken all the same.
 */
#include "app/ScreenshotShow.h"

#include <algorithm>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/camera/GameCamera.h"
#include "game/car/CarController.h"
#include "game/car/CarSpawner.h"
#include "game/character/CharacterController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/data/ItemType.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/item/VerticalItemStack.h"
#include "game/points/TimeProggressPoint.h"
#include "game/ui/OrderDisplay.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"
#include "game/world/GameController.h"
#include "game/world/InitSceneController.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"
#include "uikit/panel/UIPanel.h"

namespace {

// Each Step is counted as this much game time; the totals below are sums of it, not readings of
// the game clock.
constexpr double kFrame = 1.0 / 60.0;
// Added in world axes as it stands, unlike the offset from a pad, which StandBeside first turns to
// the camera's heading.
const engine::Vec3 kAvatarFromCar{2.0f, 0.0f, -5.5f};
// Beside the pad towards the camera, as the player looks at it (right, up the screen).
const engine::Vec3 kAvatarFromPad{1.4f, 0.0f, -1.4f};

// The stagings use several of these instances without a null check, so all four must exist before
// one is called.
bool GameIsUp() {
    return game::GameController::Instance() && game::WorldController::Instance() &&
           game::CharacterController::Instance() && game::WorldDataController::Instance();
}

// The loading screen has closed over the game (or there is none).
bool LoadingIsOver() {
    engine::SceneObject* object = engine::SceneObject::Find("Init Scene Controller");
    auto* init = object ? object->GetComponent<game::InitSceneController>() : nullptr;
    return !init || !init->SceneLoaderPanel ||
           init->SceneLoaderPanel->State() == uikit::UIPanelState::Closed;
}

}  // namespace

double ScreenshotShow::RunUntilStaged(engine::HeadlessBackend& backend, AppOptions::Show show,
                                      double seconds) {
    if (show == AppOptions::Show::Nothing)
        return 0.0;
    // Frames are run only while they fit in the limit: with 0.04 s, two frames run (0.033 s) and a
    // third would end at 0.05 s.
    double ran = 0.0;
    // The build picture is of a moment of its show, which it runs to whatever the seconds.
    const double limit = show == AppOptions::Show::Build ? kBuildSeconds : seconds;
    // One frame past the scene load, so every component of the game has started.
    while (!GameIsUp() && ran + kFrame <= limit) {
        backend.Step();
        ran += kFrame;
    }
    // The time ran out while loading, so nothing is staged and the caller still learns how much
    // was used.
    if (!GameIsUp())
        return ran;
    // This frame is not checked against the limit, so the total may pass it by one frame.
    backend.Step();
    ran += kFrame;
    if (show == AppOptions::Show::LevelUp)
        StageLevelUp();
    else if (show == AppOptions::Show::Order)
        StageOrder();
    else if (show == AppOptions::Show::Carry)
        StageCarry();
    else if (show == AppOptions::Show::Build)
        ran += StageBuild(backend);
    else
        StageSupply();
    return ran;
}

void ScreenshotShow::StageLevelUp() {
    const game::WorldLevelInfo* level = game::WorldController::Instance()->GetCurrrentLevelInfo();
    if (!level)
        return;
    const int shown = game::WorldDataController::Instance()->Data().LevelData.CurrentStars();
    // With 10 stars required and 4 collected, 6 are awarded. When the requirement is already met
    // the difference is 0 or less, and one star is still given so that something flies.
    const int stars = std::max(level->RequirementStar - shown, 1);
    game::GameController::Instance()->AddStarsForData(stars);
    game::GameController::Instance()->AddStarsForDisplays(stars);
}

void ScreenshotShow::StageOrder() {
    auto* pool = corelib::SceneObjectPool::GetSceneObjectPool(game::CarSpawner::kCarPoolName);
    game::CinemaArea* area = game::CinemaArea::GetCinemaArea("Cinema Area 1");
    // Without a pool, the area or a parking space there is no place for the order, and the game
    // simply runs on.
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
    // The progress is optional: a pad without this component still gets the avatar and the
    // popcorn.
    if (auto* point = pad->Object().GetComponent<game::TimeProggressPoint>())
        point->SetProggress(kTicketProgress);
    // Moves the avatar first, because the popcorn starts from the avatar's position, read in the
    // next call.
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

double ScreenshotShow::StageBuild(engine::HeadlessBackend& backend) {
    // The casts turn a missing place, or one of another type, into null; the build is then skipped
    // and adds no time.
    auto* point = dynamic_cast<game::UnlockPoint*>(
        game::WorldController::Instance()->GetUnlockPoint(kBuiltPlace));
    auto* built = point ? dynamic_cast<game::UnlockableObject*>(point->UnlockableObject) : nullptr;
    if (!built)
        return 0.0;
    // The opening's own camera work (the first mission's look at its target) is over first, so
    // that the show's flight is not cut short by it.
    double ran = 0.0;
    // The calm has to be unbroken: if the camera starts focusing after 0.5 s, the count drops to 0
    // and a full second is needed again. If it never settles, the loop gives up at kBuildSeconds
    // and the build is paid anyway.
    for (double calm = 0.0; calm < kCalmSeconds && ran + kFrame <= kBuildSeconds; ran += kFrame) {
        backend.Step();
        const game::GameCamera* camera = game::GameCamera::Instance();
        calm = LoadingIsOver() && camera && !camera->IsFocusing() ? calm + kFrame : 0.0;
    }
    point->SetActive();
    // One money item worth the whole remaining price is sent to the point, so a single delivery
    // pays for the place.
    if (game::ItemObject* money = game::GameController::Instance()->SpawnItem(
            point->GetNode().Position(), game::ItemType::kMoney, point->RemainingPrice()))
        money->Send(*point);
    // The variant is looked up again on each call, since there may be none yet and the payment can
    // change which one is current.
    const auto popping = [built] {
        const game::UnlockableObjectVariant* look = built->CurrentVariant();
        return look && look->GetNode().LocalScale().x >= kPopShown;
    };
    // `ran` carries over from the waiting above, so both loops share 20 s: if the camera took 3 s
    // to settle, up to 17 s are left for the pop.
    while (!popping() && ran + kFrame <= 2.0 * kBuildSeconds) {
        backend.Step();
        ran += kFrame;
    }
    return ran;
}

// The offset is turned by the camera's yaw, which keeps the avatar on the same side of the pad as
// seen on screen. A half turn makes (1.4, 0, -1.4) into (-1.4, 0, 1.4); the height stays that of
// the pad.
void ScreenshotShow::StandBeside(const engine::Node& pad) {
    engine::Node& avatar = game::CharacterController::Instance()->GetNode();
    const engine::Quat heading =
        engine::Math::AngleAxis(game::CharacterController::CameraYaw(), engine::kWorldUp);
    avatar.SetPosition(pad.Position() + heading * kAvatarFromPad);
    avatar.SetRotation(heading);
}
