#pragma once
// The humanoid figure of every walking character (the avatar, the workers): a bright capsule
// body, a round head, two arms and two legs, about 1.8 tall, under a child "Model" of the
// character's root. The model carries the figure's animator: its base layer stands ("Idle") or
// runs ("Run": legs and arms swing, paced by "RunningSpeed", "foot step left/right" events at
// each foot's landing) as "IsRunning" says; its "Carry" layer holds the arms forward while
// "Has Portable Item" is set, and sweeps them while "IsClearing" is set. Footstep puffs hang
// on the run's events.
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
    static constexpr const char* kRunState = "Run";
    static constexpr const char* kCarryState = "Carry";
    static constexpr int kCarryLayer = 1;

    // The nodes of a built figure that other parts hang things on.
    struct Rig {
        engine::Node& model;
        // In front of the chest, at the height of the hands held forward: where a carried
        // column stands (a direct child of the model).
        engine::Node& carry;
    };

    // The model under `character`, its body in `bodyColor`; its materials are named after
    // `look` ("<look> Body", "<look> Head", "<look> Limb").
    static Rig BuildModel(engine::Node& character, const std::string& look,
                          const engine::Vec4& bodyColor);
};

}  // namespace content
