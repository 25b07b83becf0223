#pragma once
// The mission chain of the "Missions" list of the balance file, on "World": a
// WorldMissionController holding one mission per row, in order.
//
// Missions that name a place by path look below the world controller's node, so the stores
// and the car wash are moved under "World" (keeping where they stand and their names, by which
// the saved records know them), and each store and the car wash learn where their goods are
// picked up and the pads where they are handed over, which those missions point at.
//
// The arrow that missions hover over their targets is a template for the game controller: an
// Arrow3D root whose first child, the visual, is a bright arrow pointing down.
#include "engine/scene/ObjectTemplate.h"

namespace content {

class Balance;
struct SitePlaces;

class MissionBuilder {
public:
    // After the world object and the site.
    static void Build(const Balance& balance, const SitePlaces& places);
    static engine::ObjectTemplate ArrowTemplate();
};

}  // namespace content
