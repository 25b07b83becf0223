// Kept lists of components follow the scenes as objects and components come and go, in the
// scenes' depth-first order, one list for each type (a subclass's component in its base's list),
// and tell those on inactive objects apart.
#include "autopilot/SceneLists.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace autopilot {
namespace {

class Marker : public engine::Component {};
class SpecialMarker : public Marker {};
class Other : public engine::Component {};

TEST(SceneListsTest, FollowWhatIsMadeAndFreed) {
    engine::testing::TestWorld world;
    SceneLists<Marker, Other> lists;
    engine::SceneObject& first = engine::SceneObject::Create("first");
    Marker& firstMarker = first.AddComponent<Marker>();
    engine::SceneObject& second = engine::SceneObject::Create("second");
    Other& other = second.AddComponent<Other>();
    Marker& secondMarker = second.AddComponent<SpecialMarker>();
    engine::SceneObject& child = engine::SceneObject::Create("child", &first.GetNode());
    Marker& childMarker = child.AddComponent<Marker>();
    EXPECT_EQ(lists.All<Marker>(),
              (std::vector<Marker*>{&firstMarker, &childMarker, &secondMarker}));
    EXPECT_EQ(lists.All<Other>(), (std::vector<Other*>{&other}));

    // Between two looks one object goes and another comes: as many objects as before.
    engine::SceneObject::Destroy(&child);
    world.Step();
    Marker& thirdMarker = engine::SceneObject::Create("third").AddComponent<Marker>();
    EXPECT_EQ(lists.All<Marker>(),
              (std::vector<Marker*>{&firstMarker, &secondMarker, &thirdMarker}));

    // A component added to an object already there.
    Marker& added = second.AddComponent<Marker>();
    EXPECT_EQ(lists.All<Marker>(),
              (std::vector<Marker*>{&firstMarker, &secondMarker, &added, &thirdMarker}));
    EXPECT_EQ(lists.All<Other>(), (std::vector<Other*>{&other}));

    second.SetActive(false);
    EXPECT_EQ(lists.All<Marker>().size(), 4u);
    EXPECT_EQ(lists.Active<Marker>(), (std::vector<Marker*>{&firstMarker, &thirdMarker}));
    EXPECT_TRUE(lists.Active<Other>().empty());
}

}  // namespace
}  // namespace autopilot
