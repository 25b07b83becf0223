#include "content/wiring/CustomerRoadBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/hud/HudKit.h"
#include "content/site/CinemaAreaBuilder.h"
#include "content/site/RoadBuilder.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"
#include "content/site/StoreBuilder.h"
#include "content/tables/ItemCatalog.h"
#include "content/wiring/CarTemplates.h"
#include "content/wiring/EffectKit.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/RoadBalance.h"
#include "content/wiring/RoadStats.h"
#include "content/wiring/SoundBank.h"
#include "content/wiring/StockSign.h"
#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/nav/NavShape.h"
#include "engine/nav/NavWalkableArea.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/car/CarController.h"
#include "game/car/CarSpawner.h"
#include "game/cinema/BoxOfficeNotice.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/CinemaScene.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/ItemList.h"
#include "game/data/ItemType.h"
#include "game/item/ItemStackGrid.h"
#include "game/markers/AreaMarker.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/store/CarWashController.h"
#include "game/store/CarWashVariant.h"
#include "game/store/StoreController.h"
#include "game/store/StoreItemSource.h"
#include "game/store/StoreVariant.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Money grids: slots along z, along x, layers (CONTENT.md's 3 x 2 x 5).
constexpr std::int32_t kGridRows = 3;
constexpr std::int32_t kGridColumns = 2;
constexpr std::int32_t kGridLayers = 5;
// The box office's notice: on a screen canvas of its own, inside the safe area, under the HUD's
// counters and corner buttons (reference units of the 1080 x 1920 layout).
constexpr float kStockSignHeight = 3.4f;
constexpr float kNoticeTop = 500.0f;
const engine::Vec2 kNoticeSize{900.0f, 100.0f};
constexpr int kNoticeFont = 46;
const engine::Vec4 kNoticeBackColor{0.1f, 0.05f, 0.15f, 0.8f};
// How far a cleaning pad lies beyond its space's west and front edges.
constexpr engine::Vec2 kCleaningPadOffset{0.1f, 1.2f};
// The wash's foam rises from over the car's roof; its water runs under the other sounds.
constexpr float kFoamHeight = 2.0f;
constexpr float kWashVolume = 0.6f;
// A swept space's sparkles fly from just over the litter.
constexpr float kCleanSparkleHeight = 0.6f;
// The barrier's arm swings down slower than it lifts.
constexpr float kBarrierCloseSeconds = 0.8f;

// False, after one warning line, for a place the site lacks (a layout without places).
bool Has(const void* place, const char* name) {
    if (!place)
        std::fprintf(stderr, "warning: the site has no \"%s\"; the road is built without it\n",
                     name);
    return place != nullptr;
}

using Tables = CustomerRoadBuilder::Tables;

const game::ItemType* Item(const Tables& tables, std::string_view name) {
    return tables.items.GetItemType(name);
}

// The supply each snack is made from.
std::string_view InItemOf(std::string_view product) {
    if (product == "popcorn")
        return "corn";
    if (product == "soda")
        return "syrup";
    return {};
}

// The avatar works `point` by standing on it; its pad's disc is what swells while it fills.
void AddFillPad(game::TimeProggressPoint& point, const engine::Vec4& look = PadKit::kFillColor) {
    point.ProggressTransform = &PadKit::MakePad(point.Object(), PadKit::kFillPad, look).GetNode();
    PadKit::Ring(point);
}

// Tells the player why the line does not move, when it does not.
void AddLineNotice(game::CarBoxOffice& office) {
    SceneObject& safeArea = HudKit::SafeScreen("Line Notice");
    SceneObject& board = HudKit::Panel("Board", safeArea.GetNode(),
                                       {.anchor = {0.5f, 1.0f},
                                        .pivot = {0.5f, 1.0f},
                                        .position = {0.0f, -kNoticeTop},
                                        .size = kNoticeSize},
                                       kNoticeBackColor)
                             .Object();
    auto& notice = office.Object().AddComponent<game::BoxOfficeNotice>();
    notice.boxOffice = &office;
    notice.board = &board;
    notice.text = &PadKit::Label(board, "Text", "", kNoticeFont, 0.0f);
}

