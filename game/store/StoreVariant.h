#pragma once
// The settings of one built level of a snack store, on that level's variant object: how many
// units it holds and where its parts stand. The store moves its label and stop points to these
// nodes when the variant becomes current.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

class StoreVariant : public engine::Component {
public:
    // Scene data.
    std::int32_t Capacity = 0;  // most units the store holds at this level
    engine::Node* CanvasPoint = nullptr;
    engine::Node* InPoint = nullptr;
    engine::Node* OutPoint = nullptr;
    // Where handed-over items land and where finished items appear.
    engine::Node* ItemTransferPoint = nullptr;
};

}  // namespace game
