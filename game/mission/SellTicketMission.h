#pragma once
// Sell the first ticket and follow the car: the arrow points at the box office's ticket point;
// once the head car of the line has its ticket and drives off, the avatar waits while the
// camera follows the car to its space and then looks at the car and the screen together until
// the film is over. The film of "Cinema Area 1" lasts kMovieDuration seconds meanwhile, and its
// own length comes back when the car stops watching (or when the mission is completed another
// way, so the scene value is never lost).
#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/WorldMissionType.h"

namespace game {

class CarBoxOffice;
class CarController;
class CinemaArea;

class SellTicketMission : public WorldMissionType {
public:
    enum class State { None = 0, WaitCar = 1, WaitCarMove = 2, ArriwedCarArea = 3, WaitMovie = 4 };

    static constexpr const char* kCinemaAreaName = "Cinema Area 1";
    static constexpr const char* kFocusCinemaPointName = "Focus Cinema Point";
    // Game seconds the first film lasts.
    static constexpr float kMovieDuration = 5.0f;
    inline static const engine::Vec3 kArrowOffset{0.0f, 3.5f, 0.0f};

    // Scene data: the name of the box office's scene object.
    std::string BoxOfficeName;

    State CurrentState() const { return currentState; }

    std::vector<engine::Node*> FocusObjects() const override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsCompleted() const override { return isCompleted; }
    // Destroys the arrow and the focus point.
    void OnCompleted() override;
    const char* KindName() const override { return "SellTicketMission"; }

private:
    void WaitCar();
    void WaitCarMove();
    void ArriveCarArea();
    void WaitMovie();
    // The cinema area's own film length comes back, once.
    void RestoreMovieDuration();
    bool IsCarWatching() const;

    CarBoxOffice* boxOffice = nullptr;
    engine::Handle<Arrow3D> arrow;
    bool isCompleted = false;
    float movieDurationTemp = 0.0f;
    bool isMovieDurationChanged = false;
    State currentState = State::None;
    engine::Handle<CarController> car;
    CinemaArea* cinemaArea = nullptr;
    engine::Handle<engine::SceneObject> focusCinemaPoint;
    AvatarHold followHold;
};

}  // namespace game
