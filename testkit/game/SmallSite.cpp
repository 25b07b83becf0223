/*
 * Builds a small playable site as a registered scene and steers its avatar through the joystick
 * alone. The constructor only registers the scene; Load triggers the build, runs a frame, bakes
 * the navigation grid, then hands over joystick and money. The build helpers store the parts in
 * the public pointers that the steering and query calls use, so Load must come before any of
 * those. RunTo works as a feedback loop: before each frame it compares the avatar's position with
 * the goal and sets the stick anew.
 */
#include "testkit/game/SmallSite.h"

#include <cmath>
#include <string_view>

#include "content/hud/HudBuilder.h"
#include "content/site/SiteBuilder.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"
#include "content/wiring/GroundBuilder.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/PlayerBuilder.h"
#include "engine/math/Math.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/NavObstacle.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "game/camera/GameCamera.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterItemStackController.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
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

constexpr float kGroundHalfSize = 20.0f;
// Full extents, not halves: BuildWall halves the depth to find the centre.
const Vec3 kWallSize{4.0f, 1.0f, 1.0f};
// One colour for every pad: the tests tell pads apart by kind and place.
const engine::Vec4 kPadLook{0.35f, 0.85f, 0.45f, 1.0f};

std::uint64_t Frame() {
    return engine::Time::FrameCount();
}

// The ground and the player's start, and the camera turned so that the screen's up is +z.
content::SiteLayout SmallLayout() {
    content::SiteLayout layout;
    layout.Bounds = {Vec2(-kGroundHalfSize), Vec2(kGroundHalfSize)};
    layout.Lot = layout.Bounds;
    layout.Camera.Heading = 0.0f;
    return layout;
}

// The ability of type Ability that serves pads of `kind` in the controller's list.
template <typename Ability>
Ability* AbilityAt(const InteractionController& interaction, std::string_view kind) {
    // Both type and kind must match, because abilities of different types can serve the same kind
    // of pad. The first match in list order wins.
    for (InteractionAbility* ability : interaction.abilities) {
        auto* match = dynamic_cast<Ability*>(ability);
        if (match && match->pointName == kind)
            return match;
    }
    return nullptr;
}

// An object at position in world space, at the scene root.
SceneObject& MakeAt(const std::string& name, const Vec3& position) {
    SceneObject& object = SceneObject::Create(name);
    object.GetNode().SetPosition(position);
    return object;
}

// A pad of `kind` at the scene root, at position in world space.
StopPoint& MakePad(const std::string& name, const char* kind, const Vec3& position) {
    SceneObject& object = MakeAt(name, position);
    content::PadKit::MakePad(object, kind, kPadLook);
    // Relies on PadKit having put a StopPoint on this same object.
    return *object.GetComponent<StopPoint>();
}

// A pad of `kind` right below what it serves.
StopPoint& AddPadBelow(const std::string& name, SceneObject& served, const char* kind) {
    return content::PadKit::AddPad(name, served.GetNode(), Vec2(0.0f), kind, kPadLook);
}

}  // namespace

// Built on first use and kept, so each call returns the same address and pads can hold a pointer
// to it.
const ItemType& Popcorn() {
    static const ItemType type{"popcorn", engine::Mesh::Box(Vec3(1.0f))};
    return type;
}

// ---- SitePadReceiver ----

