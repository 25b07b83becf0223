/*
 * Checks which parking space and which store a cinema area hands out, and how its ticket price and
 * film follow the variant built and the screen type chosen. The fixture makes spaces, stores and
 * areas one by one, each with its own builder, whose level decides whether it is built. An area
 * searches its lists in order and gives the first entry that fits. One test joins an area to a
 * real box office and lets frames run; most others call the area directly and need none.
 */
#include "game/cinema/CinemaArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/car/CarController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaScene.h"
#include "game/cinema/ClearableArea.h"
#include "game/points/TimeProggressPoint.h"
#include "game/queue/ObjectQueue.h"
#include "game/store/StoreController.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"
#include "game/unlock/UnlockableObjectWithSelectableType.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"
#include "tests/game/store/VenueTestKit.h"

namespace game {
namespace {

using engine::SceneObject;
using testing::TestBuilder;
using Selectable = UnlockableObjectVariantWithSelectableType;

// Spaces, stores and areas as the site builds them: each is built by its own unlock point,
// and a space's litter needs no pool here (a dirty space is dirty whether or not litter lies).
// Points keep their progress in the world record, which the item managers bring.
class CinemaAreaTest : public ::testing::Test {
protected:
    CinemaAreaTest() { testing::BuildItemManagers(); }

    // A parking space, built unless `built` is false.
    CarArea& MakeSpace(bool built = true) {
        // The running number gives each space a name of its own, which its builder uses as well.
        const std::string name = "Space " + std::to_string(++spaces);
        SceneObject& object = SceneObject::Create(name);
        SceneObject& body = SceneObject::Create(name + " Body", &object.GetNode());
        TestBuilder builder = TestBuilder::Add(body, name);
        builder.SetLevel(built ? 1 : 0);
        auto& space = object.AddComponent<CarArea>();
        space.UnlockableObject = &builder.Object();
        space.ClearableArea = &object.AddComponent<ClearableArea>();
        return space;
    }

    StoreController& MakeStore(bool built) {
        const std::string name = "Store " + std::to_string(++stores);
        SceneObject& object = SceneObject::Create(name);
        object.SetActive(false);
        TestBuilder builder = TestBuilder::Add(object, name);
        auto& store = object.AddComponent<StoreController>();
        // The level is set last, so that building the store acts on an object that already has its
        // controller.
        builder.SetLevel(built ? 1 : 0);
        return store;
    }

    // A cinema area built by a selectable object; the scene wires its variant event.
    CinemaArea& MakeArea(const std::string& name, std::vector<CarArea*> spaces = {}) {
        SceneObject& object = SceneObject::Create(name);
        SceneObject& screen = SceneObject::Create(name + " Screen", &object.GetNode());
        screen.SetActive(false);
        // The fixture keeps a single area builder. A second call replaces it, so areaBuilder
        // steers the area made last.
        areaBuilder = TestBuilder::Add<UnlockableObjectWithSelectableType>(screen, name);
        auto& area = object.AddComponent<CinemaArea>();
        area.UnlockableObject = &areaBuilder.Object();
        // Here spaces is the parameter, which hides the fixture's counter of the same name.
        area.CarAreas = std::move(spaces);
        // The lambda holds a reference to the area for as long as the builder's object can raise
        // the event. The area is a component of the scene, not a local, so it outlives this
        // method.
        areaBuilder.Object().OnChangedVariant.Add(
            [&area](UnlockableObjectVariant& variant) { area.OnChangedVariant(variant); });
        return area;
    }

    // A bare car: the spaces only hold it.
    static CarController& MakeCar() {
        return SceneObject::Create("Car").AddComponent<CarController>();
    }

