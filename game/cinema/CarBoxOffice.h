#pragma once
// The gate through which every car enters the cinema. The box office serves the head of its
// own car line: once the head car has arrived, it looks for a free parking space in the built
// cinema areas (first area, first space), reserves it and opens its ticket point; when the
// point is filled (the avatar on it, or a cashier) SellTicket runs: the car pays the area's
// ticket price onto the box office's money grid, the barrier opens, the car is sent off to its
// space and the barrier closes before the next car is considered.
//
//   WaitCar --head car arrived--> FindCinema --space reserved--> WaitTimeProggress
//     --SellTicket--> Open --kOpenDuration--> Close --kCloseDuration--> WaitCar
//
// A reservation is made the moment a space is found, so box offices searching in the same
// frame never get the same space. The box office waits in FindCinema (searching every
// kSearchInterval) for as long as no space is free, and in WaitTimeProggress for as long as
// the ticket point is not filled: a reserved space stays reserved until its ticket is sold.
//
// Every live box office is listed in CarBoxOffices, in creation order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "corelib/time/Delay.h"
#include "engine/scene/Component.h"
#include "game/car/CarPayment.h"

namespace engine {
class Animator;
}

namespace game {

class CarArea;
class CarController;
class CinemaArea;
class ItemStackGrid;
class ObjectQueue;
class TimeProggressPoint;
class UnlockPoint;

class CarBoxOffice : public engine::Component {
public:
    enum class State : std::int32_t {
        WaitCar = 0,            // waiting for an arrived head car
        WaitTimeProggress = 1,  // a space is reserved; waiting for the ticket point
        FindCinema = 2,         // looking for a free parking space
        Open = 3,               // ticket paid, barrier opening
        Close = 4               // car sent off, barrier closing
    };

    // Game seconds between two searches for a space, from ticket sale to sending the car off,
    // and from sending it off to considering the next car.
    static constexpr float kSearchInterval = 0.25f;
    static constexpr float kOpenDuration = 0.5f;
    static constexpr float kCloseDuration = 1.0f;
    // Most pieces of a ticket payment, and their look.
    static constexpr std::int32_t kTicketPricePieces = 3;
    static constexpr CarPayment::Look kTicketLook{.sendVibration = false, .sendSound = true};
    // The barrier's animator triggers.
    static constexpr std::string_view kOpenTrigger = "Open";
    static constexpr std::string_view kCloseTrigger = "Close";

    // Every live box office, in creation order.
    static const std::vector<CarBoxOffice*>& CarBoxOffices() { return carBoxOffices; }
    // The first live box office whose scene object is named `name` exactly, or null.
    static CarBoxOffice* GetCarBoxOffice(std::string_view name);

    // Scene data.
    // The money pile that receives ticket payments.
    game::ItemStackGrid* ItemStackGrid = nullptr;
    // What builds the box office; a box office that nothing builds is open from the start.
    game::UnlockPoint* UnlockPoint = nullptr;
    // The ticket point and the car line: the first of each among the box office's children
    // when it is created (the scene-data value stays when there is none).
    game::TimeProggressPoint* TimeProggressPoint = nullptr;
    ObjectQueue* CarQueue = nullptr;

    // The ticket point's completion (wired to its completed event in the scene data): the head
    // car pays and the barrier opens. Nothing unless a space is reserved for the head car.
    void SellTicket();
    // Forgets the reserved space (its reservation flag is left as it is) and closes the
    // barrier as after sending a car off.
    void NextCar();

    State CurrentState() const { return currentState; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void FindCinema();
    void SendCarOff();
    // The car holding the head place of the line, or null.
    CarController* HeadCar() const;
    bool IsHeadCarArrived() const;
    void SetTrigger(std::string_view trigger);

    static inline std::vector<CarBoxOffice*> carBoxOffices;

    engine::Animator* animator = nullptr;
    State currentState = State::WaitCar;
    corelib::Delay delay;
    CarArea* carArea = nullptr;
    CinemaArea* cinemaArea = nullptr;
};

}  // namespace game
