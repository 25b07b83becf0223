#include "game/cinema/ClearableArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "corelib/pooling/PoolObject.h"
#include "corelib/pooling/SceneObjectPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/markers/AreaMarker.h"
#include "game/points/TimeProggressPoint.h"
#include "testkit/AllocationCounter.h"
#include "testkit/TestWorld.h"
#include "tests/game/store/VenueTestKit.h"

namespace game {
namespace {

using corelib::PoolObject;
using corelib::SceneObjectPool;
using engine::SceneObject;
using engine::Vec3;

constexpr const char* kLitterPoolName = "Litter Pool";
constexpr int kLitterInPool = 6;
// Where the dirty box of the space lies: 4 x 4 on the ground.
const Vec3 kAreaCentre{10.0f, 0.0f, 5.0f};

// One parking space's litter: a pool of 1 x 1 x 1 cups, a 4 x 4 dirty box and a cleaning
// point whose completion clears the space, as the scene wires it.
class ClearableAreaTest : public ::testing::Test {
protected:
    ClearableAreaTest() {
        auto& pools = SceneObject::Create(kLitterPoolName).AddComponent<SceneObjectPool>();
        pools.AddPool(SceneObjectPool::Pool("Cup", CupTemplate(), kLitterInPool, true));
        litterPool = pools.GetPool("Cup");
    }

    static engine::ObjectTemplate CupTemplate() {
        return engine::ObjectTemplate("Cup", [](SceneObject& root) {
            root.AddComponent<PoolObject>();
            root.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(Vec3(1.0f)), nullptr);
        });
    }

    ClearableArea& MakeArea(int minDirty = 3, int maxDirty = 5,
                            const char* poolName = kLitterPoolName, bool withEffect = false) {
        SceneObject& space = SceneObject::Create("Space");
        space.SetActive(false);
        SceneObject& box = SceneObject::Create("Dirty Area", &space.GetNode());
        box.GetNode().SetPosition(kAreaCentre);
        auto& marker = box.AddComponent<AreaMarker>();
        marker.Size = Vec3(4.0f, 1.0f, 4.0f);
        // The scene hangs the clean effect under the litter's box.
        if (withEffect)
            SceneObject::Create("Clean Effect", &box.GetNode());
        SceneObject& pad = SceneObject::Create("Cleaning Point", &space.GetNode());
        auto& point = pad.AddComponent<TimeProggressPoint>();
        point.DefaultTime = 1.0f;

        auto& area = space.AddComponent<ClearableArea>();
        area.poolName = poolName;
        area.dirtyArea = &marker;
        area.timeProggressPoint = &point;
        area.clearSound = &space.AddComponent<engine::AudioSource>();
        area.clearSound->Clip = &clearClip;
        area.clearParticle = &space.AddComponent<engine::ParticleEffect>();
        area.minDirtyObjects = minDirty;
        area.maxDirtyObjects = maxDirty;
        point.OnCompletedProggressEvent.Add([&area] { area.Clear(); });
        space.SetActive(true);
        return area;
    }

    // Stands on the cleaning point, one Fill a frame, until it completes.
    void Clean(ClearableArea& area) {
        for (int frame = 0; frame < 200 && area.IsDirty(); ++frame) {
            area.TimeProggressPoint()->Fill(false);
            world.Step();
        }
    }

    static bool IsCleaningPointOpen(const ClearableArea& area) {
        const TimeProggressPoint& point = *area.TimeProggressPoint();
        return point.Object().ActiveSelf() && point.IsAvailable && point.Proggress() == 0.0f &&
               !point.IsCompletted();
    }

