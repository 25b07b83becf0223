#pragma once
// A runtime stepped with a fixed frame time, on a clean slate: every runtime
// clock, registry and store is reset, and an empty scene "Test" is active.
//   TestWorld world;  ...build objects...  world.Run(2.0);  // two seconds of frames
//   ASSERT_TRUE(world.RunUntil([&] { return door.IsOpen(); }, 3.0));
#include <functional>
#include <memory>

#include "engine/app/HeadlessBackend.h"
#include "engine/app/Runtime.h"

namespace engine::testing {

class TestWorld {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit TestWorld(bool withScene = true);
    ~TestWorld();

    void Step(int frames = 1) { backend_.Step(frames); }
    void Run(double seconds) { backend_.RunFor(seconds); }
    // Steps frame by frame until `done` holds, for at most `seconds` of frames (rounded up to a
    // whole frame); whether it held. `done` is asked before every frame and after the last.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    Runtime& GetRuntime() { return *runtime_; }

private:
    static std::unique_ptr<Runtime> ResetAndCreate();

    std::unique_ptr<Runtime> runtime_;
    HeadlessBackend backend_;
};

}  // namespace engine::testing
