// A kept list of components follows the scenes as objects and components come and go, in the
// scenes' depth-first order, and tells those on inactive objects apart.
#include "autopilot/SceneList.h"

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

TEST(SceneListTest, FollowsWhatIsMadeAndFreed) {
    engine::testing::TestWorld world;
    SceneList<Marker> list;
    engine::SceneObject& first = engine::SceneObject::Create("first");
    Marker& firstMarker = first.AddComponent<Marker>();
    engine::SceneObject& second = engine::SceneObject::Create("second");
    second.AddComponent<Other>();
    Marker& secondMarker = second.AddComponent<SpecialMarker>();
    engine::SceneObject& child = engine::SceneObject::Create("child", &first.GetNode());
    Marker& childMarker = child.AddComponent<Marker>();
    EXPECT_EQ(list.All(), (std::vector<Marker*>{&firstMarker, &childMarker, &secondMarker}));

    // Between two looks one object goes and another comes: as many objects as before.
    engine::SceneObject::Destroy(&child);
    world.Step();
    Marker& thirdMarker = engine::SceneObject::Create("third").AddComponent<Marker>();
    EXPECT_EQ(list.All(), (std::vector<Marker*>{&firstMarker, &secondMarker, &thirdMarker}));

    // A component added to an object already there.
    Marker& added = second.AddComponent<Marker>();
    EXPECT_EQ(list.All(),
              (std::vector<Marker*>{&firstMarker, &secondMarker, &added, &thirdMarker}));

    second.SetActive(false);
    EXPECT_EQ(list.All().size(), 4u);
    EXPECT_EQ(list.Active(), (std::vector<Marker*>{&firstMarker, &thirdMarker}));
}

}  // namespace
}  // namespace autopilot
