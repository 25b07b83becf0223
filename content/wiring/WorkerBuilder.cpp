/*
 * Puts up the workers the player can hire: a cleaner and a waiter for each cinema area in the crew
 * table, and one cashier. AddHire makes each worker's root as the thing a switched-off unlock
 * point builds; the builders then add the figure, the behaviour and a handler that turns a variant
 * change into the worker's new level or duration. The world object, places, areas, stores and
 * ticket point are looked up, not made, so they must stand with their components before Build
 * runs; a worker whose place or partner is not found is left out silently.
 */
#include "content/wiring/WorkerBuilder.h"

#include <string>

#include "content/site/SitePlaces.h"
#include "content/tables/Balance.h"
#include "content/wiring/FigureKit.h"
#include "content/wiring/UnlockBuilder.h"
#include "content/wiring/UnlockPointKit.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/character/Character.h"
#include "game/character/CharacterItemStackController.h"
#include "game/character/CharacterSimpleAgent.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/points/TimeProggressPoint.h"
#include "game/state_machine/MoveState.h"
#include "game/state_machine/StateMachineController.h"
#include "game/store/StoreController.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"
#include "game/worker/Cleaner.h"
#include "game/worker/CleanerState.h"
#include "game/worker/TimeProggressWorker.h"
#include "game/worker/Waiter.h"
#include "game/worker/WaiterState.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

// A cinema area's workers: the store its waiter serves from and their places at the hut.
struct Crew {
    // Area and store numbers count from 1 and are turned into vector indexes by subtracting one.
    // BuildCrew checks the area against the upper end only, so it must not be below 1.
    int cinemaArea;
    int store;
    const char* cleanerPlace;
    const char* waiterPlace;
};
// The later rows' places are not named like their workers ("Cleaner 2" ...), so a look-up by
// name finds the one it means.
constexpr Crew kCrews[] = {{1, 1, "Cleaner", "Waiter"},
                           {2, 2, "Cleaner Place 2", "Waiter Place 2"},
                           {3, 3, "Cleaner Place 3", "Waiter Place 3"}};
constexpr const char* kCashierPlace = "Cashier";

// Workers wait beside their pads (to the west, between two pads), in the place's frame.
const Vec3 kBaseBesidePad{-1.2f, 0.0f, 0.0f};
// The cashier stands this far from the ticket point, towards the booth.
const Vec3 kCashierOffset{-1.3f, 0.0f, 0.0f};
const engine::Vec4 kCleanerColor{0.25f, 0.75f, 0.35f, 1.0f};
const engine::Vec4 kWaiterColor{0.85f, 0.2f, 0.45f, 1.0f};
const engine::Vec4 kCashierColor{0.35f, 0.45f, 0.95f, 1.0f};
const engine::Vec4 kBrushColor{0.95f, 0.8f, 0.3f, 1.0f};
// The waiter carries its snacks before it, on its hands (its stack holds the carrying pose).
const Vec3 kStackPosition{0.0f, 0.9f, 0.45f};
constexpr float kStackSpace = 0.05f;

// A walking worker: agent, character and machine on the root (layer 0 walks, layer 1 runs the
// behaviour every frame, also on the way), the figure and the behaviour state below it.
template <class Behaviour>
Behaviour& AddWalker(SceneObject& root, const engine::Vec4& color, float moveSpeed) {
    FigureKit::BuildModel(root.GetNode(), root.Name(), color);
    auto& agent = root.AddComponent<game::CharacterSimpleAgent>();
    agent.MoveSpeed = moveSpeed;
    root.AddComponent<game::Character>();
    SceneObject& states = SceneObject::Create("States", &root.GetNode());
    states.AddComponent<game::MoveState>();
    // The behaviour sits on its own object below the one with the move state, and is returned so
    // that the caller can fill in what it works on.
    auto& behaviour = SceneObject::Create("Work", &states.GetNode()).AddComponent<Behaviour>();
    auto& machine = root.AddComponent<game::StateMachineController>();
    machine.Layers.resize(2);
    // The walk layer gets no base state here; the work layer starts from the behaviour.
    machine.Layers[0].LayerName = "Walk";
    machine.Layers[1].LayerName = "Work";
    machine.Layers[1].BaseState = &behaviour;
    return behaviour;
}