game::ItemStackGrid& AddMoneyGrid(const Tables& tables, SceneObject& object, std::string key) {
    auto& grid = object.AddComponent<game::ItemStackGrid>();
    grid.Key = std::move(key);
    grid.ItemType = Item(tables, game::ItemType::kMoney);
    grid.VerticalItemCount = kGridRows;
    grid.HorizontalItemCount = kGridColumns;
    grid.Height = kGridLayers;
    RoadStats::WatchGrid(grid);
    return grid;
}

// The line on its head, running back through the following places.
game::ObjectQueue& AddLine(const std::vector<SceneObject*>& places) {
    const engine::Node& head = places.front()->GetNode();
    auto& queue = head.Object().AddComponent<game::ObjectQueue>();
    queue.QueuLength = static_cast<std::int32_t>(places.size());
    queue.Space =
        places.size() > 1 ? glm::length(places[1]->GetNode().Position() - head.Position()) : 0.0f;
    return queue;
}

// What builds `place`: the unlockable object the unlock wiring put on it, or else a new one on
// a child named kUnlockableName (hidden while not built), which is built only once a point
// binds it.
game::UnlockableObject& UnlockableOf(SceneObject& place) {
    if (auto* existing = place.GetComponent<game::UnlockableObject>())
        return *existing;
    SceneObject& child =
        SceneObject::Create(std::string(CustomerRoadBuilder::kUnlockableName), &place.GetNode());
    return child.AddComponent<game::UnlockableObject>();
}

// A venue's controller reads the unlockable object on its own object: the unlock wiring's, or
// a new one with `levels` variants. Each variant object then gets a V from `settings(level)`.
template <typename V, typename Settings>
void AddVenueLevels(SceneObject& venue, std::size_t levels, Settings settings) {
    auto* unlockable = venue.GetComponent<game::UnlockableObject>();
    if (!unlockable) {
        unlockable = &venue.AddComponent<game::UnlockableObject>();
        for (std::size_t level = 0; level < levels; ++level) {
            SceneObject& child =
                SceneObject::Create("Level " + std::to_string(level + 1), &venue.GetNode());
            unlockable->Variants.push_back(&child.AddComponent<game::UnlockableObjectVariant>());
        }
    }
    for (std::size_t level = 0; level < unlockable->Variants.size(); ++level) {
        // Levels past the table keep the last one's settings.
        settings(unlockable->Variants[level]->Object().template AddComponent<V>(),
                 std::min(level, levels - 1));
    }
}

// The road is where cars drive: each straight stretch is walkable ground of the navigation
// grid (the lot and the yards are laid by the ground's own builder). Stretches run along x or
// z; a slanted one is covered by its bounding box.
void BuildRoadGround(const SiteLayout& layout) {
    engine::SceneObject& ground = SceneObject::Create("Road Ground");
    constexpr float kAreaHeight = 1.0f;
    for (const SiteLayout::RoadSegment& segment : layout.Roads.Segments) {
        const engine::Vec2 delta = glm::abs(segment.To - segment.From);
        const float width = segment.Width;
        const engine::Vec2 size = delta + engine::Vec2(delta.x < delta.y ? width : 0.0f,
                                                       delta.x < delta.y ? 0.0f : width);
        const engine::Vec2 center = (segment.From + segment.To) * 0.5f;
        ground.AddComponent<engine::NavWalkableArea>(engine::NavShape::Box(
            Vec3(center.x, 0.0f, center.y), Vec3(size.x, kAreaHeight, size.y)));
    }
}

// What the road can hold at once, counted from what was built.
struct RoadCapacity {
    // Places where a car waits in a line or parks.
    std::int32_t carPlaces = 0;
    // Litter pieces when every space is dirty with the most litter.
    std::int32_t litterPieces = 0;
};

RoadCapacity CapacityOf(const std::vector<const game::CinemaArea*>& areas,
                        std::initializer_list<const game::ObjectQueue*> lines) {
    RoadCapacity capacity;
    for (const game::ObjectQueue* line : lines) {
        if (line)
            capacity.carPlaces += line->QueuLength;
    }
    for (const game::CinemaArea* area : areas) {
        for (const game::CarArea* space : area->CarAreas) {
            ++capacity.carPlaces;
            // The litter count is drawn below maxDirtyObjects.
            if (space->ClearableArea)
                capacity.litterPieces += std::max(space->ClearableArea->maxDirtyObjects - 1, 0);
        }
    }
    return capacity;
}

