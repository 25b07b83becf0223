// Cars keep their distance on the kit's drive-in: a car leaving its space while the next one
// drives in to the same or the neighbouring space waits rather than drives through it, both
// get where they are going, and the film lasts as long as ever; a car that has waited its
// longest still never drives onto the car in its way; two cars that meet nose to nose part and
// both drive on.
#include "game/car/CarAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/wiring/CarTemplates.h"
#include "corelib/pooling/PoolObject.h"
#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "tests/game/car/CarSiteKit.h"

namespace game {
namespace {

using engine::Vec3;

constexpr double kFrame = engine::testing::TestWorld::kFrameTime;

float GroundDistance(const CarController& a, const CarController& b) {
    const Vec3 d = a.GetNode().Position() - b.GetNode().Position();
    return glm::length(engine::Vec2(d.x, d.z));
}

class CarAgentTest : public testing::CarSiteTest {};

TEST_F(CarAgentTest, WhereABodyStandsFollowsEveryMoveOfItsNode) {
    LoadSite();
    const CarAgent& standing = *TakeCar(Vec3(0.0f, 0.0f, -2.0f)).GetComponent<CarAgent>();
    CarController& moved = TakeCar(Vec3(10.0f, 0.0f, -2.0f));
    const CarAgent& movedAgent = *moved.GetComponent<CarAgent>();
    struct Case {
        Vec3 position;
        float yaw;
        bool overlaps;
    };
    // Side by side three units apart the bodies are clear; turned across, the moved car's
    // half length (2.1) and the other's half width (0.95) reach past the gap.
    const Case cases[] = {
        {{10.0f, 0.0f, -2.0f}, 0.0f, false},
        {{3.0f, 0.0f, -2.0f}, 0.0f, false},
        {{3.0f, 0.0f, -2.0f}, 90.0f, true},
        {{1.0f, 0.0f, -2.0f}, 0.0f, true},
        {{10.0f, 0.0f, -2.0f}, 90.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standing.Overlaps(movedAgent), false) << "read before the move";
        moved.GetNode().SetPositionAndRotation(c.position, engine::Math::Euler(0.0f, c.yaw, 0.0f));
        EXPECT_EQ(standing.Overlaps(movedAgent), c.overlaps) << c.position.x << " " << c.yaw;
        EXPECT_EQ(movedAgent.Overlaps(standing), c.overlaps) << c.position.x << " " << c.yaw;
        moved.GetNode().SetPosition(Vec3(10.0f, 0.0f, -2.0f));
    }
}

TEST_F(CarAgentTest, WhereABodyStandsIsReadAfreshWhicheverPartWasAskedFirst) {
    LoadSite();
    CarController& car = TakeCar(Vec3(0.0f, 0.0f, -64.0f));
    const CarAgent& agent = *car.GetComponent<CarAgent>();
    engine::Node& node = car.GetNode();
    // Out of its pool a car stands at the root: its world pose is its local one, which the
    // expected values below read without reading the world pose themselves.
    ASSERT_EQ(node.Parent(), nullptr);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> action(0, 3);
    std::uniform_int_distribution<int> amount(-8, 8);
    for (int round = 0; round < 600; ++round) {
        switch (action(random)) {
            case 0:
                node.SetPosition(node.LocalPosition() +
                                 Vec3(0.25f * static_cast<float>(amount(random)), 0.0f,
                                      0.25f * static_cast<float>(amount(random))));
                break;
            case 1:
                node.SetRotation(
                    engine::Math::Euler(0.0f, 15.0f * static_cast<float>(amount(random)), 0.0f));
                break;
            case 2:
                (void)agent.GroundCenter();
                break;
            default: {
                const CarAgent::Footing& footing = agent.GroundFooting();
                const Vec3 position = node.LocalPosition();
                const Vec3 forward = node.LocalRotation() * Vec3(0.0f, 0.0f, 1.0f);
                EXPECT_EQ(footing.center, engine::Vec2(position.x, position.z)) << round;
                EXPECT_EQ(footing.front, glm::normalize(engine::Vec2(forward.x, forward.z)))
                    << round;
                EXPECT_EQ(agent.GroundCenter(), footing.center) << round;
            }
        }
    }
}

TEST_F(CarAgentTest, AHoldSeesEveryOtherCarWhereverItWasLastPut) {
    LoadSite();
    // The car asking stands at z = -64 facing +z and steers for the origin (it has no corner
    // yet): its strip covers |x| <= 0.95 and z from -64 to -61.4. A car facing +z (half width
    // 0.95, half length 2.1) reaches into it when |x| <= 1.9 and z lies within -66.1 .. -59.3;
    // the grid of places below keeps clear of those edges. Away from where the pool keeps its
    // cars, so that no car counts as near by where it was taken.
    constexpr float kZ = -64.0f;
    CarAgent& asking = *TakeCar(Vec3(0.0f, 0.0f, kZ)).GetComponent<CarAgent>();
    std::vector<CarController*> others;
    for (int i = 0; i < 3; ++i) others.push_back(&TakeCar(Vec3(30.0f * i, 0.0f, kZ - 40.0f)));
    const auto inStrip = [&](const Vec3& p) {
        return std::abs(p.x) <= 1.9f && p.z >= kZ - 2.1f && p.z <= kZ + 4.7f;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-24, 24);
    int held = 0;
    for (int round = 0; round < 300; ++round) {
        // Moved by their nodes alone, between two asks, as a state or a pool would put them;
        // now and then one is put far off again.
        bool expected = false;
        for (CarController* other : others) {
            const bool far = step(random) > 12;
            const Vec3 place((far ? 40.0f : 0.0f) + 0.25f * static_cast<float>(step(random)), 0.0f,
                             kZ + 1.0f + 0.25f * static_cast<float>(step(random)));
            other->GetNode().SetPositionAndRotation(place, engine::Quat(1, 0, 0, 0));
            expected = expected || inStrip(place);
        }
        const bool isHeld = asking.IsHeld();
        EXPECT_EQ(isHeld, expected) << round;
        held += isHeld ? 1 : 0;
    }
    EXPECT_GT(held, 50) << "the places drawn must hold the car often enough to tell";
    EXPECT_LT(held, 250);
}

TEST_F(CarAgentTest, ALeavingCarAndAnArrivingOneNeverDriveThroughEachOther) {
    struct Case {
        const char* name;
        int arrivingSpace;
        Vec3 arrivingStart;
        // Game seconds before the parked car's film ends that the arriving car sets off (a
        // space is sold again only once it has been left).
        double headStart;
    };
    const Case cases[] = {
        {"into the space just left, from the line's head", 0, {0.0f, 0.0f, -8.0f}, 0.0},
        {"next door, from the line's head", 1, {0.0f, 0.0f, -8.0f}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSite();
        CarController& leaving = TakeCar(Vec3(0.0f, 0.0f, -2.0f));
        StartVisit(leaving, *spaces[0]);
        ASSERT_TRUE(RunUntil([&] { return leaving.GoWatchCinemaState->IsWatchingCinema(); }, 10.0));
        const double filmEnd = engine::Time::GameTime() + GoWatchCinemaState::kWatchDuration;
        ASSERT_TRUE(
            RunUntil([&] { return engine::Time::GameTime() >= filmEnd - c.headStart; }, 10.0));

        CarController& arriving = TakeCar(c.arrivingStart);
        CarArea& space = *spaces[static_cast<std::size_t>(c.arrivingSpace)];
        // The space just left is sold again at once: its litter is not the cars' business.
        ASSERT_TRUE(RunUntil([&] { return space.Car() == nullptr; }, 10.0));
        StartVisit(arriving, space);
        float closest = std::numeric_limits<float>::max();
        bool overlapped = false;
        double parkedAt = 0.0;
        ASSERT_TRUE(RunUntil(
            [&] {
                closest = std::min(closest, GroundDistance(leaving, arriving));
                overlapped = overlapped || leaving.GetComponent<CarAgent>()->Overlaps(
                                               *arriving.GetComponent<CarAgent>());
                if (parkedAt == 0.0 && arriving.GoWatchCinemaState->IsWatchingCinema())
                    parkedAt = engine::Time::GameTime();
                return InPool(leaving) && parkedAt != 0.0;
            },
            30.0))
            << "both get where they are going";
        // Side by side is the nearest two cars' centres come without their bodies meeting.
        EXPECT_GT(closest, content::CarTemplates::kWidth);
        EXPECT_FALSE(overlapped) << "their bodies never shared ground";
        ASSERT_TRUE(
            RunUntil([&] { return !arriving.GoWatchCinemaState->IsWatchingCinema(); }, 10.0));
        EXPECT_NEAR(engine::Time::GameTime() - parkedAt, GoWatchCinemaState::kWatchDuration,
                    2 * kFrame);
    }
}

TEST_F(CarAgentTest, ACarWhoseWaitRunsOutStillNeverDrivesOntoTheCarInItsWay) {
    LoadSite();
    CarController& standing = TakeCar(Vec3(0.0f, 0.0f, 4.0f));
    CarController& driving = TakeCar(Vec3(0.0f, 0.0f, -4.0f));
    driving.agent->SetDestination(Vec3(0.0f, 0.0f, 12.0f));
    const auto& standingAgent = *standing.GetComponent<CarAgent>();
    const auto& drivingAgent = *driving.GetComponent<CarAgent>();
    bool overlapped = false;
    EXPECT_FALSE(RunUntil(
        [&] {
            overlapped = overlapped || drivingAgent.Overlaps(standingAgent);
            return driving.agent->IsArrived();
        },
        3.0 * CarAgent::kLongestHold))
        << "the car in its way does not move";
    EXPECT_FALSE(overlapped);
    standing.GetComponent<corelib::PoolObject>()->Return();
    EXPECT_TRUE(RunUntil([&] { return driving.agent->IsArrived(); }, 5.0))
        << "it drives on once its way is clear";
}

TEST_F(CarAgentTest, TwoCarsMeetingNoseToNosePartAndBothDriveOn) {
    struct Case {
        const char* name;
        // How far the second car stands to the side of the first one's way.
        float aside;
    };
    const Case cases[] = {{"square", 0.0f}, {"a little to the side", 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSite();
        CarController& north = TakeCar(Vec3(20.0f, 0.0f, -6.0f));
        CarController& south = TakeCar(Vec3(20.0f + c.aside, 0.0f, 6.0f));
        south.GetNode().SetRotation(engine::Math::LookRotation(Vec3(0.0f, 0.0f, -1.0f)));
        north.agent->SetDestination(Vec3(20.0f, 0.0f, 16.0f));
        south.agent->SetDestination(Vec3(20.0f + c.aside, 0.0f, -16.0f));
        const auto& northAgent = *north.GetComponent<CarAgent>();
        const auto& southAgent = *south.GetComponent<CarAgent>();
        bool overlapped = false;
        EXPECT_TRUE(RunUntil(
            [&] {
                overlapped = overlapped || northAgent.Overlaps(southAgent);
                return north.agent->IsArrived() && south.agent->IsArrived();
            },
            30.0))
            << "both get where they are going";
        EXPECT_FALSE(overlapped) << "their bodies never shared ground";
    }
}

}  // namespace
}  // namespace game
