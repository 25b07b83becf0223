/*
 * Runs the ticket sale as a state machine advanced once per frame by OnFrame, except for the step
 * from reservation to sale, which SellTicket makes from outside. FindCinema stores the reserved
 * space and its area, SellTicket reads the price from that area, and SendCarOff hands both to the
 * car before NextCar forgets them. One delay times the search interval, the opening and the
 * closing in turn, so each step restarts it for the next.
 */
#include "game/cinema/CarBoxOffice.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/queue/ObjectQueuePoint.h"
#include "game/unlock/UnlockPoint.h"

namespace game {

CarBoxOffice* CarBoxOffice::GetCarBoxOffice(std::string_view name) {
    for (CarBoxOffice* boxOffice : carBoxOffices) {
        if (boxOffice->Object().Name() == name)
            return boxOffice;
    }
    return nullptr;
}

void CarBoxOffice::OnCreate() {
    animator = GetComponent<engine::Animator>();
    if (auto* point = GetComponentInChildren<game::TimeProggressPoint>(true))
        TimeProggressPoint = point;
    if (auto* queue = GetComponentInChildren<ObjectQueue>(true))
        CarQueue = queue;
    // Cars come only once the box office is known to be built (OnStart).
    if (CarQueue)
        CarQueue->SetIsActive(false);
    carBoxOffices.push_back(this);
    // The point stays shut until FindCinema has reserved a space, so it cannot be filled with
    // nothing to sell.
    if (TimeProggressPoint)
        TimeProggressPoint->IsAvailable = false;
}

void CarBoxOffice::OnStart() {
    if (!CarQueue || CarQueue->Points().empty()) {
        std::fprintf(stderr,
                     "warning: box office \"%s\" has no car line with a place (an ObjectQueue "
                     "child with QueuLength 1 or more); it serves no cars\n",
                     Object().Name().c_str());
        return;
    }
    CarQueue->SetIsActive(!UnlockPoint || UnlockPoint->IsUnlock());
}

void CarBoxOffice::OnDestroyed() {
    // The list holds plain pointers, so a box office has to leave it before it is gone.
    std::erase(carBoxOffices, this);
}

void CarBoxOffice::OnFrame() {
    switch (currentState) {
        case State::WaitCar:
            if (IsHeadCarArrived())
                currentState = State::FindCinema;
            break;
        case State::WaitTimeProggress:
            break;
        case State::FindCinema:
            FindCinema();
            break;
        case State::Open:
            if (delay.IsTimeOut(kOpenDuration))
                SendCarOff();
            break;
        case State::Close:
            if (delay.IsTimeOut(kCloseDuration)) {
                // The close trigger fires at the end of kCloseDuration, in the same frame that the
                // next head car may be considered again.
                SetTrigger(kCloseTrigger);
                currentState = State::WaitCar;
            }
            break;
    }
}

void CarBoxOffice::FindCinema() {
    // For a new head car the delay was last started by NextCar, at least 1.0 s ago and so past the
    // 0.25 s interval: its first search runs at once, and only repeated failures are spaced out.
    if (delay.IsStart() && !delay.IsTimeOut(kSearchInterval))
        return;
    for (CinemaArea* area : CinemaArea::CinemaAreas()) {
        CarArea* space = nullptr;
        if (!area->IsAvailable() || !area->GetAvailableCarArea(space))
            continue;
        carArea = space;
        cinemaArea = area;
        // Reserved before the frame goes on, because IsAvailable does not look at reservations and
        // another box office could otherwise pick this space too.
        space->SetIsRezerve(true);
        if (TimeProggressPoint) {
            TimeProggressPoint->IsAvailable = true;
            TimeProggressPoint->ResetProggress();
        }
        currentState = State::WaitTimeProggress;
        return;
    }
    delay.Start();
}

void CarBoxOffice::SellTicket() {
    // The completion belongs to the sale of a reserved space; any other call has nobody to sell
    // to.
    if (currentState != State::WaitTimeProggress || !cinemaArea)
        return;
    if (TimeProggressPoint)
        TimeProggressPoint->IsAvailable = false;
    if (CarController* car = HeadCar())
        CarPayment::Send(car->ItemSendPosition(), ItemStackGrid, cinemaArea->TicketPrice,
                         kTicketPricePieces, kTicketLook);
    SetTrigger(kOpenTrigger);
    // Leaving WaitTimeProggress makes a second completion return at the top, so one reservation is
    // paid for once. This happens even without a head car; SendCarOff then releases the space.
    currentState = State::Open;
    delay.Start();
}

void CarBoxOffice::SendCarOff() {
    // The head is read before the removal, since afterwards the front place no longer stands for
    // the car that paid.
    CarController* car = HeadCar();
    CarQueue->RemoveFirstObject();
    if (car && car->GoWatchCinemaState) {
        car->GoWatchCinemaState->GoCarArea(*cinemaArea, *carArea);
    } else {
        // Nobody to drive in (the car was destroyed, or has no visit state): the space is not
        // to stay reserved for ever.
        carArea->SetIsRezerve(false);
    }
    NextCar();
}

void CarBoxOffice::NextCar() {
    carArea = nullptr;
    cinemaArea = nullptr;
    delay.Start();
    currentState = State::Close;
}

CarController* CarBoxOffice::HeadCar() const {
    if (!CarQueue || CarQueue->Points().empty())
        return nullptr;
    QueueObject* holder = CarQueue->Points().front().QueueObject.Get();
    // The line holds QueueObjects of any kind; a holder that is not a car counts as no car.
    return holder ? dynamic_cast<CarController*>(holder) : nullptr;
}

bool CarBoxOffice::IsHeadCarArrived() const {
    return CarQueue && !CarQueue->Points().empty() && CarQueue->Points().front().IsArrived();
}

void CarBoxOffice::SetTrigger(std::string_view trigger) {
    if (animator)
        animator->SetTrigger(trigger);
}

}  // namespace game
