// A kept list of components follows the scenes as objects come and go, the same frame included,
// and filters the inactive ones the way a fresh scan does.
#include "autopilot/SceneList.h"

#include <gtest/gtest.h>

#include <vector>

#include "autopilot/SceneScan.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace autopilot {
namespace {

class Marker : public engine::Component {};

Marker& MakeMarked(const char* name) {
    return engine::SceneObject::Create(name).AddComponent<Marker>();
}

std::vector<Marker*> Scanned(bool includeInactive) {
    std::vector<Marker*> found;
    SceneScan::Find(found, includeInactive);
    return found;
}

TEST(SceneListTest, FollowsObjectsMadeAndFreedAsAFreshScanWould) {
    engine::testing::TestWorld world;
    SceneList<Marker> list;
    Marker& first = MakeMarked("first");
    Marker& second = MakeMarked("second");
    EXPECT_EQ(list.All(), (std::vector<Marker*>{&first, &second}));

    // Between two looks one object goes and another comes: as many objects as before.
    engine::SceneObject::Destroy(&first.Object());
    world.Step();
    Marker& third = MakeMarked("third");
    EXPECT_EQ(list.All(), (std::vector<Marker*>{&second, &third}));

    // A component added to an object already there.
    Marker& added = second.Object().AddComponent<Marker>();
    EXPECT_EQ(list.All(), Scanned(true));
    EXPECT_EQ(list.All().size(), 3u);

    third.Object().SetActive(false);
    EXPECT_EQ(list.All(), Scanned(true));
    EXPECT_EQ(list.Active(), Scanned(false));
    EXPECT_EQ(list.Active(), (std::vector<Marker*>{&second, &added}));
}

}  // namespace
}  // namespace autopilot
