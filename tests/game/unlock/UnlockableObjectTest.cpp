// Unlockable objects: the state derived from the point's stored level at start (variants,
// active and passive objects, sub-objects) and the show of a paid level, first and later.
#include "game/unlock/UnlockableObject.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/services/HapticsBackend.h"
#include "game/unlock/SubUnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"
#include "tests/game/unlock/UnlockTestKit.h"

namespace game {
namespace {

// One number serves as the count of variants and as the stored level meaning "all paid".
// LoadObject spells out its three level rows by hand, so a change here has to be made in that list
// too. Paid levels count from 1 and variants from 0: level 3 goes with Variants[2].
constexpr int kLevels = 3;

// The fixture's pointers refer to objects of the loaded scene, so each load replaces what they
// point to, and a reference taken from them must not be used after the next load.
class UnlockableObjectTest : public testing::UnlockSiteTest {
protected:
    // A point "Stage" with three levels of price 100 and its object with three variants and
    // `subs` sub-objects; every event of the object is written into the log.
    void LoadObject(bool stackVariants, int subs = 0) {
        // The function stays in BuildSite after LoadObject returns and runs when the scene is
        // built, so the two parameters are captured by value. Attaching the handlers here, before
        // the first frame, lets the log catch what the object announces while it starts.
        BuildSite = [this, stackVariants, subs](engine::Node& root) {
            point =
                &testing::AddUnlockPoint(root, "Stage", {{100, 5, 1}, {100, 5, 1}, {100, 5, 1}});
            object = &testing::AddUnlockableObject(root, *point, kLevels, subs);
            object->StackVariants = stackVariants;
            object->OnUnlockEvent.Add([this] { Log("object"); });
            // The entry is in lower case, "variant 1", to tell the change of variant from the
            // variant's own unlock event, which logs its object's name, "Variant 1".
            object->OnChangedVariant.Add([this](UnlockableObjectVariant& variant) {
                Log("variant " + std::to_string(variant.Index()));
            });
            for (UnlockableObjectVariant* variant : object->Variants)
                variant->OnUnlockEvent.Add([this, variant] { Log(variant->Object().Name()); });
            for (SubUnlockableObject* sub : object->SubUnlocableObjects)
                sub->OnUnlockEvent.Add([this, sub] { Log(sub->Object().Name()); });
        };
        LoadSite();
    }

    // The point stored with `paid` levels paid and 10 money short of the next one.
    void StoreAlmostPaid(int paid) {
        // With a price of 100 per level, 90 collected leaves 10 to pay. Call it before LoadObject,
        // since the record is only read while the site loads.
        StoreWorld([paid](WorldData& world) {
            UnlockPointData& data = world.GetUnlockPointData("Stage");
            data.LevelIndex = paid;
            data.IsActive = true;
            data.CollectedPrice = 90;
        });
    }

    // Pays the rest and runs the show to its end.
    void PlayShow() {
        Pay(*point, 10);
        Land();
        ASSERT_TRUE(point->IsProcessing());
        ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    }

    void Log(const std::string& entry) { log.push_back(entry); }
    // Compares where the camera looks, not where it stands, and accepts the distance at which the
    // camera itself counts as arrived.
    bool CameraIsAt(const engine::Node& node) const {
        return glm::distance(Camera().TargetPosition(), node.Position()) <
               GameCamera::kArrivalDistance;
    }
    // The flags follow the order of Variants, so {false, true, false} means that only the second
    // level's variant is on.
    std::vector<bool> VariantsShown() const {
        std::vector<bool> shown;
        for (const UnlockableObjectVariant* variant : object->Variants)
            shown.push_back(variant->Object().ActiveSelf());
        return shown;
    }

