#pragma once
// A small site for scenario tests, built by the game scene's own builders from a small layout,
// and driven only through the movement joystick's external direction (as the keys and the
// autopilot steer):
//
//   layout      a 40 x 40 lot walkable all over around the origin, the player's start at the
//               origin facing +z, the camera at heading 0: pushing the stick up runs along +z
//   site        SiteBuilder: the grass, the light and "Main Camera"
//   managers    item pools (money, soda, popcorn), world and player records, game controller
//   ground      GroundBuilder: the navigation grid over the lot; a wall just north of the pay pad
//   HUD         HudBuilder: the screen canvas the stick lives on
//   player      PlayerBuilder: the avatar with its collector, column and abilities (pay and
//               events at "Unlock", take at "Take", give at "Give", events at "Upgrade", fill
//               at "Fill"), the game camera following it and the joystick; then a
//               RecordingAbility last in the controller's list, and the column's capacity
//               from the options
//   pads        PadKit pads
//     Unlock Pad   at kPayPad: a SitePadReceiver (the unlock point's stand-in) and an
//                  InvokeEventPoint on the pad's own object
//     Soda Pad     at kSodaPad: an ItemSourcePoint of soda
//     Popcorn Pad  at kPopcornPad: an ItemSourcePoint of popcorn
//     Bin          at kBinPad: a BinController, its pad below it
//     Car          at kCarPad: a SitePadReceiver that wants soda, its pad below it
//     Work Pad     at kWorkPad: a TimeProggressPoint
//   Money Grid  at kMoneyGrid: an ItemStackGrid of money lying on the ground
//
// Usage: declare ScopedServices and ScopedAudio, then the TestWorld, then the site (or take a
// SmallSiteRun, which holds them in that order); set `options`, Load(), and steer with Push /
// Release / RunTo / RunUntil.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "content/wiring/PadKit.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/interaction/InteractionAbility.h"
#include "game/item/IItemReceiver.h"
#include "game/points/ILevelRequirement.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/game/ScopedServices.h"

namespace content {
class SiteLayout;
struct SitePlaces;
}  // namespace content
namespace engine {
class Collider;
}
namespace uikit {
class Joystick;
}

namespace game {

class BinController;
class CharacterController;
class CharacterItemCollector;
class CharacterItemStackController;
class FillTimePorggressAbility;
class GameCamera;
class InteractionController;
class InvokeEventAbility;
class InvokeEventPoint;
class ItemSourcePoint;
class ItemStackGrid;
class ItemType;
class PayInteractionAbility;
class PortableItemReceiverAbility;
class PortableItemTransferAbility;
class StopPoint;
class TimeProggressPoint;

namespace testing {

// A third kind beside the item kit's money and soda, 1 x 1 x 1.
const ItemType& Popcorn();

// A receiver on a pad that records what it gets: it wants Need units in all (of WantedType, or
// of any kind when that is null), counting units in flight as received, and removes what lands.
// It also answers the level requirement of an event point on its object (always reached).
class SitePadReceiver : public engine::Component, public IItemReceiver, public ILevelRequirement {
public:
    struct Receipt {
        ItemObject* item;
        std::int32_t count;
        std::string itemName;
        std::uint64_t frame;
    };

    std::int32_t Need = std::numeric_limits<std::int32_t>::max();
    const ItemType* WantedType = nullptr;
    bool Available = true;

    std::vector<Receipt> starts;
    std::vector<Receipt> ends;

    // Units whose flight has started.
    std::int32_t Received() const;
    // The counts of the started flights, in order.
    std::vector<std::int32_t> StartedCounts() const;

    std::int32_t RequirementItemCount() const override { return Need - Received(); }
    const ItemType* RequirementItemType() const override { return WantedType; }
    bool IsItemReceiverAvailable() const override { return Available; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    void OnItemReceivedStart(ItemObject& item) override;
    void OnItemReceivedEnd(ItemObject& item) override;
    bool IsReachedLevel() const override { return true; }
};

// An ability that records every contact it is handed, with the frame.
class RecordingAbility : public InteractionAbility {
public:
    struct Contact {
        engine::Collider* collider;
        std::uint64_t frame;
    };

    std::vector<Contact> enters;
    std::vector<Contact> exits;

