/*
 * Makes the templates from which the pools build customer cars and their passengers. Cars returns
 * one template per paint; when its builder runs on a root object, it adds the pool component, then
 * the visible parts, then the behaviour. AddLogic puts the car's components, states, seats,
 * markers, order pad and bubble into the root's own tree and links them to the controller by raw
 * pointers, so a car has to live and die as a whole. Meshes and neutral materials come from one
 * shared CarKit, which the passengers use too.
 */
#include "content/wiring/CarTemplates.h"

#include <array>
#include <memory>

#include "content/wiring/PadKit.h"
#include "content/wiring/RoadStats.h"
#include "corelib/pooling/PoolObject.h"
#include "engine/math/Math.h"
#include "engine/nav/NavObstacle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "game/car/CarAgent.h"
#include "game/car/CarController.h"
#include "game/car/CarMoveState.h"
#include "game/car/CarQueueState.h"
#include "game/car/Customer.h"
#include "game/car/GoCarExitState.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/data/ItemType.h"
#include "game/markers/LookToCamera.h"
#include "game/points/StopPoint.h"
#include "game/state_machine/StateMachineController.h"
#include "game/ui/OrderDisplay.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;
using MeshPtr = std::shared_ptr<const engine::Mesh>;
using MaterialPtr = std::shared_ptr<engine::Material>;

// The wheels' centres lie at this height too, so the wheels just touch the ground at y 0.
constexpr float kWheelRadius = 0.36f;
constexpr float kRideHeight = 0.25f;
// The order bubble: how far over the roof it floats, its size in canvas units and their scale.
constexpr float kBubbleLift = 1.1f;
// Makes the 140-unit board 140 * 0.014 = 1.96 metres wide.
constexpr float kBubbleScale = 0.014f;
constexpr engine::Vec2 kBubbleSize{140.0f, 140.0f};
const engine::Vec4 kBubbleColor{1.0f, 1.0f, 1.0f, 0.95f};
const engine::Vec4 kBubbleBarBackColor{0.2f, 0.2f, 0.25f, 1.0f};
const engine::Vec4 kBubbleBarColor{0.95f, 0.55f, 0.2f, 1.0f};

struct Paint {
    const char* name;
    Vec4 colour;
};
// The array size has to match the list: a missing entry would have a null name, which Cars appends
// to a string.
constexpr std::array<Paint, 5> kPaints{{{"Cherry", {0.90f, 0.22f, 0.26f, 1.0f}},
                                        {"Sun", {1.00f, 0.78f, 0.20f, 1.0f}},
                                        {"Mint", {0.26f, 0.80f, 0.66f, 1.0f}},
                                        {"Sky", {0.28f, 0.56f, 0.96f, 1.0f}},
                                        {"Tangerine", {0.98f, 0.52f, 0.18f, 1.0f}}}};

// The meshes and neutral materials every car shares, made once.
struct CarKit {
    // The meshes have unit size, so the scale given to AddPart is the part's real size: a wheel of
    // radius 0.5 scaled by 0.72 gets the radius 0.36.
    MeshPtr body = engine::Mesh::BevelledBox(Vec3(1.0f), 0.12f);
    MeshPtr wheel = engine::Mesh::Cylinder(0.5f, 1.0f);
    MeshPtr head = engine::Mesh::Sphere(0.5f);
    MaterialPtr glass =
        std::make_shared<engine::Material>("Car Glass", Vec4(0.20f, 0.26f, 0.36f, 1.0f));
    MaterialPtr tyre = std::make_shared<engine::Material>("Tyre", Vec4(0.10f, 0.10f, 0.12f, 1.0f));
    MaterialPtr skin = std::make_shared<engine::Material>("Skin", Vec4(0.93f, 0.74f, 0.60f, 1.0f));
    MaterialPtr shirtMan =
        std::make_shared<engine::Material>("Shirt Man", Vec4(0.30f, 0.40f, 0.70f, 1.0f));
    MaterialPtr shirtWoman =
        std::make_shared<engine::Material>("Shirt Woman", Vec4(0.80f, 0.36f, 0.56f, 1.0f));

    static const CarKit& Get() {
        // Built on the first call and kept until the program ends. The materials are shared, so
        // changing one changes it on every car.
        static const CarKit kit;
        return kit;
    }
};

// The position is relative to the root, so the node travels with the car. It is returned by
// reference so that callers can keep its address as a marker.
engine::Node& Child(engine::SceneObject& root, const char* name, Vec3 position) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &root.GetNode());
    object.GetNode().SetLocalPosition(position);
    return object.GetNode();
}

// The size is along the part's own axes, before the roll (in degrees about z) turns it.
void AddPart(engine::SceneObject& root, const char* name, const MeshPtr& mesh,
             const MaterialPtr& material, Vec3 position, Vec3 size, float roll = 0.0f) {
    engine::Node& node = Child(root, name, position);
    node.SetLocalRotation(engine::Math::Euler(0.0f, 0.0f, roll));
    node.SetLocalScale(size);
    node.Object().AddComponent<engine::MeshRenderer>(mesh, material, true);
}

