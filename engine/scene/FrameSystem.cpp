/*
 * Keeps one list of systems per phase and steps them in the order they registered; the pointers
 * are not owned.
 */
#include "engine/scene/FrameSystem.h"

#include <algorithm>

namespace engine {

void FrameSystems::Register(FramePhase phase, FrameSystem& system) {
    auto& list = systems_[static_cast<int>(phase)];
    if (std::find(list.begin(), list.end(), &system) == list.end()) list.push_back(&system);
}

void FrameSystems::Unregister(FrameSystem& system) {
    for (auto& list : systems_) std::erase(list, &system);
}

void FrameSystems::Step(FramePhase phase) {
    auto& list = systems_[static_cast<int>(phase)];
    // By index, as a Step may register a system here; it then gets its step in this same pass.
    for (size_t i = 0; i < list.size(); ++i) list[i]->Step();
}

void FrameSystems::ResetAll() {
    // By index: a Reset may register another system.
    for (auto& list : systems_) {
        for (size_t i = 0; i < list.size(); ++i) list[i]->Reset();
    }
}

}  // namespace engine