// The pools start with all the road can hold, so a full site takes copies without making any.
// Looks are drawn at random, so every look may have to stand in for every car. A car seats at
// most one customer from each figure pool and keeps them while it lies in its pool (they go
// back when it is next taken), so each figure pool covers every copy of every look.
void BuildPools(const Tables& tables, const RoadCapacity& capacity) {
    const std::int32_t cars = capacity.carPlaces + tables.road.SpareCars;
    // Routines too: the ones that grow with a busy day are the cars' payments and tips, a
    // series of pieces each, all at once at the most; the rest of the site (windows, camera,
    // spawners, unlock shows, the avatar's takings) stays within kRoutinesBesideCars.
    constexpr std::int32_t kRoutinesPerCar = 2;
    constexpr std::int32_t kRoutinesBesideCars = 64;
    engine::RoutineScheduler::Reserve(
        static_cast<std::size_t>(kRoutinesBesideCars + kRoutinesPerCar * cars));
    std::int32_t carCopies = 0;
    auto& carPool = SceneObject::Create(std::string(game::CarSpawner::kCarPoolName))
                        .AddComponent<corelib::SceneObjectPool>();
    // Every car may be asked for the snack of any store, the first store's until then.
    std::vector<const game::ItemType*> snacks;
    for (const SiteLayout::Store& store : tables.layout.Stores) {
        const game::ItemType* snack = Item(tables, store.Product);
        if (std::find(snacks.begin(), snacks.end(), snack) == snacks.end())
            snacks.push_back(snack);
    }
    for (engine::ObjectTemplate& look : CarTemplates::Cars(tables.road.CarSpeed, snacks)) {
        std::string name = look.Name();
        carPool.AddPool(
            corelib::SceneObjectPool::Pool(std::move(name), std::move(look), cars, true));
        carCopies += cars;
    }
    const auto figures = [carCopies](std::string_view poolName, const char* figure, bool woman) {
        SceneObject::Create(std::string(poolName))
            .AddComponent<corelib::SceneObjectPool>()
            .AddPool(corelib::SceneObjectPool::Pool(figure, CarTemplates::Figure(figure, woman),
                                                    carCopies, true));
    };
    figures(game::CarController::kManCustomerPoolName, "Man", false);
    figures(game::CarController::kWomanCustomerPoolName, "Woman", true);

    static const auto paper = engine::Mesh::Box(Vec3(0.3f, 0.06f, 0.22f));
    static const auto white =
        std::make_shared<engine::Material>("Litter", engine::Vec4(0.95f, 0.94f, 0.88f, 1.0f));
    SceneObject::Create(std::string(CustomerRoadBuilder::kLitterPoolName))
        .AddComponent<corelib::SceneObjectPool>()
        .AddPool(corelib::SceneObjectPool::Pool(
            "Litter",
            engine::ObjectTemplate("Litter",
                                   [](SceneObject& root) {
                                       root.AddComponent<corelib::PoolObject>();
                                       root.AddComponent<engine::MeshRenderer>(paper, white, false);
                                   }),
            capacity.litterPieces, true));
}

// The arm turning from `from` to `to` degrees about z, then holding there.
std::shared_ptr<const engine::AnimationClip> Swing(const char* name, float from, float to,
                                                   float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds);
    clip->AddTrack(RoadBuilder::kBarrierArmPath, engine::AnimationProperty::LocalRotation,
                   {{0.0f, Vec3(0, 0, from)}, {seconds, Vec3(0, 0, to)}});
    return clip;
}

// The arm is up by the time the box office sends the car off, and the car is past it before it
// swings down.
std::shared_ptr<const engine::AnimatorController> BarrierController() {
    constexpr float kLift = RoadBuilder::kBarrierLiftDegrees;
    auto controller = std::make_shared<engine::AnimatorController>("Barrier");
    controller->AddTrigger(std::string(game::CarBoxOffice::kOpenTrigger));
    controller->AddTrigger(std::string(game::CarBoxOffice::kCloseTrigger));
    controller->AddState(
        {.name = "Closed", .clip = Swing("Close", kLift, 0.0f, kBarrierCloseSeconds)});
    controller->AddState(
        {.name = "Opened", .clip = Swing("Open", 0.0f, kLift, game::CarBoxOffice::kOpenDuration)});
    controller->AddAnyStateTransition({.to = "Opened",
                                       .conditions = {engine::AnimatorCondition::If(
                                           std::string(game::CarBoxOffice::kOpenTrigger))}});
    controller->AddAnyStateTransition({.to = "Closed",
                                       .conditions = {engine::AnimatorCondition::If(
                                           std::string(game::CarBoxOffice::kCloseTrigger))}});
    return controller;
}

