#pragma once
// What the world controller needs of an unlock point: its key, its start-up, whether it is
// switched on, and a refresh of its price and level signs. The unlock point component
// implements it beside its component base, so the controller finds it on scene objects.
#include <string>

namespace game {

class IWorldUnlockPoint {
public:
    // Unique within the world; the key of the point's stored record.
    virtual const std::string& PointKey() const = 0;
    // Called once, right after the point is registered: binds its object, restores or hides it.
    virtual void Init() = 0;
    virtual bool IsActive() const = 0;
    // Shows the price or the required-level sign for the level the player has now.
    virtual void UpdateUI() = 0;

protected:
    ~IWorldUnlockPoint() = default;
};

}  // namespace game
