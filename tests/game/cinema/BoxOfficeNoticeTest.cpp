/*
 * Checks the sign that tells why the car at the head of a box office's line is kept waiting. The
 * parameterised test blocks every space with litter or with cars, lets the show delay pass,
 * compares message and text, then frees one space and expects the sign to go. The last test covers
 * an empty line and a car that is served at once. LoadSite has to run before CarAtHead, which
 * writes into the loaded box office's line.
 */
#include "game/cinema/BoxOfficeNotice.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/game/car/CarSiteKit.h"
#include "tests/game/queue/RecordingQueueObject.h"

namespace game {
namespace {

using Message = BoxOfficeNotice::Message;

class BoxOfficeNoticeTest : public testing::CarSiteTest {
protected:
    BoxOfficeNotice& Notice() const {
        return *boxOffice->GetComponentInChildren<BoxOfficeNotice>(true);
    }
    // Asks for the state in the hierarchy, so a board under a hidden parent counts as hidden too.
    bool BoardShown() const { return Notice().board->ActiveInHierarchy(); }

    // A stand-in car that has arrived at the head of the line.
    void CarAtHead() {
        auto& holder = engine::SceneObject::Create("Waiting")
                           .AddComponent<testing::RecordingQueueObject>();
        boxOffice->CarQueue->Points()[0].QueueObject = &holder;
        holder.IsArrived = true;
    }
};

struct Blocked {
    const char* name;
    bool dirty;  // every space dirty; otherwise every space holds a car
    Message message;
    const char* text;
};

class BoxOfficeNoticeBlockedTest : public BoxOfficeNoticeTest,
                                 public ::testing::WithParamInterface<Blocked> {};

TEST_P(BoxOfficeNoticeBlockedTest, SaysWhyTheHeadCarWaitsOnceItHasWaitedAWhile) {
    LoadSite();
    // All spaces must be blocked, since a single free one would let the line move and no sign
    // would be due.
    for (CarArea* space : spaces) {
        if (GetParam().dirty)
            space->ClearableArea->SetDirty();
        else
            space->SetCar(&TakeCar());
    }
    CarAtHead();
    world.Run(0.5);
    EXPECT_EQ(boxOffice->CurrentState(), CarBoxOffice::State::FindCinema);
    EXPECT_EQ(Notice().Shown(), Message::None) << "the ordinary search shows nothing";
    EXPECT_FALSE(BoardShown());

    // Together with the 0.5 seconds already run, the car has now waited half a second longer than
    // the delay.
    world.Run(BoxOfficeNotice::kShowDelay);
    EXPECT_EQ(Notice().Shown(), GetParam().message);
    EXPECT_TRUE(BoardShown());
    EXPECT_EQ(Notice().text->GetText(), GetParam().text);

    // A space comes free: the line moves and the sign goes.
    if (GetParam().dirty)
        spaces[0]->ClearableArea->Clear();
    else
        spaces[0]->SetCar(nullptr);
    // The other spaces stay blocked: one free space is enough once the next search comes round.
    world.Run(0.5);
    EXPECT_EQ(boxOffice->CurrentState(), CarBoxOffice::State::WaitTimeProggress);
    EXPECT_EQ(Notice().Shown(), Message::None);
    EXPECT_FALSE(BoardShown());
}

// The row's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Reasons, BoxOfficeNoticeBlockedTest,
    ::testing::Values(Blocked{"Litter", true, Message::CleanSpace, BoxOfficeNotice::kCleanSpaceText},
                      Blocked{"Full", false, Message::LotFull, BoxOfficeNotice::kLotFullText}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxOfficeNoticeTest, StaysHiddenWithoutACarOrWhileTheLineMoves) {
    LoadSite();
    world.Run(5.0);
    EXPECT_FALSE(BoardShown()) << "no car in the line";
    CarAtHead();
    world.Run(5.0);
    EXPECT_EQ(boxOffice->CurrentState(), CarBoxOffice::State::WaitTimeProggress);
    EXPECT_FALSE(BoardShown()) << "a space was found at once";
}

}  // namespace
}  // namespace game
