// The autopilot's choice of job on small situations laid out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/JobChooser.h"
#include "game/data/ItemType.h"

namespace autopilot {
namespace {

const game::ItemType kCorn{.ItemName = "corn"};
const game::ItemType kSoap{.ItemName = "soap"};
const game::ItemType kPopcorn{.ItemName = "popcorn"};

using Kind = StationKind;

// What `amount` means depends on the kind: the price for Pay and Buy, what lies there for Pile,
// the stock for Take, the units wanted for Give, and for Fill whether there is work at all.
// DirtySpaceBeforePiles thus picks the Fill with 1 at x 7 over the nearer one with 0 at x 3. A
// Give without an item is the bin.
Station At(Kind kind, float x, std::int32_t amount, const game::ItemType* item = nullptr,
           bool mission = false) {
    return {.Kind = kind,
            .Position = {x, 0.0f, 0.0f},
            .Item = item,
            .Amount = amount,
            .IsMission = mission};
}

// A parked car's open order for one `item`.
Station OrderFor(float x, const game::ItemType* item) {
    // An order is a Give like a store, so IsOrder is what sets it apart: in
    // AnOrderInTheColumnBeforeTheEmptiestStore it wins with an amount of 1 at x 9 over a store
    // that wants 6 at x 1.
    return {.Kind = Kind::Give,
            .Position = {x, 0.0f, 0.0f},
            .Item = item,
            .Amount = 1,
            .IsOrder = true};
}

// A store or the wash whose stock is down to nothing, wanting `amount` of `item`.
Station EmptyReceiver(float x, const game::ItemType* item, std::int32_t amount) {
    Station station = At(Kind::Give, x, amount, item);
    // The amount wanted does not say that a station has run dry. In TicketsBeforeSupplies a store
    // wanting 6 gives way to the ticket; in AnEmptyStationIsSuppliedBeforeTickets one wanting 5
    // but marked empty goes first.
    station.IsEmpty = true;
    return station;
}

// An empty car wash with a car at the head of its line.
Station WaitedOnWash(float x, std::int32_t amount) {
    Station station = EmptyReceiver(x, &kSoap, amount);
    // A waiting line outweighs the amount: a wash wanting 10 has its soap fetched from x 8 before
    // corn is fetched from x 1 for an empty store that wants 12.
    station.HoldsLine = true;
    return station;
}

// The box office's pad with a ticket to sell.
Station Sale(float x) {
    Station station = At(Kind::Fill, x, 1);
    // A dirty space is a Fill of amount 1 as well; once no money has come in for a while, this
    // flag makes the pad at x 6 win over the unmarked Fill at x 1.
    station.IsSale = true;
    return station;
}

// One row of the table below. Its situation comes without identities, which the test fills in on
// its own copy.
struct Case {
    // Becomes part of the test's name, so GoogleTest wants it unique and made of letters, digits
    // and underscores.
    std::string name;
    Situation situation;
    // An empty job, `{}`, means that nothing is worth doing.
    Job expected;
};

// `station` is the index in the row's list, counted from 0, so reordering that list changes the
// expected number.
Job Work(std::size_t station) {
    return {Job::Action::Work, station};
}

class JobChooserTest : public ::testing::TestWithParam<Case> {};

TEST_P(JobChooserTest, ChoosesTheMostUsefulJob) {
    // A copy, since the parameter is const and identities are addresses that must point into the
    // very vector passed to Choose. That vector must not grow after the loop, or they would
    // dangle.
    Situation situation = GetParam().situation;
    for (std::size_t i = 0; i < situation.Stations.size(); ++i)
        situation.Stations[i].Identity = &situation.Stations[i];
    // Null says that no station is being worked yet, so the rows test the fresh choice alone.
    EXPECT_EQ(JobChooser::Choose(situation, nullptr), GetParam().expected);
}

// Many rows put the wanted station farther away, so a choice by nearness alone would fail: in
// SavingsForADearMissionPad 10 in the bag cannot pay 40, and the pile of 20 at x 9 beats that of 8
// at x 5. Upgrades are weighed against the mission's price: with 90 in hand, one for 80 is bought
// beside a mission of 300, but with 150, one for 120 is not bought beside a mission of 200. Rows
// that set SinceMoneyIn to exactly kCashInSeconds pin the limit itself as already too long.
const std::vector<Case> kCases = {
    {"LevelUpWindowFirst",
     {.Money = 100,
      .Capacity = 4,
      .LevelUpOpen = true,
      .Stations = {At(Kind::Pay, 5, 10, nullptr, true)}},
     {Job::Action::CollectReward, 0}},
    {"MissionPadThatTheBagPays",
     {.Money = 50,
      .Capacity = 4,
      .Stations = {At(Kind::Pile, 1, 30), At(Kind::Pay, 9, 40, nullptr, true)}},
     Work(1)},
    {"SavingsForADearMissionPad",
     {.Money = 10,
      .Capacity = 4,
      .Stations = {At(Kind::Fill, 1, 1), At(Kind::Pile, 5, 8), At(Kind::Pile, 9, 20),
                   At(Kind::Pay, 3, 40, nullptr, true)}},
     Work(2)},
    {"FullestPile",
     {.Capacity = 4,
      .Stations = {At(Kind::Pile, 1, 5), At(Kind::Pile, 9, 12), At(Kind::Pile, 4, 7)}},
     Work(1)},
    {"CarriedGoodsToTheEmptiestStore",
     {.Carried = {&kCorn, &kCorn},
      .Capacity = 4,
      .Stations = {At(Kind::Give, 1, 2, &kCorn), At(Kind::Give, 9, 6, &kCorn),
                   At(Kind::Pile, 2, 50)}},
     Work(1)},
    {"GoodsNobodyWantsToTheBin",
     {.Carried = {&kSoap},
      .Capacity = 4,
      .Stations = {At(Kind::Give, 1, 3, &kCorn), At(Kind::Give, 6, 1, nullptr)}},
     Work(1)},
    {"SuppliesForTheStoreThatWantsMost",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 1, 99, &kSoap), At(Kind::Take, 8, 99, &kCorn),
                   At(Kind::Give, 3, 1, &kSoap), At(Kind::Give, 5, 6, &kCorn),
                   At(Kind::Pile, 2, 9)}},
     Work(1)},
    {"TicketsBeforeSupplies",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 1, 99, &kCorn), At(Kind::Give, 5, 6, &kCorn),
                   At(Kind::Fill, 9, 1)}},
     Work(2)},
    {"AnEmptyStationIsSuppliedBeforeTickets",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 1, 99, &kSoap),
                   At(Kind::Fill, 2, 1),
                   {.Kind = Kind::Give,
                    .Position = {6.0f, 0.0f, 0.0f},
                    .Item = &kSoap,
                    .Amount = 5,
                    .IsEmpty = true}}},
     Work(0)},
    {"UpgradeWhenNoMissionWaitsForMoney",
     {.Money = 90,
      .Capacity = 4,
      .Stations = {At(Kind::Pay, 1, 85), At(Kind::Buy, 7, 80), At(Kind::Buy, 3, 100)}},
     Work(1)},
    {"DirtySpaceBeforePiles",
     {.Capacity = 4,
      .Stations = {At(Kind::Pile, 1, 40), At(Kind::Fill, 7, 1), At(Kind::Fill, 3, 0)}},
     Work(1)},
    {"CheapestOpenPadTheBagPays",
     {.Money = 60,
      .Capacity = 4,
      .Stations = {At(Kind::Pay, 1, 50),
                   At(Kind::Pay, 5, 30),
                   At(Kind::Pay, 2, 80),
                   {.Kind = Kind::Pay, .Amount = 10, .Open = false}}},
     Work(1)},
    {"MissionPadWithWhatIsLeftWhenNothingElseIsToDo",
     {.Money = 5,
      .Capacity = 4,
      .Stations = {At(Kind::Pay, 3, 40, nullptr, true), At(Kind::Pay, 2, 30)}},
     Work(0)},
    {"AnOrderInTheColumnBeforeTheEmptiestStore",
     {.Carried = {&kCorn, &kPopcorn},
      .Capacity = 4,
      .Stations = {At(Kind::Give, 1, 6, &kCorn), OrderFor(9, &kPopcorn)}},
     Work(1)},
    {"TheSnackOfAnOpenOrderBeforeTickets",
     {.Capacity = 4,
      .Stations = {At(Kind::Fill, 1, 1), At(Kind::Take, 8, 5, &kPopcorn), OrderFor(4, &kPopcorn)}},
     Work(1)},
    {"AnEmptyStoreIsFilledBeforeItsSnackIsFetched",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 1, 0, &kPopcorn),
                   At(Kind::Take, 8, 99, &kCorn),
                   {.Kind = Kind::Give,
                    .Position = {2.0f, 0.0f, 0.0f},
                    .Item = &kCorn,
                    .Amount = 6,
                    .IsEmpty = true},
                   OrderFor(4, &kPopcorn)}},
     Work(1)},
    {"TicketsBeforeSnacksForCarsThatMayOrder",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 1, 5, &kPopcorn), At(Kind::Fill, 9, 1)},
      .Awaited = {&kPopcorn}},
     Work(1)},
    {"SnacksForCarsThatMayOrderBeforeStoreSupplies",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 8, 99, &kCorn), At(Kind::Give, 5, 6, &kCorn),
                   At(Kind::Take, 1, 5, &kPopcorn), At(Kind::Pile, 2, 9)},
      .Awaited = {&kPopcorn, &kPopcorn}},
     Work(2)},
    {"SnacksKeptForCarsThatMayOrderAreNotBinned",
     {.Carried = {&kPopcorn},
      .Capacity = 4,
      .Stations = {At(Kind::Take, 1, 5, &kPopcorn), At(Kind::Give, 6, 1, nullptr)},
      .Awaited = {&kPopcorn}},
     {}},
    {"AnUpgradeCheapBesideTheMissionsPriceBeforeSavings",
     {.Money = 90,
      .Capacity = 4,
      .Stations = {At(Kind::Pay, 3, 300, nullptr, true), At(Kind::Buy, 7, 80), At(Kind::Pay, 5, 60),
                   At(Kind::Pile, 2, 20)}},
     Work(1)},
    {"NotTheUpgradeJustBoughtByStandingOnIt",
     {.Money = 300,
      .Capacity = 4,
      .Stations = {At(Kind::Pay, 3, 900, nullptr, true), At(Kind::Buy, 0, 200),
                   At(Kind::Pile, 2, 20)}},
     Work(2)},
    {"NoUpgradeThatHoldsTheMissionBack",
     {.Money = 150,
      .Capacity = 4,
      .Stations = {At(Kind::Pay, 3, 200, nullptr, true), At(Kind::Buy, 7, 120)}},
     Work(0)},
    {"SuppliesWhileMoneyCameInJustNow",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 8, 99, &kCorn), EmptyReceiver(5, &kCorn, 6),
                   At(Kind::Pile, 2, 9)},
      .SinceMoneyIn = 1.0},
     Work(0)},
    {"TheNearestPileOnceNoMoneyCameInForAWhile",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 8, 99, &kCorn), EmptyReceiver(5, &kCorn, 6),
                   At(Kind::Pile, 9, 40), At(Kind::Pile, 2, 9)},
      .SinceMoneyIn = JobChooser::kCashInSeconds},
     Work(3)},
    {"ATicketSoldOnceNoMoneyCameInAndNoPileLies",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 8, 99, &kCorn), EmptyReceiver(5, &kCorn, 6),
                   At(Kind::Fill, 1, 1), Sale(6)},
      .SinceMoneyIn = JobChooser::kCashInSeconds},
     Work(3)},
    {"ADirtySpaceOnceNoMoneyCameInAndNoPileLiesNorTicketWaits",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 8, 99, &kCorn), EmptyReceiver(5, &kCorn, 6),
                   At(Kind::Fill, 6, 1)},
      .SinceMoneyIn = JobChooser::kCashInSeconds},
     Work(2)},
    {"AnEmptyWashThatALineWaitsOnBeforeAnEmptyStoreThatWantsMore",
     {.Capacity = 4,
      .Stations = {At(Kind::Take, 1, 99, &kCorn), At(Kind::Take, 8, 99, &kSoap),
                   EmptyReceiver(3, &kCorn, 12), WaitedOnWash(9, 10)}},
     Work(1)},
    {"NothingToDo",
     {.Capacity = 4, .Stations = {At(Kind::Fill, 1, 0), At(Kind::Take, 2, 99, &kCorn)}},
     {}},
};

