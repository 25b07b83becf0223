#pragma once
// A walking worker for the worker tests, made as the game scene makes one: the figure's root
// carries the agent, the character and the state machine; layer 0 walks (its move state is
// entered by the agent), layer 1 runs the worker's behaviour state every frame. The model has
// an animator with the parameters the states set.
//
// The figure is built inactive and shown after `setup` has filled in the behaviour's scene
// data, so that every part is created with its data in place.
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/math/Types.h"
#include "engine/scene/SceneObject.h"
#include "game/character/Character.h"
#include "game/character/CharacterSimpleAgent.h"
#include "game/state_machine/MoveState.h"
#include "game/state_machine/StateMachineController.h"

namespace game::testing {

inline constexpr float kWorkerSpeed = 5.0f;

template <class Behaviour>
struct TestWorker {
    engine::SceneObject* root = nullptr;
    CharacterSimpleAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    Behaviour* state = nullptr;
};

template <class Behaviour>
TestWorker<Behaviour> AddWorker(const engine::Vec3& base,
                                const std::function<void(TestWorker<Behaviour>&)>& setup) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddFloat("RunningSpeed", 1.0f);
    controller->AddBool("IsRunning");
    controller->AddBool("IsClearing");
    controller->AddState({.name = "Idle", .loop = true});

    TestWorker<Behaviour> worker;
    worker.root = &engine::SceneObject::Create("Worker");
    worker.root->SetActive(false);
    worker.root->GetNode().SetPosition(base);
    worker.agent = &worker.root->template AddComponent<CharacterSimpleAgent>();
    worker.agent->MoveSpeed = kWorkerSpeed;
    worker.root->template AddComponent<Character>();
    worker.animator = &engine::SceneObject::Create("Model", &worker.root->GetNode())
                           .template AddComponent<engine::Animator>(controller);
    engine::SceneObject& states = engine::SceneObject::Create("States", &worker.root->GetNode());
    auto& machine = worker.root->template AddComponent<StateMachineController>();
    states.AddComponent<MoveState>();
    worker.state =
        &engine::SceneObject::Create("Work", &states.GetNode()).template AddComponent<Behaviour>();
    machine.Layers.resize(2);
    machine.Layers[0].LayerName = "Walk";
    machine.Layers[1].LayerName = "Work";
    machine.Layers[1].BaseState = worker.state;
    setup(worker);
    worker.root->SetActive(true);
    return worker;
}

}  // namespace game::testing
