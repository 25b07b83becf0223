// The start pile of a new game of the scene "Game", walked through the stick as a player walks
// it: one straight pass over the pile, which leaves some bills (often a stack of two, 4 units)
// beside the avatar's path, then a stop on each bill left until the pile is empty. Every unit
// ends in the bag and the pile's record reads empty. The passes cross the pile in several
// directions and at several offsets from its middle, each over the pile laid afresh as a new
// game lays it; at least one of them leaves bills behind.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "content/scenes/SceneCatalog.h"
#include "content/tables/Balance.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/character/CharacterController.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemStackGrid.h"
#include "game/world/GameController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"
#include "uikit/joystick/Joystick.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// A pass starts and ends this far from the pile's middle, well clear of every bill.
constexpr float kPassReach = 3.5f;
// How close the avatar's centre comes to a bill it stops on.
constexpr float kOnTheBill = 0.05f;
// Long enough for every picked-up bill to land in the bag.
constexpr double kSettle = 1.0;

struct Pass {
    float headingDegrees;  // the pass's direction on the ground, from +x towards +z
    float offset;          // sideways from the pile's middle
};

class StartPileTest : public ::testing::Test {
protected:
    void LoadNewGame() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntil([] { return game::CharacterController::Instance() != nullptr; }, 3.0));
        ASSERT_TRUE(RunUntil([] { return engine::NavGrid::Instance().IsBuilt(); }, 3.0));
        pile = game::ItemStackGrid::GetItemStackGrid("Start Money");
        ASSERT_NE(pile, nullptr);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world.RunUntil(done, seconds);
    }

    // Pushes the stick towards goal (under the camera's heading) until the avatar's centre is
    // within radius of it on the ground; then lets go.
    bool WalkTo(const Vec3& goal, float radius, double seconds = 10.0) {
        uikit::Joystick& stick = *game::GameController::Instance()->MovementJoystick;
        const bool arrived = RunUntil(
            [&] {
                const Vec3 offset = goal - Avatar();
                const float distance = std::hypot(offset.x, offset.z);
                if (distance <= radius)
                    return true;
                const Vec3 push =
                    engine::Math::AngleAxis(-game::CharacterController::CameraYaw(),
                                            engine::kWorldUp) *
                    Vec3(offset.x / distance, 0.0f, offset.z / distance);
                stick.SetExternalDirection(Vec2(push.x, push.z));
                return false;
            },
            seconds);
        stick.SetExternalDirection(Vec2(0.0f));
        return arrived;
    }

    static Vec3 Avatar() { return game::CharacterController::Instance()->GetNode().Position(); }
    static std::int32_t Money() {
        return game::GameDataController::Instance()
            ->Data()
            .BagData.GetItem(game::ItemType::kMoney)
            .ItemCount();
    }
    const game::ItemObject* ABillLeft() const {
        for (const game::ItemStackGrid::GridSlot& slot : pile->Slots()) {
            if (slot.ItemObject)
                return slot.ItemObject;
        }
        return nullptr;
    }

    game::testing::ScopedServices services;
    game::testing::ScopedAudio audio;
    engine::testing::TestWorld world{false};
    game::ItemStackGrid* pile = nullptr;
};

TEST_F(StartPileTest, APassOverThePileThenAStopOnEachBillLeftPicksUpEveryUnit) {
    const Balance& balance = Balance::Current();
    const Pass passes[] = {{0.0f, -1.05f}, {0.0f, 0.7f},  {22.5f, -0.7f}, {22.5f, 0.7f},
                           {45.0f, 0.0f},  {90.0f, 0.2f}, {135.0f, 0.6f}, {200.0f, -0.3f}};
    LoadNewGame();
    int passesLeavingBills = 0;
    for (const Pass& pass : passes) {
        SCOPED_TRACE(::testing::Message() << "pass at " << pass.headingDegrees
                                          << " degrees, offset " << pass.offset);
        const float heading = pass.headingDegrees * std::numbers::pi_v<float> / 180.0f;
        const Vec3 along(std::cos(heading), 0.0f, std::sin(heading));
        const Vec3 side(-along.z, 0.0f, along.x);
        const Vec3 middle = pile->GetNode().Position() + side * pass.offset;
        // The pile is laid again, as a new game lays it, once the avatar stands at the start of
        // the pass.
        pile->Clear();
        ASSERT_TRUE(WalkTo(middle - along * kPassReach, kOnTheBill));
        pile->Create(balance.StartGridMoney, balance.StartGridPieces);
        const std::int32_t before = Money();

        ASSERT_TRUE(WalkTo(middle + along * kPassReach, kOnTheBill));
        passesLeavingBills += ABillLeft() != nullptr;
        while (const game::ItemObject* bill = ABillLeft()) {
            const std::int32_t piecesBefore = pile->Data().ItemPieceCount;
            const Vec3 at = bill->GetNode().Position();
            ASSERT_TRUE(WalkTo(at, kOnTheBill)) << "the avatar reaches the bill at " << at.x
                                                 << ", " << at.z;
            RunUntil([] { return false; }, kSettle);
            ASSERT_LT(pile->Data().ItemPieceCount, piecesBefore)
                << "the avatar stands on a bill of the " << pile->Data().ItemCount
                << " units left and nothing is picked up";
        }
        RunUntil([] { return false; }, kSettle);
        EXPECT_EQ(pile->Data().ItemCount, 0);
        EXPECT_EQ(pile->Data().ItemPieceCount, 0);
        EXPECT_EQ(Money(), before + balance.StartGridMoney);
    }
    EXPECT_GT(passesLeavingBills, 0) << "no pass left a bill to stand on";
}

}  // namespace
}  // namespace content
