#pragma once
// The label of a floating info line (a good-news or bad-news line of the game controller): the
// line's template carries it beside its AnimatedInfo, and the controller writes the text into
// it once the info panel has made the line.
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class AnimatedInfoText : public engine::Component {
public:
    // Template data.
    engine::Text* Text = nullptr;
};

}  // namespace game