game::ObjectQueue* BuildBoxOffice(const Tables& tables, const SitePlaces::BoxOffice& place) {
    if (!Has(place.Root, "Box Office"))
        return nullptr;
    // From the end of the closing swing: the arm lies across the lane from the start.
    place.Root->AddComponent<engine::Animator>(BarrierController()).Play("Closed", 0, 1.0f);
    auto& office = place.Root->AddComponent<game::CarBoxOffice>();
    office.ItemStackGrid = &AddMoneyGrid(tables, *place.MoneyGrid, "Box Office Money");
    auto& point = place.SellPoint->AddComponent<game::TimeProggressPoint>();
    office.TimeProggressPoint = &point;
    point.OnCompletedProggressEvent.Add([&office] { office.SellTicket(); });
    AddFillPad(point);
    AddLineNotice(office);
    office.CarQueue = &AddLine(place.Line);
    return office.CarQueue;
}

void BuildSpawner(SceneObject* spawner, game::ObjectQueue* line) {
    if (Has(spawner, "Spawner"))
        spawner->AddComponent<game::CarSpawner>().Queues.push_back(line);
}

// The payoff of a space swept clean: a whoosh and a puff of sparkles over its litter.
void AddClearEffect(game::ClearableArea& clearable) {
    SceneObject& object = SceneObject::Create("Clear Effect", &clearable.GetNode());
    object.GetNode().SetLocalPosition(Vec3(0.0f, kCleanSparkleHeight, 0.0f));
    clearable.clearSound = &SoundBank::AddSound(object, SoundBank::Whoosh());
    clearable.clearParticle = &EffectKit::AddEffect(object, EffectKit::kCleanSparkles);
}

game::CarArea* BuildSpace(const Tables& tables, const SitePlaces::Space& place) {
    SceneObject& object = *place.Root;
    auto& space = object.AddComponent<game::CarArea>();
    space.UnlockableObject = &UnlockableOf(object);
    space.OrderPoint = &object.GetNode();
    space.ItemStackGrid = &AddMoneyGrid(tables, *place.MoneyGrid, object.Name() + " Money");
    const engine::Vec2 size = tables.layout.SpaceSize;

    SceneObject& litter = SceneObject::Create("Litter", &object.GetNode());
    auto& marker = litter.AddComponent<game::AreaMarker>();
    marker.Size = Vec3(size.x * 0.8f, 0.0f, size.y * 0.6f);
    // At the space's front corner on the aisle, clear of the parked cars beside it, of the
    // money pile and of the order pad behind the car.
    SceneObject& cleaning = SceneObject::Create("Cleaning Point", &object.GetNode());
    cleaning.GetNode().SetLocalPosition(
        Vec3(-size.x / 2.0f - kCleaningPadOffset.x, 0.0f, -size.y / 2.0f - kCleaningPadOffset.y));
    auto& clearable = litter.AddComponent<game::ClearableArea>();
    clearable.poolName = std::string(CustomerRoadBuilder::kLitterPoolName);
    clearable.dirtyArea = &marker;
    clearable.timeProggressPoint = &cleaning.AddComponent<game::TimeProggressPoint>();
    clearable.timeProggressPoint->OnCompletedProggressEvent.Add(
        [&clearable] { clearable.Clear(); });
    AddFillPad(*clearable.timeProggressPoint, PadKit::kCleanColor);
    AddClearEffect(clearable);
    RoadStats::WatchSpace(clearable);
    space.ClearableArea = &clearable;
    return &space;
}

// The sign of what `venue` holds, over the pad where its supplies are handed in.
template <typename Venue>
void AddStockSign(Venue& venue, SceneObject& supplyPad, const game::ItemType* item) {
    const StockSign::Parts sign = StockSign::Build(supplyPad, Vec3(0.0f, kStockSignHeight, 0.0f),
                                                   item, UnlockableOf(venue.Object()));
    venue.CapacityDisplay = &sign.Display;
    venue.EmptyImage = &sign.EmptyImage;
}

