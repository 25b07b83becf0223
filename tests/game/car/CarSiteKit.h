#pragma once
// A small drive-in for the car and box-office tests, built as the game scene builds its site:
// the managers items need, the customer pools, a car pool whose template is a complete car,
// one cinema area ("Cinema Area 1") with its entry, parking spaces, film and an optional
// store, a box office with its line, money grid, ticket point and barrier, the exit of the
// site and a navigation grid over it all.
//
// The ground plan (y = 0, +z forward): the box office's line runs from (0, 0, -8) backwards
// toward -z; the cinema's entry is at (0, 0, 1); space i lies at (4 + 4i, 0, 6) facing +x;
// the exit is at (-12, 0, 0); the car wash's line (when there is one) starts at (-6, 0, 6).
//
// Everything that is built in the game (spaces, the area, the store, the car wash) is built
// here by an unlock point with one paid level; SetBuilt changes that after the load.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/car/CarController.h"
#include "game/car/CarMoveState.h"
#include "game/car/CarQueueState.h"
#include "game/car/Customer.h"
#include "game/car/GoCarExitState.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/CinemaScene.h"
#include "game/cinema/ClearableArea.h"
#include "game/item/ItemStackGrid.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/state_machine/SimpleAgent.h"
#include "game/state_machine/StateMachineController.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/world/WorldController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"

namespace game::testing {

inline constexpr const char* kCarPoolName = "Car Pool";
inline constexpr const char* kCarName = "Car";
inline constexpr const char* kFigureName = "Figure";

// What the next site load builds.
struct SiteOptions {
    int carAreaCount = 2;
    std::int32_t ticketPrice = 5;
    std::int32_t tipCount = 10;
    bool withStore = false;
    bool withCarWash = false;
    std::int32_t carWashLineLength = 2;
    std::int32_t boxOfficeLineLength = 3;
    // Whether an unlock point builds the box office, and whether it is built; none: nothing
    // builds it.
    std::optional<bool> boxOfficeBuilt;
    int carCount = 3;
};

// A customer figure as the customer pools hold them.
inline engine::ObjectTemplate FigureTemplate() {
    return engine::ObjectTemplate(kFigureName, [](engine::SceneObject& root) {
        root.AddComponent<corelib::PoolObject>();
        root.AddComponent<Customer>();
    });
}

// A complete car: mover, machine with its base state, the three behaviour states on a child,
// seats, send and order points, the order pad and a carving footprint.
inline engine::ObjectTemplate CarTemplate() {
    return engine::ObjectTemplate(kCarName, [](engine::SceneObject& root) {
        root.AddComponent<corelib::PoolObject>();
        auto& car = root.AddComponent<CarController>();
        auto& agent = root.AddComponent<SimpleAgent>();
        agent.MoveSpeed = 8.0f;
        car.agent = &agent;
        car.NavigationObstacle = &root.AddComponent<engine::NavObstacle>(
            engine::NavShape::Box(engine::Vec3(0.0f), engine::Vec3(1.2f, 1.0f, 2.0f)),
            engine::NavObstacle::kNone);
        engine::SceneObject& states = engine::SceneObject::Create("States", &root.GetNode());
        auto& move = states.AddComponent<CarMoveState>();
        states.AddComponent<CarQueueState>();
        car.GoWatchCinemaState = &states.AddComponent<GoWatchCinemaState>();
        car.GoCarExitState = &states.AddComponent<GoCarExitState>();
        auto& machine = root.AddComponent<StateMachineController>();
        machine.Layers.resize(1);
        machine.Layers[0].LayerName = "Base Layer";
        machine.Layers[0].BaseState = &move;

        auto child = [&root](const char* name, engine::Vec3 position) -> engine::Node& {
            engine::SceneObject& object = engine::SceneObject::Create(name, &root.GetNode());
            object.GetNode().SetLocalPosition(position);
            return object.GetNode();
        };
        car.ItemSendPoint = &child("Send Point", engine::Vec3(0.5f, 1.0f, 0.0f));
        car.OrderPoint = &child("Order Point", engine::Vec3(0.0f, 1.5f, 0.0f));
        car.OrderPoint->SetLocalRotation(engine::Math::Euler(0.0f, 30.0f, 0.0f));
        car.Seats = {&child("Seat 0", engine::Vec3(-0.3f, 0.5f, 0.2f)),
                     &child("Seat 1", engine::Vec3(0.3f, 0.5f, 0.2f))};
        car.Seats[1]->SetLocalRotation(engine::Math::Euler(0.0f, 10.0f, 0.0f));
        engine::Node& pad = child("Order Stop Point", engine::Vec3(1.5f, 0.0f, 0.0f));
        car.OrderStopPoint = &pad.Object().AddComponent<StopPoint>();
        car.OrderItem = &Soda();
    });
}

// A money grid of 2 x 3 x 2 slots, saved under key.
inline ItemStackGrid& AddMoneyGrid(engine::SceneObject& object, std::string key) {
    auto& grid = object.AddComponent<ItemStackGrid>();
    grid.Key = std::move(key);
    grid.ItemType = &Money();
    grid.VerticalItemCount = 2;
    grid.HorizontalItemCount = 3;
    grid.Height = 2;
    return grid;
}

// The barrier: triggers "Open" and "Close" switch it between the states Closed and Opened.
inline std::shared_ptr<const engine::AnimatorController> BarrierController() {
    auto controller = std::make_shared<engine::AnimatorController>("Barrier");
    controller->AddTrigger("Open");
    controller->AddTrigger("Close");
    controller->AddState({.name = "Closed"});
    controller->AddState({.name = "Opened"});
    controller->AddAnyStateTransition(
        {.to = "Opened", .conditions = {engine::AnimatorCondition::If("Open")}});
    controller->AddAnyStateTransition(
        {.to = "Closed", .conditions = {engine::AnimatorCondition::If("Close")}});
    return controller;
}

class CarSiteTest : public ::testing::Test {
protected:
    // An unlock point and the object it builds (none for a point read by its owner); built
    // means one level paid.
    struct Builder {
        UnlockPoint* point = nullptr;
        UnlockableObject* object = nullptr;
        bool built = true;
    };

