// The scene "Game" as a player meets it, driven only through the movement stick's external
// direction (as the keys steer it): the avatar walks to the first money, picks it up, and pays
// it into the first parking space's unlock point.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/Balance.h"
#include "content/SceneCatalog.h"
#include "content/wiring/UpgradeTables.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterController.h"
#include "game/data/GameDataController.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemType.h"
#include "game/unlock/UnlockPoint.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "tests/game/item/ItemTestKit.h"
#include "tests/game/support/ScopedServices.h"
#include "tests/support/TestWorld.h"
#include "uikit/joystick/Joystick.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr const char* kFirstSpace = "Space 1.2";
// Steering stops this close to a goal on the ground.
constexpr float kArrivalRadius = 0.3f;

class GameplayScenarioTest : public ::testing::Test {
protected:
    void LoadGame() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(RunUntil([] { return IsGameLoaded(); }, 3.0)) << "the start-up scene moves on";
        world.Step();
        ASSERT_NE(game::CharacterController::Instance(), nullptr);
        ASSERT_NE(game::GameController::Instance()->MovementJoystick, nullptr);
    }

    static bool IsGameLoaded() {
        const engine::Scene* scene = engine::SceneManager::ActiveScene();
        return scene && scene->Name() == SceneCatalog::kGameScene &&
               game::CharacterController::Instance() != nullptr;
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames =
            static_cast<int>(std::ceil(seconds / engine::testing::TestWorld::kFrameTime));
        for (int i = 0; i < frames && !done(); ++i) world.Step();
        return done();
    }

    static Vec3 PlaceOf(const std::string& name) {
        const engine::SceneObject* place = engine::SceneObject::Find(name);
        EXPECT_NE(place, nullptr) << name;
        return place ? place->GetNode().Position() : Vec3(0.0f);
    }
    static Vec3 AvatarPosition() {
        return game::CharacterController::Instance()->GetNode().Position();
    }
    static uikit::Joystick& Stick() { return *game::GameController::Instance()->MovementJoystick; }

    // Pushes the stick towards goal every frame (under the camera's heading) until the avatar
    // is there on the ground; then lets go.
    bool WalkTo(const Vec3& goal, double seconds = 20.0) {
        const bool arrived = RunUntil(
            [&] {
                const Vec3 offset = goal - AvatarPosition();
                const float distance = std::hypot(offset.x, offset.z);
                if (distance <= kArrivalRadius)
                    return true;
                const Vec3 stick = engine::Math::AngleAxis(-game::CharacterController::CameraYaw(),
                                                           engine::kWorldUp) *
                                   Vec3(offset.x / distance, 0.0f, offset.z / distance);
                Stick().SetExternalDirection(Vec2(stick.x, stick.z));
                return false;
            },
            seconds);
        Stick().SetExternalDirection(Vec2(0.0f));
        return arrived;
    }

    static std::int32_t Money() {
        return game::GameDataController::Instance()
            ->Data()
            .BagData.GetItem(game::ItemType::kMoney)
            .ItemCount();
    }
    static game::UnlockPoint* Point(const std::string& key) {
        return dynamic_cast<game::UnlockPoint*>(
            game::WorldController::Instance()->GetUnlockPoint(key));
    }

    game::testing::ScopedServices services;
    game::testing::ScopedAudio audio;
    engine::testing::TestWorld world{false};
};

TEST_F(GameplayScenarioTest, TheAvatarPicksUpTheStartMoneyAndPaysTheFirstSpace) {
    const Balance& balance = Balance::Current();
    ASSERT_GT(balance.StartGridMoney, 0);
    ASSERT_FALSE(balance.SpaceLevels.empty());
    LoadGame();
    const std::int32_t before = Money();
    EXPECT_TRUE(engine::NavGrid::Instance().IsWalkable(AvatarPosition())) << "starts on the lot";

    ASSERT_TRUE(WalkTo(PlaceOf("Start Money")));
    ASSERT_TRUE(RunUntil([&] { return Money() == before + balance.StartGridMoney; }, 3.0))
        << "money " << Money();

    game::UnlockPoint* space = Point(kFirstSpace);
    ASSERT_NE(space, nullptr);
    ASSERT_TRUE(space->IsActive()) << "the first space is for sale in a new game";
    EXPECT_FALSE(Point("Space 1.3")->IsActive()) << "the next waits for it";
    const std::int32_t price = balance.SpaceLevels[0].RequiredPrice;
    ASSERT_LE(price, Money());

    ASSERT_TRUE(WalkTo(space->GetNode().Position()));
    ASSERT_TRUE(RunUntil([&] { return space->PointData().LevelIndex == 1; }, 5.0))
        << "paid " << space->PointData().CollectedPrice;
    EXPECT_EQ(Money(), before + balance.StartGridMoney - price);

    ASSERT_TRUE(RunUntil([&] { return !space->IsProcessing(); }, 10.0)) << "the show ends";
    EXPECT_FALSE(space->IsActive());
    EXPECT_TRUE(Point("Space 1.3")->IsActive()) << "the built space opens the next";
    EXPECT_FALSE(game::CharacterController::Instance()->IsMoveDisabled());
}

TEST_F(GameplayScenarioTest, TheAvatarStartsWithTheFirstUpgradeLevels) {
    LoadGame();
    const game::CharacterController& avatar = *game::CharacterController::Instance();
    EXPECT_FLOAT_EQ(avatar.MoveSpeed, UpgradeTables::Speed().ValueAt(0));
    EXPECT_FLOAT_EQ(UpgradeTables::Speed().ValueAt(4), 6.4f);
    EXPECT_FLOAT_EQ(UpgradeTables::Capacity().ValueAt(1), 6.0f);
}

}  // namespace
}  // namespace content