// The worker's root at `at`, built by a switched-off point of `key` on the pad at `pad`.
SceneObject& AddHire(engine::Node& world, const std::string& key, const Vec3& pad, const Vec3& at,
                     const Balance::Worker& table, engine::Quat rotation) {
    // Made without a parent: the unlock point goes under the world object, the worker itself does
    // not.
    SceneObject& root = SceneObject::Create(key);
    root.GetNode().SetPositionAndRotation(at, rotation);
    game::UnlockPoint& point = UnlockPointKit::AddPoint(world, key, pad, table.Levels, false);
    // No looks are passed, so the variants are empty "Level 1", "Level 2" ... objects under the
    // worker. They stand for its levels, while the figure added later is what is seen.
    UnlockPointKit::MakeUnlockable(root, point);
    return root;
}

// The base beside the pad of a place before the hut.
Vec3 BaseOf(const SceneObject& place) {
    // The offset turns with the place: an unrotated, unscaled one at (5, 0, 2) gives (3.8, 0, 2),
    // one turned half round gives (6.2, 0, 2).
    return place.GetNode().TransformPoint(kBaseBesidePad);
}

SceneObject& AddBrush(SceneObject& cleaner) {
    SceneObject& brush = SceneObject::Create("Brush", &cleaner.GetNode());
    brush.GetNode().SetLocalPosition(Vec3(0.35f, 0.6f, 0.35f));
    brush.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Cylinder(0.04f, 1.2f, 8),
        std::make_shared<engine::Material>("Brush", kBrushColor));
    return brush;
}

// AddHire has to run first, because it adds the UnlockableObject whose event is hooked at the end.
// The cleaner walks at a fixed speed to begin with; the table's Speeds go into its levels instead.
void BuildCleaner(engine::Node& world, const Balance& balance, const SceneObject& place,
                  const std::string& key, const game::CinemaArea& area) {
    SceneObject& root = AddHire(world, key, place.GetNode().Position(), BaseOf(place),
                                balance.Cleaner, place.GetNode().Rotation());
    auto& state =
        AddWalker<game::CleanerState>(root, kCleanerColor, WorkerBuilder::kCleanerMoveSpeed);
    state.Brush = &AddBrush(root);
    // The list is gathered once, here, so the area's spaces and their clearable areas must already
    // be set up. A space without one is skipped.
    for (game::CarArea* space : area.CarAreas) {
        if (space->ClearableArea)
            state.ClearableAreas.push_back(space->ClearableArea);
    }
    auto& cleaner = root.AddComponent<game::Cleaner>();
    cleaner.CleanerState = &state;
    // One level per speed in the table's order, so the row's Speeds should match its Levels, from
    // which the variants are made.
    for (const float speed : balance.Cleaner.Speeds) cleaner.Levels.push_back({speed});
    root.GetComponent<game::UnlockableObject>()->OnChangedVariant.Add(
        [&cleaner](game::UnlockableObjectVariant& variant) { cleaner.OnChangedVariant(variant); });
}

// Like the cleaner, but the first speed of the table is its walking speed from the start, so the
// row needs at least one entry in Speeds.
void BuildWaiter(engine::Node& world, const Balance& balance, const SceneObject& place,
                 const std::string& key, const game::CinemaArea& area,
                 game::StoreController& store) {
    SceneObject& root = AddHire(world, key, place.GetNode().Position(), BaseOf(place),
                                balance.Waiter, place.GetNode().Rotation());
    auto& state = AddWalker<game::WaiterState>(root, kWaiterColor, balance.Waiter.Speeds.front());
    SceneObject& column = SceneObject::Create("Stack", &root.GetNode());
    column.GetNode().SetLocalPosition(kStackPosition);
    state.ItemStack = &column.AddComponent<game::CharacterItemStackController>();
    state.ItemStack->Space = kStackSpace;
    state.Capacity = WorkerBuilder::kWaiterCapacity;
    // State and waiter share the one agent AddWalker put on the root, so both act on the same
    // walk.
    state.Agent = root.GetComponent<game::CharacterSimpleAgent>();
    state.Store = &store;
    state.CarAreas = area.CarAreas;
    auto& waiter = root.AddComponent<game::Waiter>();
    waiter.Agent = state.Agent;
    for (const float speed : balance.Waiter.Speeds) waiter.Levels.push_back({speed});
    root.GetComponent<game::UnlockableObject>()->OnChangedVariant.Add(
        [&waiter](game::UnlockableObjectVariant& variant) { waiter.OnChangedVariant(variant); });
}

