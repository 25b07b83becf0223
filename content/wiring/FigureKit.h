#pragma once
// The humanoid figure of every walking character (the avatar, the workers): a bright capsule
// body and a round head, about 1.8 tall, under a child "Model" of the character's root.
#include <string>

#include "engine/math/Types.h"

namespace engine {
class Node;
}

namespace content {

class FigureKit {
public:
    static constexpr float kBodyWidth = 0.7f;
    static constexpr float kBodyHeight = 1.2f;
    static constexpr float kHeadSize = 0.55f;
    static inline const engine::Vec4 kHeadColor{1.0f, 0.82f, 0.62f, 1.0f};

    // The model under `character`, its body in `bodyColor`; its materials are named after
    // `look` ("<look> Body", "<look> Head").
    static engine::Node& BuildModel(engine::Node& character, const std::string& look,
                                    const engine::Vec4& bodyColor);
};

}  // namespace content