    UnlockPoint* point = nullptr;
    UnlockableObject* object = nullptr;
    std::vector<std::string> log;
};

// The visible variants expected, by index, once all three levels are paid.
struct VariantCase {
    bool stackVariants;
    std::vector<bool> shown;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of VariantCase; without it a failing case would be printed as raw bytes.
void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << (c.stackVariants ? "stacked" : "replacing");
}

class UnlockableObjectVariantTest : public UnlockableObjectTest,
                                    public ::testing::WithParamInterface<VariantCase> {};

// Level 3 of 3 selects Variants[2]. Stacked, the earlier two stay visible beneath it; otherwise it
// stands alone.
TEST_P(UnlockableObjectVariantTest, AtStartTheStoredLevelSelectsItsVariantOnce) {
    StoreWorld([](WorldData& world) { world.GetUnlockPointData("Stage").LevelIndex = kLevels; });
    LoadObject(GetParam().stackVariants);
    EXPECT_TRUE(object->Object().ActiveSelf());
    EXPECT_TRUE(object->IsUnlock());
    EXPECT_EQ(VariantsShown(), GetParam().shown);
    ASSERT_EQ(object->CurrentVariant(), object->Variants[2]);
    EXPECT_EQ(object->Variants[1]->Index(), 1);
    // One entry proves two things: the stacked case does not announce the variants it passes on
    // the way to the third, and restoring a saved level fires none of the unlock events that
    // belong to a paid show.
    EXPECT_EQ(log, std::vector<std::string>{"variant 2"});
    EXPECT_TRUE(object->ActiveObjects[0]->ActiveSelf());
    EXPECT_FALSE(object->PassiveObjects[0]->ActiveSelf());
}

// The last argument names the cases. GoogleTest accepts only letters, digits and underscores
// there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(StackedOrNot, UnlockableObjectVariantTest,
                         ::testing::Values(VariantCase{true, {true, true, true}},
                                           VariantCase{false, {false, false, true}}),
                         [](const ::testing::TestParamInfo<VariantCase>& info) {
                             return info.param.stackVariants ? "Stacked" : "Replacing";
                         });

TEST_F(UnlockableObjectTest, BeforeItsFirstLevelOnlyThePlaceholdersShow) {
    // No record is written first, so the point starts with nothing paid. The one sub-object is
    // there to show that it stays hidden together with its owner.
    LoadObject(true, 1);
    EXPECT_FALSE(object->Object().ActiveSelf());
    EXPECT_FALSE(object->IsUnlock());
    EXPECT_FALSE(object->ActiveObjects[0]->ActiveSelf());
    EXPECT_TRUE(object->PassiveObjects[0]->ActiveSelf());
    EXPECT_FALSE(object->SubUnlocableObjects[0]->Object().ActiveSelf());
    EXPECT_EQ(object->CurrentVariant(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(UnlockableObjectTest, TheFirstLevelsShowRevealsBodyVariantAndThenEachSubObject) {
    LoadObject(false, 1);
    SubUnlockableObject& sub = *object->SubUnlocableObjects[0];
    // A single piece covers the whole price of 100, so the show begins as soon as it lands.
    Pay(*point, 100);
    Land();
    ASSERT_TRUE(point->IsProcessing());
    // The object itself is switched on at once while its Body stays off, so the two flags have to
    // be checked separately.
    EXPECT_TRUE(object->Object().ActiveSelf());
    EXPECT_FALSE(object->Body->ActiveSelf()) << "the body waits for the camera";

    // The condition is tested between whole frames. Finding all three entries at the first
    // non-empty log therefore also shows that they are fired within one frame, in this order.
    ASSERT_TRUE(RunUntil([&] { return !log.empty(); }));
    EXPECT_TRUE(CameraIsAt(*object->FocusPoint));
    EXPECT_TRUE(object->Body->ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"variant 0", "object", "Variant 0"}));
    // The scale is read in the frame of the reveal, while the pop-in has barely begun; a later
    // frame could already be above one half.
    EXPECT_LT(object->Variants[0]->GetNode().LocalScale().x, 0.5f) << "it pops in from 0";
    EXPECT_FALSE(sub.Object().ActiveSelf());

    // Three entries came from the variant, so the fourth can only be the sub-object's. By then the
    // variant's pop-in has ended at scale 1, which gives the order: variant first, sub-object
    // after it.
    ASSERT_TRUE(RunUntil([&] { return log.size() == 4; }));
    EXPECT_EQ(log.back(), "Sub 0");
    EXPECT_TRUE(CameraIsAt(*sub.FocusPoint)) << "the camera visits the sub-object";
    EXPECT_TRUE(sub.Body->ActiveSelf());
    EXPECT_EQ(object->Variants[0]->GetNode().LocalScale(), engine::Vec3(1.0f));
    EXPECT_TRUE(object->ActiveObjects[0]->ActiveSelf());
    EXPECT_FALSE(object->PassiveObjects[0]->ActiveSelf());
    // The point stays busy until the sub-object has finished as well, not just its own variant.
    EXPECT_TRUE(point->IsProcessing());

    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    EXPECT_EQ(sub.Body->GetNode().LocalScale(), engine::Vec3(1.0f));
    // The count covers the whole show, so it also says that revealing the sub-object adds no
    // Success pulse.
    EXPECT_EQ(services.haptics.Count(engine::HapticImpulse::Success), 1u)
        << "the variant's pulse; five stars raise no level";
}

TEST_F(UnlockableObjectTest, ALaterLevelKeepsTheBodyAndSubObjectsAndPopsInTheNextVariant) {
    // One level is paid already, so the missing 10 buy the second level, whose variant has index
    // 1.
    StoreAlmostPaid(1);
    LoadObject(false, 1);
    SubUnlockableObject& sub = *object->SubUnlocableObjects[0];
    ASSERT_TRUE(sub.Body->ActiveSelf());
    // Starting at level 1 already logs the restored variant. Without the clearing, the wait for
    // three entries would end one event too early.
    log.clear();
    Pay(*point, 10);
    Land();
    EXPECT_TRUE(object->Body->ActiveSelf()) << "built already";
    ASSERT_TRUE(RunUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<std::string>{"variant 1", "object", "Variant 1"}));
    // Variants are not stacked here, so the first one is switched off when the second appears.
    EXPECT_EQ(VariantsShown(), (std::vector<bool>{false, true, false}));
    EXPECT_LT(object->Variants[1]->GetNode().LocalScale().x, 0.5f);

    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    EXPECT_EQ(log.size(), 3u) << "no sub-object is revealed again";
    EXPECT_EQ(object->Variants[1]->GetNode().LocalScale(), engine::Vec3(1.0f));
    EXPECT_EQ(object->CurrentVariant(), object->Variants[1]);
}

TEST_F(UnlockableObjectTest, AVariantWithoutScaleEffectShowsAtFullSizeAndTheShowGoesOn) {
    // The show's length after the camera has arrived, with and without the pop-in.
    auto showAfterArrival = [&](bool disableScaleEffect) {
        // Each call writes the same record and reloads the site, so both runs start alike and
        // differ only in the flag.
        StoreAlmostPaid(1);
        LoadObject(false);
        // Set after the load, because loading creates new variants, and before the payment,
        // because the show reads it.
        object->Variants[1]->DisableScaleEffect = disableScaleEffect;
        log.clear();
        Pay(*point, 10);
        Land();
        // A fatal ASSERT returns without a value, which a lambda returning int does not allow,
        // hence EXPECT.
        EXPECT_TRUE(RunUntil([&] { return log.size() == 3; }));
        float smallest = object->Variants[1]->GetNode().LocalScale().x;
        int frames = 0;
        // The limit of 600 frames ends the loop even if the show never finishes. The smallest
        // scale is sampled from the reveal frame on, since that is where a pop-in is smallest.
        for (; point->IsProcessing() && frames < 600; ++frames) {
            world.Step();
            smallest = std::min(smallest, object->Variants[1]->GetNode().LocalScale().x);
        }
        // With the pop-in the minimum lies well below 0.99; without it the variant never leaves
        // full size.
        EXPECT_EQ(smallest > 0.99f, disableScaleEffect);
        return frames;
    };
    const int withPop = showAfterArrival(false);
    const int withoutPop = showAfterArrival(true);
    const int popFrames =
        static_cast<int>(UnlockableObject::kPopDuration / engine::testing::TestWorld::kFrameTime);
    // What the two runs have in common cancels out in the difference, leaving the pop-in alone.
    // The two frames of tolerance absorb the rounding to whole frames.
    EXPECT_NEAR(withPop - withoutPop, popFrames, 2);
}

}  // namespace
}  // namespace game
