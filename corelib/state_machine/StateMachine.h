#pragma once
// A layered finite-state machine: each layer has one current State that gets OnUpdate once a
// frame. Behaviour states switch themselves in with SetState(this, 0) and hand back with
// SetBaseState(0). State changes run synchronously inside the caller; nothing is queued.
//
// The index in Layers is the layer number everywhere. A layer index outside Layers is a
// programmer error: it asserts, and in a release build the call does nothing (queries give
// null).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "corelib/state_machine/StateMachineLayer.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace corelib {

class State;

class StateMachine : public engine::Component {
public:
    // Scene data.
    std::vector<StateMachineLayer> Layers;
    // Raised after every effective change: the new state (null for none) and the layer.
    engine::Event<State*, std::int32_t> OnChangedStateEvent;

    // Every layer enters its base state, in list order.
    virtual void Initialize();
    virtual void SetState(State* state, std::int32_t layer);
    // Every layer updates its current state, in list order. Here rather than in the source file:
    // every machine runs it each frame, and a final machine's frame takes it in whole.
    virtual void UpdateLayers() {
        for (std::size_t i = 0; i < Layers.size(); ++i)
            Layers[i].Update(*this, static_cast<std::int32_t>(i));
    }
    virtual void UpdateLayer(std::int32_t layer);
    virtual void SetBaseState(std::int32_t layer);
    virtual State* CurrentState(std::int32_t layer) const;

    StateMachineLayer* GetLayer(std::int32_t layer);
    const StateMachineLayer* GetLayer(std::int32_t layer) const;

protected:
    StateMachine() = default;
};

}  // namespace corelib
