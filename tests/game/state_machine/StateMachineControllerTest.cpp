/*
 * Checks that a StateMachineController enters the base state of each layer when its object is
 * activated, then updates the layers in order once a frame. LoggingState writes each call, with
 * its object's name and layer number, to a log shared by both states. The log is compared as a
 * whole, so a missing, extra or misplaced call fails the test.
 */
#include "game/state_machine/StateMachineController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/state_machine/State.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using Log = std::vector<std::string>;

class LoggingState final : public corelib::State {
public:
    explicit LoggingState(Log& log) : log(log) {}
    void OnEnter(corelib::StateMachine&, std::int32_t layer) override { Write("enter", layer); }
    void OnUpdate(corelib::StateMachine&, std::int32_t layer) override { Write("update", layer); }

private:
    void Write(const char* call, std::int32_t layer) {
        log.push_back(std::string(call) + " " + Object().Name() + " " + std::to_string(layer));
    }
    Log& log;
};

TEST(StateMachineControllerTest, EntersBaseStatesAtCreationAndUpdatesLayersEveryFrame) {
    engine::testing::TestWorld world;
    Log log;
    // Built inactive, as a scene build would, so the layers are set before creation.
    engine::SceneObject& car = engine::SceneObject::Create("Car");
    car.SetActive(false);
    auto& idle =
        engine::SceneObject::Create("Idle", &car.GetNode()).AddComponent<LoggingState>(log);
    auto& horn =
        engine::SceneObject::Create("Horn", &car.GetNode()).AddComponent<LoggingState>(log);
    auto& machine = car.AddComponent<StateMachineController>();
    machine.Layers.resize(2);
    machine.Layers[0].BaseState = &idle;
    machine.Layers[1].BaseState = &horn;

    car.SetActive(true);
    EXPECT_EQ(log, (Log{"enter Idle 0", "enter Horn 1"}));
    // Cleared so that the next comparison covers the two frames alone; a state entered a second
    // time would show up there.
    log.clear();
    world.Step(2);
    EXPECT_EQ(log, (Log{"update Idle 0", "update Horn 1", "update Idle 0", "update Horn 1"}));
}

}  // namespace
}  // namespace game
