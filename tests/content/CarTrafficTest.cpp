// The cars on the real scene "Game", headless: with everything built and the site kept busy (the
// ticket and cleaning points worked the moment they open, the car wash kept in soap), the site
// runs for minutes at a fixed seed, no two live cars' bodies ever share ground, and every car
// taken from its pool is back in it within a bound. The car wash runs dry now and then for half
// an hour too, as it does when the avatar is late with the soap: its line then stands while the
// washed car drives out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "content/wiring/RoadStats.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/car/CarAgent.h"
#include "game/cinema/CarBoxOffice.h"
#include "game/cinema/ClearableArea.h"
#include "game/data/IntData.h"
#include "game/points/TimeProggressPoint.h"
#include "game/store/CarWashController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/BuildEverything.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

constexpr double kBusyMinutes = 6.0;
constexpr float kFrame = engine::testing::TestWorld::kFrameTime;
constexpr std::int32_t kSoap = 5;
// Game minutes the car wash is run with soap brought late, and how late.
constexpr double kWashMinutes = 30.0;
constexpr double kSoapLate = 10.0;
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
        game::testing::LoadFullSite(world);
        office = game::CarBoxOffice::GetCarBoxOffice("Box Office");
        wash = game::CarWashController::Instance();
    }

    // One frame, with the points worked as the avatar and its workers would at their busiest;
    // the car wash gets its soap `soapLate` game seconds after it runs out.
    void Frame(double soapLate = 0.0) {
        const double now = engine::Time::GameTime();
        if (wash && wash->Data() && wash->Data()->Value > 0)
            lastStocked = now;
        else if (wash && wash->Data() && now - lastStocked >= soapLate)
            wash->Data()->Value = kSoap;
        if (office && office->TimeProggressPoint && office->TimeProggressPoint->IsAvailable)
            office->TimeProggressPoint->Fill(kFrame, false);
        for (game::ClearableArea* litter : game::ClearableArea::ClearableAreas()) {
            if (litter->IsDirty() && litter->TimeProggressPoint())
                litter->TimeProggressPoint()->Fill(kFrame, false);
        }
        world.Step();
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

    // The longest visit, counting those still under way as ending now.
    double LongestVisit(double now) const {
        double longest = longestVisit;
        for (const auto& [car, since] : takenAt) longest = std::max(longest, now - since);
        return longest;
    }

    // Runs `minutes` of game time, counting the frames x pairs of cars on the same ground.
    int Run(double minutes, double soapLate) {
        int overlaps = 0;
        for (int frame = 0; frame < static_cast<int>(minutes * 60.0 * 60.0); ++frame) {
            Frame(soapLate);
            const std::vector<game::CarAgent*>& cars = game::CarAgent::Live();
            mostCars = std::max(mostCars, cars.size());
            SampleVisits(cars, engine::Time::GameTime());
            overlaps += Overlaps(cars, engine::Time::GameTime(), overlaps == 0);
        }
        return overlaps;
    }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    game::CarBoxOffice* office = nullptr;
    game::CarWashController* wash = nullptr;
    std::map<const game::CarAgent*, double> takenAt;
    double longestVisit = 0.0;
    std::size_t mostCars = 0;
    double lastStocked = 0.0;
};

TEST_F(CarTrafficTest, ABusySiteRunsForMinutesWithoutTwoCarsMeetingAndEveryCarLeaves) {
    ASSERT_NE(office, nullptr);
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(Run(kBusyMinutes, 0.0), 0) << "frames x pairs with two cars on the same ground";
    EXPECT_GE(mostCars, 12u) << "the site was busy";
    EXPECT_LE(LongestVisit(engine::Time::GameTime()), kLongestVisit)
        << "a car did not get back to its pool";
    EXPECT_GT(RoadStats::Instance()->Totals().carsWashed, 0) << "cars were washed too";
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
