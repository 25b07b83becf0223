/*
 * Drives a camera that trails a followed point, and checks both where the point goes and where the
 * camera stands relative to it. SetTarget either cuts the point to a new target or lets it glide
 * there over the following frames. A focus builds on that: it takes over the target and the follow
 * mode, glides, waits out a delay, calls back and hands the mode back, while the target stays
 * where the focus left it. Time passes only in world.Step and world.Run, so a check made before
 * either of them shows what a call does at once.
 */
#include "game/camera/GameCamera.h"

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/math/Math.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/camera/AudioListenerController.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using engine::Vec3;
using FallowTypes = GameCamera::FallowTypes;

constexpr float kNear = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs routines for the tests that await the camera from another component's routine.
class FocusCaller final : public engine::Component {
public:
    int resumes = 0;
    // Starts as the opposite of the expected value, so the check cannot pass unless the routine
    // has written it.
    bool focusingAtResume = true;
    float distanceAtResume = -1.0f;
};

class GameCameraTest : public ::testing::Test {
protected:
    engine::SceneObject& MakePoint(const char* name, const Vec3& position) {
        engine::SceneObject& point = engine::SceneObject::Create(name);
        point.GetNode().SetPosition(position);
        return point;
    }

    // The camera as the scene data would make it: fields set before it is created.
    GameCamera& MakeCamera(engine::SceneObject* target, float yaw = 45.0f, float pitch = 45.0f,
                           float height = 0.0f, float distance = 10.0f) {
        engine::SceneObject& object = engine::SceneObject::Create("Main Camera");
        // Inactive while the fields are filled in: the camera places itself when it is activated,
        // and would otherwise do so from its default angles and distance.
        object.SetActive(false);
        GameCamera& camera = object.AddComponent<GameCamera>();
        camera.Target = target;
        camera.Yaw = yaw;
        camera.Pitch = pitch;
        camera.Height = height;
        camera.Distance = distance;
        object.SetActive(true);
        return camera;
    }

    // Measures from the followed point, not from the camera's own node, which stays Distance away
    // even after arrival. The camera must have a target.
    float DistanceToTarget(const GameCamera& camera) const {
        return glm::distance(camera.TargetPosition(), camera.Target->GetNode().Position());
    }

    // Declared before avatar because members are initialised in order, and the avatar's object
    // needs a world to be created in.
    engine::testing::TestWorld world;
    engine::SceneObject& avatar = MakePoint("Avatar", Vec3(0.0f));
};

struct PlacementCase {
    float yaw, pitch, height, distance;
    Vec3 offset;  // camera position minus followed point
};

TEST_F(GameCameraTest, IsPlacedAtItsAnglesAndDistanceOverTheFollowedPointOnCreation) {
    const float d = 7.0710678f;  // 10 * sin 45
    // Yaw is the downward tilt about x and pitch the heading about the vertical, as the Euler call
    // below has it. Height moves the camera along its own up axis: at a tilt of 45, a height of 2
    // adds 2 x cos 45 = 1.414 to y and 2 x sin 45 = 1.414 to z.
    const PlacementCase cases[] = {
        {45.0f, 0.0f, 0.0f, 10.0f, Vec3(0.0f, d, -d)},  // up and back along heading 0
        {45.0f, 90.0f, 0.0f, 10.0f, Vec3(-d, d, 0.0f)},
        {45.0f, 0.0f, 2.0f, 10.0f, Vec3(0.0f, d + 1.4142136f, -d + 1.4142136f)},
        {90.0f, 0.0f, 0.0f, 5.0f, Vec3(0.0f, 5.0f, 0.0f)},  // straight down
    };
    // Away from the origin, so that an offset taken from the world's origin instead of the
    // followed point would fail.
    avatar.GetNode().SetPosition(Vec3(3.0f, 0.0f, 4.0f));
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " height "
                                          << c.height << " distance " << c.distance);
        const GameCamera& camera = MakeCamera(&avatar, c.yaw, c.pitch, c.height, c.distance);
        const engine::Node& node = camera.GetNode();
        ExpectNear(camera.TargetPosition(), Vec3(3.0f, 0.0f, 4.0f));
        ExpectNear(node.Position(), camera.TargetPosition() + c.offset);
        EXPECT_LT(engine::Math::Angle(node.Rotation(), engine::Math::Euler(c.yaw, c.pitch, 0.0f)),
                  0.01f);
        // A height shifts the camera without turning it, so its forward axis then passes beside
        // the point.
        if (c.height == 0.0f)
            ExpectNear(node.Forward(), glm::normalize(-c.offset));  // looks at the point
    }
}

struct FollowCase {
    const char* name;
    FallowTypes mode;
    float speed;
    float timeScale;
    int frames;
    float expectedX;  // the followed point, starting 20 units short of x = 20
};

