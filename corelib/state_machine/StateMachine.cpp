/*
 * Forwards calls to the StateMachineLayer at the given index, which does the actual switching. The
 * machine and the index are passed along, so a state's hooks know which machine and layer they
 * serve. Calls that name a layer go through GetLayer and its bounds check, while Initialize walks
 * Layers directly.
 */
#include "corelib/state_machine/StateMachine.h"

#include <cassert>
#include <cstddef>
#include <utility>

namespace corelib {

void StateMachine::Initialize() {
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        Layers[i].SetBaseState(*this, static_cast<std::int32_t>(i));
    }
}

void StateMachine::SetState(State* state, std::int32_t layer) {
    if (StateMachineLayer* target = GetLayer(layer))
        target->Set(state, *this, layer);
}

void StateMachine::UpdateLayer(std::int32_t layer) {
    if (StateMachineLayer* target = GetLayer(layer))
        target->Update(*this, layer);
}

void StateMachine::SetBaseState(std::int32_t layer) {
    if (StateMachineLayer* target = GetLayer(layer))
        target->SetBaseState(*this, layer);
}

State* StateMachine::CurrentState(std::int32_t layer) const {
    const StateMachineLayer* target = GetLayer(layer);
    return target ? target->CurrentState : nullptr;
}

StateMachineLayer* StateMachine::GetLayer(std::int32_t layer) {
    // as_const selects the const overload; without it this function would call itself without end.
    // The cast only takes off the const added here.
    return const_cast<StateMachineLayer*>(std::as_const(*this).GetLayer(layer));
}

const StateMachineLayer* StateMachine::GetLayer(std::int32_t layer) const {
    const bool valid = layer >= 0 && static_cast<std::size_t>(layer) < Layers.size();
    assert(valid && "StateMachine: no layer with this index; add it to Layers in the scene data");
    return valid ? &Layers[static_cast<std::size_t>(layer)] : nullptr;
}

}  // namespace corelib
