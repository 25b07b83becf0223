// The cars on the real scene "Game", headless: with everything built and the site kept busy (the
// ticket and cleaning points worked the moment they open, the car wash kept in soap), the site
// runs for minutes at a fixed seed, no two live cars' bodies ever share ground, every car
// taken from its pool is back in it within a bound, cars park in every cinema area and each
// order asks for the snack of the store serving the area. The box office fills the first areas
// first, faster than their films end, so for the second half the spaces of all areas but the
// last are held (reserved as they come free) and every car drives on to the last one. The car
// wash runs dry now and then for half an hour too, as it does when the avatar is late with the
// soap: its line then stands while the washed car drives out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "content/wiring/RoadStats.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/car/CarAgent.h"
#include "game/car/CarController.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/CinemaArea.h"
#include "game/store/CarWashController.h"
#include "game/store/StoreController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/WorkedSite.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

constexpr double kBusyMinutes = 6.0;
// Game minutes the car wash is run with soap brought late, and how late.
constexpr double kWashMinutes = 30.0;
constexpr double kSoapLate = 10.0;
// A game time no run reaches.
constexpr double kNever = 1e9;
// Game seconds from a car's taking to its return: a wait in the full line, the film with an
// order, the wash and the drives between, with room to spare.
constexpr double kLongestVisit = 150.0;

// The pairs of live cars whose bodies share ground now; the first one met is reported when
// `report`.
int Overlaps(const std::vector<game::CarAgent*>& cars, double now, bool report) {
    int overlaps = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            if (!cars[i]->Overlaps(*cars[j]) || overlaps++ > 0 || !report)
                continue;
            const engine::Vec3 a = cars[i]->GetNode().Position();
            const engine::Vec3 b = cars[j]->GetNode().Position();
            ADD_FAILURE() << "at " << now << " s the cars at (" << a.x << ", " << a.z << ") and ("
                          << b.x << ", " << b.z << ") share ground";
        }
    }
    return overlaps;
}

class CarTrafficTest : public ::testing::Test {
protected:
    CarTrafficTest() {
        engine::Random::Seed(1);
        site.emplace(world);
        office = game::CarBoxOffice::GetCarBoxOffice("Box Office");
        wash = game::CarWashController::Instance();
    }

    // Reserves each free space of every area but the last, so that the box office sends the cars
    // on to the last area.
    static void HoldEarlierAreas() {
        const std::vector<game::CinemaArea*>& areas = game::CinemaArea::CinemaAreas();
        for (std::size_t i = 0; i + 1 < areas.size(); ++i) {
            for (game::CarArea* space : areas[i]->CarAreas) {
                if (space->IsAvailable())
                    space->SetIsRezerve(true);
            }
        }
    }

    // One frame of the worked site (the car wash gets its soap `soapLate` game seconds after it
    // runs out); from `holdFrom` on only the last area takes cars.
    void Frame(double soapLate, double holdFrom) {
        if (engine::Time::GameTime() > holdFrom)
            HoldEarlierAreas();
        site->Frame(soapLate);
    }

    // Notes when each live car was taken from its pool and the visits that have ended.
    void SampleVisits(const std::vector<game::CarAgent*>& cars, double now) {
        for (auto it = takenAt.begin(); it != takenAt.end();) {
            if (std::find(cars.begin(), cars.end(), it->first) != cars.end()) {
                ++it;
                continue;
            }
            longestVisit = std::max(longestVisit, now - it->second);
            it = takenAt.erase(it);
        }
        for (const game::CarAgent* car : cars) takenAt.try_emplace(car, now);
    }

    // Notes the areas cars are parked in, and the orders that ask for another snack than the
    // area's store sells.
    void SampleAreas() {
        for (const game::CinemaArea* area : game::CinemaArea::CinemaAreas()) {
            for (const game::CarArea* space : area->CarAreas) {
                const game::CarController* car = space->Car();
                if (!car)
                    continue;
                parkedIn.insert(area);
                const game::StoreController* store = area->GetAvailableStore();
                if (car->HasOrder() && (!store || car->OrderItem != store->OutItem))
                    ++strayOrders;
            }
        }
    }

    // The longest visit, counting those still under way as ending now.
    double LongestVisit(double now) const {
        double longest = longestVisit;
        for (const auto& [car, since] : takenAt) longest = std::max(longest, now - since);
        return longest;
    }

    // Runs `minutes` of game time, counting the frames x pairs of cars on the same ground.
    int Run(double minutes, double soapLate, double holdFrom = kNever) {
        int overlaps = 0;
        for (int frame = 0; frame < static_cast<int>(minutes * 60.0 * 60.0); ++frame) {
            Frame(soapLate, holdFrom);
            const std::vector<game::CarAgent*>& cars = game::CarAgent::Live();
            mostCars = std::max(mostCars, cars.size());
            SampleVisits(cars, engine::Time::GameTime());
            SampleAreas();
            overlaps += Overlaps(cars, engine::Time::GameTime(), overlaps == 0);
        }
        return overlaps;
    }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    // Made once the random generator is seeded.
    std::optional<game::testing::WorkedSite> site;
    game::CarBoxOffice* office = nullptr;
    game::CarWashController* wash = nullptr;
    std::map<const game::CarAgent*, double> takenAt;
    double longestVisit = 0.0;
    std::set<const game::CinemaArea*> parkedIn;
    int strayOrders = 0;
    std::size_t mostCars = 0;
};

TEST_F(CarTrafficTest, ABusySiteRunsForMinutesWithoutTwoCarsMeetingAndEveryCarLeaves) {
    ASSERT_NE(office, nullptr);
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(Run(kBusyMinutes, 0.0, kBusyMinutes * 30.0), 0)
        << "frames x pairs with two cars on the same ground";
    EXPECT_GE(mostCars, 12u) << "the site was busy";
    EXPECT_LE(LongestVisit(engine::Time::GameTime()), kLongestVisit)
        << "a car did not get back to its pool";
    EXPECT_GT(RoadStats::Instance()->Totals().carsWashed, 0) << "cars were washed too";
    EXPECT_GE(game::CinemaArea::CinemaAreas().size(), 3u);
    EXPECT_EQ(parkedIn.size(), game::CinemaArea::CinemaAreas().size())
        << "cars parked in every cinema area";
    EXPECT_EQ(strayOrders, 0) << "frames x cars whose order is not their area's snack";
}

TEST_F(CarTrafficTest, ACarWashRunDryNowAndThenKeepsWashingForHalfAnHourAndEveryCarLeaves) {
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(Run(kWashMinutes, kSoapLate), 0) << "frames x pairs with two cars on the same ground";
    EXPECT_LE(LongestVisit(engine::Time::GameTime()), kLongestVisit)
        << "a car did not get back to its pool";
    // A wash and its drive out take well under half a minute.
    EXPECT_GT(RoadStats::Instance()->Totals().carsWashed, static_cast<std::int32_t>(kWashMinutes))
        << "the car wash kept washing";
}

}  // namespace
}  // namespace content
