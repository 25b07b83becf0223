/*
 * Takes the car wash through its cycle: a car leaves the head of the line, drives in, is washed by
 * the current variant's brush, then goes off and pays onto the money grid. The status runs from
 * WaitCarQueue to WaitCarMachine to WaitWash and back, and without supplies it stays at the first.
 * A test starts by calling SetLevel, which reaches the controller through the variant event. The
 * supply count lives in the saved world data, where tests also write it directly.
 */
#include "game/store/CarWashController.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "engine/nav/NavGrid.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IntData.h"
#include "game/data/WorldDataController.h"
#include "game/item/IRequiredItemPoint.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/ItemStackGrid.h"
#include "game/points/StopPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/store/CarWashVariant.h"
#include "game/ui/ItemDisplay.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "tests/game/store/VenueTestKit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using Status = CarWashController::Status;
using testing::Money;
using testing::Soda;
using testing::TestBuilder;

// The wash and the tests meet at this key: the controller's count and the record SetSupplies
// writes are the same one.
constexpr const char* kKey = "Car Wash Supplies";
// Seconds a wash's brush runs.
constexpr double kBrushTime =
    CarWashVariant::kBrushPasses * static_cast<double>(CarWashVariant::kBrushPassDuration);

// The car wash of the site: its line runs north to (0, 0, 2) with places 3 apart, the wash
// itself stands 8 further on, and washed cars pay onto a money grid beside it. It is built by
// its point in two levels (capacity 5, then 10); the scene wires the variant event. Cars come
// from a pool and drive on a 40 x 40 navigation grid; soda stands for the wash supplies.
class CarWashControllerTest : public ::testing::Test {
protected:
    CarWashControllerTest() {
        testing::BuildItemManagers();
        cars = &testing::AddCarPool(3);
        engine::NavGridSettings settings;
        settings.size = engine::Vec2(40.0f, 40.0f);
        engine::NavGrid::Instance().Configure(settings);
        engine::NavGrid::Instance().Rebuild();

        SceneObject& line = SceneObject::Create("Car Wash Line");
        // Inactive while its fields are set, so the queue has its length and spacing in place when
        // it is activated.
        line.SetActive(false);
        queue = &line.AddComponent<ObjectQueue>();
        queue->QueuLength = 3;
        queue->Space = 3.0f;
        line.SetActive(true);
        line.GetNode().SetPosition(Vec3(0.0f, 0.0f, 2.0f));

        SceneObject& grid = SceneObject::Create("Car Wash Money");
        grid.SetActive(false);
        grid.GetNode().SetPosition(Vec3(5.0f, 0.0f, 10.0f));
        money = &grid.AddComponent<ItemStackGrid>();
        money->Key = "Car Wash Money";
        money->ItemType = &Money();
        money->HorizontalItemCount = 3;
        money->VerticalItemCount = 3;
        money->Height = 2;
        grid.SetActive(true);

        SceneObject& object = SceneObject::Create("Car Wash");
        object.SetActive(false);
        object.GetNode().SetPosition(Vec3(0.0f, 0.0f, 10.0f));
        builder = TestBuilder::Add(object, "Car Wash");
        first = &AddVariant("Car Wash Level 1", 5);
        second = &AddVariant("Car Wash Level 2", 10);
        wash = &object.AddComponent<CarWashController>();
        wash->Key = kKey;
        wash->InItem = &Soda();
        wash->carQueue = queue;
        wash->ItemGrid = money;
        SceneObject& counter = SceneObject::Create("Counter", &object.GetNode());
        wash->CapacityDisplay = &counter.AddComponent<ItemDisplay>();
        wash->CapacityDisplay->text = &counter.AddComponent<engine::Text>();
        wash->CapacityDisplay->body = &counter.GetNode();
        wash->EmptyImage = &counter.AddComponent<engine::Image>();
        // The way a level change reaches the controller. The handler reads `wash` when the event
        // fires, so the pointer must stay valid for as long as levels are changed.
        builder.Object().OnChangedVariant.Add(
            [this](UnlockableObjectVariant& variant) { wash->OnChangdVariant(variant); });
    }

    CarWashVariant& AddVariant(const std::string& name, int capacity) {
        auto& variant = builder.AddVariant(name).Object().AddComponent<CarWashVariant>();
        variant.Capacity = capacity;
        variant.Brush = &SceneObject::Create(name + " Brush", &variant.GetNode()).GetNode();
        return variant;
    }

    // A car that has seen its film takes the next free place of the line and drives there.
    CarController& QueueCar() {
        // The car starts 17 units south of the head of the line. GetAvailablePoint is used
        // unchecked, so a place must be free; three places are enough for the two cars a test
        // queues at most.
        CarController& car = testing::TakeCar(*cars, Vec3(0.0f, 0.0f, -15.0f));
        queue->GetAvailablePoint()->GoPoint(car, false);
        return car;
    }