    testing::CountingAudio audio;
    engine::testing::TestWorld world;
    engine::AudioClip clearClip = testing::Clip("clear");
    SceneObjectPool::Pool* litterPool = nullptr;
};

TEST_F(ClearableAreaTest, StartsCleanWithItsPointHiddenAndIsListedWhileItLives) {
    ClearableArea& first = MakeArea();
    ClearableArea& second = MakeArea();

    EXPECT_FALSE(first.IsDirty());
    EXPECT_FALSE(first.TimeProggressPoint()->Object().ActiveSelf());
    EXPECT_EQ(ClearableArea::ClearableAreas(), (std::vector<ClearableArea*>{&first, &second}));

    SceneObject::Destroy(&first.Object());
    world.Step();
    EXPECT_EQ(ClearableArea::ClearableAreas(), (std::vector<ClearableArea*>{&second}));
}

// Whatever the count drawn, the space is dirty and its cleaning point open afterwards.
TEST_F(ClearableAreaTest, LitterCountIsDrawnFromTheHalfOpenRange) {
    struct Case {
        int minDirty;
        int maxDirty;
        std::set<size_t> counts;  // every count seen over many draws
    };
    const Case cases[] = {
        {3, 5, {3, 4}},
        {4, 4, {4}},   // a range of one value
        {0, 0, {0}},   // nothing to lay
        {-2, 0, {0}},  // a count below 1 lays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "range [" << c.minDirty << ", " << c.maxDirty << ")");
        ClearableArea& area = MakeArea(c.minDirty, c.maxDirty);
        std::set<size_t> counts;
        for (int visit = 0; visit < 30; ++visit) {
            area.SetDirty();
            EXPECT_TRUE(area.IsDirty());
            EXPECT_TRUE(IsCleaningPointOpen(area));
            counts.insert(area.DirtyObjects().size());
            area.Clear();
            world.Run(0.6);  // the pieces are back before the next visit
        }
        EXPECT_EQ(counts, c.counts);
    }
}

// A 4 x 4 box and cups of half-size 0.5: the cups' centres keep 0.5 from every edge.
TEST_F(ClearableAreaTest, PiecesLieInsideTheBoxOnTheGroundWithARandomHeading) {
    ClearableArea& area = MakeArea(4, 4);
    float widest = 0.0f;
    std::set<int> headings;
    for (int visit = 0; visit < 15; ++visit) {
        area.SetDirty();
        for (const PoolObject* piece : area.DirtyObjects()) {
            const engine::Node& node = piece->GetNode();
            EXPECT_EQ(node.Parent(), &area.dirtyArea->GetNode());
            EXPECT_EQ(node.LocalScale(), Vec3(1.0f));
            const Vec3 offset = node.Position() - kAreaCentre;
            EXPECT_LE(std::abs(offset.x), 1.5f);
            EXPECT_LE(std::abs(offset.z), 1.5f);
            EXPECT_NEAR(offset.y, 0.5f, ClearableArea::kLiftJitter + 1e-5f);
            widest = std::max({widest, std::abs(offset.x), std::abs(offset.z)});
            // Turned about the vertical only, by whole degrees.
            const Vec3 euler = engine::Math::EulerAngles(node.LocalRotation());
            EXPECT_NEAR(std::min(euler.x, 360.0f - euler.x), 0.0f, 1e-2f);
            EXPECT_NEAR(std::min(euler.z, 360.0f - euler.z), 0.0f, 1e-2f);
            EXPECT_NEAR(euler.y, std::round(euler.y), 1e-2f);
            headings.insert(static_cast<int>(std::round(euler.y)));
        }
        area.Clear();
        world.Run(0.6);
    }
    // Spread over the box, not heaped in its middle.
    EXPECT_GT(widest, 1.2f);
    EXPECT_GT(headings.size(), 30u);
}

TEST_F(ClearableAreaTest, MakingADirtySpaceDirtyAgainAddsToTheLitter) {
    ClearableArea& area = MakeArea(3, 3);
    area.SetDirty();
    const PoolObject* firstPiece = area.DirtyObjects().front();
    area.SetDirty();

    EXPECT_EQ(area.DirtyObjects().size(), 6u);
    EXPECT_EQ(area.DirtyObjects().front(), firstPiece);
    EXPECT_EQ(litterPool->StoredCount(), 0);  // all six cups lie on the space
}

TEST_F(ClearableAreaTest, CleaningShrinksTheLitterBackIntoItsPool) {
    ClearableArea& area = MakeArea(3, 3);
    area.SetDirty();
    const std::vector<PoolObject*> litter = area.DirtyObjects();

    Clean(area);

    EXPECT_FALSE(area.IsDirty());
    EXPECT_TRUE(area.DirtyObjects().empty());
    EXPECT_FALSE(area.TimeProggressPoint()->Object().ActiveSelf());
    EXPECT_FALSE(area.TimeProggressPoint()->IsAvailable);
    EXPECT_EQ(audio.Plays(clearClip), 1);
    EXPECT_TRUE(area.clearParticle->IsPlaying());
    // Shrinking (after the wind-up of the easing), not gone yet.
    world.Run(0.4);
    for (const PoolObject* piece : litter) {
        EXPECT_FALSE(piece->IsReturned());
        EXPECT_LT(piece->GetNode().LocalScale().x, 0.9f);
    }
    world.Run(0.15);
    for (const PoolObject* piece : litter) EXPECT_TRUE(piece->IsReturned());
    EXPECT_EQ(litterPool->StoredCount(), kLitterInPool);

    // A second completion of a clean space changes nothing and is not heard.
    area.Clear();
    EXPECT_EQ(audio.Plays(clearClip), 1);
    EXPECT_FALSE(area.TimeProggressPoint()->Object().ActiveSelf());
}

// The pieces lie under the box beside the effect the scene hangs there: laying the most litter
// a batch holds grows no list there. The pieces are taken once before, on another space, so
// their own first use is not counted.
TEST_F(ClearableAreaTest, LayingTheMostLitterOnAFreshSpaceAllocatesNothing) {
    constexpr const char* kSmallPool = "Four Cups";
    SceneObject::Create(kSmallPool)
        .AddComponent<SceneObjectPool>()
        .AddPool(SceneObjectPool::Pool("Cup", CupTemplate(), 4, true));
    ClearableArea& first = MakeArea(4, 5, kSmallPool);
    first.SetDirty();
    Clean(first);
    world.Run(1.0);
    ClearableArea& fresh = MakeArea(4, 5, kSmallPool, true);

    engine::testing::AllocationCounter::Start();
    fresh.SetDirty();
    const long allocations = engine::testing::AllocationCounter::Stop();
    ASSERT_EQ(fresh.DirtyObjects().size(), 4u);
    EXPECT_EQ(allocations, 0);
}

TEST_F(ClearableAreaTest, WithoutItsLitterPoolTheSpaceStillGetsDirtyAndClean) {
    ClearableArea& area = MakeArea(3, 5, "No Such Pool");
    area.SetDirty();

    EXPECT_TRUE(area.IsDirty());
    EXPECT_TRUE(area.DirtyObjects().empty());
    EXPECT_TRUE(IsCleaningPointOpen(area));
    Clean(area);
    EXPECT_FALSE(area.IsDirty());
}

}  // namespace
}  // namespace game
