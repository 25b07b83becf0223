// The avatar's carried column, its footstep puffs, its trigger volumes, and the workers' walker.
#include <cmath>
#include <vector>

#include "corelib/core/animator/AnimatorStateEventInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/character/CharacterFootstepEffectController.h"
#include "game/character/CharacterSimpleAgent.h"
#include "game/character/PlayerTrigger.h"
#include "game/item/ItemObject.h"
#include "tests/game/character/AvatarSite.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::AvatarSiteTest;
using testing::Soda;

// Leaves height out, so a column above the avatar is measured by its sideways offset alone.
float GroundDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The checks don't stop at the first failure, so a wrong position reports each axis that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using CharacterPartsTest = AvatarSiteTest;

TEST_F(CharacterPartsTest, CarriedColumnRidesTheBoneAndFollowsTheRunningAvatar) {
    LoadSite();
    ASSERT_EQ(stack->Character(), character);
    EXPECT_FALSE(rig.animator->GetBool(CharacterItemStackController::kHasPortableItem));
    // Each soda is sent to the stack on its own and needs time to get there, so the count and the
    // animator flag are read only after 0.6 seconds have run.
    for (int i = 0; i < 3; ++i) Spawn(Soda(), 1, Vec3(2.0f, 0.0f, 0.0f))->Send(*stack);
    world.Run(0.6);
    ASSERT_EQ(stack->Count(), 3);
    EXPECT_TRUE(rig.animator->GetBool(CharacterItemStackController::kHasPortableItem));
    ExpectNear(stack->GetNode().LocalPosition(), spine->LocalPosition() + kStackOffset);

    // Baseline heights, taken before the run in the order of Items(). The loop after the run uses
    // the same indexes, so the column must keep its order as well as its heights.
    std::vector<float> heights;
    for (const ItemObject* item : stack->Items()) heights.push_back(item->GetNode().Position().y);
    Push(Vec2(1.0f, 1.0f));
    world.Run(1.0);
    // Makes sure the avatar really ran. The distance and height checks below would also hold for a
    // column beside an avatar that never moved.
    ASSERT_GT(glm::length(AvatarPosition()), 3.0f);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const Vec3 at = stack->Items()[i]->GetNode().Position();
        // The length of a single number is its absolute value, so the sign of the z offset doesn't
        // matter. The distance holds whichever way the avatar has turned, as long as the bone and
        // the column add no sideways offset.
        EXPECT_NEAR(GroundDistance(at, AvatarPosition()), glm::length(kStackOffset.z), 1e-4f);
        EXPECT_NEAR(at.y, heights[i], 1e-4f);
    }

    // The bone sways with the run animation; the column keeps to it within the same frame.
    spine->SetLocalPosition(Vec3(0.1f, 1.2f, 0.05f));
    world.Step();
    ExpectNear(stack->GetNode().LocalPosition(), spine->LocalPosition() + kStackOffset);

    while (ItemObject* item = stack->Pop()) item->ReturnPool();
    // No frame runs between the last Pop and this check, so the flag has to drop as part of
    // emptying the stack, not on a later update.
    EXPECT_FALSE(rig.animator->GetBool(CharacterItemStackController::kHasPortableItem));
}

