#include "game/cinema/CarBoxOffice.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "tests/game/car/CarSiteKit.h"
#include "tests/game/queue/RecordingQueueObject.h"

namespace game {
namespace {

using engine::Vec3;
using State = CarBoxOffice::State;
using testing::RecordingQueueObject;

// One test frame, used as slack: states change on frames, so a measured time can be off by a frame
// or so.
constexpr double kFrame = engine::testing::TestWorld::kFrameTime;

class CarBoxOfficeTest : public testing::CarSiteTest {
protected:
    ObjectQueue& Line() const { return *boxOffice->CarQueue; }

    // A stand-in car that already stands at place `index` of `line`, arrived.
    static RecordingQueueObject& WaitingAt(ObjectQueue& line, std::size_t index) {
        auto& holder = engine::SceneObject::Create("Waiting").AddComponent<RecordingQueueObject>();
        line.Points()[index].QueueObject = &holder;
        holder.IsArrived = true;
        return holder;
    }

    // A second box office with a line of one place, made after the site.
    static CarBoxOffice& MakeBoxOffice(const char* name) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        // Inactive until the ticket point and the line hang below it and the line has its length,
        // so that the office starts up complete.
        object.SetActive(false);
        auto& office = object.AddComponent<CarBoxOffice>();
        engine::SceneObject::Create("Ticket Point", &object.GetNode())
            .AddComponent<TimeProggressPoint>();
        engine::SceneObject::Create("Line", &object.GetNode())
            .AddComponent<ObjectQueue>()
            .QueuLength = 1;
        object.SetActive(true);
        return office;
    }

