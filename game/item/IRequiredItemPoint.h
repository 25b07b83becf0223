#pragma once
// A station that needs supplies brought to it (the car wash): where the supplies are taken, its
// saved stock and the pad where the player hands them over. The supply mission reads it to guide
// the player from the source to the pad.
namespace game {

class IntData;
class ItemSourcePoint;
class StopPoint;

class IRequiredItemPoint {
public:
    // Where the supplies are picked up; null when the scene gives none.
    virtual game::ItemSourcePoint* ItemSourcePoint() const = 0;
    // The station's saved stock counter; null before the station has fetched it.
    virtual IntData* Data() const = 0;
    // Where the player hands the supplies over; null when the scene gives none.
    virtual StopPoint* InStopPoint() const = 0;

protected:
    ~IRequiredItemPoint() = default;
};

}  // namespace game
