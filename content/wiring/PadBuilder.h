#pragma once
// The pads of the site's goods, at the places the site builder made: the money grid at
// "Start Money" with a new game's first money in it, a take pad in front of every supply stand
// ("Supply Corn" ...) that hands out its goods, and the give pad of the "Bin", which destroys
// whatever the avatar carries onto it.
namespace content {

class Balance;
struct SitePlaces;

class PadBuilder {
public:
    // The money grid's saved key.
    static constexpr const char* kStartMoneyKey = "Start Money";

    static void Build(const Balance& balance, const SitePlaces& places);
};

}  // namespace content