// Body, cabin and four wheels; the car's front is +z.
void AddLook(engine::SceneObject& root, const MaterialPtr& paint) {
    const CarKit& kit = CarKit::Get();
    const float bodyHeight = 0.6f;
    // The body spans the heights 0.25 to 0.85.
    AddPart(root, "Body", kit.body, paint, Vec3(0.0f, kRideHeight + bodyHeight / 2.0f, 0.0f),
            Vec3(CarTemplates::kWidth, bodyHeight, CarTemplates::kLength));
    // What the body leaves of the full height, 1.5 - 0.25 - 0.6 = 0.65, so the roof ends exactly
    // at kHeight. A kHeight of 0.85 or less would leave no cabin.
    const float cabinHeight = CarTemplates::kHeight - kRideHeight - bodyHeight;
    AddPart(root, "Cabin", kit.body, kit.glass,
            Vec3(0.0f, kRideHeight + bodyHeight + cabinHeight / 2.0f, -0.2f),
            Vec3(CarTemplates::kWidth * 0.86f, cabinHeight, CarTemplates::kLength * 0.5f));
    const float axle = CarTemplates::kLength * 0.32f;
    // The wheel centres lie 0.83 from the middle; with tyres 0.28 wide they stick out 0.02 beyond
    // the body's sides.
    const float side = CarTemplates::kWidth / 2.0f - 0.12f;
    for (const Vec3 at : {Vec3(-side, kWheelRadius, axle), Vec3(side, kWheelRadius, axle),
                          Vec3(-side, kWheelRadius, -axle), Vec3(side, kWheelRadius, -axle)}) {
        // The cylinder stands along y, so its 0.28 is the tyre's width; the quarter turn lays that
        // axis across the car.
        AddPart(root, "Wheel", kit.wheel, kit.tyre, at,
                Vec3(kWheelRadius * 2.0f, 0.28f, kWheelRadius * 2.0f), 90.0f);
    }
}

// The order bubble over the car: a round sign facing the screen with the snack's picture and
// the bar of the time left, 100 canvas units to the metre.
game::OrderDisplay& AddOrderBubble(engine::SceneObject& root, const game::ItemType* orderItem) {
    engine::SceneObject& bubble = engine::SceneObject::Create("Order Display", &root.GetNode());
    bubble.GetNode().SetLocalPosition(Vec3(0.0f, CarTemplates::kHeight + kBubbleLift, 0.0f));
    bubble.AddComponent<game::LookToCamera>();
    engine::SceneObject& board = engine::SceneObject::Create("Board", &bubble.GetNode());
    // Only the board is scaled, so its children are laid out in canvas units while the bubble's
    // own position stays in metres.
    board.GetNode().SetLocalScale(Vec3(kBubbleScale));
    board.AddComponent<engine::RectNode>().SetSizeDelta(kBubbleSize);
    board.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    auto& back = board.AddComponent<engine::Image>();
    back.SetSprite("Circle");
    back.SetColor(kBubbleColor);
    // Adds an image to the board, placed by its offset from the anchor; the reference to the board
    // is good only within this function.
    const auto part = [&board](const char* name, engine::Vec2 at, engine::Vec2 size,
                               const engine::Vec4& color) -> engine::Image& {
        engine::SceneObject& object = engine::SceneObject::Create(name, &board.GetNode());
        auto& rect = object.AddComponent<engine::RectNode>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        auto& image = object.AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    };
    engine::Image& icon = part("Icon", {0.0f, 14.0f}, engine::Vec2(80.0f), engine::Vec4(1.0f));
    // Without an order item the icon gets no sprite. A kind that names no icon of its own is shown
    // under its item name.
    if (orderItem)
        icon.SetSprite(orderItem->Icon.empty() ? orderItem->ItemName : orderItem->Icon);
    part("Bar Back", {0.0f, -44.0f}, {96.0f, 16.0f}, kBubbleBarBackColor);
    // Has the same place and size as its back, which shows wherever the bar is not filled.
    engine::Image& bar = part("Bar", {0.0f, -44.0f}, {96.0f, 16.0f}, kBubbleBarColor);
    bar.SetFill(engine::FillMethod::Horizontal);
    auto& display = bubble.AddComponent<game::OrderDisplay>();
    display.Icon = &icon;
    display.ProggressBar = &bar;
    return display;
}

