#pragma once
// The order bubble over a car that waits for a snack: it pops in on Set with a full bar that
// empties over the order's duration of game time, and shrinks away on Close, which it calls
// itself when the time runs out. Closed by its car on delivery, it keeps emptying its bar
// while it shrinks.
//
// Hidden (its object inactive) from creation until the first Set.
#include "corelib/time/Delay.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

namespace game {

class OrderDisplay : public engine::Component {
public:
    static constexpr float kScaleDuration = 0.25f;

    // Scene data: the ordered item's picture (left as the scene sets it) and the filled bar.
    engine::Image* Icon = nullptr;
    engine::Image* ProggressBar = nullptr;

    // Shows the bubble with a bar that empties in `duration` game seconds.
    void Set(float duration);
    // Shrinks the bubble away and then hides it.
    void Close();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Replaces the running scale animation by one to `scale`, and returns it.
    engine::TweenHandle ScaleTo(float scale);

    corelib::Delay delay;
    float duration = 0.0f;
    engine::TweenHandle scaleAnimation;
};

}  // namespace game
