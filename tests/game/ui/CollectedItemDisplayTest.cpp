// The "+N" counters of items just picked up: pick-ups close together add up in one counter,
// which fades out a second after the last of them; one per item kind.
#include "game/ui/CollectedItemDisplayController.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CollectedItemDisplay.h"
#include "game/ui/ItemDisplay.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

// The constructor builds one controller whose template makes a counter out of plain components,
// and the helpers below read the money counter's state off its own object. The tests drive
// everything through the controller's Add and the world's clock.
class CollectedItemDisplayTest : public ::testing::Test {
protected:
    CollectedItemDisplayTest() {
        controller = &engine::SceneObject::Create("Collected Items")
                          .AddComponent<CollectedItemDisplayController>();
        controller->displayTemplate =
            engine::ObjectTemplate("Counter", [](engine::SceneObject& root) {
                root.AddComponent<engine::CanvasGroup>();
                auto& display = root.AddComponent<ItemDisplay>();
                display.text = &root.AddComponent<engine::Text>();
                display.body = &root.GetNode();
                display.iconImage = &engine::SceneObject::Create("Icon", &root.GetNode())
                                         .AddComponent<engine::Image>();
                root.AddComponent<CollectedItemDisplay>();
            });
        world.Step();
    }

    // Valid only once money has been added: FindDisplay returns null for a kind without a counter,
    // and the result is dereferenced here unchecked. MoneyText, MoneyAlpha and MoneyShown all go
    // through this and share the precondition.
    CollectedItemDisplay& Money() const {
        return *controller->FindDisplay(testing::Money().ItemName);
    }
    std::string MoneyText() const { return Money().GetComponent<ItemDisplay>()->text->GetText(); }
    float MoneyAlpha() const { return Money().GetComponent<engine::CanvasGroup>()->Alpha(); }
    bool MoneyShown() const { return Money().Object().ActiveSelf(); }

    engine::testing::TestWorld world;
    CollectedItemDisplayController* controller = nullptr;
};

TEST_F(CollectedItemDisplayTest, PickUpsHalfASecondApartAddUpAndFadeASecondAfterTheLast) {
    struct Step {
        int count;
        const char* text;
    };
    // The expected texts are running totals: 3, then 3 + 4 = 7, then 7 + 5 = 12. The half second
    // after each pick-up is shorter than the one second a counter waits, so the count is still
    // open when the next one comes. The loop ends 0.5 s after the last pick-up.
    for (const Step& step : {Step{3, "+3"}, Step{4, "+7"}, Step{5, "+12"}}) {
        SCOPED_TRACE(step.text);
        controller->Add(testing::Money(), step.count);
        EXPECT_EQ(MoneyText(), step.text);
        EXPECT_TRUE(Money().IsShow());
        world.Run(0.5);
    }
    EXPECT_EQ(Money().TotalCount(), 12);
    EXPECT_FLOAT_EQ(MoneyAlpha(), 1.0f) << "faded in";

    world.Run(0.45);  // 0.95 s after the last pick-up
    EXPECT_TRUE(Money().IsShow());
    EXPECT_FLOAT_EQ(MoneyAlpha(), 1.0f);
    // This reaches 1.05 s after the last pick-up, just past the wait, so the fade has begun but
    // not finished.
    world.Run(0.1);
    EXPECT_FALSE(Money().IsShow()) << "fading 1 s after the last pick-up";
    // IsShow() turns false when the fade-out starts, while the object stays active until the fade
    // is over. The two must be checked separately.
    EXPECT_TRUE(MoneyShown());
    EXPECT_LT(MoneyAlpha(), 1.0f);
    world.Run(CollectedItemDisplay::kFadeDuration);
    EXPECT_FALSE(MoneyShown()) << "hidden once faded";

    // Were the old total of 12 kept, this would count 1512 instead of 1500.
    controller->Add(testing::Money(), 1500);
    EXPECT_TRUE(MoneyShown());
    EXPECT_EQ(MoneyText(), "+1.5K") << "a new count starts from 0";
    EXPECT_EQ(controller->FindDisplay(testing::Soda().ItemName), nullptr);
}

TEST_F(CollectedItemDisplayTest, APickUpDuringTheFadeOutStartsANewCountWithAFadeIn) {
    controller->Add(testing::Money(), 2);
    world.Run(CollectedItemDisplay::kShowDuration + 0.1);
    ASSERT_FALSE(Money().IsShow());

    // The 2 from before the fade must not be carried over, or the text would be "+6".
    controller->Add(testing::Money(), 4);
    EXPECT_TRUE(Money().IsShow());
    EXPECT_EQ(MoneyText(), "+4");
    EXPECT_FLOAT_EQ(MoneyAlpha(), 0.0f) << "fading in from nothing";
    // Long enough for the interrupted fade-out to have reached its end too, so a fade-out still
    // running would have hidden the counter by now.
    world.Run(CollectedItemDisplay::kFadeDuration + 0.05);
    EXPECT_TRUE(MoneyShown()) << "the fade-out's end hides nothing";
    EXPECT_FLOAT_EQ(MoneyAlpha(), 1.0f);

    controller->Add(testing::Soda(), 1);
    ASSERT_NE(controller->FindDisplay(testing::Soda().ItemName), nullptr);
    EXPECT_NE(controller->FindDisplay(testing::Soda().ItemName), &Money()) << "one per kind";
}

}  // namespace
}  // namespace game
