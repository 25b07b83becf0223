/*
 * Checks the order in which a StateMachine calls its states and announces changes, layer by layer.
 * States and the change event write into one shared log, so a single comparison covers the order
 * of exits, entries, updates and announcements. The fixture builds one machine and three states;
 * each test adds its layers first and then drives the machine.
 */
#include "corelib/state_machine/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/state_machine/State.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using Log = std::vector<std::string>;

// A layer may have no state, so null needs a printable name for the log.
std::string NameOf(const State* state) {
    return state ? state->Object().Name() : "none";
}

// Writes every call into a shared log, with the layer's current state as the callback sees it.
class RecordingState final : public State {
public:
    explicit RecordingState(Log& log) : log(log) {}

    void OnEnter(StateMachine& machine, std::int32_t layer) override {
        Write("enter", machine, layer);
    }
    void OnExit(StateMachine& machine, std::int32_t layer) override {
        Write("exit", machine, layer);
    }
    void OnUpdate(StateMachine& machine, std::int32_t layer) override {
        Write("update", machine, layer);
    }

private:
    // Asks the machine for its current state during the callback, which makes the moment of the
    // switch visible: "exit A 0 (current B)" means the layer had already moved on when A was told
    // to leave.
    void Write(const char* call, StateMachine& machine, std::int32_t layer) {
        log.push_back(std::string(call) + " " + Object().Name() + " " + std::to_string(layer) +
                      " (current " + NameOf(machine.CurrentState(layer)) + ")");
    }

    Log& log;
};

class TestMachine final : public StateMachine {};

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        // Logged beside the callbacks so that the event's place after exit and enter is checked as
        // well.
        machine.OnChangedStateEvent.Add([this](State* state, std::int32_t layer) {
            log.push_back("event " + NameOf(state) + " " + std::to_string(layer));
        });
    }

    RecordingState* MakeState(const char* name) {
        return &engine::SceneObject::Create(name).AddComponent<RecordingState>(log);
    }
    // Sets just the base state; it becomes current when Initialize runs. Names follow the layer's
    // index, so the first is "Layer 0".
    void AddLayer(State* base) {
        StateMachineLayer layer;
        layer.LayerName = "Layer " + std::to_string(machine.Layers.size());
        layer.BaseState = base;
        machine.Layers.push_back(layer);
    }

    // Order matters: the world must exist before objects are created in it, and the log before the
    // states that keep a reference to it.
    engine::testing::TestWorld world;
    Log log;
    TestMachine& machine = engine::SceneObject::Create("Machine").AddComponent<TestMachine>();
    RecordingState* a = MakeState("A");
    RecordingState* b = MakeState("B");
    RecordingState* c = MakeState("C");
};

TEST_F(StateMachineTest, InitializeEntersEachBaseStateInLayerOrder) {
    AddLayer(a);
    AddLayer(nullptr);  // nothing to enter: none is current already
    AddLayer(c);
    // Layer 1 has no base state, so it leaves neither an entry nor an event, and C still reports
    // its own index, 2.
    machine.Initialize();
    EXPECT_EQ(log,
              (Log{"enter A 0 (current A)", "event A 0", "enter C 2 (current C)", "event C 2"}));
    EXPECT_EQ(machine.CurrentState(1), nullptr);
}

TEST_F(StateMachineTest, SetStateSwitchesFirstThenExitsEntersAndAnnounces) {
    struct Case {
        const char* label;
        State* from;
        State* to;
        Log expected;
    };
    const Case cases[] = {
        {"another state", a, b, {"exit A 0 (current B)", "enter B 0 (current B)", "event B 0"}},
        {"the current state does nothing", a, a, {}},
        {"none while none does nothing", nullptr, nullptr, {}},
        {"none exits and announces none", a, nullptr, {"exit A 0 (current none)", "event none 0"}},
        {"a state from none", nullptr, b, {"enter B 0 (current B)", "event B 0"}},
    };
    AddLayer(nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // Written directly, not through SetState, so the starting state is in place without any
        // callbacks.
        machine.Layers[0].CurrentState = test.from;
        log.clear();
        machine.SetState(test.to, 0);
        EXPECT_EQ(log, test.expected);
        EXPECT_EQ(machine.CurrentState(0), test.to);
    }
}

TEST_F(StateMachineTest, LayersUpdateTheirCurrentStatesAndReturnToTheirBase) {
    AddLayer(a);
    AddLayer(c);
    AddLayer(b);
    machine.Initialize();
    // Layer 0 now runs B while its base stays A, so the return to base below has a real change to
    // make.
    machine.SetState(b, 0);
    machine.SetState(nullptr, 2);  // a layer without a state updates nothing
    log.clear();

    // Updates B and C in layer order. UpdateLayer(1) then repeats C alone, and SetBaseState(0)
    // exits B and enters A, so the last update reaches A.
    machine.UpdateLayers();
    machine.UpdateLayer(1);
    machine.SetBaseState(0);
    machine.UpdateLayer(0);

    EXPECT_EQ(log, (Log{"update B 0 (current B)", "update C 1 (current C)",
                        "update C 1 (current C)", "exit B 0 (current A)", "enter A 0 (current A)",
                        "event A 0", "update A 0 (current A)"}));
    EXPECT_EQ(machine.GetLayer(0)->LayerName, "Layer 0");
    EXPECT_EQ(machine.GetLayer(1)->BaseState, c);
}

}  // namespace
}  // namespace corelib
