#pragma once
// A worker that stands at one station and works its progress point whenever the station opens
// it (the cashier at the box office's ticket point), so the action behind the point happens
// with nobody on the pad.
#include "engine/scene/Component.h"

namespace game {

class TimeProggressPoint;

class TimeProggressWorker : public engine::Component {
public:
    // Scene data.
    game::TimeProggressPoint* TimeProggressPoint = nullptr;
    // Game seconds of work that fill the point from empty.
    float Duration = 2.0f;

    // Fills the point for this frame while it is available, without vibration.
    void OnFrame() override;
};

}  // namespace game
