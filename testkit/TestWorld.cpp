/*
 * Resets the engine's global state, then builds a runtime that tests step by hand.
 */
#include "testkit/TestWorld.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"

namespace engine::testing {

std::unique_ptr<Runtime> TestWorld::ResetAndCreate() {
    SceneManager::Reset();
    RoutineScheduler::Reset();
    FrameSystems::ResetAll();
    Lifecycle::Reset();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    // A fixed seed gives every test world the same random sequence.
    Random::Seed(1);
    return std::make_unique<Runtime>();
}

// The reset happens while runtime_ is initialized, ahead of the backend and the scene, so it
// cannot wipe either.
TestWorld::TestWorld(bool withScene) : runtime_(ResetAndCreate()), backend_(*runtime_, kFrameTime) {
    if (withScene) SceneManager::CreateScene("Test");
}

bool TestWorld::RunUntil(const std::function<bool()>& done, double seconds) {
    // For 0.02 seconds this is 1.2 frames, rounded up to 2. Zero seconds steps nothing and asks
    // once.
    const int frames = static_cast<int>(std::ceil(seconds / kFrameTime));
    for (int frame = 0; frame < frames; ++frame) {
        if (done()) return true;
        Step();
    }
    return done();
}

TestWorld::~TestWorld() {
    runtime_->Shutdown();
    SceneManager::Reset();
}

}  // namespace engine::testing
