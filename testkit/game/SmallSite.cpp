#include "testkit/game/SmallSite.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/camera/GameCamera.h"
#include "game/character/Character.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterItemCollector.h"
#include "game/character/CharacterItemStackController.h"
#include "game/data/GameDataController.h"
#include "game/interaction/FillTimePorggressAbility.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/InvokeEventAbility.h"
#include "game/interaction/PayInteractionAbility.h"
#include "game/interaction/PortableItemReceiverAbility.h"
#include "game/interaction/PortableItemTransferAbility.h"
#include "game/item/BinController.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemSourcePoint.h"
#include "game/item/ItemStackGrid.h"
#include "game/item/ItemType.h"
#include "game/points/InvokeEventPoint.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"
#include "game/world/GameController.h"
#include "testkit/UiTestSupport.h"
#include "testkit/game/ItemTestKit.h"
#include "uikit/joystick/Joystick.h"

namespace game::testing {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCollectorRadius = 0.75f;
constexpr float kStackSpace = 0.1f;
const Vec3 kStackPosition{0.0f, 1.0f, -0.4f};
constexpr float kGroundSize = 40.0f;
const Vec3 kWallSize{4.0f, 1.0f, 1.0f};

std::uint64_t Frame() {
    return engine::Time::FrameCount();
}

// A pad of kind pointName under parent (the scene root when null), at position in world space:
// its trigger box tagged "Stop Point" and a first child as its visual.
StopPoint& MakePad(const std::string& name, const char* pointName, const Vec3& position,
                   engine::Node* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.GetNode().SetPosition(position);
    object.SetTag(StopPoint::kTag);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(Vec3(SmallSite::kPadSize, 1.0f, SmallSite::kPadSize));
    SceneObject::Create("Visual", &object.GetNode());
    auto& pad = object.AddComponent<StopPoint>();
    pad.PointName = pointName;
    return pad;
}

// An object at position in world space, at the scene root.
SceneObject& MakeAt(const std::string& name, const Vec3& position) {
    SceneObject& object = SceneObject::Create(name);
    object.GetNode().SetPosition(position);
    return object;
}

}  // namespace

const ItemType& Popcorn() {
    static const ItemType type{"popcorn", engine::Mesh::Box(Vec3(1.0f))};
    return type;
}

// ---- SitePadReceiver ----

std::int32_t SitePadReceiver::Received() const {
    std::int32_t sum = 0;
    for (const Receipt& receipt : starts) sum += receipt.count;
    return sum;
}

std::vector<std::int32_t> SitePadReceiver::StartedCounts() const {
    std::vector<std::int32_t> counts;
    for (const Receipt& receipt : starts) counts.push_back(receipt.count);
    return counts;
}

void SitePadReceiver::OnItemReceivedStart(ItemObject& item) {
    starts.push_back({&item, item.Count, item.ItemType ? item.ItemType->ItemName : "", Frame()});
    item.AutoRemove = true;
}

void SitePadReceiver::OnItemReceivedEnd(ItemObject& item) {
    ends.push_back({&item, item.Count, item.ItemType ? item.ItemType->ItemName : "", Frame()});
}

// ---- RecordingAbility ----

void RecordingAbility::OnEnterInteract(engine::Collider& collider) {
    enters.push_back({&collider, Frame()});
}

void RecordingAbility::OnExitInteract(engine::Collider& collider) {
    exits.push_back({&collider, Frame()});
}

int RecordingAbility::ExitsOf(const engine::Collider& collider) const {
    int count = 0;
    for (const Contact& contact : exits) count += contact.collider == &collider ? 1 : 0;
    return count;
}

// ---- SmallSite ----

SmallSite::SmallSite(engine::testing::TestWorld& world) : world(world) {
    engine::SceneManager::RegisterScene(kSceneName, [this](engine::Scene&) { Build(); });
}