// Names each test after its row, as in
// Situations/JobChooserTest.ChoosesTheMostUsefulJob/FullestPile, so a failure or a filter points
// at one situation.
INSTANTIATE_TEST_SUITE_P(Situations, JobChooserTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The second argument of Choose is the station being worked; the three steps show that hold
// lasting, ending and being overruled.
TEST(JobChooserHoldTest, KeepsWorkingAStationUntilItIsDone) {
    Situation situation{
        .Capacity = 4,
        .Stations = {At(Kind::Pile, 1, 40), At(Kind::Fill, 9, 1), OrderFor(5, &kPopcorn)}};
    // Set once and still valid to the end, because the later changes touch an amount and the
    // carried goods but not the size of the station vector.
    for (Station& station : situation.Stations) station.Identity = &station;
    // The pile is being collected when a ticket comes up: the pile is finished first.
    EXPECT_EQ(JobChooser::Choose(situation, &situation.Stations[0]), Work(0));
    // An amount of 0 ends the hold. The ticket is next, since with nothing carried and no Take
    // offering popcorn the order cannot be served.
    situation.Stations[0].Amount = 0;
    EXPECT_EQ(JobChooser::Choose(situation, &situation.Stations[0]), Work(1));
    // A ticket being sold gives way to an order whose snack is carried: the order lapses.
    situation.Carried = {&kPopcorn};
    // Station 1 still has its amount of 1, so it is not done; the carried popcorn alone moves the
    // choice to the order.
    EXPECT_EQ(JobChooser::Choose(situation, &situation.Stations[1]), Work(2));
}

}  // namespace
}  // namespace autopilot
