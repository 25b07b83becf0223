#pragma once
// What the game controller needs of the mission chain: a way to send the camera over the
// current mission's targets again. The mission controller sits above the world and registers
// itself with the game controller, so the world never includes it.
namespace game {

class IMissionFocus {
public:
    // Flies the camera over the current mission's targets; nothing when there is none.
    virtual void FocusCurrentMission() = 0;

protected:
    ~IMissionFocus() = default;
};

}  // namespace game