void SmallSite::Load() {
    engine::Screen::Reset();
    engine::SceneManager::LoadScene(kSceneName);
    world.Step();
    // The grid bakes the static obstacles of the loaded scene.
    engine::NavGrid::Instance().Rebuild();
    GameController::Instance()->MovementJoystick = joystick;
    GameController::Instance()->AddMoney(options.startMoney);
}

void SmallSite::Build() {
    BuildItemManagers({&testing::Money(), &Soda(), &Popcorn()});
    SceneObject::Create("Game Data").AddComponent<GameDataController>().SetDataName("GameData");
    BuildGround();
    BuildAvatar();
    BuildCamera();
    BuildJoystick();
    BuildPads();
    BuildMoneyGrid();
}

void SmallSite::BuildGround() {
    engine::NavGridSettings settings;
    settings.size = Vec2(kGroundSize, kGroundSize);
    engine::NavGrid::Instance().Configure(settings);
    const Vec3 wallCentre(kPayPad.x, 0.0f, kWallSouthZ + kWallSize.z * 0.5f);
    MakeAt("Wall", wallCentre)
        .AddComponent<engine::NavObstacle>(engine::NavShape::Box(Vec3(0.0f), kWallSize));
}

void SmallSite::BuildAvatar() {
    SceneObject& object = SceneObject::Create("Avatar");
    object.SetTag(CharacterController::kPlayerTag);
    object.AddComponent<engine::NavAgent>();
    auto& body = object.AddComponent<engine::SphereCollider>();
    body.SetIsTrigger(true);
    body.SetRadius(kAvatarRadius);
    object.AddComponent<Character>();

    SceneObject& pocket = SceneObject::Create("Collector", &object.GetNode());
    auto& volume = pocket.AddComponent<engine::SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(kCollectorRadius);
    collector = &pocket.AddComponent<CharacterItemCollector>();

    SceneObject& column = SceneObject::Create("Stack", &object.GetNode());
    column.GetNode().SetLocalPosition(kStackPosition);
    stack = &column.AddComponent<CharacterItemStackController>();
    stack->Space = kStackSpace;

    interaction = &object.AddComponent<InteractionController>();
    BuildAbilities(object.GetNode());

    avatar = &object.AddComponent<CharacterController>();
    avatar->ItemCollector = collector;
    avatar->VerticalItemStack = stack;
    avatar->portableItemReceiverAbility = take;
}

void SmallSite::BuildAbilities(engine::Node& avatarNode) {
    SceneObject& object = SceneObject::Create("Abilities", &avatarNode);
    pay = &object.AddComponent<PayInteractionAbility>();
    pay->pointName = kUnlockPoint;
    events = &object.AddComponent<InvokeEventAbility>();
    events->pointName = kUnlockPoint;
    take = &object.AddComponent<PortableItemReceiverAbility>();
    take->pointName = kTakePoint;
    take->ItemStack = stack;
    take->Capacity = options.capacity;
    give = &object.AddComponent<PortableItemTransferAbility>();
    give->pointName = kGivePoint;
    give->itemStack = stack;
    fill = &object.AddComponent<FillTimePorggressAbility>();
    fill->pointName = kWorkPoint;
    recorder = &object.AddComponent<RecordingAbility>();
    interaction->abilities = {pay, events, take, give, fill, recorder};
}

void SmallSite::BuildCamera() {
    camera = &SceneObject::Create("Main Camera").AddComponent<GameCamera>();
    camera->Pitch = 0.0f;  // heading: the screen's up is world +z
    camera->Target = &avatar->Object();
}