TEST_F(GameCameraTest, FollowedPointGlidesByItsModeAndTheListenerRidesOnIt) {
    // In the long frame the exponent is 10 x 12/60 = 2, which leaves e^-2 of the gap; a linear
    // step would be twice the gap and overshoot. MoveTowards covers 10 x 30/60 = 5 units in 30
    // frames, and in 150 frames would cover 25, so it has to stop at 20.
    const FollowCase cases[] = {
        // 20 x (1 - e^(-Speed x dt)): about Speed x dt of the gap in a short frame.
        {"lerp closes about Speed x dt of the gap", FallowTypes::Lerp, 6.0f, 1.0f, 1, 1.9033f},
        {"lerp in a long frame eases, never jumps on", FallowTypes::Lerp, 10.0f, 12.0f, 1,
         17.2933f},
        {"move towards runs at Speed", FallowTypes::MoveTowards, 10.0f, 1.0f, 30, 5.0f},
        {"move towards lands exactly", FallowTypes::MoveTowards, 10.0f, 1.0f, 150, 20.0f},
    };
    engine::SceneObject& goal = MakePoint("Goal", Vec3(20.0f, 0.0f, 0.0f));
    GameCamera& camera = MakeCamera(&avatar);
    engine::SceneObject& listenerObject = engine::SceneObject::Create("Audio Listener");
    const AudioListenerController& listener =
        listenerObject.AddComponent<AudioListenerController>();
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cuts back to the origin first, so each case starts with the full gap of 20 whatever the
        // previous one left.
        camera.SetTarget(&avatar.GetNode(), false);
        camera.LerpType = c.mode;
        camera.Speed = c.speed;
        camera.SetTarget(&goal.GetNode(), true);
        EXPECT_EQ(camera.TargetPosition(), Vec3(0.0f));  // a glide does not cut
        engine::Time::SetTimeScale(c.timeScale);
        world.Step(c.frames);
        // The time scale is global, so it is put back before the next case runs.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(camera.TargetPosition().x, c.expectedX, 1e-3f);
        ExpectNear(listener.GetNode().Position(), camera.TargetPosition());
    }
}

// A long frame (a hitch, a raised game speed) while the avatar runs must not snap the followed
// point onto it: the lag behind the runner, which is what the view's framing shows, changes by
// well under half of itself across that one frame.
TEST_F(GameCameraTest, ALongFrameKeepsTheLagBehindARunningTargetSmooth) {
    GameCamera& camera = MakeCamera(&avatar);
    constexpr float kRunSpeed = 4.0f;
    const auto run = [&](float timeScale) {
        engine::Time::SetTimeScale(timeScale);
        engine::Node& node = avatar.GetNode();
        // The runner moves by scaled time, as the camera does: 4/60 = 0.067 units in a normal
        // frame and 0.53 in the one at scale 8. It moves before the step, so the returned lag is
        // what remains after the camera has reacted.
        node.SetPosition(node.Position() + Vec3(kRunSpeed * timeScale *
                                                    engine::testing::TestWorld::kFrameTime,
                                                0.0f, 0.0f));
        world.Step();
        engine::Time::SetTimeScale(1.0f);
        return avatar.GetNode().Position().x - camera.TargetPosition().x;
    };
    float lag = 0.0f;
    // Two seconds of steady running let the lag settle to a constant that the long frame can be
    // compared with.
    for (int frame = 0; frame < 120; ++frame) lag = run(1.0f);
    ASSERT_GT(lag, 0.2f) << "a steady runner is followed a little behind";
    // Snapping onto the runner would make the lag 0, a change by the whole lag, which is over the
    // limit of half.
    EXPECT_LT(std::abs(run(8.0f) - lag), 0.5f * lag);
}

TEST_F(GameCameraTest, CutJumpsAtOnceAndANoneTargetChangesNothing) {
    engine::SceneObject& goal = MakePoint("Goal", Vec3(0.0f, 0.0f, 30.0f));
    GameCamera& camera = MakeCamera(&avatar, 45.0f, 0.0f);
    camera.SetTarget(&goal.GetNode(), false);
    EXPECT_EQ(camera.TargetPosition(), goal.GetNode().Position());
    // No frame has run since the cut, so the camera's node has moved together with the followed
    // point inside SetTarget.
    ExpectNear(camera.GetNode().Position(), Vec3(0.0f, 7.0710678f, 30.0f - 7.0710678f));

    // Null is ignored both as a cut and as a glide, and the frames after it show that no glide was
    // left pending.
    camera.SetTarget(nullptr, false);
    camera.SetTarget(nullptr, true);
    world.Step(10);
    EXPECT_EQ(camera.Target.Get(), &goal);
    EXPECT_EQ(camera.TargetPosition(), goal.GetNode().Position());
}