    void OnEnterInteract(engine::Collider& collider) override;
    void OnExitInteract(engine::Collider& collider) override;
    int ExitsOf(const engine::Collider& collider) const;
};

class SmallSite {
public:
    static constexpr const char* kSceneName = "Small Site";
    // The kinds of pads, as the avatar's abilities match them.
    static constexpr const char* kUnlockPoint = content::PadKit::kUnlockPad;
    static constexpr const char* kTakePoint = content::PadKit::kTakePad;
    static constexpr const char* kGivePoint = content::PadKit::kGivePad;
    static constexpr const char* kWorkPoint = content::PadKit::kFillPad;
    // RunTo is there when the avatar's centre is this close to the goal on the ground.
    static constexpr float kArrivalRadius = 0.15f;

    inline static const engine::Vec3 kPayPad{0.0f, 0.0f, 4.0f};
    inline static const engine::Vec3 kSodaPad{4.0f, 0.0f, 0.0f};
    inline static const engine::Vec3 kPopcornPad{4.0f, 0.0f, 4.0f};
    inline static const engine::Vec3 kBinPad{4.0f, 0.0f, -4.0f};
    inline static const engine::Vec3 kCarPad{-4.0f, 0.0f, -4.0f};
    inline static const engine::Vec3 kWorkPad{-4.0f, 0.0f, 4.0f};
    inline static const engine::Vec3 kMoneyGrid{-4.0f, 0.0f, 0.0f};
    // The wall's south face: an avatar pushing north on the pay pad stops here, still on it.
    static constexpr float kWallSouthZ = 4.6f;

    struct Options {
        std::int32_t startMoney = 0;  // in the bag when the site loads
        std::int32_t payNeed = 25;    // what the pay pad's receiver wants
        std::int32_t capacity = 3;    // of the carried column
        // Money lying in the grid, spread over that many pieces (at most 10).
        std::int32_t gridMoney = 0;
        std::int32_t gridPieces = 0;
        float workTime = 2.0f;  // the progress point's DefaultTime
    };

    explicit SmallSite(engine::testing::TestWorld& world);

    Options options;

    // Builds the site as a scene load and runs its first frame; the parts below are set then.
    void Load();

    // Steering, through the joystick only.
    void Push(engine::Vec2 direction);
    void Release();
    // Pushes the stick towards goal every frame until the avatar is within kArrivalRadius of
    // it on the ground, or until `until` (when given) holds, then releases; false when neither
    // happens within maxSeconds.
    bool RunTo(const engine::Vec3& goal, double maxSeconds = 10.0,
               const std::function<bool()>& until = {});
    // Steps frames until done() holds (checked before each frame); false after maxSeconds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    engine::Vec3 AvatarPosition() const;
    std::int32_t Money() const;
    std::int32_t CarriedCount() const;

    CharacterController* avatar = nullptr;
    InteractionController* interaction = nullptr;
    CharacterItemCollector* collector = nullptr;
    CharacterItemStackController* stack = nullptr;
    PayInteractionAbility* pay = nullptr;
    InvokeEventAbility* events = nullptr;
    PortableItemReceiverAbility* take = nullptr;
    PortableItemTransferAbility* give = nullptr;
    FillTimePorggressAbility* fill = nullptr;
    RecordingAbility* recorder = nullptr;
    GameCamera* camera = nullptr;
    uikit::Joystick* joystick = nullptr;

    StopPoint* payPad = nullptr;
    SitePadReceiver* payReceiver = nullptr;
    InvokeEventPoint* payEvents = nullptr;
    StopPoint* sodaPad = nullptr;
    ItemSourcePoint* sodaSource = nullptr;
    StopPoint* popcornPad = nullptr;
    StopPoint* binPad = nullptr;
    BinController* bin = nullptr;
    StopPoint* carPad = nullptr;
    SitePadReceiver* car = nullptr;
    StopPoint* workPad = nullptr;
    TimeProggressPoint* work = nullptr;
    ItemStackGrid* moneyGrid = nullptr;

private:
    void Build();
    void BuildWall();
    void BuildPlayer(const content::SiteLayout& layout, const content::SitePlaces& places);
    void BuildPads();
    void BuildMoneyGrid();

    engine::testing::TestWorld& world;
};

// A fresh run of the site: services, runtime and site, in the order they must be torn down.
struct SmallSiteRun {
    ScopedServices services;
    ScopedAudio audio;
    engine::testing::TestWorld world{false};
    SmallSite site{world};
};

}  // namespace testing
}  // namespace game
