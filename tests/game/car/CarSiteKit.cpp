/*
 * Builds the small drive-in the car tests run on and gives the fixture its handles to it. LoadSite
 * stores the options and loads a registered scene, whose callback turns them into a layout, runs
 * the content builders, keeps pointers to the parts, sizes the pools and records what the unlock
 * points build. After one step of the world, LoadSite applies those records and empties the piles.
 * The other helpers drive cars, game time and the random generator.
 */
#include "tests/game/car/CarSiteKit.h"

#include "content/site/SiteBuilder.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"
#include "content/wiring/CarTemplates.h"
#include "content/wiring/CustomerRoadBuilder.h"
#include "content/wiring/GroundBuilder.h"
#include "content/wiring/RoadBalance.h"
#include "corelib/pooling/PoolObject.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/car/CarSpawner.h"
#include "game/data/ItemList.h"
#include "game/world/WorldController.h"

namespace game::testing {

namespace {

using engine::Vec2;
using Layout = content::SiteLayout;

constexpr const char* kSceneName = "Site";
constexpr float kLotHalfSize = 30.0f;
constexpr float kRoadWidth = 6.0f;
// Places in a line, and spaces side by side, lie this far apart.
constexpr float kSpacing = 4.0f;
const Vec2 kFirstSpace{4.0f, 6.0f};
constexpr std::int32_t kFiguresPerPool = 4;

// Places run from the head toward -z: a head at (0, -8) with a count of 3 gives z = -8, -12 and
// -16.
Layout::Row LineBack(Vec2 head, std::int32_t count) {
    return {head, Vec2(0.0f, -kSpacing), count};
}

// The ground plan of the kit's header, with only what `options` asks for.
Layout SiteLayoutOf(const SiteOptions& options) {
    Layout layout;
    layout.Bounds = {Vec2(-kLotHalfSize), Vec2(kLotHalfSize)};
    layout.GroundSize = 2.0f * kLotHalfSize;
    layout.Lot = layout.Bounds;
    layout.SpaceSize = {kSpacing, 6.0f};
    layout.SpaceMoneyGrid = {0.0f, -3.6f};
    layout.StoreInput = {-1.5f, 2.5f};
    layout.StoreOutput = {1.5f, 2.5f};
    layout.Roads = {{{Vec2(0.0f, -kLotHalfSize), Vec2(0.0f, 0.0f), kRoadWidth}},
                    Vec2(0.0f, -28.0f),
                    Vec2(-12.0f, 0.0f)};
    layout.Office = {.Booth = {{4.5f, -8.0f}, -90.0f},
                     .Barrier = {0.0f, -6.0f},
                     .SellPoint = {2.5f, -10.0f},
                     .MoneyGrid = {3.0f, -8.0f},
                     .Line = LineBack({0.0f, -8.0f}, options.boxOfficeLineLength)};
    // The row of spaces is centred on the area, the first space at kFirstSpace.
    const float rowMiddle = 0.5f * kSpacing * static_cast<float>(options.carAreaCount - 1);
    // The area is placed by the middle of its row, not by its first space. Two spaces give a
    // rowMiddle of 2 and a centre at x = 6, which puts them at x = 4 and 8; one space gives 0.
    layout.CinemaAreas.push_back({.Center = {kFirstSpace + Vec2(rowMiddle, 0.0f), 0.0f},
                                  .Spaces = options.carAreaCount,
                                  .Entry = {0.0f, 1.0f},
                                  .UpgradePoint = {-2.0f, 4.0f},
                                  .Leave = {0.0f, 12.5f}});
    if (options.withStore)
        layout.Stores.push_back({"soda", {{-4.0f, 8.0f}, 0.0f}});
    if (options.withCarWash) {
        layout.Wash = {.Tunnel = {{-6.0f, 10.0f}, 0.0f},
                       .SupplyPoint = {-9.0f, 10.0f},
                       .MoneyGrid = {-3.0f, 10.0f},
                       .Line = LineBack({-6.0f, 6.0f}, options.carWashLineLength)};
    }
    layout.PlayerStart = {{0.0f, -4.0f}, 0.0f};
    return layout;
}

// The road's numbers: the options' prices, the game's defaults for the rest.
content::RoadBalance RoadOf(const SiteOptions& options) {
    content::RoadBalance road;
    road.TicketPrice = options.ticketPrice;
    road.TipCount = options.tipCount;
    return road;
}

// The kit's item kinds, which the managers pool.
const ItemList& Items() {
    static const ItemList items{{&Money(), &Soda()}};
    return items;
}

// The names of the car looks, which name their pools.
const std::vector<std::string>& CarLooks() {
    // Builds the car templates once, just to read their names. The list does not change
    // afterwards, so its first name gives TakeCar the same look each time.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> looks;
        for (const engine::ObjectTemplate& look : content::CarTemplates::Cars(0.0f, {}))
            looks.push_back(look.Name());
        return looks;
    }();
    return names;
}

// Looks the pool up by scene object name, so it works only after the road builder has made the
// pools.
corelib::SceneObjectPool& PoolNamed(std::string_view name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<corelib::SceneObjectPool>();
}

}  // namespace