TEST_F(GameCameraTest, MultiTargetFocusVisitsEachTargetInTurnAndCallsBackOnce) {
    engine::SceneObject& a = MakePoint("Box Office", Vec3(10.0f, 0.0f, 0.0f));
    engine::SceneObject& b = MakePoint("Store", Vec3(10.0f, 0.0f, 10.0f));
    engine::SceneObject& c = MakePoint("Cinema", Vec3(0.0f, 0.0f, 10.0f));
    GameCamera& camera = MakeCamera(&avatar);
    int callbacks = 0;
    double calledAt = 0.0;
    camera.FocusTargets({&a.GetNode(), &b.GetNode(), &c.GetNode()}, 0.5f, 0.5f, [&] {
        ++callbacks;
        calledAt = engine::Time::GameTime();
    });

    // One entry for each change of target. The reached flag latches, because the point may arrive
    // some frames before the next target replaces this one.
    struct Visit {
        const engine::SceneObject* target;
        bool reached;
    };
    std::vector<Visit> visits;
    // Bounded at 10 s, twice the expected length, so a callback that never comes fails the checks
    // below instead of hanging the test.
    for (int frame = 0; frame < 10 * 60 && callbacks == 0; ++frame) {
        world.Step();
        const engine::SceneObject* now = camera.Target.Get();
        if (visits.empty() || visits.back().target != now)
            visits.push_back({now, false});
        if (DistanceToTarget(camera) <= GameCamera::kArrivalDistance)
            visits.back().reached = true;
        // Before the start delay is over the camera still follows the avatar, unfocused.
        if (now == &avatar) {
            EXPECT_FALSE(camera.IsFocusing());
        } else if (callbacks == 0) {
            // Checked only until the callback has come, since by the end of that frame the focus
            // may already be over and the mode handed back.
            EXPECT_TRUE(camera.IsFocusing());
            EXPECT_EQ(camera.LerpType, FallowTypes::MoveTowards);
        }
    }
    // Extra time in which a repeated callback or a late change of target would show.
    world.Run(2.0);

    // Must stop the test on a mismatch: the loop below indexes the four expected targets by the
    // number of visits.
    ASSERT_EQ(visits.size(), 4u);
    const engine::SceneObject* expected[] = {&avatar, &a, &b, &c};
    for (size_t i = 0; i < visits.size(); ++i) {
        EXPECT_EQ(visits[i].target, expected[i]) << "visit " << i;
        EXPECT_TRUE(visits[i].reached) << "visit " << i;
    }
    EXPECT_EQ(callbacks, 1);
    // 0.5 s start, then three glides of 10 units at 10 units/s, each followed by 0.5 s.
    EXPECT_NEAR(calledAt, 5.0, 0.2);
    EXPECT_FALSE(camera.IsFocusing());
    EXPECT_EQ(camera.LerpType, FallowTypes::Lerp);
    EXPECT_EQ(camera.Target.Get(), &c);
}

