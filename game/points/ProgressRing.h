#pragma once
// The ring around a fill pad that shows how far its point has filled: of its segments, laid
// round the pad in order, the first progress × count are shown and the rest hidden. It follows
// the point's progress reports, so it costs nothing in frames where the progress stands.
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class TimeProggressPoint;

class ProgressRing : public engine::Component {
public:
    // Scene data: the point it follows and the ring's pieces in filling order.
    TimeProggressPoint* Point = nullptr;
    std::vector<engine::SceneObject*> Segments;

    // Segments shown now.
    int FilledCount() const { return filled; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void Show(float progress);

    engine::Handle<TimeProggressPoint> point;
    engine::ListenerId listenerId;
    int filled = -1;
};

}  // namespace game
