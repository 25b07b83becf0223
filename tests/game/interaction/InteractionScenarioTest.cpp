// The avatar at the pads of a small site, steered only through the joystick: paying into a
// receiver while standing still, taking from a source up to the column's capacity, handing
// goods over by kind, working a progress point, and pads that vanish under the avatar.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/character/CharacterController.h"
#include "game/character/CharacterItemStackController.h"
#include "game/data/ItemType.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PayInteractionAbility.h"
#include "game/item/ItemObject.h"
#include "game/points/InvokeEventPoint.h"
#include "game/points/StopPoint.h"
#include "game/points/TimeProggressPoint.h"
#include "testkit/game/SmallSite.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::SmallSite;

// The stick pushed all the way in one direction. It keeps the avatar running until Release.
constexpr Vec2 kNorth{0.0f, 1.0f};
// Frames of one pay interval at the test's 60 frames per second, with one frame of rounding.
constexpr std::uint64_t kPayIntervalFrames = 6;

std::uint64_t Frame() {
    return engine::Time::FrameCount();
}

// Tests set site.options first and call Load after, so that the site is built with them.
class InteractionScenarioTest : public ::testing::Test {
protected:
    // Must stay the first member, since the two references below are bound to parts of it.
    testing::SmallSiteRun run;
    SmallSite& site = run.site;
    engine::testing::TestWorld& world = run.world;
};

// Counts the enter and exit events a pad raises.
struct PadEvents {
    // The handlers hold this, so the counts arrive in this very object; a copy would stop
    // counting. Events raised before it is made are not included.
    explicit PadEvents(StopPoint& pad) {
        pad.OnEnterEvent.Add([this] { ++enters; });
        pad.OnExitEvent.Add([this] { ++exits; });
    }
    int enters = 0;
    int exits = 0;
};