// Store `index` of the layout, which serves the cinema area of the same index.
game::StoreController* BuildStore(const Tables& tables, const SitePlaces& places, size_t index) {
    const SiteLayout& layout = tables.layout;
    const RoadBalance& road = tables.road;
    const SitePlaces::Store* place = index < places.Stores.size() ? &places.Stores[index] : nullptr;
    if (index >= layout.Stores.size() ||
        !Has(place, StoreBuilder::StoreName(static_cast<int>(index) + 1).c_str()))
        return nullptr;
    const std::string& product = layout.Stores[index].Product;
    SceneObject& object = *place->Root;
    engine::Node* in = &place->InputPoint->GetNode();
    engine::Node* out = &place->OutputPoint->GetNode();
    AddVenueLevels<game::StoreVariant>(
        object, road.StoreCapacities.size(),
        [&road, in, out](game::StoreVariant& variant, std::size_t level) {
            variant.Capacity = road.StoreCapacities[level];
            variant.InPoint = in;
            variant.OutPoint = out;
            variant.ItemTransferPoint = out;
        });
    auto& store = object.AddComponent<game::StoreController>();
    store.Key = object.Name();
    store.OutItem = Item(tables, product);
    store.InItem = Item(tables, InItemOf(product));
    // Supplies are handed to the store above the input pad; snacks are taken at the output.
    PadKit::MakePad(in->Object(), PadKit::kGivePad, PadKit::kGiveColor);
    PadKit::MakePad(out->Object(), PadKit::kTakePad, PadKit::kTakeColor);
    if (store.InItem)
        PadKit::Sign(in->Object(), store.InItem->ItemName);
    if (store.OutItem)
        PadKit::Sign(out->Object(), store.OutItem->ItemName);
    out->Object().AddComponent<game::StoreItemSource>().storeController = &store;
    AddStockSign(store, in->Object(), store.OutItem);
    // The waiters and the missions find the pads through the store.
    store.InStopPoint = in->Object().GetComponent<game::StopPoint>();
    store.OutStopPoint = out->Object().GetComponent<game::StopPoint>();
    return &store;
}

// Cinema area `index` with its spaces and the store of the same index.
game::CinemaArea* BuildCinemaArea(const Tables& tables, const SitePlaces& places, size_t index) {
    const RoadBalance& road = tables.road;
    const SitePlaces::CinemaArea* place =
        index < places.CinemaAreas.size() ? &places.CinemaAreas[index] : nullptr;
    if (!Has(place, CinemaAreaBuilder::AreaName(static_cast<int>(index) + 1).c_str()))
        return nullptr;
    SceneObject& object = *place->Root;
    auto& area = object.AddComponent<game::CinemaArea>();
    area.UnlockableObject = &UnlockableOf(object);
    area.MovieDuration = road.MovieDuration;
    area.TicketPrice = road.TicketPrice;
    area.EnterPoint = &place->EntryPoint->GetNode();
    area.LeavePoint = &place->LeavePoint->GetNode();
    // Every screen shows a film, with the road's tip ceiling unless the unlock wiring gave it
    // its level's; the area takes each new screen's film and film types. The screen itself is
    // the first level's look where the unlock wiring built the area.
    for (game::UnlockableObjectVariant* screen : area.UnlockableObject->Variants) {
        if (!screen->GetComponent<game::CinemaScene>())
            screen->Object().AddComponent<game::CinemaScene>().TipCount = road.TipCount;
    }
    auto* film = place->Screen->GetComponent<game::CinemaScene>();
    if (!film) {
        film = &place->Screen->AddComponent<game::CinemaScene>();
        film->TipCount = road.TipCount;
    }
    area.CurrentCinemaScene = film;
    area.UnlockableObject->OnChangedVariant.Add(
        [&area](game::UnlockableObjectVariant& variant) { area.OnChangedVariant(variant); });
    for (const SitePlaces::Space& space : place->Spaces)
        area.CarAreas.push_back(BuildSpace(tables, space));
    if (game::StoreController* store = BuildStore(tables, places, index))
        area.Stores.push_back(store);
    return &area;
}

// The water and the foam of the wash, over the car at the wash point; every level runs them.
struct WashMachine {
    engine::AudioSource& sound;
    engine::ParticleEffect& foam;
};

