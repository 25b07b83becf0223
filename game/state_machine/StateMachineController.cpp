/*
 * Runs layer setup on creation and the layer update every frame.
 */
#include "game/state_machine/StateMachineController.h"

namespace game {

void StateMachineController::OnCreate() {
    Initialize();
}

void StateMachineController::OnFrame() {
    UpdateLayers();
}

}  // namespace game