    // The order of these members matters: services is made before world and destroyed after it,
    // and both are ready when the constructor's body builds the managers.
    testing::ScopedServices services;
    engine::testing::TestWorld world;
    TestBuilder areaBuilder;
    int spaces = 0;
    int stores = 0;
};

// The box office asks the area for a space; the space's state decides whether it is offered.
TEST_F(CinemaAreaTest, OnlyABuiltEmptyCleanUnreservedSpaceIsOffered) {
    struct Case {
        const char* state;
        bool built;
        bool reserved;
        bool occupied;
        bool dirty;
        bool cleared;
        bool offered;
    };
    const Case cases[] = {
        {"not built", false, false, false, false, false, false},
        {"free", true, false, false, false, false, true},
        {"reserved", true, true, false, false, false, false},
        {"occupied", true, false, true, false, false, false},
        {"dirty, no car on it", true, false, false, true, false, false},
        {"cleared", true, false, false, true, true, true},
    };
    CarController& car = MakeCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The world is not reset between cases, so each gets its own space and an area that lists
        // only that one.
        CarArea& space = MakeSpace(c.built);
        CinemaArea& area = MakeArea(std::string("Area ") + c.state, {&space});
        space.SetIsRezerve(c.reserved);
        space.SetCar(c.occupied ? &car : nullptr);
        // Litter has to come before cleaning: the last case wants a space that was dirty and is
        // clean again, which must be offered like one never used.
        if (c.dirty)
            space.ClearableArea->SetDirty();
        if (c.cleared)
            space.ClearableArea->Clear();

        CarArea* offered = nullptr;
        EXPECT_EQ(area.GetAvailableCarArea(offered), c.offered);
        // When no space fits, the pointer passed in is still null.
        EXPECT_EQ(offered, c.offered ? &space : nullptr);
        // IsAvailable leaves the reservation out. The reserved space is available by this test yet
        // is not offered, so GetAvailableCarArea has to check the reservation itself.
        EXPECT_EQ(space.IsAvailable(), c.built && !c.occupied && (!c.dirty || c.cleared));
    }
}

TEST_F(CinemaAreaTest, TheFirstFreeSpaceInListOrderIsOffered) {
    CarArea& dirty = MakeSpace();
    CarArea& unbuilt = MakeSpace(false);
    CarArea& free = MakeSpace();
    CarArea& alsoFree = MakeSpace();
    // The first two entries can't be used, one being dirty and the other not built, so the search
    // has to go on to the third.
    CinemaArea& area = MakeArea("Cinema Area 1", {&dirty, &unbuilt, &free, &alsoFree});
    dirty.ClearableArea->SetDirty();

    CarArea* offered = nullptr;
    ASSERT_TRUE(area.GetAvailableCarArea(offered));
    EXPECT_EQ(offered, &free);
    // Being offered doesn't reserve a space. Only after the caller marks it does the next search
    // move on to the fourth.
    free.SetIsRezerve(true);
    ASSERT_TRUE(area.GetAvailableCarArea(offered));
    EXPECT_EQ(offered, &alsoFree);
}

// The whole way a box office takes: a car waits at the head while the only space is dirty,
// and gets it as soon as the space has been cleaned.
TEST_F(CinemaAreaTest, ADirtySpaceIsNeverOfferedToABoxOffice) {
    CarArea& space = MakeSpace();
    CinemaArea& area = MakeArea("Cinema Area 1", {&space});
    areaBuilder.AddVariant<Selectable>("Screen 1");
    areaBuilder.SetLevel(1);
    // Rules out an unbuilt area as the reason for the wait below, which must come from the litter
    // alone.
    ASSERT_TRUE(area.IsAvailable());
    space.ClearableArea->SetDirty();

    SceneObject& office = SceneObject::Create("Box Office");
    // The office is activated only when its line and ticket point are below it.
    office.SetActive(false);
    SceneObject& line = SceneObject::Create("Line", &office.GetNode());
    line.AddComponent<ObjectQueue>().QueuLength = 2;
    SceneObject::Create("Ticket Point", &office.GetNode()).AddComponent<TimeProggressPoint>();
    CarBoxOffice& boxOffice = office.AddComponent<CarBoxOffice>();
    office.SetActive(true);
    CarController& car = MakeCar();
    ObjectQueuePoint& head = boxOffice.CarQueue->Points().front();
    // The car is put at the head and marked as arrived by hand, so the test needs no road and no
    // driving.
    head.QueueObject = &car;
    car.IsArrived = true;

    world.Run(2.0);
    EXPECT_FALSE(space.IsRezerve());
    EXPECT_EQ(boxOffice.CurrentState(), CarBoxOffice::State::FindCinema);
    EXPECT_FALSE(boxOffice.TimeProggressPoint->IsAvailable);

    space.ClearableArea->Clear();
    // Long enough for the next search to come round and find the cleaned space.
    world.Run(0.3);
    EXPECT_TRUE(space.IsRezerve());
    EXPECT_EQ(boxOffice.CurrentState(), CarBoxOffice::State::WaitTimeProggress);
}

TEST_F(CinemaAreaTest, AnAreaServesOrdersOnlyFromABuiltStore) {
    StoreController& unbuilt = MakeStore(false);
    StoreController& alsoUnbuilt = MakeStore(false);
    CinemaArea& area = MakeArea("Cinema Area 1");
    area.Stores = {&unbuilt, &alsoUnbuilt};
    // With no store built there is nothing to fall back on, and the caller gets null.
    EXPECT_EQ(area.GetAvailableStore(), nullptr);

    StoreController& built = MakeStore(true);
    StoreController& alsoBuilt = MakeStore(true);
    // An unbuilt store ahead of the built ones is passed over, and of the two built ones the
    // earlier in the list wins.
    area.Stores = {&unbuilt, &built, &alsoBuilt};
    EXPECT_EQ(area.GetAvailableStore(), &built);
}

// Variant 0 offers one screen type, variant 1 three; the stored choice indexes the types of
// whichever variant is current.
TEST_F(CinemaAreaTest, TicketPriceFollowsTheVariantAndTheChosenType) {
    CinemaArea& area = MakeArea("Cinema Area 1");
    // No type costs 99, so a price that was never updated would stand out.
    area.TicketPrice = 99;
    Selectable& first = areaBuilder.AddVariant<Selectable>("Screen 1");
    first.Types = {{"small", 5}};
    CinemaScene& firstFilm = first.Object().AddComponent<CinemaScene>();
    Selectable& second = areaBuilder.AddVariant<Selectable>("Screen 2");
    second.Types = {{"drama", 7}, {"comedy", 8}, {"action", 12}};
    CinemaScene& secondFilm = second.Object().AddComponent<CinemaScene>();

    // Level 1 shows variant 0 and level 2 variant 1. The change of variant alone has to bring the
    // new price and film, without any choice of type.
    areaBuilder.SetLevel(1);
    EXPECT_EQ(area.TicketPrice, 5);
    EXPECT_EQ(area.CurrentCinemaScene, &firstFilm);

    // The upgrade shows variant 1 with the stored type 0, then the player picks the third.
    areaBuilder.SetLevel(2);
    EXPECT_EQ(area.TicketPrice, 7);
    EXPECT_EQ(area.CurrentCinemaScene, &secondFilm);
    second.OnSelectTypeEvent.Invoke(2);
    EXPECT_EQ(area.TicketPrice, 12);
    // The old variant's types no longer apply.
    first.OnSelectTypeEvent.Invoke(0);
    // The first variant's type costs 5, so a price of 5 here would mean that the area still
    // listens to the variant it has left.
    EXPECT_EQ(area.TicketPrice, 12);
}

TEST_F(CinemaAreaTest, AStoredTypePastTheVariantsTypesFallsBackToTheFirst) {
    CinemaArea& area = MakeArea("Cinema Area 1");
    Selectable& screen = areaBuilder.AddVariant<Selectable>("Screen 1");
    screen.Types = {{"drama", 7}, {"comedy", 8}};
    // Written before the level is set, so that the variant appears with this choice already
    // stored. Only indexes 0 and 1 exist, so 5 has to fall back to the first type at 7.
    areaBuilder.Point().PointData().Data = R"({"TypeIndex":5})";

    areaBuilder.SetLevel(1);
    EXPECT_EQ(area.TicketPrice, 7);
    // An index below zero falls back in the same way, and the valid choice after it still works
    // and gives 8.
    screen.OnSelectTypeEvent.Invoke(-1);
    EXPECT_EQ(area.TicketPrice, 7);
    screen.OnSelectTypeEvent.Invoke(1);
    EXPECT_EQ(area.TicketPrice, 8);
}

TEST_F(CinemaAreaTest, AreasAreListedInCreationOrderAndFoundByName) {
    CinemaArea& first = MakeArea("Cinema Area 1");
    CinemaArea& second = MakeArea("Cinema Area 2");
    EXPECT_EQ(CinemaArea::CinemaAreas(), (std::vector<CinemaArea*>{&first, &second}));
    EXPECT_EQ(CinemaArea::GetCinemaArea("Cinema Area 2"), &second);
    // Names are matched with regard to case, and an unknown name gives null.
    EXPECT_EQ(CinemaArea::GetCinemaArea("cinema area 2"), nullptr);

    SceneObject::Destroy(&first.Object());
    // The destroyed area is looked for only after a frame, which gives the removal time to take
    // effect. Afterwards neither the list nor the lookup by name may still know it.
    world.Step();
    EXPECT_EQ(CinemaArea::CinemaAreas(), (std::vector<CinemaArea*>{&second}));
    EXPECT_EQ(CinemaArea::GetCinemaArea("Cinema Area 1"), nullptr);
}

TEST_F(CinemaAreaTest, ASpaceRaisesItsArrivalEventWhenTheCarHasParked) {
    CarArea& space = MakeSpace();
    int arrivals = 0;
    space.OnCarArrivedEvent.Add([&arrivals] { ++arrivals; });
    // The event comes within the call, once, and does not depend on a car having been set on the
    // space.
    space.SetCarArrived();
    EXPECT_EQ(arrivals, 1);
}

}  // namespace
}  // namespace game