WashMachine BuildWashMachine(const SitePlaces::CarWash& place) {
    SceneObject& object = SceneObject::Create("Wash Effect", &place.WashPoint->GetNode());
    object.GetNode().SetLocalPosition(Vec3(0.0f, kFoamHeight, 0.0f));
    engine::AudioSource& sound = SoundBank::AddSound(object, SoundBank::Whoosh());
    sound.Loop = true;
    sound.Volume = kWashVolume;
    return {sound, EffectKit::AddEffect(object, EffectKit::kFoam)};
}

// A level without a tunnel look to move runs a brush of its own, an empty node at the wash point.
engine::Node& EmptyBrush(game::CarWashVariant& variant, const engine::Node& washPoint) {
    SceneObject& brush = SceneObject::Create("Brush", &variant.GetNode());
    brush.GetNode().SetPosition(washPoint.Position());
    return brush.GetNode();
}

// Returns the wash's line.
game::ObjectQueue* BuildCarWash(const Tables& tables, const SitePlaces::CarWash& place) {
    const RoadBalance& road = tables.road;
    // A site laid out without a wash has none; only a site without places misses it.
    if (tables.layout.HasPlaces() && !tables.layout.HasCarWash())
        return nullptr;
    if (!Has(place.Root, "Car Wash"))
        return nullptr;
    SceneObject& object = *place.Root;
    const WashMachine machine = BuildWashMachine(place);
    AddVenueLevels<game::CarWashVariant>(
        object, road.CarWashCapacities.size(),
        [&road, &machine, &place](game::CarWashVariant& variant, std::size_t level) {
            variant.Capacity = road.CarWashCapacities[level];
            variant.Brush = place.Brushes ? &place.Brushes->GetNode()
                                          : &EmptyBrush(variant, place.WashPoint->GetNode());
            variant.Sound = &machine.sound;
            variant.Particle = &machine.foam;
        });
    auto& wash = object.AddComponent<game::CarWashController>();
    wash.Key = object.Name();
    wash.InItem = Item(tables, "soap");
    wash.carQueue = &AddLine(place.Line);
    std::vector<Vec3> approach;
    for (const engine::Vec2 point : tables.layout.Wash.Approach)
        approach.emplace_back(point.x, 0.0f, point.y);
    wash.SetApproach(std::move(approach));
    // The wash serves from its first built level on and takes each level's settings.
    object.GetComponent<game::UnlockableObject>()->OnChangedVariant.Add(
        [&wash](game::UnlockableObjectVariant& variant) { wash.OnChangdVariant(variant); });
    wash.ItemGrid = &AddMoneyGrid(tables, *place.MoneyGrid, "Car Wash Money");
    wash.ItemTransferPoint = &place.SupplyPoint->GetNode();
    // Soap is handed to the wash above its supply pad.
    PadKit::MakePad(*place.SupplyPoint, PadKit::kGivePad, PadKit::kGiveColor);
    if (wash.InItem)
        PadKit::Sign(*place.SupplyPoint, wash.InItem->ItemName);
    AddStockSign(wash, *place.SupplyPoint, wash.InItem);
    return wash.carQueue;
}

}  // namespace

void CustomerRoadBuilder::Build(const SitePlaces& places) {
    Build(places, {SiteLayout::Current(), RoadBalance::Current(), ItemCatalog::Current().Items()});
}

void CustomerRoadBuilder::Build(const SitePlaces& places, const Tables& tables) {
    SceneObject::Create("Road Stats").AddComponent<RoadStats>();
    BuildRoadGround(tables.layout);
    game::ObjectQueue* ticketLine = BuildBoxOffice(tables, places.Office);
    BuildSpawner(places.Spawner, ticketLine);
    // A site without places still reports its missing first area.
    std::vector<const game::CinemaArea*> areas;
    for (size_t i = 0; i < std::max<size_t>(places.CinemaAreas.size(), 1); ++i) {
        if (const game::CinemaArea* area = BuildCinemaArea(tables, places, i))
            areas.push_back(area);
    }
    game::ObjectQueue* washLine = BuildCarWash(tables, places.Wash);
    // The pools are pre-warmed when the scene's components are created, after this build.
    BuildPools(tables, CapacityOf(areas, {ticketLine, washLine}));
}

}  // namespace content