    bool BarrierIs(const char* state) const {
        return boxOffice->GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName(state);
    }
};

TEST_F(CarBoxOfficeTest, SellsTheHeadCarATicketAndSendsItToItsSpace) {
    LoadSite({.ticketPrice = 5});
    CarController& first = TakeCar(Vec3(0.0f, 0.0f, -20.0f));
    CarController& second = TakeCar(Vec3(0.0f, 0.0f, -24.0f));
    Line().Points()[0].GoPoint(first, false);
    Line().Points()[1].GoPoint(second, false);
    TimeProggressPoint& ticketPoint = *boxOffice->TimeProggressPoint;
    EXPECT_FALSE(ticketPoint.IsAvailable);
    EXPECT_EQ(boxOffice->CurrentState(), State::WaitCar);

    ASSERT_TRUE(
        RunUntil([&] { return boxOffice->CurrentState() == State::WaitTimeProggress; }, 10.0));
    EXPECT_TRUE(first.IsArrived);
    // The space is reserved before the ticket is sold, and only one is taken for the head car.
    EXPECT_TRUE(spaces[0]->IsRezerve());
    EXPECT_FALSE(spaces[1]->IsRezerve());
    EXPECT_TRUE(ticketPoint.IsAvailable);
    EXPECT_EQ(ticketPoint.Proggress(), 0.0f);
    // The sale must not happen by itself: however long it waits, only the filled ticket point
    // moves the office on.
    world.Run(3.0);
    EXPECT_EQ(boxOffice->CurrentState(), State::WaitTimeProggress) << "waits for the ticket";
    EXPECT_TRUE(BarrierIs("Closed"));

    // The avatar fills the ticket point.
    ticketPoint.Fill(0.0f, false);
    // Filling the point changes the state within the call, as the next check runs before any
    // frame. This moment is therefore the start of the open time.
    const double sale = engine::Time::GameTime();
    EXPECT_EQ(boxOffice->CurrentState(), State::Open);
    EXPECT_FALSE(ticketPoint.IsAvailable);
    // The state has already changed, but the barrier's animator needs a frame to show it.
    world.Step();
    EXPECT_TRUE(BarrierIs("Opened"));

    ASSERT_TRUE(RunUntil([&] { return boxOffice->CurrentState() == State::Close; }, 1.0));
    EXPECT_NEAR(engine::Time::GameTime() - sale, CarBoxOffice::kOpenDuration, 2 * kFrame);
    EXPECT_EQ(Line().Points()[0].QueueObject.Get(), &second) << "the line moved up";
    EXPECT_EQ(first.GoWatchCinemaState->CurrentStatus(), GoWatchCinemaState::Status::GoEnterPoint);
    // The car takes the place of the reservation: the space now holds it, is no longer reserved,
    // and the car knows its space in turn.
    EXPECT_EQ(spaces[0]->Car(), &first);
    EXPECT_FALSE(spaces[0]->IsRezerve());
    EXPECT_EQ(first.CarArea(), spaces[0]);

    ASSERT_TRUE(RunUntil([&] { return boxOffice->CurrentState() == State::WaitCar; }, 2.0));
    // Measured from the sale again, not from the start of closing, so it covers the open and the
    // close time together.
    EXPECT_NEAR(engine::Time::GameTime() - sale,
                CarBoxOffice::kOpenDuration + CarBoxOffice::kCloseDuration, 2 * kFrame);
    world.Step();
    EXPECT_TRUE(BarrierIs("Closed"));

    // The ticket price, 5, flew from the car onto the box office's pile in at most 3 pieces.
    ItemStackGrid& pile = *boxOffice->ItemStackGrid;
    EXPECT_EQ(pile.Data().ItemCount, 5);
    // 5 over three pieces is 1 each with 2 left over, which gives 2, 2 and 1.
    EXPECT_EQ(PieceCounts(pile), (std::vector<std::int32_t>{2, 2, 1}));

    // The next car gets the next free space.
    ASSERT_TRUE(
        RunUntil([&] { return boxOffice->CurrentState() == State::WaitTimeProggress; }, 10.0));
    EXPECT_TRUE(spaces[1]->IsRezerve());
    EXPECT_TRUE(ticketPoint.IsAvailable);
}

TEST_F(CarBoxOfficeTest, TwoBoxOfficesSearchingInTheSameFrameNeverShareASpace) {
    // With one space the second office must go without; with two it must move on to the next. Both
    // start searching in the same frame, so the first one's reservation has to count at once.
    for (int spaceCount : {1, 2}) {
        SCOPED_TRACE(spaceCount);
        LoadSite({.carAreaCount = spaceCount});
        CarBoxOffice& other = MakeBoxOffice("Second Box Office");
        world.Step();  // the second box office's first frame opens its line
        WaitingAt(Line(), 0);
        WaitingAt(*other.CarQueue, 0);
        world.Step(2);  // both see their car, then both search in the same frame

        EXPECT_EQ(boxOffice->CurrentState(), State::WaitTimeProggress);
        EXPECT_TRUE(spaces[0]->IsRezerve()) << "the first box office searched first";
        if (spaceCount == 2) {
            EXPECT_EQ(other.CurrentState(), State::WaitTimeProggress);
            EXPECT_TRUE(spaces[1]->IsRezerve());
        } else {
            EXPECT_EQ(other.CurrentState(), State::FindCinema) << "it searches on";
            EXPECT_FALSE(other.TimeProggressPoint->IsAvailable);
        }
        // The second pass makes an office of the same name on a new site, so the lookup must
        // return the current one.
        EXPECT_EQ(CarBoxOffice::GetCarBoxOffice("Second Box Office"), &other);
    }
}

TEST_F(CarBoxOfficeTest, HeadCarWaitsWhileNoSpaceIsFreeAndIsServedWhenOneIs) {
    struct Case {
        const char* name;
        std::function<void()> take;
        std::function<void()> free;
    };
    // The lambdas look up the space when they are called, not when the table is built. They have
    // to, because each case loads a new site before using them.
    const Case cases[] = {
        {"occupied", [this] { spaces[0]->SetCar(&TakeCar(Vec3(4.0f, 0.0f, 6.0f))); },
         [this] { spaces[0]->SetCar(nullptr); }},
        {"dirty", [this] { spaces[0]->ClearableArea->SetDirty(); },
         [this] { spaces[0]->ClearableArea->Clear(); }},
        {"not built", [this] { SetBuilt(*spaces[0]->UnlockableObject, false); },
         [this] { SetBuilt(*spaces[0]->UnlockableObject, true); }},
        {"cinema area not built", [this] { SetBuilt(*cinemaArea->UnlockableObject, false); },
         [this] { SetBuilt(*cinemaArea->UnlockableObject, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSite({.carAreaCount = 1});
        // Blocks the space before a car is waiting, so that no search can find it free first.
        c.take();
        WaitingAt(Line(), 0);
        RecordingQueueObject& behind = WaitingAt(Line(), 1);
        world.Run(2.0);
        EXPECT_EQ(boxOffice->CurrentState(), State::FindCinema);
        EXPECT_FALSE(boxOffice->TimeProggressPoint->IsAvailable);
        EXPECT_FALSE(spaces[0]->IsRezerve());
        EXPECT_TRUE(behind.Calls.empty()) << "nobody behind the head moves";

        c.free();
        // The office searches at intervals, so it may notice the free space up to one interval
        // later, plus the frame in which it acts.
        ASSERT_TRUE(RunUntil([&] { return boxOffice->CurrentState() == State::WaitTimeProggress; },
                             CarBoxOffice::kSearchInterval + kFrame));
        EXPECT_TRUE(spaces[0]->IsRezerve());
        EXPECT_TRUE(boxOffice->TimeProggressPoint->IsAvailable);
    }
}

TEST_F(CarBoxOfficeTest, ItsLineTakesCarsOnlyOnceTheBoxOfficeIsBuilt) {
    struct Case {
        const char* name;
        std::optional<bool> built;
        bool active;
    };
    // An office that nothing builds counts as open, while one with a builder waits until it is
    // built.
    const Case cases[] = {
        {"nothing builds it", std::nullopt, true},
        {"not built", false, false},
        {"built", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSite({.boxOfficeBuilt = c.built});
        // Holds for all three cases, the built office included: the line opens in the first frame,
        // not on loading.
        EXPECT_FALSE(Line().IsActive()) << "closed until the first frame";
        world.Step();
        EXPECT_EQ(Line().IsActive(), c.active);
    }
}

TEST_F(CarBoxOfficeTest, SellTicketWithoutAReservedSpaceDoesNothing) {
    LoadSite();
    // No car has come, so there is no reservation to sell. The second that follows gives a wrong
    // sale time to show in the state, the barrier or the pile.
    boxOffice->SellTicket();
    world.Run(1.0);
    EXPECT_EQ(boxOffice->CurrentState(), State::WaitCar);
    EXPECT_TRUE(BarrierIs("Closed"));
    EXPECT_EQ(boxOffice->ItemStackGrid->Data().ItemCount, 0);
}

}  // namespace
}  // namespace game
