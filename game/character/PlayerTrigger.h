#pragma once
// A volume that raises OnEnter when a collider tagged "Player" (the avatar) starts to overlap it
// and OnExit when one stops; every other collider is ignored. The component sits on the object
// of a trigger collider; listeners are set in the scene data.
//
// Like every trigger contact, a volume switched off while the avatar is inside ends the contact
// without OnExit.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerTrigger : public engine::Component {
public:
    engine::Event<> OnEnter;
    engine::Event<> OnExit;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