    CarSiteTest() {
        engine::SceneManager::RegisterScene("Site", [this](engine::Scene&) { BuildSite(); });
    }

    // Builds the site of `options`; its objects are created and the builders applied on return.
    void LoadSite(SiteOptions siteOptions = {}) {
        options = siteOptions;
        builders.clear();
        engine::NavGridSettings settings;
        settings.size = engine::Vec2(60.0f, 60.0f);
        engine::NavGrid::Instance().Configure(settings);
        engine::SceneManager::LoadScene("Site");
        world.Step();
        for (Builder& builder : builders) ApplyBuilder(builder);
        // The world record outlives a reload: every pile starts empty.
        for (CarArea* space : spaces) space->ItemStackGrid->Clear();
        boxOffice->ItemStackGrid->Clear();
    }

    // Builds (or unbuilds) what `object` is built by, after the load.
    void SetBuilt(UnlockableObject& object, bool built) {
        for (Builder& builder : builders) {
            if (builder.object == &object) {
                builder.built = built;
                ApplyBuilder(builder);
            }
        }
    }

    // A car out of the car pool, prepared for its visit and standing at `position` facing +z.
    CarController& TakeCar(engine::Vec3 position = engine::Vec3(0.0f)) {
        corelib::PoolObject* taken = carPool->Take(kCarName);
        EXPECT_NE(taken, nullptr) << "the car pool is empty";
        taken->GetNode().SetPositionAndRotation(position, engine::Quat(1, 0, 0, 0));
        return *taken->GetComponent<CarController>();
    }

    // Reserves `space` and starts the car's visit of it, as a box office does.
    static void StartVisit(CarController& car, CarArea& space) {
        space.SetIsRezerve(true);
        car.GoWatchCinemaState->GoCarArea(*CinemaArea::CinemaAreas().front(), space);
    }

    // Steps until `done` holds; false when `seconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::GameTime() + seconds;
        while (!done()) {
            if (engine::Time::GameTime() > end)
                return false;
            world.Step();
        }
        return true;
    }