ItemStackGrid& AddMoneyGrid(engine::SceneObject& object, std::string key) {
    auto& grid = object.AddComponent<ItemStackGrid>();
    grid.Key = std::move(key);
    grid.ItemType = &Money();
    grid.VerticalItemCount = 2;
    grid.HorizontalItemCount = 3;
    grid.Height = 2;
    return grid;
}

CarSiteTest::CarSiteTest() {
    // The callback reads the options when the scene loads, not here, so one registration serves
    // every LoadSite of the fixture.
    engine::SceneManager::RegisterScene(kSceneName, [this](engine::Scene&) { BuildSite(); });
}

void CarSiteTest::LoadSite(SiteOptions siteOptions) {
    options = siteOptions;
    // The old entries point into the scene about to be replaced, and BuildSite adds new ones
    // during the load.
    builders.clear();
    engine::SceneManager::LoadScene(kSceneName);
    world.Step();
    for (Builder& builder : builders) ApplyBuilder(builder);
    // The world record outlives a reload: every pile starts empty.
    for (CarArea* space : spaces) space->ItemStackGrid->Clear();
    boxOffice->ItemStackGrid->Clear();
}

void CarSiteTest::SetBuilt(UnlockableObject& object, bool built) {
    for (Builder& builder : builders) {
        // The box office's entry has no object, so it cannot be matched here. An object without an
        // entry is left as it is.
        if (builder.object == &object) {
            builder.built = built;
            ApplyBuilder(builder);
        }
    }
}

CarController& CarSiteTest::TakeCar(engine::Vec3 position) {
    corelib::PoolObject* taken = carPool->Take(CarLooks().front());
    EXPECT_NE(taken, nullptr) << "the car pool is empty";
    taken->GetNode().SetPositionAndRotation(position, engine::Quat(1, 0, 0, 0));
    return *taken->GetComponent<CarController>();
}

void CarSiteTest::StartVisit(CarController& car, CarArea& space) {
    // The space is reserved first, so that it is already taken when the car sets out for it.
    space.SetIsRezerve(true);
    car.GoWatchCinemaState->GoCarArea(*CinemaArea::CinemaAreas().front(), space);
}

bool CarSiteTest::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::GameTime() + seconds;
    // The condition is tested before the clock, so one that already holds needs no step, and one
    // that comes true in the step that passes the deadline still counts.
    while (!done()) {
        if (engine::Time::GameTime() > end)
            return false;
        world.Step();
    }
    return true;
}

