#pragma once
// Whether the player's level has reached what a point on the site asks for. The unlock point
// implements it beside its component base, so a component on the same object finds it with
// GetComponent<ILevelRequirement>().
namespace game {

class ILevelRequirement {
public:
    // The stored player level is at least the one the point's current level requires.
    virtual bool IsReachedLevel() const = 0;

protected:
    ~ILevelRequirement() = default;
};

}  // namespace game
