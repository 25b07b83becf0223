#pragma once
// A button that cycles the game through a list of speeds. Each press moves to the next level,
// wrapping to the first: its picture becomes the button's background, its speed the global time
// scale, and the label shows the speed as "2x" (the shortest form: 1x, 1.5x). Creation starts at
// the first level, so every run starts at that speed; the speed is never stored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameSpeedButton : public engine::Component {
public:
    struct Level {
        std::string sprite;
        float speed = 1.0f;
    };

    // Scene data.
    engine::Image* Background = nullptr;
    engine::Text* Text = nullptr;
    // In cycling order.
    std::vector<Level> Levels;

    // Activates Levels[index]; nothing for an index outside the list.
    void SetLevel(int index);
    // Bound to the button's click: moves to the next level.
    void OnClick();
    std::int32_t CurrentIndex() const { return currentIndex; }

protected:
    void OnCreate() override;

private:
    std::int32_t currentIndex = 0;
};

}  // namespace game