TEST_F(GameCameraTest, FocusEdgesEndAndCallBackWithoutWaitingForever) {
    GameCamera& camera = MakeCamera(&avatar);
    int callbacks = 0;
    const auto count = [&] { ++callbacks; };

    // A target already within reach: straight on to the delay.
    engine::SceneObject& near = MakePoint("Near", Vec3(0.05f, 0.0f, 0.0f));
    // A single focus has no start delay, so the camera counts as focusing before any frame has
    // run. The two runs bracket the 0.5 s delay: no callback at 0.45 s, one by 0.55 s.
    camera.FocusTarget(&near.GetNode(), 0.5f, count);
    EXPECT_TRUE(camera.IsFocusing());
    world.Run(0.45);
    EXPECT_EQ(callbacks, 0);
    world.Run(0.1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(camera.Target.Get(), &near);  // keeps following the focused target

    // An empty list waits its start delay and calls back.
    camera.FocusTargets({}, 0.3f, 1.0f, count);
    // The runs bracket the start delay of 0.3 s at 0.25 and 0.35 s. The 1 s delay belongs to a
    // target, so with none in the list it never applies.
    world.Run(0.25);
    EXPECT_EQ(callbacks, 1);
    world.Run(0.1);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(camera.IsFocusing());

    // A target destroyed during its glide ends the glide.
    engine::SceneObject& doomed = MakePoint("Doomed", Vec3(50.0f, 0.0f, 0.0f));
    // At 10 units/s the 50 units take about 5 s, so after 0.5 s the glide is still well under way
    // when its target goes.
    camera.FocusTarget(&doomed.GetNode(), 0.0f, count);
    world.Run(0.5);
    engine::SceneObject::Destroy(&doomed);
    world.Run(0.1);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(camera.IsFocusing());

    // No avatar registered: nothing to glide to, the caller is still called back.
    GameCamera::SetMainCharacter(nullptr);
    camera.FocusMainCharacter(count);
    world.Run(0.1);
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(camera.LerpType, FallowTypes::Lerp);
}

TEST_F(GameCameraTest, OverlappingFocusesHandBackTheFollowModeOnlyWhenTheLastEnds) {
    engine::SceneObject& a = MakePoint("A", Vec3(10.0f, 0.0f, 0.0f));
    engine::SceneObject& b = MakePoint("B", Vec3(0.0f, 0.0f, 10.0f));
    GameCamera& camera = MakeCamera(&avatar);
    int first = 0;
    int second = 0;
    // The first glide would need 1 s, and at 0.5 s it is halfway, at x = 5. From there b is about
    // 11.2 units off, a glide of 1.12 s. The first focus therefore calls back at about 1.5 s and
    // the second at about 2.6 s.
    camera.FocusTarget(&a.GetNode(), 1.0f, [&] { ++first; });
    world.Run(0.5);
    // Taking the camera over ends the first glide; the first focus then waits out its delay.
    camera.FocusTarget(&b.GetNode(), 1.0f, [&] { ++second; });
    // Now at 1.6 s, between the two callbacks. The first focus has ended, but it must not restore
    // Lerp while the second still relies on MoveTowards.
    world.Run(1.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(camera.IsFocusing());
    EXPECT_EQ(camera.LerpType, FallowTypes::MoveTowards);
    world.Run(2.0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(camera.IsFocusing());
    EXPECT_EQ(camera.LerpType, FallowTypes::Lerp);
    EXPECT_LE(DistanceToTarget(camera), GameCamera::kArrivalDistance);
}

// The second focus starts only when the first has ended, delay included. The state is recorded
// right at the resume, because later frames could hide a routine that resumed too early. The
// reference parameters are kept as references, so the objects must outlive the routine, and a main
// character must be set.
engine::Routine FocusAndReturn(FocusCaller& caller, GameCamera& camera, engine::Node& point) {
    co_await camera.FocusTargetRoutine(&point, 0.2f);
    co_await camera.FocusMainCharacterRoutine();
    ++caller.resumes;
    caller.focusingAtResume = camera.IsFocusing();
    caller.distanceAtResume =
        glm::distance(camera.TargetPosition(), GameCamera::MainCharacter()->Position());
}

TEST_F(GameCameraTest, RoutineFormsEndWhenTheirFocusHasEnded) {
    engine::SceneObject& point = MakePoint("Focus Point", Vec3(0.0f, 0.0f, 10.0f));
    GameCamera& camera = MakeCamera(&avatar);
    // The main character is static, not part of one camera, and has to be set before the routine
    // gets to its second focus.
    GameCamera::SetMainCharacter(&avatar.GetNode());
    FocusCaller& caller = engine::SceneObject::Create("Unlockable").AddComponent<FocusCaller>();
    caller.StartRoutine(FocusAndReturn(caller, camera, point.GetNode()));

    // The point is 10 units off: 1 s of glide and 0.2 s of delay, so at 1.1 s the first focus is
    // still waiting. The way back takes another second, which ends before the 2.6 s reached by the
    // next run.
    world.Run(1.1);
    EXPECT_EQ(camera.Target.Get(), &point);
    EXPECT_EQ(caller.resumes, 0);
    world.Run(1.5);
    EXPECT_EQ(caller.resumes, 1);
    EXPECT_FALSE(caller.focusingAtResume);
    EXPECT_LE(caller.distanceAtResume, GameCamera::kArrivalDistance);
    EXPECT_EQ(camera.Target.Get(), &avatar);

    // A caller stopped half-way leaves the focus to finish on the camera.
    int callbacks = 0;
    // A static function takes what it needs as parameters, which the coroutine keeps for itself. A
    // capturing lambda's captures would be gone once the lambda object is destroyed.
    struct Holder {
        static engine::Routine Await(GameCamera& camera, engine::Node& point, int& callbacks) {
            co_await camera.FocusTargetRoutine(&point, 0.0f, [&callbacks] { ++callbacks; });
        }
    };
    caller.StartRoutine(Holder::Await(camera, point.GetNode(), callbacks));
    world.Run(0.3);
    // About 3 of the 10 units are covered by now. Deactivating the caller stops its routine, yet
    // the glide, the callback and the return to Lerp must still happen, because the camera runs
    // the focus itself.
    caller.Object().SetActive(false);
    world.Run(1.5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(camera.IsFocusing());
    EXPECT_EQ(camera.LerpType, FallowTypes::Lerp);
}

}  // namespace
}  // namespace game