void AddLogic(engine::SceneObject& root, float speed,
              const std::vector<const game::ItemType*>& orderItems) {
    // The first kind is the default order. An empty list gives null, and the car is still built,
    // with no signs and no icon in its bubble.
    const game::ItemType* orderItem = orderItems.empty() ? nullptr : orderItems.front();
    // These references are used after more components have been added, and their addresses are
    // stored, so a component must not move once it is made.
    auto& car = root.AddComponent<game::CarController>();
    auto& agent = root.AddComponent<game::CarAgent>();
    agent.MoveSpeed = speed;
    // The same width and length as the obstacle's box below, so steering and carving agree on the
    // car's footprint.
    agent.BodySize = {CarTemplates::kWidth, CarTemplates::kLength};
    car.agent = &agent;
    // Only the carving (switched on while parked) blocks paths: moving cars keep their distance
    // through their agents instead.
    car.NavigationObstacle = &root.AddComponent<engine::NavObstacle>(
        engine::NavShape::Box(
            Vec3(0.0f, CarTemplates::kHeight / 2.0f, 0.0f),
            Vec3(CarTemplates::kWidth, CarTemplates::kHeight, CarTemplates::kLength)),
        engine::NavObstacle::kNone);
    // The states sit on a child object, while the machine that runs them is on the root and starts
    // from the move state.
    engine::SceneObject& states = engine::SceneObject::Create("States", &root.GetNode());
    auto& move = states.AddComponent<game::CarMoveState>();
    states.AddComponent<game::CarQueueState>();
    car.GoWatchCinemaState = &states.AddComponent<game::GoWatchCinemaState>();
    car.GoCarExitState = &states.AddComponent<game::GoCarExitState>();
    auto& machine = root.AddComponent<game::StateMachineController>();
    // The layer has to exist before it is filled in by index.
    machine.Layers.resize(1);
    machine.Layers[0].LayerName = "Base Layer";
    machine.Layers[0].BaseState = &move;

    // The seats lie at 0.8, just under the body's top at 0.85.
    const float seatHeight = kRideHeight + 0.55f;
    car.ItemSendPoint = &Child(root, "Send Point", Vec3(-CarTemplates::kWidth / 2.0f, 1.0f, 0.3f));
    car.OrderPoint = &Child(root, "Order Point", Vec3(0.0f, CarTemplates::kHeight + 0.1f, -0.2f));
    car.Seats = {&Child(root, "Seat 0", Vec3(-0.4f, seatHeight, 0.1f)),
                 &Child(root, "Seat 1", Vec3(0.4f, seatHeight, 0.1f))};
    // The avatar hands the snack over standing behind the parked car, on the aisle side where
    // its money pile lies (the sides face the neighbouring cars).
    engine::Node& pad =
        Child(root, "Order Stop Point", Vec3(0.0f, 0.0f, -CarTemplates::kLength / 2.0f - 0.9f));
    // The pad's centre is 3.0 behind the car's centre, 0.9 beyond its rear end. As a child of the
    // root it goes wherever the car goes.
    PadKit::MakeMovingPad(pad.Object(), PadKit::kGivePad, PadKit::kGiveColor);
    // One sign per kind, all on the same pad. A null kind is skipped, and so is one for which no
    // sign could be made.
    for (const game::ItemType* item : orderItems) {
        if (engine::SceneObject* sign =
                item ? PadKit::Sign(pad.Object(), item->ItemName) : nullptr) {
            // Kinds are compared by address, so just the default order's sign starts visible; a
            // kind listed twice would show two signs at once. If the first kind is null, all signs
            // start hidden.
            sign->SetActive(item == orderItem);
            car.OrderSigns.push_back({item, sign});
        }
    }
    // The stop point comes with the pad, so this lookup has to follow the pad's making; before it,
    // the pointer would be null.
    car.OrderStopPoint = pad.Object().GetComponent<game::StopPoint>();
    car.OrderItem = orderItem;
    car.OrderDisplay = &AddOrderBubble(root, orderItem);
    // Comes last, when the controller's fields have been filled in.
    RoadStats::Watch(car);
}

}  // namespace

std::vector<engine::ObjectTemplate> CarTemplates::Cars(
    float speed, const std::vector<const game::ItemType*>& orderItems) {
    std::vector<engine::ObjectTemplate> cars;
    for (const Paint& paint : kPaints) {
        // Made once per paint and held by the builder, so all cars of one paint share a material
        // that lives as long as the template.
        auto material =
            std::make_shared<engine::Material>(std::string("Car ") + paint.name, paint.colour);
        // The builder runs after this call has returned, when the pools fill, so it captures
        // everything by value. The list is copied but the kinds are not: they have to outlive the
        // template.
        cars.emplace_back(std::string("Car ") + paint.name,
                          [material, speed, orderItems](engine::SceneObject& root) {
                              root.AddComponent<corelib::PoolObject>();
                              AddLook(root, material);
                              AddLogic(root, speed, orderItems);
                          });
    }
    return cars;
}

engine::ObjectTemplate CarTemplates::Figure(const std::string& name, bool woman) {
    // Only the flag is captured; it picks the shirt, and the other parts are the same for both
    // figures.
    return engine::ObjectTemplate(name, [woman](engine::SceneObject& root) {
        root.AddComponent<corelib::PoolObject>();
        root.AddComponent<game::Customer>();
        const CarKit& kit = CarKit::Get();
        // Measured from the figure's own origin, the torso reaches from 0 to 0.5 and the head from
        // 0.53 to 0.83, which leaves a small gap for the neck.
        AddPart(root, "Torso", kit.body, woman ? kit.shirtWoman : kit.shirtMan,
                Vec3(0.0f, 0.25f, 0.0f), Vec3(0.42f, 0.5f, 0.26f));
        AddPart(root, "Head", kit.head, kit.skin, Vec3(0.0f, 0.68f, 0.0f), Vec3(0.3f));
    });
}

}  // namespace content
