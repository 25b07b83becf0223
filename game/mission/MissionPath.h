#pragma once
// Where the missions that name a place by path look for it: below the world controller's node.
#include <string_view>

namespace engine {
class Node;
}

namespace game {

class MissionPath {
public:
    // The node at `path` below the world controller's node; null without a world controller
    // or when nothing is there.
    static engine::Node* Find(std::string_view path);
};

}  // namespace game