    // Seeds the generator so that its next percent draw (Range(0, 100)) places a snack order
    // when `order`, and does not otherwise.
    static void SeedNextOrderDraw(bool order) {
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            const bool orders = engine::Random::Range(0, GoWatchCinemaState::kChanceDraws) <=
                                GoWatchCinemaState::kOrderThreshold;
            if (orders == order) {
                engine::Random::Seed(seed);
                return;
            }
        }
    }

    static bool InPool(const CarController& car) { return !car.Object().ActiveSelf(); }

    // The units carried by the pieces lying on (or flying to) `grid`, in slot order.
    static std::vector<std::int32_t> PieceCounts(const ItemStackGrid& grid) {
        std::vector<std::int32_t> counts;
        for (const ItemStackGrid::GridSlot& slot : grid.Slots()) {
            if (slot.ItemObject)
                counts.push_back(slot.ItemObject->Count);
        }
        return counts;
    }

    SiteOptions options;
    std::vector<Builder> builders;
    corelib::SceneObjectPool* carPool = nullptr;
    corelib::SceneObjectPool* manPool = nullptr;
    corelib::SceneObjectPool* womanPool = nullptr;
    CinemaArea* cinemaArea = nullptr;
    CinemaScene* film = nullptr;
    std::vector<CarArea*> spaces;
    StoreController* store = nullptr;
    CarWashController* carWash = nullptr;
    CarBoxOffice* boxOffice = nullptr;
    engine::Node* exitPoint = nullptr;

    ScopedServices services;
    ScopedAudio audio;
    engine::testing::TestWorld world{false};

