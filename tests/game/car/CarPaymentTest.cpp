#include "game/car/CarPayment.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/car/GoWatchCinemaState.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/item/ItemObject.h"
#include "game/item/ItemStackGrid.h"
#include "game/store/CarWashController.h"
#include "game/world/GameController.h"
#include "tests/game/car/CarSiteKit.h"
#include "testkit/game/ItemTestKit.h"
#include "testkit/AllocationCounter.h"

namespace game {
namespace {

using engine::Vec3;

// How a piece of a payment set off: what the payment dressed it in, and where it started.
struct SentPiece {
    std::int32_t count;
    Vec3 position;
    float lerpJump;
    bool collectible;
    bool sendVibration;
    bool sendSound;
};

class CarPaymentTest : public testing::ItemSceneTest {
protected:
    static constexpr Vec3 kFrom{1.0f, 2.0f, 3.0f};
    // Long enough for a series of three pieces to set off and land.
    static constexpr double kSeriesTime =
        3 * GameController::kPieceInterval + 1.0 / ItemObject::kFlightSpeed + 0.1;

    CarPaymentTest() {
        BuildScene = [this] {
            pile = &testing::AddMoneyGrid(engine::SceneObject::Create("Pile"), "Pile");
        };
        LoadItemScene();
        sent.reserve(8);  // the record must not grow while allocations are counted
        pile->OnItemReceivedEvent.Add([this](ItemObject& piece) {
            sent.push_back({piece.Count, piece.GetNode().Position(), piece.LerpJump,
                            piece.IsCollectible(), piece.EnableSendVibration,
                            piece.EnableSendSound});
        });
    }

    ItemStackGrid* pile = nullptr;
    std::vector<SentPiece> sent;
};

TEST_F(CarPaymentTest, EachPaymentSendsItsSumFromTheCarInPiecesDressedAsItsVenueSays) {
    struct Case {
        const char* name;
        CarPayment::Look look;
        bool collectible;
        bool sendVibration;
        bool sendSound;
    };
    const Case cases[] = {
        {"ticket", CarBoxOffice::kTicketLook, false, false, true},
        {"snack", CarController::kSnackLook, false, true, true},
        {"tip", GoWatchCinemaState::kTipLook, true, false, true},
        {"car wash", CarWashController::kWashLook, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        CarPayment::Send(kFrom, pile, 10, 3, c.look);
        world.Run(kSeriesTime);
        ASSERT_EQ(sent.size(), 3u);
        const std::int32_t counts[] = {4, 3, 3};
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].count, counts[i]);
            EXPECT_EQ(sent[i].position, kFrom);
            EXPECT_FLOAT_EQ(sent[i].lerpJump, 1.25f);
            EXPECT_EQ(sent[i].collectible, c.collectible);
            EXPECT_EQ(sent[i].sendVibration, c.sendVibration);
            EXPECT_EQ(sent[i].sendSound, c.sendSound);
        }
        EXPECT_EQ(pile->Data().ItemCount, 10);
        pile->Clear();
    }
}

TEST_F(CarPaymentTest, WithoutAPileNothingIsSentAndARepeatedPaymentAllocatesNothing) {
    CarPayment::Send(kFrom, nullptr, 10, 3, CarPayment::Look{});
    EXPECT_EQ(GameController::Instance()->RoutineCount(), 0);

    // The haptics recorder grows with every vibration: the car wash's pieces send none.
    const auto pay = [this] {
        CarPayment::Send(kFrom, pile, 10, 3, CarWashController::kWashLook);
        world.Run(kSeriesTime);
        pile->Clear();
    };
    pay();  // the pool, the routine frames and the record grow to what a payment needs
    ASSERT_EQ(sent.size(), 3u);
    engine::testing::AllocationCounter::Start();
    pay();
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0);
    EXPECT_EQ(sent.size(), 6u);
}

}  // namespace
}  // namespace game