void CarSiteTest::SeedNextOrderDraw(bool order) {
    // Tries seeds in turn until the first draw falls on the wanted side of the threshold. Both
    // results must be possible, or the search would not end. Trying a seed uses up its draw, so
    // the seed is set again before returning; another draw made ahead of the order's own would
    // shift the result.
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

std::vector<std::int32_t> CarSiteTest::PieceCounts(const ItemStackGrid& grid) {
    std::vector<std::int32_t> counts;
    for (const ItemStackGrid::GridSlot& slot : grid.Slots()) {
        // Empty slots are skipped, so the result has one entry per piece: a payment of 10 in three
        // pieces gives 4, 3, 3, not twelve values.
        if (slot.ItemObject)
            counts.push_back(slot.ItemObject->Count);
    }
    return counts;
}

void CarSiteTest::BuildSite() {
    const Layout layout = SiteLayoutOf(options);
    const content::RoadBalance road = RoadOf(options);
    // The places come first because the road's logic is put on them. TakeParts must follow the
    // road builder, which makes the pools and components it looks up, and the pool sizes and
    // builders then use the pointers it stored.
    const content::SitePlaces places = content::SiteBuilder::Build(layout);
    BuildItemManagers();
    engine::SceneObject::Create("World").AddComponent<WorldController>().ExitPoint =
        &places.Exit->GetNode();
    content::GroundBuilder::Build(layout);
    content::CustomerRoadBuilder::Build(places, {layout, road, Items()});
    places.Spawner->SetActive(false);
    TakeParts(places);
    SizePools();
    AddBuilder(*cinemaArea->UnlockableObject, cinemaArea->Name());
    for (CarArea* space : spaces) AddBuilder(*space->UnlockableObject, space->Name());
    if (store)
        AddBuilder(*store->GetComponent<UnlockableObject>(), store->Name());
    if (carWash)
        AddBuilder(*carWash->GetComponent<UnlockableObject>(), carWash->Name());
    AddBoxOfficeBuilder();
}

void CarSiteTest::TakeParts(const content::SitePlaces& places) {
    cinemaArea = places.CinemaAreas.front().Root->GetComponent<CinemaArea>();
    film = cinemaArea->CurrentCinemaScene;
    spaces = cinemaArea->CarAreas;
    // Optional parts become null when the layout has none, so a test may use store or carWash only
    // if its options asked for them.
    store = cinemaArea->Stores.empty() ? nullptr : cinemaArea->Stores.front();
    carWash = places.Wash.Root ? places.Wash.Root->GetComponent<CarWashController>() : nullptr;
    boxOffice = places.Office.Root->GetComponent<CarBoxOffice>();
    exitPoint = &places.Exit->GetNode();
    carPool = &PoolNamed(CarSpawner::kCarPoolName);
    manPool = &PoolNamed(CarController::kManCustomerPoolName);
    womanPool = &PoolNamed(CarController::kWomanCustomerPoolName);
}

// The road builder sizes its pools for a full site of every look; the tests count on smaller
// ones. The pools are made when the scene's components are created, after this build.
void CarSiteTest::SizePools() {
    for (const std::string& look : CarLooks())
        carPool->GetPool(look)->InstanceCount = options.carCount;
    manPool->GetPool("Man")->InstanceCount = kFiguresPerPool;
    womanPool->GetPool("Woman")->InstanceCount = kFiguresPerPool;
}

void CarSiteTest::AddBuilder(UnlockableObject& object, const std::string& key) {
    auto& point = engine::SceneObject::Create(key + " Point").AddComponent<UnlockPoint>();
    point.Key = key + " Point";
    // Recorded as built, but this takes effect only when LoadSite applies the entry after the
    // first step.
    builders.push_back({&point, &object, true});
}

void CarSiteTest::AddBoxOfficeBuilder() {
    // Tests whether the option is set, not its value: false still adds a point, only an unbuilt
    // one.
    if (!options.boxOfficeBuilt)
        return;
    auto& point = engine::SceneObject::Create("Box Office Point").AddComponent<UnlockPoint>();
    point.Key = "Box Office Point";
    builders.push_back({&point, nullptr, *options.boxOfficeBuilt});
    boxOffice->UnlockPoint = &point;
}

void CarSiteTest::ApplyBuilder(Builder& builder) {
    // The level is written before Init, so the object is set up from a point that already holds
    // the new value. Without an object, only the level changes.
    builder.point->PointData().LevelIndex = builder.built ? 1 : 0;
    if (builder.object)
        builder.object->Init(*builder.point);
}

}  // namespace game::testing
