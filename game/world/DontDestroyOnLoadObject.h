#pragma once
// Keeps its object (and everything under it) alive across single-mode scene loads.
#include "engine/scene/Component.h"

namespace game {

class DontDestroyOnLoadObject : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace game
