#pragma once
// The customer cars and the figures seated in them, as the pools copy them. Every car is the
// complete customer car CarController asks for (mover, machine with its base state, the three
// behaviour states, seats, send and order points, the order pad, a carving footprint); the
// looks differ only in paint, so the renderer draws all cars with the same few meshes.
#include <string>
#include <vector>

#include "engine/scene/ObjectTemplate.h"

namespace game {
class ItemType;
}

namespace content {

class CarTemplates {
public:
    // Car size in metres (width, height, length).
    static constexpr float kWidth = 1.9f;
    static constexpr float kHeight = 1.5f;
    static constexpr float kLength = 4.2f;

    // One template per paint, named "Car <Paint>"; cars drive at `speed` and order one of
    // `orderItems` (the first until an area asks for another), each with its sign on the pad.
    static std::vector<engine::ObjectTemplate> Cars(
        float speed, const std::vector<const game::ItemType*>& orderItems);
    // A seated customer figure: its PoolObject and Customer, a body and a head.
    static engine::ObjectTemplate Figure(const std::string& name, bool woman);
};

}  // namespace content