// Shows that standing on the pad is not enough: the stick has to be released too. First nothing is
// paid for a long while, then the first piece follows the release closely.
TEST_F(InteractionScenarioTest,
       PaysNothingWhileTheStickIsPushedAndStartsWithinAPayIntervalOfRelease) {
    site.options.gridMoney = 1000;
    site.options.gridPieces = 10;
    site.Load();

    // The money lies to the west: run over the grid and pick it all up.
    ASSERT_TRUE(site.RunTo(SmallSite::kMoneyGrid + Vec3(-3.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(site.RunUntil([&] { return site.Money() == 1000; }, 2.0));
    ASSERT_TRUE(site.RunTo(Vec3(0.0f, 0.0f, 0.0f)));

    // North onto the pay pad and on into the wall behind it, the stick held all the while.
    site.Push(kNorth);
    ASSERT_TRUE(site.RunUntil([&] { return site.payPad->IsOn(); }, 3.0));
    // 1.5 seconds are 90 frames, fifteen pay intervals, so a payment that ignored the stick would
    // have shown up by now.
    world.Run(1.5);
    EXPECT_TRUE(site.payPad->IsOn()) << "the wall holds the avatar on the pad";
    EXPECT_TRUE(site.avatar->IsMove()) << "still pushing counts as running";
    EXPECT_TRUE(site.payReceiver->starts.empty());
    EXPECT_EQ(site.Money(), 1000);

    site.Release();
    const std::uint64_t released = Frame();
    ASSERT_TRUE(site.RunUntil([&] { return !site.payReceiver->starts.empty(); }, 0.5));
    // Frame numbers are unsigned, but the first start comes after the release, so the difference
    // cannot wrap. At most 7 frames are allowed.
    EXPECT_LE(site.payReceiver->starts.front().frame - released, kPayIntervalFrames + 1);
}

// The smaller of need and held, divided by ten and rounded down, then raised to 1 if it came to 0.
// Need 1000 with 519 held gives 51; need 25 with 5 held gives 0 and so 1.
TEST(PayInteractionAbilityTest, PieceSizeIsATenthOfWhatCanBePaidButAtLeastOne) {
    struct Case {
        std::int32_t need;
        std::int32_t held;
        std::int32_t size;
    };
    const std::vector<Case> cases = {
        {1000, 5000, 100}, {25, 1000, 2}, {1000, 519, 51}, {19, 1000, 1}, {25, 5, 1}, {1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PayInteractionAbility::FirstPieceSize(c.need, c.held), c.size)
            << "need " << c.need << ", held " << c.held;
    }
}

// The size is chosen once per visit and kept; just the last piece shrinks to what is left. Need 25
// is paid as twelve pieces of 2 and one of 1, and 519 money goes as ten pieces of 51 and one of 9.
TEST(PayInteractionScenarioTest, PaysInPiecesOneEveryIntervalUntilTheNeedOrTheMoneyIsGone) {
    struct Case {
        std::int32_t need;
        std::int32_t money;
        std::vector<std::int32_t> pieces;
        std::int32_t moneyLeft;
    };
    // Builds the expected list: the same piece a number of times, then the tail for the smaller
    // last one, if there is one.
    auto repeat = [](int times, std::int32_t piece, std::vector<std::int32_t> tail) {
        std::vector<std::int32_t> pieces(static_cast<std::size_t>(times), piece);
        pieces.insert(pieces.end(), tail.begin(), tail.end());
        return pieces;
    };
    const std::vector<Case> cases = {
        {1000, 5000, repeat(10, 100, {}), 4000},
        {25, 1000, repeat(12, 2, {1}), 975},
        {1000, 519, repeat(10, 51, {9}), 0},
        {25, 5, repeat(5, 1, {}), 0},
        {25, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "need " << c.need << ", money " << c.money);
        // A new site for each row, so that neither money nor received pieces carry over.
        testing::SmallSiteRun run;
        run.site.options.payNeed = c.need;
        run.site.options.startMoney = c.money;
        run.site.Load();
        ASSERT_TRUE(run.site.RunTo(SmallSite::kPayPad));
        // 150 frames. The longest row has 13 pieces, at most 7 frames apart, which leaves time for
        // the last one to land.
        run.world.Run(2.5);

        const testing::SitePadReceiver& receiver = *run.site.payReceiver;
        EXPECT_EQ(receiver.StartedCounts(), c.pieces);
        EXPECT_EQ(run.site.Money(), c.moneyLeft);
        EXPECT_EQ(receiver.ends.size(), c.pieces.size()) << "every piece has landed";
        // Starts at the second piece, as a gap needs two. The row without money has no pieces and
        // skips the loop.
        for (std::size_t i = 1; i < receiver.starts.size(); ++i) {
            const std::uint64_t gap = receiver.starts[i].frame - receiver.starts[i - 1].frame;
            EXPECT_GE(gap, kPayIntervalFrames);
            EXPECT_LE(gap, kPayIntervalFrames + 1);
        }
    }
}

// Three pieces of 100 leave a need of 700, with 4700 still held. The next visit must work from the
// 700 and pay 70, not go on with 100.
TEST_F(InteractionScenarioTest, ReturningToThePayPadChoosesANewPieceSize) {
    site.options.payNeed = 1000;
    site.options.startMoney = 5000;
    site.Load();
    ASSERT_TRUE(site.RunTo(SmallSite::kPayPad));
    ASSERT_TRUE(site.RunUntil([&] { return site.payReceiver->starts.size() == 3; }, 1.0));
    ASSERT_TRUE(site.RunTo(Vec3(0.0f, 0.0f, 0.0f)));
    // Checked after the run back to the middle, so it would also show pieces paid on the way off
    // the pad.
    EXPECT_EQ(site.payReceiver->Received(), 300) << "nothing is paid off the pad";

    ASSERT_TRUE(site.RunTo(SmallSite::kPayPad));
    ASSERT_TRUE(site.RunUntil([&] { return site.payReceiver->starts.size() == 4; }, 1.0));
    EXPECT_EQ(site.payReceiver->starts.back().count, 70) << "a tenth of the 700 still needed";
}

// Two things in turn: a full column stays at its capacity however long the avatar waits, and one
// free place is filled at once on the next step onto the pad.
TEST_F(InteractionScenarioTest, AFullColumnTakesNothingUntilAnItemIsHandedOverThenTakesAtOnce) {
    site.options.capacity = 3;
    site.Load();
    ASSERT_TRUE(site.RunTo(SmallSite::kSodaPad));
    ASSERT_TRUE(site.RunUntil([&] { return site.CarriedCount() == 3; }, 2.0));
    world.Run(2.0);
    EXPECT_EQ(site.CarriedCount(), 3) << "a full column takes nothing";

    // To the bin until an item has gone, then straight back.
    ASSERT_TRUE(site.RunTo(SmallSite::kBinPad, 5.0, [&] { return site.CarriedCount() < 3; }));
    // Made after the first visit, so the first enter it counts is the return to the source.
    PadEvents source(*site.sodaPad);
    site.Push(kNorth);
    ASSERT_TRUE(site.RunUntil([&] { return !site.binPad->IsOn(); }, 2.0));
    // Read once the bin pad is left, because the bin may take further items for as long as the
    // avatar stands on it.
    const int carried = site.CarriedCount();
    EXPECT_LT(carried, 3);
    ASSERT_TRUE(site.RunUntil([&] { return source.enters == 1; }, 2.0));
    // The run stops in the frame the enter event is seen. A source that waited for an interval
    // first would still show the old count here.
    EXPECT_EQ(site.CarriedCount(), carried + 1) << "taken in the frame the avatar steps on";
    site.Release();
}

// Puts the wanted kind below another one, so neither taking the top item nor taking the lowest
// soda would pass.
TEST_F(InteractionScenarioTest, AReceiverThatWantsOneKindGetsTheTopmostRestingItemOfIt) {
    site.options.capacity = 3;
    site.Load();
    // Carried, bottom to top: soda, soda, popcorn.
    ASSERT_TRUE(site.RunTo(SmallSite::kSodaPad));
    // Stops at two of three places, which leaves one for the popcorn that has to lie on top.
    ASSERT_TRUE(site.RunUntil([&] { return site.CarriedCount() == 2; }, 2.0));
    ASSERT_TRUE(site.RunTo(SmallSite::kPopcornPad));
    ASSERT_TRUE(site.RunUntil([&] { return site.CarriedCount() == 3; }, 2.0));
    // A copy of the order before anything is handed over; the later checks compare with these same
    // pointers.
    const std::vector<ItemObject*> carried = site.stack->Items();
    ASSERT_EQ(carried.size(), 3u);
    ASSERT_EQ(carried[2]->ItemType, &testing::Popcorn());

    ASSERT_TRUE(site.RunTo(SmallSite::kCarPad, 15.0, [&] { return !site.car->starts.empty(); }));
    EXPECT_EQ(site.car->starts.front().item, carried[1]) << "the upper soda, below the popcorn";
    // Another soda is still carried, so a car that did not stop at one would take it in this time.
    world.Run(1.5);
    EXPECT_EQ(site.car->starts.size(), 1u) << "the car wanted one";
    // Taking from the middle leaves the other two in their order, the popcorn now directly above
    // the lower soda.
    EXPECT_EQ(site.stack->Items(), (std::vector<ItemObject*>{carried[0], carried[2]}));

    // A receiver of any kind gets the top item.
    ASSERT_TRUE(site.RunTo(SmallSite::kBinPad, 15.0, [&] { return site.CarriedCount() < 2; }));
    EXPECT_EQ(site.stack->Items(), (std::vector<ItemObject*>{carried[0]}));
}

// The abilities must let go of a pad that disappears without the avatar moving. Both the number of
// exits and their frame are checked, and the zone makes sure the pad is not simply the current
// contact.
TEST_F(InteractionScenarioTest, APadDeactivatedUnderTheAvatarGivesOneExitPerAbilityNextFrame) {
    site.options.startMoney = 1000;
    site.options.payNeed = 1000;
    site.Load();
    // A trigger volume on the far half of the pad (a camera area, say): the avatar on its way to
    // the pad's centre touches it after the pad, so the pad is not the latest contact.
    engine::SceneObject& zone = engine::SceneObject::Create("Zone");
    // With its depth of 0.2 the zone reaches from 0.2 to 0.4 past the pad's centre, so the avatar
    // meets the pad first.
    zone.GetNode().SetPosition(SmallSite::kPayPad + Vec3(0.0f, 0.0f, 0.3f));
    auto& zoneBox = zone.AddComponent<engine::BoxCollider>();
    zoneBox.SetIsTrigger(true);
    zoneBox.SetSize(Vec3(1.0f, 1.0f, 0.2f));
    PadEvents pad(*site.payPad);
    int eventEnters = 0;
    int eventExits = 0;
    site.payEvents->onEnterEvent.Add([&] { ++eventEnters; });
    site.payEvents->onExitEvent.Add([&] { ++eventExits; });
    EXPECT_FALSE(site.pay->Enabled()) << "idle abilities have no per-frame work";

    ASSERT_TRUE(site.RunTo(SmallSite::kPayPad));
    ASSERT_TRUE(site.RunUntil([&] { return !site.payReceiver->starts.empty(); }, 1.0));
    // The pad raises its event once for each ability that starts to serve it, so one step onto the
    // pad gives two. The exits below pair up with these.
    EXPECT_EQ(pad.enters, 2) << "the pay and the event ability both serve the pad";
    EXPECT_EQ(eventEnters, 1);
    EXPECT_TRUE(site.pay->Enabled());
    // Precondition for the rest: the zone is the latest contact. Work that ended only when the
    // current contact vanished would miss the pad.
    ASSERT_EQ(site.interaction->CurrentCollider(), &zoneBox);

    // Taken while the pad is still active, to pick out its exits from the recorder, which may hold
    // others.
    engine::Collider* padCollider = site.payPad->GetComponent<engine::Collider>();
    site.payPad->Object().SetActive(false);
    const std::uint64_t hidden = Frame();
    // The number of payments started so far. It must not grow once the pad is hidden.
    const std::size_t paid = site.payReceiver->starts.size();
    world.Step();
    // Exactly one frame has passed, so the exit may come neither later nor twice.
    EXPECT_EQ(site.recorder->ExitsOf(*padCollider), 1);
    ASSERT_FALSE(site.recorder->exits.empty());
    EXPECT_EQ(site.recorder->exits.back().frame, hidden + 1);
    EXPECT_EQ(pad.exits, 2) << "one pad exit per ability that served it";
    EXPECT_EQ(eventExits, 1);
    EXPECT_FALSE(site.payPad->IsOn());
    EXPECT_EQ(site.pay->CurrentStopPoint(), nullptr);
    EXPECT_FALSE(site.pay->Enabled());
    // The zone is still there and still touched, so losing the pad must not clear it.
    EXPECT_EQ(site.interaction->CurrentCollider(), &zoneBox);

    world.Run(1.0);
    EXPECT_EQ(site.recorder->ExitsOf(*padCollider), 1) << "only once";
    EXPECT_EQ(pad.exits, 2);
    EXPECT_EQ(site.payReceiver->starts.size(), paid) << "no more money to a vanished pad";
}

// As for the hidden pad, but the object itself goes away, and there is no second contact to fall
// back on.
TEST_F(InteractionScenarioTest, APadDestroyedUnderTheAvatarEndsTheWorkThere) {
    site.options.startMoney = 1000;
    site.options.payNeed = 1000;
    site.Load();
    ASSERT_TRUE(site.RunTo(SmallSite::kPayPad));
    ASSERT_TRUE(site.RunUntil([&] { return !site.payReceiver->starts.empty(); }, 1.0));
    const std::int32_t money = site.Money();

    // From here on site.payPad must not be used. The checks go through the money, the ability and
    // the interaction controller, which must all have let go of it.
    engine::SceneObject::Destroy(&site.payPad->Object());
    world.Run(1.0);
    EXPECT_EQ(site.Money(), money) << "nothing more is paid";
    EXPECT_EQ(site.pay->CurrentStopPoint(), nullptr);
    EXPECT_FALSE(site.pay->Enabled());
    EXPECT_EQ(site.interaction->CurrentCollider(), nullptr);
}

// Fills the point by standing still, then stays on the pad to show that it does not start over.
TEST_F(InteractionScenarioTest, StandingOnAWorkPadFillsItOnceInAboutTwoSeconds) {
    site.options.workTime = 2.0f;
    site.Load();
    int fills = 0;
    int completions = 0;
    // Counts only values above 0, so a report of an empty bar is not taken for progress.
    site.work->OnChangedProggressEvent.Add([&](float value) { fills += value > 0.0f ? 1 : 0; });
    site.work->OnCompletedProggressEvent.Add([&] { ++completions; });
    ASSERT_TRUE(site.RunTo(SmallSite::kWorkPad));
    ASSERT_TRUE(site.RunUntil([&] { return site.work->IsCompletted(); }, 3.0));
    // 2 seconds at 60 frames per second are 120 reports, give or take one for rounding.
    EXPECT_NEAR(fills, 120, 1);
    // As long as the whole work took, so a second round would have had time to finish and raise
    // completions to 2.
    world.Run(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(run.services.haptics.Count(engine::HapticImpulse::Medium), 1u);
}

}  // namespace
}  // namespace game
