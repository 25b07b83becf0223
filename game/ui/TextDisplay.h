#pragma once
// A HUD readout: a label whose every change is marked by a short pop of its body (out to
// kPopScale and back to the scale it started from). A change while the previous pop still
// runs puts the body back to the scale it had before that pop and starts one fresh pop, so
// rapid changes never leave the body enlarged or stack their enlargements.
//
// Holds nothing per frame: the pop is a value animation of the body's scale, on game time.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class TextDisplay : public engine::Component {
public:
    static constexpr float kPopScale = 1.2f;
    // One way; the pop runs out and back, twice this.
    static constexpr float kPopDuration = 0.06f;

    // Scene data: where the text goes, and the node that pops (often this object's own).
    engine::Text* text = nullptr;
    engine::Node* body = nullptr;

    // Shows value and pops the body. Needs `text` and `body` to be set.
    virtual void Set(std::string_view value);

    // True while the last pop runs.
    bool IsPopping() const;

private:
    void Pop();

    engine::TweenHandle popAnimation;
};

}  // namespace game
