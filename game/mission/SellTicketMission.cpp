/*
 * Runs a state machine that OnUpdate moves on by at most one state per frame: it waits for the
 * line's head car, follows it with the camera, then holds a shot of car and screen until the car
 * stops watching. OnStart swaps the cinema area's film length for a short one and keeps the old
 * value, which WaitMovie or OnCompleted puts back, whichever comes first. The car is kept by
 * handle and read again in each state, as it may vanish meanwhile.
 */
#include "game/mission/SellTicketMission.h"

#include "engine/scene/Node.h"
#include "game/camera/GameCamera.h"
#include "game/car/CarController.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/state_machine/SimpleAgent.h"

namespace game {

namespace {

void CameraFollows(engine::Node& node) {
    if (GameCamera* camera = GameCamera::Instance())
        camera->SetTarget(&node, true);
}

}  // namespace

std::vector<engine::Node*> SellTicketMission::FocusObjects() const {
    if (!boxOffice || !boxOffice->TimeProggressPoint)
        return {};
    return {&boxOffice->TimeProggressPoint->GetNode()};
}

void SellTicketMission::OnStart() {
    cinemaArea = CinemaArea::GetCinemaArea(kCinemaAreaName);
    boxOffice = CarBoxOffice::GetCarBoxOffice(BoxOfficeName);
    car = nullptr;
    isCompleted = false;
    // Cleared before the checks below: a skipped mission still gets OnCompleted, whose
    // RestoreMovieDuration must then leave the cinema area alone.
    isMovieDurationChanged = false;
    currentState = State::None;
    if (!cinemaArea) {
        SetMissing("cinema area", kCinemaAreaName);
        return;
    }
    if (!boxOffice || !boxOffice->TimeProggressPoint || !boxOffice->CarQueue) {
        SetMissing("box office with a ticket point and a car line", BoxOfficeName);
        return;
    }
    // The old length has to be read before it is overwritten: with 90 stored, the film lasts 5
    // seconds and RestoreMovieDuration later writes 90 back.
    movieDurationTemp = cinemaArea->MovieDuration;
    cinemaArea->MovieDuration = kMovieDuration;
    isMovieDurationChanged = true;
    currentState = State::WaitCar;
    arrow = SpawnArrow(boxOffice->TimeProggressPoint->GetNode(), kArrowOffset);
}

void SellTicketMission::OnUpdate() {
    switch (currentState) {
    case State::WaitCar: WaitCar(); break;
    case State::WaitCarMove: WaitCarMove(); break;
    case State::ArriwedCarArea: ArriveCarArea(); break;
    case State::WaitMovie: WaitMovie(); break;
    case State::None: break;
    }
}

void SellTicketMission::WaitCar() {
    if (boxOffice->CarQueue->Points().empty())
        return;
    const ObjectQueuePoint& head = boxOffice->CarQueue->Points().front();
    if (!head.IsArrived())
        return;
    // The cast gives null for an empty place or for something that is not a car; the state then
    // stays WaitCar and the head is tried again next frame.
    car = dynamic_cast<CarController*>(head.QueueObject.Get());
    if (car.Get())
        currentState = State::WaitCarMove;
}

void SellTicketMission::WaitCarMove() {
    CarController* moving = car.Get();
    if (!moving || !moving->agent || !moving->agent->IsMove())
        return;
    followHold.Hold();
    CameraFollows(moving->GetNode());
    currentState = State::ArriwedCarArea;
}

void SellTicketMission::ArriveCarArea() {
    CarController* parked = car.Get();
    if (!parked || !IsCarWatching())
        return;
    engine::SceneObject& point = engine::SceneObject::Create(kFocusCinemaPointName);
    // Halfway between car and cinema area: a car at x = 2 and an area at x = 10 put the point at x
    // = 6.
    point.GetNode().SetPosition((parked->GetNode().Position() + cinemaArea->GetNode().Position()) *
                                0.5f);
    focusCinemaPoint = &point;
    CameraFollows(point.GetNode());
    currentState = State::WaitMovie;
}

void SellTicketMission::WaitMovie() {
    // ArriveCarArea has already seen the car watching, so the first frame without it means the
    // film is over. A car that no longer exists also reads as not watching and ends the wait.
    if (IsCarWatching())
        return;
    followHold.Release();
    if (engine::Node* avatar = GameCamera::MainCharacter())
        CameraFollows(*avatar);
    RestoreMovieDuration();
    currentState = State::None;
    isCompleted = true;
}

bool SellTicketMission::IsCarWatching() const {
    const CarController* watching = car.Get();
    return watching && watching->GoWatchCinemaState &&
           watching->GoWatchCinemaState->IsWatchingCinema();
}

void SellTicketMission::RestoreMovieDuration() {
    if (isMovieDurationChanged && cinemaArea)
        cinemaArea->MovieDuration = movieDurationTemp;
    // Dropping the flag makes the second call, from OnCompleted after WaitMovie, write nothing.
    isMovieDurationChanged = false;
}

void SellTicketMission::OnCompleted() {
    DestroyArrow(arrow);
    if (engine::SceneObject* point = focusCinemaPoint.Get())
        engine::SceneObject::Destroy(point);
    focusCinemaPoint = nullptr;
    followHold.Release();
    RestoreMovieDuration();
}

}  // namespace game
