/*
 * Checks how the collector brings pieces lying in its volume and bursts of reward pieces into the
 * bag, how it limits vibration and what a save holds meanwhile. Units in flight show up in the
 * stored bag data but not in the bag's count; on landing they join the count, and outside creative
 * mode the collected event reports them. LoadAndListen notes those events with their game time in
 * arrivals, which tests compare with the bag.
 */
#include "game/character/CharacterItemCollector.h"

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/services/Application.h"
#include "engine/time/Time.h"
#include "game/item/ItemObject.h"
#include "tests/game/character/AvatarSite.h"

namespace game {
namespace {

using engine::Vec3;
using testing::AvatarSiteTest;
using testing::Money;
using testing::Soda;

class CharacterItemCollectorTest : public AvatarSiteTest {
protected:
    struct Arrival {
        std::string itemName;
        std::int32_t count;
        double gameTime;
    };

    // Development mode belongs to the application, not to the test, so it is switched off here
    // even if a check failed midway.
    ~CharacterItemCollectorTest() override { engine::Application::SetDevelopmentMode(false); }

    // The collector exists only once the site is loaded, so the listener is added afterwards.
    void LoadAndListen() {
        LoadSite();
        collector->OnCollectedItemEvent.Add([this](const ItemType& kind, std::int32_t count) {
            arrivals.push_back({kind.ItemName, count, engine::Time::GameTime()});
        });
    }

    // A piece lying within the pick-up volume, collectible or not, whose own send feedback is
    // off so that every vibration heard is the collector's.
    ItemObject& LayPiece(const ItemType& kind, std::int32_t count, int slot, bool collectible) {
        ItemObject* piece = Spawn(kind, count, RingPoint(slot));
        EXPECT_NE(piece, nullptr);
        piece->EnableSendVibration = false;
        piece->SetIsCollectible(collectible);
        return *piece;
    }

    // Slots are 0.6 rad apart on a circle of radius 0.5, well inside the collector's radius of 1.
    // A full turn takes about 10.5 slots, so slot 11 lies some 0.3 rad past slot 0 and not on top
    // of it.
    static Vec3 RingPoint(int slot) {
        const float angle = 0.6f * static_cast<float>(slot);
        return Vec3(0.5f * std::cos(angle), 0.0f, 0.5f * std::sin(angle));
    }

    // The count a save taken now would store.
    static std::int32_t StoredCount(const ItemType& kind) {
        // Goes through the data written by a save, not the live count, so units in flight are seen
        // too. A kind with no entry counts as 0.
        const engine::JsonValue stored = Bag().ToJson();
        for (const engine::JsonValue& entry : stored["Items"])
            if (entry["ItemName"] == kind.ItemName)
                return entry["count"].get<std::int32_t>();
        return 0;
    }