    // Runs until `done` or `seconds` have passed; false if it never came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return world.RunUntil(done, seconds);
    }

    bool IsHeadArrived() const { return queue->Points().front().IsArrived(); }
    std::int32_t Supplies() const { return wash->Data() ? wash->Data()->Value : 0; }
    void SetSupplies(std::int32_t units) {
        // Written past the controller, straight into the saved record, so the label has to be
        // refreshed by hand afterwards.
        WorldDataController::Instance()->Data().GetIntValueData(kKey).Value = units;
        wash->UpdateUI();
    }
    std::string Label() const { return wash->CapacityDisplay->text->GetText(); }

    // Members are destroyed in reverse order, so the services outlive the world declared after
    // them.
    testing::ScopedServices services;
    engine::testing::TestWorld world;
    corelib::SceneObjectPool* cars = nullptr;
    ObjectQueue* queue = nullptr;
    ItemStackGrid* money = nullptr;
    TestBuilder builder;
    CarWashVariant* first = nullptr;
    CarWashVariant* second = nullptr;
    CarWashController* wash = nullptr;
};

TEST_F(CarWashControllerTest, IsTheSitesCarWashAndStartsServingWhenFirstBuilt) {
    builder.SetLevel(0);
    EXPECT_EQ(CarWashController::Instance(), nullptr);  // its object is hidden until built
    EXPECT_EQ(wash->CurrentStatus(), Status::None);

    builder.SetLevel(1);
    EXPECT_EQ(CarWashController::Instance(), wash);
    EXPECT_TRUE(wash->IsAvailable());
    EXPECT_EQ(wash->CarQueue(), queue);
    EXPECT_EQ(wash->CurrentStatus(), Status::WaitCarQueue);
    EXPECT_EQ(wash->CurrentVariant(), first);
    EXPECT_EQ(Label(), "0/5");
    EXPECT_TRUE(wash->EmptyImage->Enabled());

    // Destroying the wash has to clear the shared instance as well, or a later caller would get a
    // dangling pointer.
    SceneObject::Destroy(&wash->Object());
    world.Step();
    EXPECT_EQ(CarWashController::Instance(), nullptr);
}

TEST_F(CarWashControllerTest, TheSupplyMissionSeesItsSourceItsPadAndItsSavedStock) {
    // The pads stay hidden: only their identity matters here.
    SceneObject& source = SceneObject::Create("Supplies");
    source.SetActive(false);
    wash->itemSourcePoint = &source.AddComponent<ItemSourcePoint>();
    SceneObject& pad = SceneObject::Create("Supplies Pad");
    pad.SetActive(false);
    wash->inStopPoint = &pad.AddComponent<StopPoint>();

    const IRequiredItemPoint& station = *wash;
    EXPECT_EQ(station.ItemSourcePoint(), wash->itemSourcePoint);
    EXPECT_EQ(station.InStopPoint(), wash->inStopPoint);
    EXPECT_EQ(station.Data(), nullptr) << "no stock before it is first built";

    builder.SetLevel(1);
    SetSupplies(2);
    ASSERT_NE(station.Data(), nullptr);
    // Addresses are compared, so the station must hand out the saved record itself and not a copy
    // with the same value.
    EXPECT_EQ(station.Data(), &WorldDataController::Instance()->Data().GetIntValueData(kKey));
    EXPECT_EQ(station.Data()->Value, 2);
}

TEST_F(CarWashControllerTest, SuppliesAreReceivedUpToTheCapacityAndSaved) {
    builder.SetLevel(1);
    SetSupplies(3);
    // One unit in one piece. A step later it is still in the air: the record holds 3, yet the unit
    // already takes up room.
    GameController::Instance()->SendItem(Vec3(-3.0f, 0.0f, 10.0f), *wash, Soda().ItemName, 1, 1);
    world.Step();
    EXPECT_EQ(wash->RequirementItemCount(), 1);  // 5 - 3 held - 1 in flight
    EXPECT_EQ(wash->RequirementItemType(), &Soda());

    // Long enough for the flight to end, after which the unit counts in the record and no longer
    // as one in flight.
    world.Run(0.6);
    EXPECT_EQ(Supplies(), 4);
    EXPECT_EQ(Label(), "4/5");
    EXPECT_FALSE(wash->EmptyImage->Enabled());
    EXPECT_EQ(&WorldDataController::Instance()->Data().GetIntValueData(kKey), wash->Data());
}

TEST_F(CarWashControllerTest, WithoutSuppliesTheHeadCarWaitsAtTheHead) {
    builder.SetLevel(1);
    CarController& car = QueueCar();
    ASSERT_TRUE(RunUntil([this] { return IsHeadArrived(); }, 10.0));

    // Arrival alone would prove little, as the wash could still take the car a moment later, so
    // five more seconds pass before the checks.
    world.Run(5.0);
    EXPECT_EQ(wash->CurrentStatus(), Status::WaitCarQueue);
    EXPECT_EQ(queue->Points().front().QueueObject.Get(), &car);
    EXPECT_EQ(wash->CurrentCar(), nullptr);
}

