// What the player buys in the scene "Game" shows what it will be before and as it is built: a
// placeholder on the ground until the first level is paid, a show with a burst of sparkles and a
// chime at each pop, and a look of its own at each level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/wiring/UnlockPointKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"
#include "testkit/AllocationCounter.h"
#include "tests/content/LoadedGameTest.h"

namespace content {
namespace {

class BuildShowTest : public LoadedGameTest {
protected:
    // The object called `name` anywhere in the scene, shown or not.
    static engine::SceneObject* Anywhere(const std::string& name) {
        for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots()) {
            if (const engine::Node* found = Find(*root, name))
                return &found->Object();
        }
        return nullptr;
    }
    static const engine::Node* Find(const engine::Node& node, const std::string& name) {
        if (node.Object().Name() == name)
            return &node;
        for (const engine::Node* child : node.Children()) {
            if (const engine::Node* found = Find(*child, name))
                return found;
        }
        return nullptr;
    }
    // The placeholder standing in for the place `name`.
    static engine::SceneObject* Placeholder(const std::string& name) {
        return Anywhere(name + " Placeholder");
    }
    static int Parts(const engine::SceneObject& object, bool includeHidden = false) {
        std::vector<engine::MeshRenderer*> parts;
        object.GetComponentsInChildren(parts, includeHidden);
        return static_cast<int>(parts.size());
    }

    // Pays the point's current level at once, as the avatar's money landing on it does.
    static void Pay(game::UnlockPoint& point) {
        point.SetActive();
        game::ItemObject* money = game::GameController::Instance()->SpawnItem(
            point.GetNode().Position(), game::ItemType::kMoney, point.RemainingPrice());
        ASSERT_NE(money, nullptr);
        money->Send(point);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds = 20.0) {
        return LoadedGameTest::RunUntil(done, seconds);
    }
};

TEST_F(BuildShowTest, EveryPlaceNotBuiltShowsOnlyItsPlaceholder) {
    struct Case {
        const char* place;
        bool built;
    };
    const Case cases[] = {
        {"Cinema Area 1", true},  {"Space 1.1", true}, {"Space 1.2", false},
        {"Space 1.6", false},     {"Store 1", false},  {"Car Wash", false},
        {"Store 2", false},       {"Store 3", false},  {"Cinema Area 2", false},
        {"Cinema Area 3", false},
    };
    for (const Case& c : cases) {
        engine::SceneObject* placeholder = Placeholder(c.place);
        ASSERT_NE(placeholder, nullptr) << c.place;
        EXPECT_EQ(placeholder->ActiveInHierarchy(), !c.built) << c.place;
        EXPECT_GT(Parts(*placeholder, true), 0) << c.place;
        const engine::SceneObject* object = Anywhere(c.place);
        ASSERT_NE(object, nullptr) << c.place;
        EXPECT_EQ(object->ActiveInHierarchy(), c.built) << c.place;
        EXPECT_FALSE(placeholder->GetNode().IsChildOf(object->GetNode()))
            << c.place << ": the placeholder stands beside the place, which is hidden unbuilt";
        if (game::WorldController::Instance()->GetUnlockPoint(c.place)) {
            EXPECT_EQ(Built(c.place).PassiveObjects, std::vector<engine::SceneObject*>{placeholder})
                << c.place << ": the show swaps the placeholder out";
        }
    }
}

// Paying each level of the store: its show pops the level's look in with a burst of sparkles and a
// chime, the placeholder goes once it is built, and the second level looks more dressed up than
// the first. The burst plays from its own store of particles, allocating nothing as it flies.
TEST_F(BuildShowTest, EachPaidLevelPopsInItsOwnLookWithABurstAndAChime) {
    game::UnlockPoint& point = Point("Store 1");
    game::UnlockableObject& store = Built("Store 1");
    engine::Node* effectNode = store.GetNode().Find(UnlockPointKit::kBuildEffectName);
    ASSERT_NE(effectNode, nullptr);
    const auto* burst = effectNode->Object().GetComponent<engine::ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(store.Variants.size(), 2u);
    std::vector<int> parts;
    for (int level = 1; level <= 2; ++level) {
        const int chimes = silent.PlayCount("success");
        Pay(point);
        ASSERT_TRUE(RunUntil([&] { return store.CurrentVariant() == store.Variants[level - 1]; }))
            << "level " << level;
        const engine::Node& look = store.CurrentVariant()->GetNode();
        EXPECT_LT(look.LocalScale().x, 1.0f) << "the level's look pops in";
        world.Step();
        EXPECT_TRUE(burst->IsPlaying()) << "level " << level;
        EXPECT_GT(burst->AliveCount(), 0) << "level " << level;
        EXPECT_EQ(silent.PlayCount("success"), chimes + 1) << "level " << level;
        ASSERT_TRUE(RunUntil([&] { return !point.IsProcessing(); })) << "level " << level;
        EXPECT_FALSE(Placeholder("Store 1")->ActiveInHierarchy()) << "level " << level;
        parts.push_back(Parts(store.Object()));
    }
    EXPECT_TRUE(store.Variants[0]->Object().ActiveInHierarchy()) << "the second level adds on";
    EXPECT_GT(parts[1], parts[0] + 5) << "the second level is dressed up";

    RunUntil([&] { return !burst->IsPlaying(); });
    // Past the show's own ends (the camera's return, the save of the paid level).
    world.Run(3.0);
    store.OnUnlockEvent.Invoke();
    engine::testing::AllocationCounter::Start();
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0) << "the burst flies";
    EXPECT_TRUE(burst->IsPlaying());
}

// Each level of what is built shows parts of its own, and a later level's look waits hidden
// until its level is paid.
TEST_F(BuildShowTest, EveryLevelOfAStationHasALookOfItsOwn) {
    for (const char* key : {"Store 1", "Car Wash", "Cinema Area 1"}) {
        const game::UnlockableObject& built = Built(key);
        ASSERT_GE(built.Variants.size(), 2u) << key;
        EXPECT_TRUE(built.StackVariants) << key;
        for (size_t i = 1; i < built.Variants.size(); ++i) {
            const engine::SceneObject& look = built.Variants[i]->Object();
            std::vector<engine::MeshRenderer*> own;
            look.GetComponentsInChildren(own, true);
            EXPECT_GE(own.size(), 4u) << key << " level " << i + 1;
            EXPECT_FALSE(look.ActiveSelf()) << key << " level " << i + 1;
        }
    }
}

}  // namespace
}  // namespace content