// The cashier gets a figure but no agent or state machine, as it stays where it is put. Without
// its place or a ticket point with a TimeProggressPoint there is none.
void BuildCashier(engine::Node& world, const Balance& balance, const SitePlaces& places) {
    const SceneObject* place = places.WorkerPlace(kCashierPlace);
    SceneObject* sellPoint = places.Office.SellPoint;
    auto* point = sellPoint ? sellPoint->GetComponent<game::TimeProggressPoint>() : nullptr;
    if (!place || !point)
        return;
    // Only the rotation is taken from here, so without an office root the cashier faces as the
    // ticket point does.
    const engine::Node& booth =
        places.Office.Root ? places.Office.Root->GetNode() : sellPoint->GetNode();
    // Unlike BaseOf, the offset is added along the world's axes: a ticket point at (10, 0, 4) puts
    // the cashier at (8.7, 0, 4) however the booth is turned.
    SceneObject& root = AddHire(world, WorkerBuilder::kCashierKey, place->GetNode().Position(),
                                sellPoint->GetNode().Position() + kCashierOffset, balance.Cashier,
                                booth.Rotation());
    FigureKit::BuildModel(root.GetNode(), root.Name(), kCashierColor);
    auto& cashier = root.AddComponent<game::TimeProggressWorker>();
    cashier.TimeProggressPoint = point;
    // For the cashier the table's Speeds are used as durations. The first holds until a variant
    // change sets another, so the row needs at least one.
    cashier.Duration = balance.Cashier.Speeds.front();
    // The durations are copied into the handler, which therefore does not depend on the balance
    // outliving the build.
    root.GetComponent<game::UnlockableObject>()->OnChangedVariant.Add(
        [&cashier, durations = balance.Cashier.Speeds](game::UnlockableObjectVariant& variant) {
            // A negative index would become a huge size_t and fail the check below. An index past
            // the table leaves the last duration in force: with two durations, index 2 changes
            // nothing.
            const auto index = static_cast<size_t>(variant.Index());
            if (index < durations.size())
                cashier.Duration = durations[index];
        });
}

// Store 1 is Stores[0]. Numbers outside the list give null, as does a root without a
// StoreController; the root itself must exist.
game::StoreController* StoreOf(const SitePlaces& places, int number) {
    if (number < 1 || number > static_cast<int>(places.Stores.size()))
        return nullptr;
    return places.Stores[static_cast<size_t>(number - 1)]
        .Root->GetComponent<game::StoreController>();
}

void BuildCrew(engine::Node& world, const Balance& balance, const SitePlaces& places,
               const Crew& crew) {
    // With two areas built, the third crew is passed over and the first two are still made.
    if (crew.cinemaArea > static_cast<int>(places.CinemaAreas.size()))
        return;
    const SceneObject* root = places.CinemaAreas[static_cast<size_t>(crew.cinemaArea - 1)].Root;
    const auto* area = root->GetComponent<game::CinemaArea>();
    if (!area)
        return;
    const std::string number = std::to_string(crew.cinemaArea);
    if (const SceneObject* place = places.WorkerPlace(crew.cleanerPlace))
        BuildCleaner(world, balance, *place, std::string(WorkerBuilder::kCleanerKey) + " " + number,
                     *area);
    // The cleaner does not depend on the store, so a missing store costs the area its waiter
    // alone.
    game::StoreController* store = StoreOf(places, crew.store);
    if (const SceneObject* place = places.WorkerPlace(crew.waiterPlace); place && store)
        BuildWaiter(world, balance, *place, std::string(WorkerBuilder::kWaiterKey) + " " + number,
                    *area, *store);
}

}  // namespace

void WorkerBuilder::Build(const Balance& balance, const SitePlaces& places) {
    SceneObject* world = SceneObject::Find(UnlockBuilder::kWorldName);
    if (!world)
        return;
    // Cleaners and waiters come together: if either table has no levels, neither kind is built.
    // The cashier is decided by its own table.
    if (!balance.Cleaner.Levels.empty() && !balance.Waiter.Levels.empty()) {
        for (const Crew& crew : kCrews) BuildCrew(world->GetNode(), balance, places, crew);
    }
    if (!balance.Cashier.Levels.empty())
        BuildCashier(world->GetNode(), balance, places);
}

}  // namespace content