    std::vector<Arrival> arrivals;
};

TEST_F(CharacterItemCollectorTest, TenPiecesInOneFrameGoToTheBagWithOneVibration) {
    LoadAndListen();
    std::vector<ItemObject*> pieces;
    for (int i = 0; i < 10; ++i) pieces.push_back(&LayPiece(Money(), 5, i, true));
    ItemObject& lyingSoda = LayPiece(Soda(), 1, 10, false);

    world.Step();  // every piece touches the volume in this frame's contacts
    for (const ItemObject* piece : pieces) {
        EXPECT_TRUE(piece->IsLerping());
        EXPECT_FALSE(piece->IsCollectible());
        EXPECT_EQ(piece->Receiver(), collector);
    }
    EXPECT_FALSE(lyingSoda.IsLerping());
    EXPECT_EQ(LightImpulses(), 1u);
    EXPECT_EQ(BagCount(Money()), 0);  // booked on arrival, not on contact

    // More pick-ups within 0.1 s do not vibrate again; the next one after that does.
    LayPiece(Money(), 5, 11, true);
    world.Step();
    EXPECT_EQ(LightImpulses(), 1u);
    world.Run(CharacterItemCollector::kVibrationInterval);
    LayPiece(Money(), 5, 12, true);
    world.Step();
    EXPECT_EQ(LightImpulses(), 2u);

    world.Run(0.6);
    // Ten pieces from the first frame and the two laid later, 5 units each, make 60.
    EXPECT_EQ(BagCount(Money()), 12 * 5);
    ASSERT_EQ(arrivals.size(), 12u);
    for (const Arrival& arrival : arrivals) {
        EXPECT_EQ(arrival.itemName, Money().ItemName);
        EXPECT_EQ(arrival.count, 5);
    }
    for (const ItemObject* piece : pieces)
        EXPECT_FALSE(piece->Object().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(BagCount(Soda()), 0);
    EXPECT_FALSE(lyingSoda.IsLerping());
}

TEST_F(CharacterItemCollectorTest, UnitsInFlightAreStoredAndLandOnce) {
    LoadAndListen();
    LayPiece(Money(), 5, 0, true);
    LayPiece(Money(), 3, 1, true);
    world.Step();
    EXPECT_EQ(BagCount(Money()), 0);
    EXPECT_EQ(StoredCount(Money()), 8) << "a save while the pieces fly keeps their units";

    collector->CollectRewards(&Money(), 20);
    world.Step();
    // A reward of 20 flies as ten pieces of 2. After one frame only the first has been sent, so
    // the save holds 2 of its units on top of the 8 already flying.
    EXPECT_EQ(StoredCount(Money()), 8 + 2);

    // Leaves about a second for the ten pieces to be sent and more than enough for the last one to
    // land.
    world.Run(2.0);
    EXPECT_EQ(BagCount(Money()), 28);
    EXPECT_EQ(StoredCount(Money()), 28) << "landed units are not stored twice";
}

TEST_F(CharacterItemCollectorTest, CreativeModeFillsTheBagButFeedsNoCounter) {
    engine::Application::SetDevelopmentMode(true);
    LoadAndListen();
    Game().isCreativeMode = true;
    LayPiece(Money(), 7, 0, true);
    world.Run(0.6);
    EXPECT_EQ(BagCount(Money()), 7);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(CharacterItemCollectorTest, RewardBurstFliesAsTenthsOneEveryTenthOfASecond) {
    struct Case {
        std::int32_t reward;
        std::vector<std::int32_t> pieces;
    };
    // A piece carries a tenth of the reward, rounded down but at least 1, and the last one takes
    // the rest: 25 gives twelve pieces of 2 and one of 1, while 15 gives fifteen of 1.
    std::vector<std::int32_t> twentyFive(12, 2);
    twentyFive.push_back(1);
    const Case cases[] = {
        {25, twentyFive},
        {15, std::vector<std::int32_t>(15, 1)},
        {100, std::vector<std::int32_t>(10, 10)},
        {0, {}},
        {-3, {}},
    };
    LoadAndListen();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reward);
        arrivals.clear();
        // The bag is not emptied between cases, so each one is judged by what it adds.
        const std::int32_t before = BagCount(Money());
        collector->CollectRewards(&Money(), test.reward);
        // A tenth of a second for each piece plus 0.6 s for the last flight, so 13 pieces get 1.9
        // s. Pieces landing later would be counted in the next case.
        world.Run(0.1 * static_cast<double>(test.pieces.size()) + 0.6);
        std::vector<std::int32_t> pieces;
        for (const Arrival& arrival : arrivals) pieces.push_back(arrival.count);
        EXPECT_EQ(pieces, test.pieces);
        for (std::size_t i = 1; i < arrivals.size(); ++i)
            EXPECT_NEAR(arrivals[i].gameTime - arrivals[i - 1].gameTime, 0.1, 1.0 / 60.0);
        EXPECT_EQ(BagCount(Money()) - before,
                  std::accumulate(test.pieces.begin(), test.pieces.end(), 0));
    }
}

TEST_F(CharacterItemCollectorTest, RewardThatCannotFlyIsBookedStraightIntoTheBag) {
    LoadAndListen();
    const ItemType popcorn{"popcorn", nullptr};  // a kind without a pool
    collector->CollectRewards(&popcorn, 40);
    world.Step();
    EXPECT_EQ(BagCount(popcorn), 40);

    // Switched off mid-burst: the units not sent yet are booked at once; the pieces in flight
    // wait under the switched-off collector and land once it is back.
    collector->CollectRewards(&Money(), 100);
    // Pieces leave at about 0, 0.1 and 0.2 s, so three of 10 units are in flight. Switching off
    // then books the other 70 at once, and the 30 follow after the return.
    world.Run(0.25);
    collector->Object().SetActive(false);
    world.Run(0.6);
    EXPECT_EQ(BagCount(Money()), 70);
    collector->Object().SetActive(true);
    world.Run(0.6);
    EXPECT_EQ(BagCount(Money()), 100);
    world.Run(1.0);
    EXPECT_EQ(BagCount(Money()), 100);  // the burst does not start over
}

}  // namespace
}  // namespace game