private:
    static engine::SceneObject& Place(const char* name, engine::Vec3 position, float yaw = 0.0f) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetNode().SetPositionAndRotation(position, engine::Math::Euler(0.0f, yaw, 0.0f));
        return object;
    }

    static corelib::SceneObjectPool& AddPool(const char* objectName, const char* poolName,
                                             engine::ObjectTemplate resource, int count) {
        auto& pools =
            engine::SceneObject::Create(objectName).AddComponent<corelib::SceneObjectPool>();
        pools.AddPool(corelib::SceneObjectPool::Pool(poolName, std::move(resource), count, false));
        return pools;
    }

    // `object` gets an unlockable object, built by a new point under key.
    UnlockableObject& AddBuilt(engine::SceneObject& object, const std::string& key) {
        auto& unlockable = object.AddComponent<UnlockableObject>();
        auto& point = engine::SceneObject::Create(key).AddComponent<UnlockPoint>();
        point.Key = key;
        builders.push_back({&point, &unlockable, true});
        return unlockable;
    }

    static void ApplyBuilder(Builder& builder) {
        builder.point->PointData().LevelIndex = builder.built ? 1 : 0;
        if (builder.object)
            builder.object->Init(*builder.point);
    }

    void BuildSite() {
        store = nullptr;
        carWash = nullptr;
        BuildItemManagers();
        manPool = &AddPool("Man Customer Pool", "Man", FigureTemplate(), 4);
        womanPool = &AddPool("Woman Customer Pool", "Woman", FigureTemplate(), 4);
        carPool = &AddPool(kCarPoolName, kCarName, CarTemplate(), options.carCount);
        AddPool(
            "Litter Pool", "Litter",
            engine::ObjectTemplate(
                "Litter", [](engine::SceneObject& r) { r.AddComponent<corelib::PoolObject>(); }),
            8);

        exitPoint = &Place("Exit", engine::Vec3(-12.0f, 0.0f, 0.0f)).GetNode();
        Place("World", engine::Vec3(0.0f)).AddComponent<WorldController>().ExitPoint = exitPoint;

        BuildCinemaArea();
        BuildBoxOffice();
        if (options.withCarWash)
            BuildCarWash();
    }

    void BuildCinemaArea() {
        engine::SceneObject& areaObject = Place("Cinema Area 1", engine::Vec3(0.0f));
        cinemaArea = &areaObject.AddComponent<CinemaArea>();
        cinemaArea->UnlockableObject =
            &AddBuilt(Place("Cinema Area 1 Body", engine::Vec3(0.0f)), "Cinema Area 1 Point");
        cinemaArea->TicketPrice = options.ticketPrice;
        // Not at the origin: a new agent holds the origin as its destination already.
        cinemaArea->EnterPoint = &Place("Enter Point", engine::Vec3(0.0f, 0.0f, 1.0f)).GetNode();
        film = &Place("Film", engine::Vec3(0.0f)).AddComponent<CinemaScene>();
        film->TipCount = options.tipCount;
        cinemaArea->CurrentCinemaScene = film;

        spaces.clear();
        for (int i = 0; i < options.carAreaCount; ++i) {
            const std::string name = "Car Area " + std::to_string(i);
            engine::SceneObject& object = Place(
                name.c_str(), engine::Vec3(4.0f + 4.0f * static_cast<float>(i), 0.0f, 6.0f), 90.0f);
            auto& space = object.AddComponent<CarArea>();
            space.UnlockableObject =
                &AddBuilt(Place("Car Area Body", engine::Vec3(0.0f)), name + " Point");
            space.ItemStackGrid =
                &AddMoneyGrid(Place("Car Area Money", engine::Vec3(0.0f)), name + " Money");
            auto& litter =
                Place("Car Area Litter", engine::Vec3(0.0f)).AddComponent<ClearableArea>();
            litter.poolName = "Litter Pool";
            litter.timeProggressPoint =
                &Place("Cleaning Point", engine::Vec3(0.0f)).AddComponent<TimeProggressPoint>();
            space.ClearableArea = &litter;
            cinemaArea->CarAreas.push_back(&space);
            spaces.push_back(&space);
        }

        if (options.withStore) {
            engine::SceneObject& storeObject = Place("Store", engine::Vec3(-4.0f, 0.0f, 8.0f));
            AddBuilt(storeObject, "Store Point");
            store = &storeObject.AddComponent<StoreController>();
            cinemaArea->Stores.push_back(store);
        }
    }

    void BuildBoxOffice() {
        engine::SceneObject& object = Place("Box Office", engine::Vec3(0.0f, 0.0f, -8.0f));
        object.AddComponent<engine::Animator>(BarrierController());
        boxOffice = &object.AddComponent<CarBoxOffice>();
        if (options.boxOfficeBuilt) {
            auto& point =
                engine::SceneObject::Create("Box Office Point").AddComponent<UnlockPoint>();
            point.Key = "Box Office Point";
            builders.push_back({&point, nullptr, *options.boxOfficeBuilt});
            boxOffice->UnlockPoint = &point;
        }
        boxOffice->ItemStackGrid = &AddMoneyGrid(
            Place("Box Office Money", engine::Vec3(3.0f, 0.0f, -8.0f)), "Box Office Money");
        engine::SceneObject& ticket =
            engine::SceneObject::Create("Ticket Point", &object.GetNode());
        auto& point = ticket.AddComponent<TimeProggressPoint>();
        CarBoxOffice* office = boxOffice;
        point.OnCompletedProggressEvent.Add([office] { office->SellTicket(); });
        engine::SceneObject& line = engine::SceneObject::Create("Line", &object.GetNode());
        auto& queue = line.AddComponent<ObjectQueue>();
        queue.QueuLength = options.boxOfficeLineLength;
        queue.Space = 4.0f;
    }

    void BuildCarWash() {
        engine::SceneObject& object = Place("Car Wash", engine::Vec3(-6.0f, 0.0f, 10.0f));
        AddBuilt(object, "Car Wash Point");
        carWash = &object.AddComponent<CarWashController>();
        carWash->Key = "Car Wash";
        engine::SceneObject& line = Place("Car Wash Line", engine::Vec3(-6.0f, 0.0f, 6.0f));
        carWash->carQueue = &line.AddComponent<ObjectQueue>();
        carWash->carQueue->QueuLength = options.carWashLineLength;
        carWash->carQueue->Space = 4.0f;
    }
};

}  // namespace game::testing
