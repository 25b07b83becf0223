#pragma once
// A small drive-in for the car and box-office tests, laid out in code and built by the game
// scene's own builders: SiteBuilder makes the places, GroundBuilder the navigation grid, and
// CustomerRoadBuilder puts the road's logic on them (the customer, car and litter pools, the
// box office with its line, money grid, ticket point and barrier, "Cinema Area 1" with its
// entry, spaces, film and optional store, and the optional car wash with its line). The kit
// adds only the managers items need and the world with the site's exit.
//
// The ground plan (y = 0, +z forward): the road runs along x = 0 from the spawner at
// (0, 0, -28); the box office's line runs from (0, 0, -8) backwards toward -z; the cinema's
// entry is at (0, 0, 1) and its leave point at (0, 0, 12.5); space i lies at (4 + 4i, 0, 6)
// facing +z; the store's counter is at (-4, 0, 8); the exit is at (-12, 0, 0); the car wash's
// line (when there is one) starts at (-6, 0, 6). The whole 60 x 60 lot around the origin is
// drivable.
//
// The tests drive every car themselves: the spawner is switched off. The pools start with
// `carCount` copies of each car look and four figures in each customer pool.
//
// What the game builds by unlocking (the area, its spaces, the store, the car wash) is built
// here by an unlock point with one paid level; SetBuilt changes that after the load.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/pooling/SceneObjectPool.h"
#include "engine/math/Types.h"
#include "game/car/CarController.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/CinemaScene.h"
#include "game/cinema/ClearableArea.h"
#include "game/item/ItemStackGrid.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"

namespace content {
class SiteLayout;
struct SitePlaces;
}  // namespace content
namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace game::testing {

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
    // Copies of each car look the car pool starts with.
    int carCount = 3;
};

// A money grid of 2 x 3 x 2 slots, saved under key.
ItemStackGrid& AddMoneyGrid(engine::SceneObject& object, std::string key);

class CarSiteTest : public ::testing::Test {
protected:
    // An unlock point and the object it builds (none for a point read by its owner); built
    // means one level paid.
    struct Builder {
        UnlockPoint* point = nullptr;
        UnlockableObject* object = nullptr;
        bool built = true;
    };

    CarSiteTest();

    // Builds the site of `options`; its objects are created and the builders applied on return.
    void LoadSite(SiteOptions siteOptions = {});
    // Builds (or unbuilds) what `object` is built by, after the load.
    void SetBuilt(UnlockableObject& object, bool built);
    // A car out of the car pool (always of the same look), prepared for its visit and standing
    // at `position` facing +z.
    CarController& TakeCar(engine::Vec3 position = engine::Vec3(0.0f));
    // Reserves `space` and starts the car's visit of it, as a box office does.
    static void StartVisit(CarController& car, CarArea& space);
    // Steps until `done` holds; false when `seconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Seeds the generator so that its next percent draw (Range(0, 100)) places a snack order
    // when `order`, and does not otherwise.
    static void SeedNextOrderDraw(bool order);
    static bool InPool(const CarController& car) { return !car.Object().ActiveSelf(); }
    // The units carried by the pieces lying on (or flying to) `grid`, in slot order.
    static std::vector<std::int32_t> PieceCounts(const ItemStackGrid& grid);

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
    void BuildSite();
    void TakeParts(const content::SitePlaces& places);
    void SizePools();
    // A new point under `key` builds `object`.
    void AddBuilder(UnlockableObject& object, const std::string& key);
    void AddBoxOfficeBuilder();
    static void ApplyBuilder(Builder& builder);
};

}  // namespace game::testing
