// An unlock point on a small site, paid by the avatar steered through the joystick: the avatar
// walks onto the pad, its pay ability pays the price, the object pops in while the camera flies
// there and back, the stars land, and a restart from the same store finds the object built and
// the point hidden.
#include <gtest/gtest.h>

#include <cstdint>

#include <glm/geometric.hpp>

#include "content/wiring/PadKit.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/GameCamera.h"
#include "game/character/CharacterController.h"
#include "game/data/WorldDataController.h"
#include "game/points/InvokeEventPoint.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/SmallSite.h"
#include "tests/game/unlock/UnlockTestKit.h"

namespace game {
namespace {

using engine::Vec3;
using testing::SmallSite;

// South of the avatar's start, clear of the small site's own pads.
const Vec3 kStagePad{0.0f, 0.0f, -4.0f};
constexpr std::int32_t kPrice = 100;
constexpr std::int32_t kStars = 8;
constexpr std::int32_t kStartMoney = 500;
const engine::Vec4 kPadLook{1.0f, 0.85f, 0.25f, 1.0f};

class UnlockScenarioTest : public ::testing::Test {
protected:
    // Loads the small site and adds the world: one unlock point "Stage" on a pay pad and the
    // object it builds, whose body blocks the way where it stands.
    void LoadSite() {
        site.Load();
        engine::SceneObject& root = engine::SceneObject::Create("World");
        root.SetActive(false);
        root.AddComponent<WorldController>().Levels = {{testing::kStarsPerPlayerLevel, nullptr, 0}};
        point = &testing::AddUnlockPoint(root.GetNode(), "Stage", {{kPrice, kStars, 1}});
        MakePad(point->Object());
        object = &testing::AddUnlockableObject(root.GetNode(), *point, 1);
        object->Body->AddComponent<engine::NavObstacle>(
            engine::NavShape::Box(Vec3(0.0f), Vec3(2.0f)));
        root.SetActive(true);
        run.world.Step();  // the world controller's start bakes the navigation
    }

    // The point's object as the pay pad the unlock builder makes of it: a pad of kind "Unlock",
    // and the pad's enter and exit passed on to the point.
    void MakePad(engine::SceneObject& pad) {
        pad.GetNode().SetPosition(kStagePad);
        content::PadKit::MakePad(pad, SmallSite::kUnlockPoint, kPadLook);
        auto& events = pad.AddComponent<InvokeEventPoint>();
        events.onEnterEvent.Add([this] { point->OnEnter(); });
        events.onExitEvent.Add([this] { point->OnExit(); });
    }

    static WorldData& World() { return WorldDataController::Instance()->Data(); }
    static const UnlockPointData& Record() { return World().GetUnlockPointData("Stage"); }
    bool CameraIsAt(const Vec3& position) const {
        return glm::distance(site.camera->TargetPosition(), position) <
               GameCamera::kArrivalDistance;
    }
    static bool ObjectBlocksTheWay() {
        return !engine::NavGrid::Instance().IsWalkable(testing::kObjectPosition);
    }

    testing::SmallSiteRun run;
    SmallSite& site = run.site;
    UnlockPoint* point = nullptr;
    UnlockableObject* object = nullptr;
};

TEST_F(UnlockScenarioTest, TheAvatarPaysAPadAndTheBuiltObjectOutlivesARestart) {
    site.options.startMoney = kStartMoney;
    LoadSite();
    ASSERT_TRUE(point->IsActive());
    EXPECT_FALSE(object->Object().ActiveSelf());
    EXPECT_FALSE(ObjectBlocksTheWay());

    ASSERT_TRUE(site.RunTo(kStagePad));
    ASSERT_TRUE(site.RunUntil([&] { return point->IsProcessing(); }, 5.0)) << "paid in full";
    EXPECT_EQ(site.Money(), kStartMoney - kPrice);
    EXPECT_EQ(Record().LevelIndex, 1);
    EXPECT_TRUE(site.avatar->IsMoveDisabled());

    ASSERT_TRUE(site.RunUntil([&] { return CameraIsAt(object->FocusPoint->Position()); }, 5.0))
        << "the camera flies to the object";
    ASSERT_TRUE(site.RunUntil([&] { return object->Body->ActiveSelf(); }, 1.0));
    EXPECT_EQ(object->CurrentVariant(), object->Variants[0]);
    EXPECT_FALSE(point->Object().ActiveSelf()) << "the pad has shrunk away";
    EXPECT_EQ(World().LevelData.Stars, 0);

    ASSERT_TRUE(site.RunUntil([&] { return !point->IsProcessing(); }, 5.0));
    EXPECT_TRUE(CameraIsAt(site.AvatarPosition())) << "and back to the avatar";
    EXPECT_EQ(World().LevelData.Stars, kStars);
    EXPECT_EQ(World().LevelData.CurrentStars(), kStars) << "the stars have landed";
    EXPECT_FALSE(site.avatar->IsMoveDisabled());
    EXPECT_TRUE(ObjectBlocksTheWay());
    site.RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(site.Money(), kStartMoney - kPrice) << "nothing more is paid into a hidden pad";

    site.options.startMoney = 0;
    LoadSite();  // the old site saves its records as it goes
    EXPECT_EQ(Record().LevelIndex, 1);
    EXPECT_FALSE(point->IsActive());
    EXPECT_FALSE(point->Object().ActiveSelf());
    EXPECT_TRUE(object->Object().ActiveSelf());
    EXPECT_TRUE(object->Body->ActiveSelf());
    EXPECT_EQ(object->CurrentVariant(), object->Variants[0]);
    EXPECT_TRUE(object->ActiveObjects[0]->ActiveSelf());
    EXPECT_FALSE(object->PassiveObjects[0]->ActiveSelf());
    EXPECT_TRUE(ObjectBlocksTheWay());
    EXPECT_EQ(World().LevelData.Stars, kStars);
    EXPECT_EQ(site.Money(), kStartMoney - kPrice);
}

}  // namespace
}  // namespace game