// One unit: the first car is washed, pays 10 and leaves; the second moves up to the head and
// waits there until the next unit comes.
TEST_F(CarWashControllerTest, WithOneUnitOfSuppliesItWashesOneCarAndWaits) {
    builder.SetLevel(1);
    SetSupplies(1);
    CarController& firstCar = QueueCar();
    CarController& secondCar = QueueCar();

    // CurrentCar is set when the car is taken from the line, while it still has to drive in; the
    // wash itself waits for WaitWash.
    ASSERT_TRUE(RunUntil([&] { return wash->CurrentCar() == &firstCar; }, 10.0));
    EXPECT_EQ(wash->CurrentStatus(), Status::WaitCarMachine);
    ASSERT_TRUE(RunUntil([this] { return wash->CurrentStatus() == Status::WaitWash; }, 10.0));
    EXPECT_EQ(Supplies(), 1);  // used up when the wash ends, not when it starts
    // The wash stands at z = 10, so the car must have come to within 0.2 of it before the brush
    // starts.
    EXPECT_NEAR(firstCar.GetNode().Position().z, 10.0f, 0.2f);

    // The whole brush run plus half a second of slack. The unit, the label and the status must
    // have changed by the time the car has left.
    ASSERT_TRUE(RunUntil([&] { return testing::HasLeft(firstCar); }, kBrushTime + 0.5));
    EXPECT_EQ(Supplies(), 0);
    EXPECT_EQ(Label(), "0/5");
    EXPECT_EQ(wash->CurrentStatus(), Status::WaitCarQueue);
    world.Run(1.0);
    EXPECT_EQ(money->Data().ItemCount, CarWashController::kWashPrice);
    EXPECT_EQ(money->Data().ItemPieceCount, CarWashController::kWashPricePieces);

    ASSERT_TRUE(RunUntil([&] { return IsHeadArrived(); }, 10.0));
    EXPECT_EQ(queue->Points().front().QueueObject.Get(), &secondCar);
    // Ten seconds are longer than a whole brush run of 6 s, so a wash started with 0 units would
    // not go unnoticed.
    world.Run(10.0);
    EXPECT_EQ(wash->CurrentCar(), nullptr);
    EXPECT_FALSE(testing::HasLeft(secondCar));

    // The new unit is enough to start on the car already waiting; no further arrival in the line
    // is needed.
    SetSupplies(1);
    ASSERT_TRUE(RunUntil([&] { return testing::HasLeft(secondCar); }, 5.0 + kBrushTime));
    world.Run(1.0);
    EXPECT_EQ(money->Data().ItemCount, 2 * CarWashController::kWashPrice);
}

// The upgrade's variant change ends the wash as the brush would have: the unit is used, the
// car leaves and pays; the old brush does not end it a second time.
TEST_F(CarWashControllerTest, UpgradingDuringAWashEndsItAtOnceWithItsFullEffect) {
    builder.SetLevel(1);
    SetSupplies(3);
    CarController& car = QueueCar();
    ASSERT_TRUE(RunUntil([this] { return wash->CurrentStatus() == Status::WaitWash; }, 15.0));
    // One second in, the brush is still on its first pass of 3 s, so the upgrade falls in the
    // middle of a wash.
    world.Run(1.0);
    ASSERT_TRUE(first->IsWashing());

    // No frame runs before the checks below, so SetLevel itself has to end the wash. The count
    // goes from 3 to 2 and is shown against the new capacity, hence 2/10.
    builder.SetLevel(2);
    EXPECT_FALSE(first->IsWashing());
    EXPECT_EQ(wash->CurrentVariant(), second);
    EXPECT_EQ(wash->CurrentStatus(), Status::WaitCarQueue);
    EXPECT_EQ(Supplies(), 2);
    EXPECT_EQ(Label(), "2/10");
    EXPECT_TRUE(testing::HasLeft(car));

    // The old brush would have finished within this time. A second callback from it would take
    // another unit, leaving 1, and could pay twice.
    world.Run(kBrushTime);
    EXPECT_EQ(Supplies(), 2);
    EXPECT_EQ(money->Data().ItemCount, CarWashController::kWashPrice);
    EXPECT_EQ(money->Data().ItemPieceCount, CarWashController::kWashPricePieces);
}

TEST_F(CarWashControllerTest, AnUpgradeWhileIdleKeepsTheSavedCount) {
    builder.SetLevel(1);
    SetSupplies(4);
    IntData* record = wash->Data();

    builder.SetLevel(2);
    EXPECT_EQ(wash->Data(), record);
    EXPECT_EQ(Supplies(), 4);
    EXPECT_EQ(wash->CurrentStatus(), Status::WaitCarQueue);
    // 10 - 4 held, with nothing in flight; the old capacity of 5 would have given 1.
    EXPECT_EQ(wash->RequirementItemCount(), 6);
}

}  // namespace
}  // namespace game