TEST_F(CharacterPartsTest, WorkerWalksInTheMoveStateAndIdlesOnArrival) {
    LoadSite();
    engine::SceneObject& worker = engine::SceneObject::Create("Cleaner");
    // The worker stays inactive until its rig, its agent and the speed are in place, so that
    // activation finds it complete.
    worker.SetActive(false);
    const testing::CharacterRig workerRig = testing::BuildCharacterRig(worker);
    auto& agent = worker.AddComponent<CharacterSimpleAgent>();
    agent.MoveSpeed = 2.8f;
    worker.SetActive(true);
    // The test never hands the move state to the agent. The agent has to have found the rig's own
    // state by now, and the state checks below build on that.
    ASSERT_EQ(agent.GetMoveState(), workerRig.move);
    EXPECT_EQ(workerRig.machine->CurrentState(0), workerRig.idle);

    // The switch to the move state and the flag are checked with no frame in between, so
    // SetDestination itself has to make the change. The running speed is read only after a step.
    agent.SetDestination(Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(workerRig.machine->CurrentState(0), workerRig.move);
    EXPECT_TRUE(workerRig.animator->GetBool("IsRunning"));
    world.Step();
    // The animator gets the move speed divided by 3.5, here 2.8 / 3.5 = 0.8.
    EXPECT_FLOAT_EQ(workerRig.animator->GetFloat("RunningSpeed"), 2.8f / 3.5f);

    // 3 units at 2.8 per second take about 1.1 seconds, so 2 seconds leave time to arrive and fall
    // back to idle.
    world.Run(2.0);
    EXPECT_TRUE(agent.IsArrived());
    EXPECT_EQ(workerRig.machine->CurrentState(0), workerRig.idle);
    EXPECT_FALSE(workerRig.animator->GetBool("IsRunning"));
}

class FootstepTest : public AvatarSiteTest {
protected:
    // The constructor only stores the build step, so that it is in place before a test calls
    // LoadSite. The feet, the controller and the puffs are not there until that step has run, and
    // a test may use them only after LoadSite.
    FootstepTest() {
        BuildMore = [this] {
            engine::Node& model = rig.animator->GetNode();
            leftFoot = &engine::SceneObject::Create("Left Foot", &model).GetNode();
            leftFoot->SetLocalPosition(Vec3(-0.2f, 0.0f, 0.1f));
            rightFoot = &engine::SceneObject::Create("Right Foot", &model).GetNode();
            rightFoot->SetLocalPosition(Vec3(0.2f, 0.0f, -0.1f));
            footsteps = &controller->Object().AddComponent<CharacterFootstepEffectController>();
            footsteps->leftFoot = leftFoot;
            footsteps->rightFoot = rightFoot;
            // Each copy built from the template adds its effect to puffs. That gives the tests a
            // count of copies of their own to hold against CopyCount, and the newest copy is at
            // the back.
            footsteps->footStepParticle =
                engine::ObjectTemplate("Puff", [this](engine::SceneObject& root) {
                    auto& effect = root.AddComponent<engine::ParticleEffect>();
                    effect.SetBurst(4);
                    effect.SetLifetime(0.3f);
                    puffs.push_back(&effect);
                });
        };
    }

    // The animator fires a state event of the run.
    void Fire(std::string_view eventName) {
        // Raises the event straight on the listener, so no run animation has to play and the test
        // picks the moment of each step.
        auto* listener = rig.animator->GetComponent<corelib::AnimatorStateEventListener>();
        listener->OnAnimationEvent().Invoke(
            corelib::AnimatorStateEventInfo(eventName, engine::AnimatorStateInfo{}, 0.25f, 0));
    }

    engine::Node* leftFoot = nullptr;
    engine::Node* rightFoot = nullptr;
    CharacterFootstepEffectController* footsteps = nullptr;
    std::vector<engine::ParticleEffect*> puffs;
};

TEST_F(FootstepTest, PuffsAtTheFootOfTheEventAndReusesFinishedPuffs) {
    LoadSite();
    // Away from the origin, a puff left at the origin or placed by a foot's local offset would
    // fail the position checks.
    AvatarNode().SetPosition(Vec3(4.0f, 0.0f, -2.0f));
    world.Step();

    struct Case {
        const char* eventName;
        const engine::Node* at;  // null: the body
        int copies;              // copies made after the event
    };
    // The rows build on each other and their order matters. No frame runs between them, so earlier
    // puffs are still playing and each footstep needs a new copy: 1, 2, 3. The jump then leaves
    // the count at 3.
    const Case cases[] = {
        {"foot step left", leftFoot, 1},
        {"foot step right", rightFoot, 2},  // the left puff still plays
        {"foot step", nullptr, 3},
        {"jump", nullptr, 3},  // not a footstep: no puff
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.eventName);
        Fire(test.eventName);
        ASSERT_EQ(static_cast<int>(puffs.size()), test.copies);
        ASSERT_EQ(footsteps->CopyCount(), test.copies);
        // After the jump the back of puffs is still the body's puff from the row before, so there
        // is nothing new to check.
        if (std::string_view(test.eventName).starts_with("foot step")) {
            engine::ParticleEffect& puff = *puffs.back();
            EXPECT_TRUE(puff.IsPlaying());
            const Vec3 expected = test.at ? test.at->Position() : AvatarPosition();
            ExpectNear(puff.GetNode().Position(), expected);
            // Stops the test here if nothing was emitted, because the next line reads the first
            // particle.
            ASSERT_GT(puff.AliveCount(), 0);
            ExpectNear(puff.Particles()[0].position, expected);
        }
    }

    world.Run(1.0);  // every puff has faded
    Fire("foot step right");
    // One second outlasts the 0.3 second lifetime, so all three copies are free and the new step
    // takes one of them instead of building a fourth.
    EXPECT_EQ(footsteps->CopyCount(), 3);
    EXPECT_EQ(static_cast<int>(puffs.size()), 3);
}

TEST_F(CharacterPartsTest, PlayerTriggerHearsOnlyTheAvatar) {
    int enters = 0;
    int exits = 0;
    BuildMore = [&] {
        engine::SceneObject& gate = engine::SceneObject::Create("Gate");
        gate.GetNode().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
        auto& volume = gate.AddComponent<engine::BoxCollider>();
        volume.SetIsTrigger(true);
        // Centred on the gate, the box spans z from 2.5 to 3.5 and x from -2 to 2. The crate at x
        // 1.5, z 3 therefore sits inside it from the start.
        volume.SetSize(Vec3(4.0f, 2.0f, 1.0f));
        auto& trigger = gate.AddComponent<PlayerTrigger>();
        trigger.OnEnter.Add([&] { ++enters; });
        trigger.OnExit.Add([&] { ++exits; });
        engine::SceneObject& crate = engine::SceneObject::Create("Crate");
        crate.GetNode().SetPosition(Vec3(1.5f, 0.0f, 3.0f));
        crate.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    };
    LoadSite();
    // The push below has to carry the avatar straight along +z through the gate, so the camera
    // angle is zeroed first.
    camera->Pitch = 0.0f;
    world.Step();
    EXPECT_EQ(enters, 0);  // the crate inside is no player

    Push(Vec2(0.0f, 1.0f));
    // The time is chosen to end while the avatar is still inside the gate, so that the enter is
    // seen before any exit.
    world.Run(0.75);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    world.Run(1.0);
    // Past z 5 the avatar is well clear of the gate's far side at 3.5, so one exit must have come
    // and no second enter.
    EXPECT_GT(AvatarPosition().z, 5.0f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace game