void SmallSite::BuildJoystick() {
    using engine::uitest::MakeImage;
    engine::Node& canvas = engine::uitest::MakeCanvas("HUD").GetNode();
    engine::Image& area = MakeImage("Joystick", &canvas,
                                    {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
    engine::RectNode& base =
        MakeImage("Background", &area.GetNode(), {.size = Vec2(200.0f)}).GetRectNode();
    engine::RectNode& knob =
        MakeImage("Handle", &base.GetNode(), {.size = Vec2(80.0f)}).GetRectNode();
    joystick = &area.Object().AddComponent<uikit::Joystick>();
    joystick->_background = &base;
    joystick->_handle = &knob;
}

void SmallSite::BuildPads() {
    payPad = &MakePad("Unlock Pad", kUnlockPoint, kPayPad);
    payReceiver = &payPad->Object().AddComponent<SitePadReceiver>();
    payReceiver->Need = options.payNeed;
    payEvents = &payPad->Object().AddComponent<InvokeEventPoint>();

    sodaPad = &MakePad("Soda Pad", kTakePoint, kSodaPad);
    sodaSource = &sodaPad->Object().AddComponent<ItemSourcePoint>();
    sodaSource->ItemType = &Soda();
    popcornPad = &MakePad("Popcorn Pad", kTakePoint, kPopcornPad);
    popcornPad->Object().AddComponent<ItemSourcePoint>().ItemType = &Popcorn();

    SceneObject& binObject = MakeAt("Bin", kBinPad);
    bin = &binObject.AddComponent<BinController>();
    binPad = &MakePad("Bin Pad", kGivePoint, kBinPad, &binObject.GetNode());

    SceneObject& carObject = MakeAt("Car", kCarPad);
    car = &carObject.AddComponent<SitePadReceiver>();
    car->Need = 1;
    car->WantedType = &Soda();
    carPad = &MakePad("Car Pad", kGivePoint, kCarPad, &carObject.GetNode());

    workPad = &MakePad("Work Pad", kWorkPoint, kWorkPad);
    work = &workPad->Object().AddComponent<TimeProggressPoint>();
    work->DefaultTime = options.workTime;
    work->IsAvailable = true;
}

void SmallSite::BuildMoneyGrid() {
    moneyGrid = &MakeAt("Money Grid", kMoneyGrid).AddComponent<ItemStackGrid>();
    moneyGrid->Key = "Money Grid";
    moneyGrid->ItemType = &testing::Money();
    moneyGrid->VerticalItemCount = 1;
    moneyGrid->HorizontalItemCount = 5;
    moneyGrid->Height = 2;
    moneyGrid->startItemCount = options.gridMoney;
    moneyGrid->startItemPieceCount = options.gridPieces;
}

void SmallSite::Push(Vec2 direction) {
    joystick->SetExternalDirection(direction);
}

void SmallSite::Release() {
    joystick->SetExternalDirection(Vec2(0.0f));
}

bool SmallSite::RunTo(const Vec3& goal, double maxSeconds, const std::function<bool()>& until) {
    const bool arrived = RunUntil(
        [&] {
            if (until && until())
                return true;
            const Vec3 offset = goal - AvatarPosition();
            const Vec2 ground(offset.x, offset.z);
            const float distance = std::hypot(ground.x, ground.y);
            if (distance <= kArrivalRadius)
                return true;
            // The stick is read under the camera's heading: turn the wanted world direction back.
            const Vec3 stick =
                engine::Math::AngleAxis(-CharacterController::CameraYaw(), engine::kWorldUp) *
                Vec3(ground.x / distance, 0.0f, ground.y / distance);
            Push(Vec2(stick.x, stick.z));
            return false;
        },
        maxSeconds);
    Release();
    return arrived;
}

bool SmallSite::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames =
        static_cast<int>(std::ceil(maxSeconds / engine::testing::TestWorld::kFrameTime));
    for (int frame = 0; frame < frames; ++frame) {
        if (done())
            return true;
        world.Step();
    }
    return done();
}

Vec3 SmallSite::AvatarPosition() const {
    return avatar->GetNode().Position();
}

std::int32_t SmallSite::Money() const {
    return GameDataController::Instance()->Data().BagData.GetItem(ItemType::kMoney).ItemCount();
}

std::int32_t SmallSite::CarriedCount() const {
    return stack->Count();
}

}  // namespace game::testing