std::int32_t SitePadReceiver::Received() const {
    // Sums starts, not ends, so RequirementItemCount drops as soon as a piece takes off. With Need
    // 25 and two flights of 10 under way, 5 are still wanted before either lands.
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
    // Count and name are copied, so the receipt stays readable after the piece is removed; the
    // pointer then serves only to tell pieces apart.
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

// Matches by address, so two colliders of the same shape and place still count separately.
int RecordingAbility::ExitsOf(const engine::Collider& collider) const {
    int count = 0;
    for (const Contact& contact : exits) count += contact.collider == &collider ? 1 : 0;
    return count;
}

// ---- SmallSite ----

SmallSite::SmallSite(engine::testing::TestWorld& world) : world(world) {
    // The builder captures this site, which must therefore outlive any load of the scene. It reads
    // the options when the scene is built, so they can be changed up to Load.
    engine::SceneManager::RegisterScene(kSceneName, [this](engine::Scene&) { Build(); });
}

// Another call builds the scene again from the current options and overwrites the part pointers,
// so copies taken by a test before it must be fetched again.
void SmallSite::Load() {
    // Puts the screen back to its reference size before the HUD is built, whatever size an earlier
    // test left.
    engine::Screen::Reset();
    engine::SceneManager::LoadScene(kSceneName);
    // This frame finishes the load; the steps below need the created objects and the ready
    // managers.
    world.Step();
    // The grid bakes the static obstacles of the loaded scene.
    engine::NavGrid::Instance().Rebuild();
    GameController::Instance()->MovementJoystick = joystick;
    GameController::Instance()->AddMoney(options.startMoney);
}

// The records come before the HUD: its counters read the bag when they are created.
void SmallSite::Build() {
    const content::SiteLayout layout = SmallLayout();
    // Has to come before the player, which is built from these places and takes its camera from
    // them.
    const content::SitePlaces places = content::SiteBuilder::Build(layout);
    // Money is qualified because the member function of that name would hide the item kind here.
    // Popcorn is listed so that it gets a pool like the other two.
    BuildItemManagers({&testing::Money(), &Soda(), &Popcorn()});
    SceneObject::Create("Game Data").AddComponent<GameDataController>().SetDataName("GameData");
    content::GroundBuilder::Build(layout);
    BuildWall();
    BuildPlayer(layout, places);
    BuildPads();
    BuildMoneyGrid();
}

void SmallSite::BuildWall() {
    // The centre lies half a depth behind the south face: 4.6 + 0.5 = 5.1, so the wall spans z 4.6
    // to 5.6, and x -2 to 2 around the pay pad.
    const Vec3 wallCentre(kPayPad.x, 0.0f, kWallSouthZ + kWallSize.z * 0.5f);
    MakeAt("Wall", wallCentre)
        .AddComponent<engine::NavObstacle>(engine::NavShape::Box(Vec3(0.0f), kWallSize));
}

void SmallSite::BuildPlayer(const content::SiteLayout& layout, const content::SitePlaces& places) {
    // The joystick is looked up inside this HUD, so the HUD must exist before the steering parts
    // are collected.
    SceneObject& hud = content::HudBuilder::Build();
    avatar = &content::PlayerBuilder::Build(layout, places);
    camera = places.Camera->GetComponent<GameCamera>();
    joystick = hud.GetComponentInChildren<uikit::Joystick>();
    interaction = avatar->GetComponent<InteractionController>();
    collector = avatar->ItemCollector;
    stack = avatar->GetComponentInChildren<CharacterItemStackController>();
    // Pay and events both serve the unlock kind and are told apart by type alone. Pay and take are
    // used without a null check below, so the player builder must supply both.
    pay = AbilityAt<PayInteractionAbility>(*interaction, kUnlockPoint);
    events = AbilityAt<InvokeEventAbility>(*interaction, kUnlockPoint);
    take = AbilityAt<PortableItemReceiverAbility>(*interaction, kTakePoint);
    // The tests' column in place of the first capacity upgrade's.
    take->Capacity = options.capacity;
    give = AbilityAt<PortableItemTransferAbility>(*interaction, kGivePoint);
    fill = AbilityAt<FillTimePorggressAbility>(*interaction, kWorkPoint);
    // Created after the lookups above and appended by hand, which leaves the order of the player's
    // own abilities unchanged.
    recorder = &pay->Object().AddComponent<RecordingAbility>();
    interaction->abilities.push_back(recorder);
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

    // Bin and car carry their receiver on their own object and the pad on a child at no offset,
    // whereas the pay pad holds both on one object.
    SceneObject& binObject = MakeAt("Bin", kBinPad);
    bin = &binObject.AddComponent<BinController>();
    binPad = &AddPadBelow("Bin Pad", binObject, kGivePoint);

    SceneObject& carObject = MakeAt("Car", kCarPad);
    car = &carObject.AddComponent<SitePadReceiver>();
    // One soda is enough: once its flight starts, the requirement is 0, even before it lands.
    car->Need = 1;
    car->WantedType = &Soda();
    carPad = &AddPadBelow("Car Pad", carObject, kGivePoint);

    workPad = &MakePad("Work Pad", kWorkPoint, kWorkPad);
    work = &workPad->Object().AddComponent<TimeProggressPoint>();
    work->DefaultTime = options.workTime;
    // Nothing else in this class sets the flag, so the point is opened here.
    work->IsAvailable = true;
}

void SmallSite::BuildMoneyGrid() {
    moneyGrid = &MakeAt("Money Grid", kMoneyGrid).AddComponent<ItemStackGrid>();
    moneyGrid->Key = "Money Grid";
    moneyGrid->ItemType = &testing::Money();
    // 1 x 5 pieces in 2 layers make 10 slots, which is where the limit on gridPieces comes from.
    moneyGrid->VerticalItemCount = 1;
    moneyGrid->HorizontalItemCount = 5;
    moneyGrid->Height = 2;
    moneyGrid->startItemCount = options.gridMoney;
    moneyGrid->startItemPieceCount = options.gridPieces;
}

// Only sets the direction; the avatar moves once the world is stepped.
void SmallSite::Push(Vec2 direction) {
    joystick->SetExternalDirection(direction);
}

void SmallSite::Release() {
    joystick->SetExternalDirection(Vec2(0.0f));
}

bool SmallSite::RunTo(const Vec3& goal, double maxSeconds, const std::function<bool()>& until) {
    // The condition also does the steering: it is checked before each frame, so the stick it sets
    // applies to the frame that follows.
    const bool arrived = RunUntil(
        [&] {
            // Asked before the distance, and it ends the run with the same true as an arrival; a
            // caller that must know which one happened has to check for itself.
            if (until && until())
                return true;
            // Height is dropped, so a goal above or below the avatar's centre can still be
            // reached.
            const Vec3 offset = goal - AvatarPosition();
            const Vec2 ground(offset.x, offset.z);
            const float distance = std::hypot(ground.x, ground.y);
            // Returning here also keeps the division below away from a zero distance.
            if (distance <= kArrivalRadius)
                return true;
            // The stick is read under the camera's heading: turn the wanted world direction back.
            const Vec3 stick =
                engine::Math::AngleAxis(-CharacterController::CameraYaw(), engine::kWorldUp) *
                Vec3(ground.x / distance, 0.0f, ground.y / distance);
            // The stick has full length at any distance. From the origin to (3, 0, 4) the distance
            // is 5, and under a camera yaw of 0 the push is (0.6, 0.8).
            Push(Vec2(stick.x, stick.z));
            return false;
        },
        maxSeconds);
    // Let go after a timeout too, so the last direction does not carry into the test's next steps.
    Release();
    return arrived;
}

bool SmallSite::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return world.RunUntil(done, maxSeconds);
}

Vec3 SmallSite::AvatarPosition() const {
    return avatar->GetNode().Position();
}

// Reads the bag in the player's record, so money still lying in the grid is not included.
std::int32_t SmallSite::Money() const {
    return GameDataController::Instance()->Data().BagData.GetItem(ItemType::kMoney).ItemCount();
}

std::int32_t SmallSite::CarriedCount() const {
    return stack->Count();
}

}  // namespace game::testing
