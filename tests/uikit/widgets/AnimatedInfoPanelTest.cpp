/*
 * Checks how an info panel groups its messages by name, caps each group and drops a message once
 * its clip has ended. Templates build messages that differ only in name, and a simulated world
 * moves their clips forward. The checks depend on the running total of simulated time, so changing
 * one wait shifts the later ones.
 */
#include "uikit/widgets/AnimatedInfoPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "testkit/TriggerController.h"
#include "uikit/widgets/AnimatedInfo.h"

namespace uikit {
namespace {

constexpr float kClipSeconds = 1.0f;

// The builder lambda keeps its own copy of the name, since it runs after this function has
// returned.
engine::ObjectTemplate InfoTemplate(const std::string& infoName) {
    return engine::ObjectTemplate(infoName + " Info", [infoName](engine::SceneObject& root) {
        root.AddComponent<engine::Animator>(
            engine::testing::TriggerController({{"Show", "Float Up", kClipSeconds}}));
        auto& info = root.AddComponent<AnimatedInfo>();
        info.infoName = infoName;
        info.animationTriggerName = "Show";
    });
}

TEST(AnimatedInfoPanelTest, CapsEachKindAndCountsOnlyLiveMessages) {
    engine::testing::TestWorld world;
    auto& panel = engine::SceneObject::Create("Info Panel").AddComponent<AnimatedInfoPanel>();
    const engine::ObjectTemplate money = InfoTemplate("money");
    const engine::ObjectTemplate level = InfoTemplate("level");

    AnimatedInfo* first = panel.InstantiateInfo(money, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->GetNode().Parent()->Object(), &panel.Object());
    AnimatedInfo* levelInfo = panel.InstantiateInfo(level, 2);
    world.Run(kClipSeconds / 2);
    AnimatedInfo* second = panel.InstantiateInfo(money, 2);
    AnimatedInfo* third = panel.InstantiateInfo(money, 2);
    // The cap of 2 is met by `first` and `second`, so adding `third` removes the oldest. The level
    // message has its own count and stays.
    EXPECT_TRUE(first->Object().IsDestroyed());  // pushed out at once
    EXPECT_EQ(panel.Infos("money"), (std::vector<AnimatedInfo*>{second, third}));
    EXPECT_EQ(panel.Infos("level"), std::vector<AnimatedInfo*>{levelInfo});

    // The level message's clip ends first: it leaves its group; the money ones follow.
    world.Run(kClipSeconds * 0.6);
    EXPECT_TRUE(panel.Infos("level").empty());
    EXPECT_EQ(panel.Infos("money").size(), 2u);
    // The total is now 0.5 + 0.6 + 0.5 = 1.6 seconds; the money messages, added at 0.5, ended at
    // 1.5.
    world.Run(kClipSeconds / 2);
    EXPECT_TRUE(panel.Infos("money").empty());
    EXPECT_EQ(panel.GetNode().ChildCount(), 0);

    // Without a cap any number stand together.
    for (int i = 0; i < 5; ++i) panel.InstantiateInfo(money);
    EXPECT_EQ(panel.Infos("money").size(), 5u);
}

}  // namespace
}  // namespace uikit
